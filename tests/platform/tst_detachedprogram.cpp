#include "platform/detachedprogram.h"
#include "tests/common/fifoline.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;

// A program started without waiting for it: it is done when it and all it started have ended.
class TestDetachedProgram : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void doneWhenItsChildrenEnd();
    void timeLimitLeavesItRunning();
    void argumentsReachItUnchanged();
    void missingProgram();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestDetachedProgram::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QCOMPARE(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
}

void TestDetachedProgram::cleanup() {
    // A reader still waiting goes on and ends.
    FifoLine(QFile::encodeName(path("fifo"))).send();
    m_dir.reset();
}

// The program returns at once and leaves a child in the background, as play does; the run
// lasts until the child has ended too, and start() waited for neither.
void TestDetachedProgram::doneWhenItsChildrenEnd() {
    DetachedProgram program(1min);
    QSignalSpy finished(&program, &DetachedProgram::finished);
    const QString script = QString("(read line < '%1'; touch '%2') & touch '%3'")
                               .arg(path("fifo"), path("child ended"), path("returned"));
    QVERIFY(program.start("/bin/sh", {"-c", script}));
    QVERIFY(program.running());
    QVERIFY(!program.start("/bin/sh", {"-c", "exit 0"})); // one run at a time
    QTRY_VERIFY(QFile::exists(path("returned")));
    QVERIFY(program.running());
    QCOMPARE(finished.count(), 0);
    FifoLine line(QFile::encodeName(path("fifo")));
    QTRY_VERIFY(line.send());
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(!program.running());
    QVERIFY(QFile::exists(path("child ended")));
    // Another run may follow.
    QVERIFY(program.start("/bin/sh", {"-c", "exit 0"}));
    QTRY_COMPARE(finished.count(), 2);
}

// A program that does not end counts as done after the limit, and plays on.
void TestDetachedProgram::timeLimitLeavesItRunning() {
    auto program = std::make_unique<DetachedProgram>(50ms);
    QSignalSpy finished(program.get(), &DetachedProgram::finished);
    QVERIFY(program->start(
        "/bin/sh",
        {"-c", QString("read line < '%1'; touch '%2'").arg(path("fifo"), path("ended"))}));
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(!program->running());
    program.reset();
    QVERIFY(!QFile::exists(path("ended")));
    FifoLine line(QFile::encodeName(path("fifo")));
    QTRY_VERIFY(line.send());
    QTRY_VERIFY(QFile::exists(path("ended")));
}

void TestDetachedProgram::argumentsReachItUnchanged() {
    DetachedProgram program(1min);
    QSignalSpy finished(&program, &DetachedProgram::finished);
    const QStringList arguments = {"a b", "it's", "$HOME", ";rm -r x", "", "张三"};
    QVERIFY(program.start(
        "/bin/sh", QStringList{"-c", QString("printf '%s|' \"$@\" > '%1'").arg(path("out")), "sh"} +
                       arguments));
    QTRY_COMPARE(finished.count(), 1);
    QFile out(path("out"));
    QVERIFY(out.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(out.readAll()), arguments.join('|') + '|');
}

void TestDetachedProgram::missingProgram() {
    DetachedProgram program(1min);
    QVERIFY(!program.start(path("no such player"), {"8", "7"}));
    QVERIFY(!program.running());
}

QTEST_GUILESS_MAIN(TestDetachedProgram)
#include "tst_detachedprogram.moc"
