#pragma once

#include "app/clockseams.h"
#include "app/configrecord.h"
#include "app/myclock.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QSize>
#include <QString>
#include <QStringList>
#include <ctime>
#include <sys/resource.h>

// Reads and sets the clock's private fields by their names.
class MyClockProbe {
public:
    static QString skin(const MyClock& c) { return c.m_skin ? *c.m_skin : QString(); }
    static int size(const MyClock& c) { return c.m_size; }
    static bool hasFace(const MyClock& c) { return c.m_clock && c.m_clock->width() > 0; }
    static bool calMode(const MyClock& c) { return c.m_calMode; }
    static QString soundDir(const MyClock& c) { return c.m_soundDir ? *c.m_soundDir : QString(); }
    static qint32 savedTime(const MyClock& c) { return c.m_savedTime; }
    static int volume(const MyClock& c) { return c.m_volume; }
    static int hideEdge(const MyClock& c) { return c.m_hideEdge; }
    static QPoint home(const MyClock& c) { return QPoint(c.m_homeX, c.m_homeY); }
    static QPoint target(const MyClock& c) { return QPoint(c.m_targetX, c.m_targetY); }
    static bool hidden(const MyClock& c) { return c.m_hidden; }

    static void setSkinText(MyClock& c, const QString& text) { replace(c.m_skin, text); }
    static void setSoundDir(MyClock& c, const QString& text) { replace(c.m_soundDir, text); }

    // Every stored setting in one line, so that a mismatch shows which one differs.
    static QString describe(const MyClock& c);

private:
    static void replace(QString*& field, const QString& text) {
        delete field;
        field = new QString(text);
    }
};

// The stored settings as one line, in the same shape as MyClockProbe::describe. A null
// soundDir stands for the default folder, "sound" in the working directory.
QString describeSettings(const ConfigRecord& expected);

// A machine that the clock cannot harm: a fixed wall clock, a clock setter that only takes
// note, and fixed paths inside a test folder.
struct FakeMachine {
    time_t now = 1700000000;
    int setResult = 0;
    QList<time_t> timesSet;

    ClockSeams seams(const QString& folder);
};

// Writes a skin of six small images under the base path (e.g. "skin/probe"): a face of the
// given size, a calendar background of calendarSize, hands and a centre dot.
void writeTestSkin(const QString& base, QSize faceSize, QSize calendarSize);

// The face and calendar sizes of the two skins that the tests write.
inline const QSize kFlowerFace(72, 72);
inline const QSize kFlowerCalendar(96, 96);
inline const QSize kProbeFace(60, 40);
inline const QSize kProbeCalendar(90, 120);
void writeTestSkins();

// A record whose every value differs from what the clock has before loading.
ConfigRecord distinctiveRecord();

QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);

// Collects what is printed on standard output while it lives; "[log]" lines only.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    QStringList lines();

private:
    int m_pipe[2] = {-1, -1};
    int m_savedStdout = -1;
    QByteArray m_text;
    bool m_open = true;
    void finish();
};

// Lets files grow to `limit` bytes only while it lives, as a nearly full disk would; a write
// past it fails instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit);
    ~FileSizeLimit();

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = nullptr;
};

Q_DECLARE_METATYPE(ConfigRecord)
