#include "platform/trustedfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool touch(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}
} // namespace

// A file is the user's own only when nobody else may have put it there or change it.
class TestTrustedFile : public QObject {
    Q_OBJECT
private slots:
    void modes_data();
    void modes();
    void linksAreFollowed();
    void missingFile();
    void otherOwner();
    void sharedGroup();
};

void TestTrustedFile::modes_data() {
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<bool>("trusted");
    QTest::newRow("private folder and file") << 0700 << 0755 << true;
    QTest::newRow("file writable by a shared group") << 0755 << 0775 << false;
    QTest::newRow("file writable by all") << 0755 << 0757 << false;
    QTest::newRow("folder writable by all") << 0777 << 0755 << false;
    QTest::newRow("folder writable by a shared group") << 0775 << 0644 << false;
    QTest::newRow("shared folder with the sticky bit, as /tmp") << 01777 << 0755 << true;
}

void TestTrustedFile::modes() {
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);
    QFETCH(bool, trusted);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkdir(folder));
    const QString file = folder + QStringLiteral("/play");
    QVERIFY(touch(file));
    // Group rights count when the group is one others belong to, such as "users".
    if ((fileMode | folderMode) & 020) {
        if (::geteuid() != 0)
            QSKIP("giving a file to a shared group needs root");
        QCOMPARE(::chown(QFile::encodeName(file).constData(), 0, 100), 0);
        QCOMPARE(::chown(QFile::encodeName(folder).constData(), 0, 100), 0);
    }
    QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(fileMode)), 0);
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)), 0);
    QCOMPARE(isTrustedFile(file), trusted);
    QCOMPARE(untrustedReason(file).isEmpty(), trusted);
}

void TestTrustedFile::linksAreFollowed() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString shared = dir.filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkdir(shared));
    QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
    const QString target = shared + QStringLiteral("/play");
    QVERIFY(touch(target));
    // A link of the user's own, in a private folder, to a file anybody could have replaced.
    const QString link = dir.filePath(QStringLiteral("play"));
    QVERIFY(QFile::link(target, link));
    QVERIFY(!isTrustedFile(link));
    // And a link to an installed file is as good as the file.
    const QString installed = dir.filePath(QStringLiteral("sh"));
    QVERIFY(QFile::link(QStringLiteral("/bin/sh"), installed));
    QVERIFY(isTrustedFile(installed));
    // But not when anybody may replace the link itself with one to another installed program.
    const QString open = shared + QStringLiteral("/sh");
    QVERIFY(QFile::link(QStringLiteral("/bin/sh"), open));
    QVERIFY(!isTrustedFile(open));
}

void TestTrustedFile::missingFile() {
    QVERIFY(!isTrustedFile(QStringLiteral("/nonexistent/zorviclock/play")));
    QVERIFY(untrustedReason(QStringLiteral("/nonexistent/zorviclock/play"))
                .contains(QStringLiteral("play")));
}

void TestTrustedFile::otherOwner() {
    if (::geteuid() != 0)
        QSKIP("giving a file to another user needs root");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("play"));
    QVERIFY(touch(file));
    QCOMPARE(::chown(QFile::encodeName(file).constData(), 65534, 65534), 0);
    QVERIFY(!isTrustedFile(file));
    QVERIFY(untrustedReason(file).contains(QStringLiteral("another user")));
}

// A group others belong to may not write; the user's own group, as with umask 002, may.
void TestTrustedFile::sharedGroup() {
    if (::geteuid() != 0)
        QSKIP("giving a file to another group needs root");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("clock.i18n"));
    QVERIFY(touch(file));
    QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0664), 0);
    // Root's group on Debian is root's alone.
    QCOMPARE(::chown(QFile::encodeName(file).constData(), 0, 0), 0);
    QVERIFY(isTrustedFile(file));
    // "users" (100) is a group many belong to.
    QCOMPARE(::chown(QFile::encodeName(file).constData(), 0, 100), 0);
    QVERIFY(!isTrustedFile(file));
}

QTEST_APPLESS_MAIN(TestTrustedFile)
#include "tst_trustedfile.moc"
