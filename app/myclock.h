#pragma once

#include "app/clockseams.h"
#include "calendar/datestep.h"
#include "chime/hourlychime.h"
#include "platform/localzone.h"
#include "platform/x11blit.h"
#include "platform/xwidget.h"
#include "render/handboxes.h"
#include "render/handdrawing.h"
#include "render/handgeometry.h"
#include "render/skinmasks.h"
#include "ui/wheelsteps.h"

#include <QByteArray>
#include <QDateTime>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <ctime>

class QMenu;
class QPainter;
class QPixmap;
class QTimer;
class QTransform;
class QWindow;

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
    void saveConfig();

    void setSkin(const QString& skin, int size);
    void freeSkin();

    void drawFrame(struct tm* now);
    void drawClockFace(QPainter* painter, struct tm* now);
    void drawMonthPage(QPainter* painter, struct tm* now);
    void drawDayPage(QPainter* painter, struct tm* now);

    void playChime(int volume, int hour);
    // A volume chosen in the menu: kept for the chime and played once with the current hour.
    void chooseVolume(int volume);

    // The calendar page drawn before the translation table was loaded shows the keys
    // themselves; draws it again with the table's words and colours.
    void redrawPageWithTranslations();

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
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void showClock();
    void showCalendar();
    void showBackground(const QPixmap& image, const QImage& mask);
    void loadSkin(const QString& skin, int size);
    void followPixelRatio();
    void startTickTimer();
    void stopTickTimer();
    void rebuildHandMatrices(const struct tm& now);
    // The local time now, in the zone as it is set now.
    struct tm localNow() const;
    void updateClockMask();
    // Shows a clock frame's changed box, in logical pixels.
    void showTickBox(const QRect& box);
    void buildMenu();
    void startSlide();
    void stopSlide();
    QRect screenRect() const;
    QList<QRect> screenRects() const;
    bool autoHideDue() const;
    void browse(int steps);
    // The calendar page shows today again after browsing.
    void browseToday();
    void endBrowse();
    bool browseOver(const struct tm& now) const;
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
    HandAngles m_handAngles; // the turns of the three matrices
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
    qint32 m_savedTime = 0;
    bool m_plainMask = false;
    QString* m_soundDir = nullptr;
    int m_volume = 8;
    QMenu* m_menu = nullptr;

    QPoint m_slidePosition;   // where the running slide last put the window
    bool m_wasActive = false; // auto-hide waits until the window has been active once
    HourlyChime m_hourlyChime;
    ClockSeams m_seams;
    // One-bit masks of the skin's images, prepared at load time so that the per-tick window
    // shape is a few small unions instead of three bitmap rotations.
    SkinMasks m_masks;
    ClockShape m_clockShape;
    mutable LocalZone m_zone; // reading the time is no change to the clock
    quint64 m_shownShape = 0; // generation of the hand-following shape the window has; 0: none
    // The screen's device pixels per logical pixel that the images and the buffer were made
    // for; the window's size and shape stay in logical pixels.
    qreal m_pixelRatio = 1;
    // The hands as the buffer last showed them, and the part of the window the last clock
    // frame changed: a tick repaints only where a hand left or arrived.
    DrawnHands m_drawnHands;
    QRegion m_damage;
    // The face with the hour hand alone, and with the minute hand too, at the turns they
    // were drawn with.
    QPixmap m_hourLayer;
    QTransform m_hourTurn;
    QPixmap m_slowLayer;
    QTransform m_minuteTurn;
    TurnedHands m_turnedSeconds;
    // Ticks put their box straight into the window; the backing store then lags behind the
    // window until the toolkit repaints it, which it must before it shows the window again.
    X11Blit m_blit;
    bool m_backingStale = false;
    QPointer<QWindow> m_exposeWatch; // the window whose exposures repaint a stale store

    // Browsing the calendar: while m_browsing the page shows m_shownDay instead of today.
    // Month steps keep m_wantedDay, cut to each month's length; m_browseToday is the real
    // date the browsing started from, and the page goes back to today when it changes or
    // when no input has come for kBrowseIdle.
    static constexpr std::chrono::seconds kBrowseIdle{30};
    bool m_browsing = false;
    CivilDay m_shownDay;
    int m_wantedDay = 1;
    CivilDay m_browseToday;
    std::chrono::milliseconds m_lastInput{0};
    WheelSteps m_wheel;
    QPoint m_pressWindow; // the window's position at the last press: a tap leaves it there
};
