/*
 * Runs the skin generator as a separate process and checks what it leaves on disk. startingSkin
 * runs it once for each starting choice into a fresh temporary folder. It expects the nine listed
 * files, no problems at picture depth, and an ini named after the folder. leavesASkinAlone checks
 * that a second run into an existing folder exits with 1 and leaves skin.png unwritten, and that
 * an unknown starting skin creates no folder.
 */
#include "render/skincheck.h"
#include "render/skinini.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Gives -1 when the process cannot start, runs past a minute or crashes, so none of these can pass
// for the 0 or 1 the tests expect.
int runSkingen(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(ZORVI_SKINGEN), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}
} // namespace

// A maker's first step: a folder the clock's skins folder takes as it is, and which the
// checker finds nothing wrong with.
class TestNewSkin : public QObject {
    Q_OBJECT
private slots:
    void startingSkin_data();
    void startingSkin();
    void leavesASkinAlone();
};

void TestNewSkin::startingSkin_data() {
    QTest::addColumn<QStringList>("from");
    QTest::newRow("the default, modern") << QStringList{};
    QTest::newRow("from skeleton") << QStringList{"--from", "skeleton"};
}

void TestNewSkin::startingSkin() {
    QFETCH(QStringList, from);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("my skin"));
    QCOMPARE(runSkingen(QStringList{"--new-skin", folder} + from), 0);
    for (const char* name : {"skin.png", "skin_cal.png", "skin_h.png", "skin_m.png", "skin_s.png",
                             "skin_dot.png", "skin@2x.png", "skin_dot@2x.png", "skin.ini"})
        QVERIFY2(QFileInfo::exists(QDir(folder).filePath(name)), name);
    QCOMPARE(checkSkin(skinFilesAt(folder), SkinCheckDepth::Pictures), QList<SkinProblem>());
    const SkinIni ini = readSkinIni(QDir(folder).filePath(QStringLiteral("skin.ini")));
    QCOMPARE(ini.name, QStringLiteral("my skin"));
    QVERIFY(ini.problems.isEmpty());
}

void TestNewSkin::leavesASkinAlone() {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("mine"));
    QCOMPARE(runSkingen({"--new-skin", folder}), 0);
    const QDateTime written = QFileInfo(QDir(folder).filePath("skin.png")).lastModified();
    QCOMPARE(runSkingen({"--new-skin", folder, "--from", "flower"}), 1);
    QCOMPARE(QFileInfo(QDir(folder).filePath("skin.png")).lastModified(), written);
    // An unknown starting skin must fail before anything is created, so no half-made "other"
    // folder is left behind.
    QCOMPARE(runSkingen({"--new-skin", dir.filePath("other"), "--from", "nosuch"}), 1);
    QVERIFY(!QFileInfo::exists(dir.filePath("other")));
}

QTEST_MAIN(TestNewSkin)
#include "tst_newskin.moc"
