#pragma once

#include "app/clockseams.h"
#include "app/inisettings.h"
#include "calendar/calendarbrowse.h"
#include "calendar/festival.h"
#include "calendar/holidays.h"
#include "calendar/reminderbook.h"
#include "chime/chimegate.h"
#include "chime/hourlychime.h"
#include "i18n/language.h"
#include "i18n/region.h"
#include "platform/localzone.h"
#include "platform/xwidget.h"
#include "render/facecomposer.h"
#include "ui/wheelsteps.h"

#include <QByteArray>
#include <QDateTime>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <ctime>
#include <optional>

class QHelpEvent;

class QMenu;
class QPainter;
class QPixmap;
class QTimer;
class QTransform;
class CompositorWatch;
class DirectBlit;
class DesktopNotices;
struct ConfigRecord;

// The clock: one frameless window that stays on top and shows either the analog face of a
// skin or a calendar page. Every command is a slot; input handlers and the menu only decide
// which slot to call.
class MyClock : public XWidget {
    Q_OBJECT

public:
    MyClock();
    explicit MyClock(ClockSeams seams);
    ~MyClock() override;

    void loadConfig(const QString& path);
    // Writes the settings file; false, said on standard error, when it could not be written.
    bool saveConfig();
    bool lastSaveFailed() const { return !m_saveError.isEmpty(); }
    // The skin that was needed when no skin at all could be loaded; empty when one was.
    const QString& missingSkin() const { return m_missingSkin; }

    void setSkin(const QString& skin, int size);
    void freeSkin();

    void drawFrame(struct tm* now);
    void drawClockFace(QPainter* painter, struct tm* now);
    void drawMonthPage(QPainter* painter, struct tm* now);
    void drawDayPage(QPainter* painter, struct tm* now);

    // Another start on the same settings asked for this clock: it slides back if hidden and
    // comes to the front.
    void comeForward();
    // Switches between every workspace and the current one.
    void changeAllWorkspaces();
    void changeWeekStart();

    void playChime(int volume, int hour);
    // A volume chosen in the menu: kept for the chime and played once with the current hour.
    void chooseVolume(int volume);

    // The calendar page drawn before the translation table was loaded shows the keys
    // themselves; draws it again with the table's words and colours.
    void redrawPageWithTranslations();

    // The time as a screen reader says it, and the summary of the date under a point of the
    // window (the page's date or today's where no day of the grid is there): the tooltip's
    // text and the window's accessible description.
    QString spokenTimeNow() const;
    QString dateSummaryAt(const QPoint& at);

    // Writes the reminders' next 30 years as an iCalendar file; false, with why, when the
    // file could not be written. count is how many dates it holds.
    bool exportReminders(const QString& path, int* count, QString* error);

    // The slots, in the order of the meta-object that outside senders rely on.

public slots:
    void slotTimeout();
    void slotMenuSelect(int id);
    void slotQuit();
    void slotShowAbout();
    void slotMode(bool on);
    void slotChangeMode();
    void slotShowMenu(const QPoint& p);
    void slotChangeStick();
    void slotChangeOalarm();
    void slotChangeHide();
    void slotHide();
    void slotShow();
    void slotChangeCal();
    void slotHideTop();
    void slotHideRight();
    void slotPlayAnimation();
    void slotSaveConfig();
    void slotRestoreTime();
    void slotChangeClockMask();
    void slotAlarmTrigged(QDateTime when, QByteArray first, QByteArray second, int value);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void showClock();
    void readConfig(const QString& path);
    void setUsableSkin(const QString& skin, int size);
    bool restoreTime();
    void askToRestoreTime();
    ConfigRecord currentRecord() const;
    // A saved setting changed: the file is written shortly, once for changes that come
    // together, so that nothing is lost when the session ends without a quit.
    void settingsChanged();
    void saveChangedSettings();
    void drawCalendarFrame(const struct tm& now);
    // The month grid's first column, 0 = Sunday.
    int firstWeekday() const;
    // The official days the pages mark.
    const HolidayTable& holidays();
    // The user's own dates, their titles on a day, and their notices on the desktop.
    const std::vector<Reminder>& reminders();
    QStringList reminderTitlesOn(const CivilDay& day, Language language);
    void tellReminders(const struct tm& now);
    void editRemindersNow();
    void exportRemindersNow();
    struct tm dateAt(const QPoint& at) const;
    struct tm shownDate(const struct tm& now) const;
    void noteYearPastHolidays(int year);
    void showDateTip(QHelpEvent* event);
    static void installAccessibility();
    void showCalendar();
    void showBackground(const QPixmap& image, const QImage& mask);
    // The window's shape from a one-bit mask in logical pixels: its visible shape on a plain
    // window, only where it takes input on a window with alpha.
    void applyShape(const QImage& mask);
    // Whether the window has an alpha channel, which a compositing manager blends.
    bool translucentWindow() const;
    // Makes the window again with or without an alpha channel as a compositing manager
    // starts or stops, keeping its place, its hints and what it shows.
    void followCompositor(bool running);
    void loadSkin(const QString& skin, int size);
    void followPixelRatio();
    void startTickTimer();
    void stopTickTimer();
    void rebuildHandMatrices(const struct tm& now);
    // The local time now, in the zone as it is set now.
    struct tm localNow() const;
    // Shows a clock frame's changed box, in logical pixels.
    void showTickBox(const QRect& box);
    void buildMenu();
    // The skin submenu's skins of the skins folders and its "Open skins folder" entry.
    void refreshSkinMenu();
    // The base path of a skin of the skins folders by its menu id, as last listed; null for
    // other ids.
    QString userSkin(int id) const;
    void openSkinsFolder();
    void startSlide();
    void stopSlide();
    // Slides off at the top (edge 1) or the right edge.
    void hideTowards(int edge);
    void keepReachable();
    QPoint reachableHome();
    void watchScreens();
    QRect screenRect() const;
    QList<QRect> screenRects() const;
    bool autoHideDue() const;
    void browse(int steps);
    // The calendar page shows today again after browsing.
    void browseToday();
    void endBrowse();
    void noteInput();

    friend class MyClockProbe; // tests read the fields by their names

    int m_pressX = 0;
    int m_pressY = 0;
    QPixmap* m_clock = nullptr;
    QPixmap* m_cal = nullptr;
    QPixmap* m_hour = nullptr;
    QPixmap* m_minute = nullptr;
    QPixmap* m_second = nullptr;
    QPixmap* m_dot = nullptr;
    QTimer* m_timer = nullptr;
    QTransform* m_hourMatrix = nullptr;
    QTransform* m_minuteMatrix = nullptr;
    QTransform* m_secondMatrix = nullptr;
    QPixmap* m_buffer = nullptr;
    int m_dotWidth = 0;
    int m_dotHeight = 0;
    int m_ticks = 0;
    QString* m_skin = nullptr;
    int m_size = 0;
    int m_handX = 0;
    int m_handY = 0;
    bool m_chime = true;
    bool m_calMode = false;
    int m_calDate = 0;
    bool m_sticky = true;
    bool m_hidden = false;
    int m_homeX = 0;
    int m_homeY = 0;
    bool m_monthPage = false;
    QTimer* m_animTimer = nullptr;
    int m_targetX = 0;
    int m_targetY = 0;
    bool m_hiding = false;
    bool m_autoHide = true;
    int m_hideEdge = 0;
    QString* m_confPath = nullptr;
    quint32 m_savedTime = 0; // unsigned: the record's 32 bits last until 2106
    bool m_plainMask = false;
    QString* m_soundDir = nullptr;
    int m_volume = 8;
    QMenu* m_menu = nullptr;
    QMenu* m_skinMenu = nullptr;
    QStringList m_userSkins; // by menu id from MenuIdUserSkinFirst
    int m_toldSkinCount = 0; // the number of skins found that the log last told of

    QPoint m_slidePosition;   // where the running slide last put the window
    bool m_wasActive = false; // auto-hide waits until the window has been active once
    HourlyChime m_hourlyChime;
    ClockSeams m_seams;
    mutable LocalZone m_zone; // reading the time is no change to the clock
    // The screen's device pixels per logical pixel that the images and the buffer were made
    // for; the window's size and shape stay in logical pixels.
    qreal m_pixelRatio = 1;
    FaceComposer m_face;
    DirectBlit* m_directBlit; // ticks put their changed box straight into the window
    CompositorWatch* m_compositor;
    CalendarBrowse m_browse;
    FestivalCache m_festivals;
    ChimeGate* m_chimeGate; // one chime at a time
    QTimer* m_saveSoon;
    QByteArray m_savedSettings; // the record last read or written, without its save time
    QString m_saveError;        // why the last save failed, for the user; empty when it worked
    bool m_quitChosen = false;
    QString m_missingSkin;
    // Whose festivals and official days the pages show, from the locale at start.
    Region m_region = Region::Mainland;
    HolidayTable m_holidays;
    int m_toldHolidayYear = 0; // the year past the table the log told of last
    // When the user's holiday file was last changed as the table read it (a null time: no
    // file); none before the first read.
    std::optional<QDateTime> m_holidayFileStamp;
    ReminderBook m_reminderBook;
    std::optional<QDateTime> m_reminderFileStamp; // as m_holidayFileStamp
    int m_reminderCheckMinute = -1;               // the minute of the last look at the reminders
    int m_toldRemindersDay = 0;                   // the date key whose notices went out
    DesktopNotices* m_notices;
    QString m_noticeClaims = QStringLiteral("reminders-told.txt");
    // The first weekday of the user's time locale, read once at start; the settings may
    // override it (firstWeekday).
    int m_localeFirstWeekday = 0;
    IniSettings m_ini;
    IniSettings m_savedIni; // as last read or written
    WheelSteps m_wheel;
    QPoint m_pressWindow; // the window's position at the last press: a tap leaves it there
};
