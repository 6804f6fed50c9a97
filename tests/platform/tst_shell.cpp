/*
 * Runs runShell in a temporary working folder. It checks that non-ASCII text in a command reaches
 * the shell as the same bytes QFile::encodeName gives for it, and that a zero exit status comes
 * back as zero and a failing one as non-zero.
 */
#include "platform/shell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestShell : public QObject {
    Q_OBJECT
private slots:
    void textReachesTheShellAsFileNameBytes_data();
    void textReachesTheShellAsFileNameBytes();
    void exitStatusIsReturned();
    void cleanup();

private:
    QString m_startDir = QDir::currentPath();
};

void TestShell::textReachesTheShellAsFileNameBytes_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("ASCII") << "clock.txt";
    QTest::newRow("Chinese home folder") << "张三";
    QTest::newRow("Latin-1 letters, which Latin-1 would hand over as single bytes") << "Zoë";
    QTest::newRow("outside the basic plane") << "𝄞 chime";
}

void TestShell::textReachesTheShellAsFileNameBytes() {
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The command names its file relatively, so the current folder is switched to the temporary
    // one; cleanup returns to m_startDir, which was captured when the test object was built.
    QVERIFY(QDir::setCurrent(dir.path()));
    // The shell writes the name into a file of that name: both must be the same bytes that
    // the file functions use for it.
    QCOMPARE(runShell("printf '%s' '" + name + "' > '" + name + "'"), 0);
    QFile file(name);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
    QCOMPARE(file.readAll(), QFile::encodeName(name));
}

void TestShell::exitStatusIsReturned() {
    QCOMPARE(runShell("exit 0"), 0);
    QVERIFY(runShell("exit 3") != 0);
}

void TestShell::cleanup() {
    QDir::setCurrent(m_startDir);
}

QTEST_GUILESS_MAIN(TestShell)
#include "tst_shell.moc"
