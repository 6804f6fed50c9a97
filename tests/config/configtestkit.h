#pragma once

#include "app/configrecord.h"
#include "app/myclock.h"
#include "tests/common/logcapture.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QSize>
#include <QString>
#include <QStringList>
#include <sys/resource.h>

// Every setting the clock holds in one line, so that a mismatch shows which one differs.
QString describeHeldSettings(const MyClock& clock);

// The stored settings as one line, in the same shape as describeHeldSettings. A null soundDir
// stands for the default folder, "sound" in the working directory.
QString describeSettings(const ConfigRecord& expected);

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
