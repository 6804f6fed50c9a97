#pragma once

#include "app/configrecord.h"
#include "app/myclock.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QPoint>
#include <optional>

class QMenu;
class QPixmap;
class QTimer;

// What tests read of the clock that no window, file or picture shows, and the few things they
// set without going through a command. Every access to the clock's private fields is here.
class MyClockProbe {
public:
    // The settings as the clock holds them, in the shape of the stored record. savedTime is the
    // time last read from the file, not the time a save would store.
    static ConfigRecord settings(const MyClock& c);
    // Changes the held settings as a loaded file would have set them, without loading or
    // showing anything: change(record) edits the record that settings() gives.
    template <typename Change> static void changeSettings(MyClock& c, Change change) {
        ConfigRecord record = settings(c);
        change(record);
        holdSettings(c, record);
    }

    // Slid away or on the way there: hidden() from the first step of the slide away until
    // the slide back ends; hiding() while the last slide went away; sliding() while a slide's
    // timer runs.
    static bool hidden(const MyClock& c);
    static bool hiding(const MyClock& c);
    static bool sliding(const MyClock& c);
    // Runs the running slide to its end without waiting for its timer; returns its steps.
    static int finishSlide(MyClock& c);

    // The frames composed since the last command.
    static int ticks(const MyClock& c);
    static void setTicks(MyClock& c, int ticks);
    static const QTimer* tickTimer(const MyClock& c);
    // The picture the window shows, before the window system has it; null before a skin.
    static const QPixmap* frame(const MyClock& c);
    static QPixmap* frame(MyClock& c);
    // The skin's calendar background as loaded, and whether a face was loaded.
    static const QPixmap& calendarPicture(const MyClock& c);
    static bool hasFace(const MyClock& c);
    // The date of the page last drawn, year − 1900, month from 0 and day: 1261109 is
    // 2026-12-09; 0 in clock mode.
    static int pageDate(const MyClock& c);
    // Draws the calendar page again, as at a new date.
    static void redrawPage(MyClock& c);
    // The browsed day the calendar page shows instead of today; none while it shows today.
    static std::optional<QDate> browsedDay(const MyClock& c);

    // Where the hands sit: their offset from the face's centre, the centre dot's size and
    // whether the calendar is shown, in logical pixels.
    static QList<int> layout(const MyClock& c);
    // The hour hand's turn in whole degrees, 0 to 359.
    static int hourAngle(const MyClock& c);
    // The device pixels per logical pixel the pictures were made for.
    static qreal pixelRatio(const MyClock& c);
    static const SkinMasks& masks(const MyClock& c);
    // Generation of the hand-following shape the window has; 0: none.
    // The frame as a painter draws it from the clock's images onto a cleared picture, soft
    // edges keeping their alpha: the hour and minute hands through their turns, the second
    // hand from its picture at the turn. Premultiplied ARGB.
    static QImage paintedFrame(const MyClock& c);

    // The players the clock has started, and whether one of its chimes still plays.
    static int chimesStarted(const MyClock& c);
    static bool chimePlaying(const MyClock& c);

    static QMenu* menu(const MyClock& c);
    static void buildMenu(MyClock& c);
    // Lists the skins of the skins folders in the skin submenu, as an opening does.
    static void refreshSkinMenu(MyClock& c);

private:
    static void holdSettings(MyClock& c, const ConfigRecord& record);
};
