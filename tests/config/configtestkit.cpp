/*
 * Provides the shared tools for the config tests. Records are described on one line by walking
 * forEachConfigField with pointers to members, so held and expected settings compare as text. It
 * also writes skins of small solid-colour PNG images, builds a record whose values differ from a
 * new clock's, reads and writes whole files, and lowers the file size limit for a scope so that
 * writes fail part way.
 */
#include "configtestkit.h"

#include "tests/common/clockprobe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <csignal>

namespace {
// Two overloads let the generic lambda in describeRecord print a text field as UTF-8 and a number
// field in decimal.
QString fieldText(const QByteArray& text) {
    return QString::fromUtf8(text);
}

QString fieldText(qint32 value) {
    return QString::number(value);
}

// Builds name=value pairs in the order forEachConfigField visits the fields and joins them with
// single spaces. Two descriptions are therefore equal only when every field matches, and a
// QCOMPARE failure shows the differing pair.
QString describeRecord(const ConfigRecord& record) {
    QStringList fields;
    forEachConfigField([&](const auto& field) {
        fields.append(QLatin1String(field.name) + QLatin1Char('=') +
                      fieldText(record.*field.member));
    });
    return fields.join(QLatin1Char(' '));
}

// The transparent fill keeps the corners outside a round shape clear. The shape covers the whole
// image, so an ellipse is inscribed in it.
QImage filledImage(QSize size, QColor colour, bool round) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    if (round)
        painter.drawEllipse(QRect(QPoint(0, 0), size));
    else
        painter.drawRect(QRect(QPoint(0, 0), size));
    return image;
}
} // namespace

QString describeHeldSettings(const MyClock& clock) {
    return describeRecord(MyClockProbe::settings(clock));
}

QString describeSettings(const ConfigRecord& expected) {
    ConfigRecord shown = expected;
    // Only a null soundDir is replaced; an empty but non-null one stays empty, so a record that
    // deliberately stores an empty folder still compares as empty.
    if (shown.soundDir.isNull())
        shown.soundDir = QDir::current().absoluteFilePath(QStringLiteral("sound")).toUtf8();
    return describeRecord(shown);
}

void writeTestSkin(const QString& base, QSize faceSize, QSize calendarSize) {
    // Creates the folder that holds the images, e.g. "skin" for the base "skin/probe", before any
    // save.
    QDir().mkpath(QFileInfo(base).path());
    // Every image is at least 9 pixels on each side, so that no size code shrinks it to nothing.
    filledImage(faceSize, QColor(40, 90, 160), true).save(base + QStringLiteral(".png"));
    filledImage(calendarSize, QColor(240, 230, 200), false).save(base + QStringLiteral("_cal.png"));
    filledImage(QSize(9, 36), Qt::black, false).save(base + QStringLiteral("_h.png"));
    filledImage(QSize(9, 45), Qt::darkGray, false).save(base + QStringLiteral("_m.png"));
    filledImage(QSize(9, 54), Qt::red, false).save(base + QStringLiteral("_s.png"));
    filledImage(QSize(9, 9), Qt::yellow, true).save(base + QStringLiteral("_dot.png"));
}

void writeTestSkins() {
    writeTestSkin(QStringLiteral("skin/flower"), kFlowerFace, kFlowerCalendar);
    writeTestSkin(QStringLiteral("skin/probe"), kProbeFace, kProbeCalendar);
}

ConfigRecord distinctiveRecord() {
    ConfigRecord record;
    record.skin = "skin/probe";
    record.soundDir = "/srv/chimes";
    record.size = 2;
    record.chime = 0;
    record.calMode = 1;
    record.sticky = 0;
    record.homeX = 123;
    record.homeY = 45;
    record.monthPage = 1;
    record.autoHide = 0;
    record.hideEdge = 1;
    record.savedTime = 1600000000;
    record.plainMask = 1;
    record.volume = 5;
    return record;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened yields an empty array, so callers see a missing file and an
    // empty one alike.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed check returns only from writeFile; the test is marked failed, but its caller keeps
    // running.
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

FileSizeLimit::FileSizeLimit(rlim_t limit) {
    // Only the soft limit is lowered and the hard limit is left as it was, so the destructor may
    // raise the soft limit back again.
    getrlimit(RLIMIT_FSIZE, &m_saved);
    rlimit lowered = m_saved;
    lowered.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &lowered);
    // With SIGXFSZ ignored, a write past the limit returns an error instead of ending the test
    // process. The old handler is kept for the destructor.
    m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_saved);
    std::signal(SIGXFSZ, m_savedHandler);
}
