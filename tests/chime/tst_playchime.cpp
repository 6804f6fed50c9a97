/*
 * Checks how a chime becomes a process to run. alertPlayerRun and localPlayerRun must build the
 * program and argument list, and chimeRun must pick one player from a temporary tree. The players
 * test writes fake players that log each call to one file and moves the working directory to a
 * separate run folder. ChimeGate then runs the chosen PlayerRun and waits for it, and the captured
 * log lines followed by the logged calls must match the expected ones. The working directory is
 * process-wide, so cleanup restores it after each row.
 */
#include "chime/alertplayer.h"
#include "chime/chimegate.h"
#include "chime/playchime.h"
#include "tests/chime/fakeplayer.h"
#include "tests/common/logcapture.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <cstdio>
#include <unistd.h>

class TestPlayChime : public QObject {
    Q_OBJECT
private slots:
    void alertRun_data();
    void alertRun();
    void localRun_data();
    void localRun();
    void players_data();
    void players();
    void cleanup();

private:
    // Taken when the test object is built, before any row changes the working directory, so
    // cleanup has a fixed place to return to.
    QString m_startDir = QDir::currentPath();
};

void TestPlayChime::alertRun_data() {
    QTest::addColumn<QString>("player");
    QTest::addColumn<int>("volume");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("volume and file in turn")
        << "/usr/SYSqtapp/phone/alertprocess" << 8 << "/opt/clock/sound/07.mp3"
        << QStringList{"-playvol", "8", "-playfile", "/opt/clock/sound/07.mp3"};
    QTest::newRow("no file leaves nothing after -playfile")
        << "/bin/alertprocess" << 8 << QString() << QStringList{"-playvol", "8", "-playfile"};
    QTest::newRow("volume is not range-checked")
        << "/bin/alertprocess" << -3 << "07.mp3"
        << QStringList{"-playvol", "-3", "-playfile", "07.mp3"};
    // The arguments travel as a list, never as one command line, so blanks, quotes, semicolons and
    // $ stay inside a single argument and the expected list keeps exactly four items.
    QTest::newRow("a blank in the folder stays inside the file's argument")
        << "/bin/alertprocess" << 8 << "/home/me/my sounds/07.mp3"
        << QStringList{"-playvol", "8", "-playfile", "/home/me/my sounds/07.mp3"};
    QTest::newRow("shell characters in the folder are no commands")
        << "/bin/alertprocess" << 8 << "/x/it's;rm -r $HOME/07.mp3"
        << QStringList{"-playvol", "8", "-playfile", "/x/it's;rm -r $HOME/07.mp3"};
    QTest::newRow("a blank in the player's path")
        << "/opt/my clock/alertprocess" << 8 << "07.mp3"
        << QStringList{"-playvol", "8", "-playfile", "07.mp3"};
}

void TestPlayChime::alertRun() {
    QFETCH(QString, player);
    QFETCH(int, volume);
    QFETCH(QString, file);
    QFETCH(QStringList, arguments);
    // PlayerRun is compared as a whole, so the program path must come back exactly as passed,
    // blanks included.
    QCOMPARE(alertPlayerRun(player, volume, file), (PlayerRun{player, arguments}));
}

void TestPlayChime::localRun_data() {
    QTest::addColumn<QString>("player");
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("hour");
    QTest::addColumn<QStringList>("arguments");
    // Volume and hour are written as plain decimals, in that order, with no range check.
    QTest::newRow("volume then hour") << "./play" << 8 << 24 << QStringList{"8", "24"};
    QTest::newRow("numbers without leading zeros") << "./play" << 0 << 7 << QStringList{"0", "7"};
    QTest::newRow("an alarm's hour unchecked") << "./play" << 8 << -3 << QStringList{"8", "-3"};
    QTest::newRow("a blank in the player's path")
        << "/opt/my clock/play" << 8 << 7 << QStringList{"8", "7"};
    QTest::newRow("a home named 张三")
        << "/home/张三/clock/play" << 8 << 7 << QStringList{"8", "7"};
}

void TestPlayChime::localRun() {
    QFETCH(QString, player);
    QFETCH(int, volume);
    QFETCH(int, hour);
    QFETCH(QStringList, arguments);
    QCOMPARE(localPlayerRun(player, volume, hour), (PlayerRun{player, arguments}));
}

void TestPlayChime::players_data() {
    // Players: "play" in the working directory, "alert1" and "alert2" for the two alert
    // players in their order. In the expected calls {alert1}, {alert2} and {sound} stand for
    // the fake players' paths and the sound folder; an alert player logs "file ok" when the
    // path it got names a file it can open from its own working directory.
    QTest::addColumn<QStringList>("players");
    QTest::addColumn<QString>("soundFolder");
    QTest::addColumn<QStringList>("sounds");
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("hour");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("home"); // the folder that holds the players and the sounds
    // "bundled" is the play beside the program; "play?" and "bundled?" are the same, but
    // writable by others. Expected "{bundled}" stands for its path, "[log]…" for a log line.
    const QStringList all{"play", "alert1", "alert2"};
    QTest::newRow("local play gets volume and hour, no alert player runs")
        << all << "sound" << QStringList{"24.mp3"} << 8 << 24 << QStringList{"./play 8 24"}
        << QString();
    QTest::newRow("local play without sound files")
        << QStringList{"play"} << "sound" << QStringList{} << 8 << 7 << QStringList{"./play 8 7"}
        << QString();
    QTest::newRow("first alert player alone")
        << QStringList{"alert1"} << "sound" << QStringList{"07.mp3"} << 8 << 7
        << QStringList{"{alert1} -playvol 8 -playfile {sound}/07.mp3", "file ok"} << QString();
    QTest::newRow("second alert player alone")
        << QStringList{"alert2"} << "sound" << QStringList{"07.mp3"} << 8 << 7
        << QStringList{"{alert2} -playvol 8 -playfile {sound}/07.mp3", "file ok"} << QString();
    QTest::newRow("both alert players: the first runs")
        << QStringList{"alert1", "alert2"} << "sound" << QStringList{"07.mp3"} << 8 << 7
        << QStringList{"{alert1} -playvol 8 -playfile {sound}/07.mp3", "file ok"} << QString();
    QTest::newRow("the file is chosen by name")
        << QStringList{"alert2"} << "sound" << QStringList{"7.mp3", "07.mp3"} << 8 << 7
        << QStringList{"{alert2} -playvol 8 -playfile {sound}/07.mp3", "file ok"} << QString();
    QTest::newRow("midnight plays hour 24")
        << QStringList{"alert1"} << "sound" << QStringList{"24.mp3", "00.mp3"} << 8 << 24
        << QStringList{"{alert1} -playvol 8 -playfile {sound}/24.mp3", "file ok"} << QString();
    // With no file for the hour the alert player still runs. The fake then gets no fourth
    // argument, so its file check fails and no file ok line is logged.
    QTest::newRow("no sound file: the player starts without one")
        << QStringList{"alert1"} << "sound" << QStringList{"08.mp3"} << 8 << 7
        << QStringList{"{alert1} -playvol 8 -playfile"} << QString();
    QTest::newRow("volume handed on as it is")
        << QStringList{"alert1"} << "sound" << QStringList{"07.mp3"} << 15 << 7
        << QStringList{"{alert1} -playvol 15 -playfile {sound}/07.mp3", "file ok"} << QString();
    QTest::newRow("sound folder with a blank")
        << QStringList{"alert1"} << "my sounds" << QStringList{"07.mp3"} << 8 << 7
        << QStringList{"{alert1} -playvol 8 -playfile {sound}/07.mp3", "file ok"} << QString();
    // With no player, chimeRun gives no run, the gate is never started, and both the log and the
    // captured lines stay empty.
    QTest::newRow("no player at all") << QStringList{} << "sound" << QStringList{"07.mp3"} << 8 << 7
                                      << QStringList{} << QString();
    // Paths go to the shell as the bytes that name the files on disk.
    QTest::newRow("home folder named 张三")
        << QStringList{"alert1"} << "sound" << QStringList{"07.mp3"} << 8 << 7
        << QStringList{"{alert1} -playvol 8 -playfile {sound}/07.mp3", "file ok"} << "张三";
    QTest::newRow("sound folder named 张三 with a blank")
        << QStringList{"alert2"} << "张三 的 chimes" << QStringList{"07.mp3"} << 8 << 7
        << QStringList{"{alert2} -playvol 8 -playfile {sound}/07.mp3", "file ok"} << QString();
    QTest::newRow("home folder with a blank and a quote")
        << QStringList{"alert1"} << "it's sound" << QStringList{"07.mp3"} << 8 << 7
        << QStringList{"{alert1} -playvol 8 -playfile {sound}/07.mp3", "file ok"} << "Zhang's home";
    // Taken together the rows give the order of choice: ./play in the working directory, then the
    // bundled play, then the alert players in list order. A play writable by others is logged and
    // passed over, and with none present nothing runs.
    QTest::newRow("local play before the bundled one")
        << QStringList{"play", "bundled", "alert1"} << "sound" << QStringList{"07.mp3"} << 8 << 7
        << QStringList{"./play 8 7"} << QString();
    QTest::newRow("bundled play without a local one")
        << QStringList{"bundled", "alert1"} << "sound" << QStringList{"07.mp3"} << 8 << 7
        << QStringList{"{bundled} 8 7"} << QString();
    QTest::newRow("a local play others may change never runs: the bundled one does")
        << QStringList{"play?", "bundled", "alert1"} << "sound" << QStringList{"07.mp3"} << 8 << 7
        << QStringList{"[log]player not run: ./play may be changed by other users", "{bundled} 8 7"}
        << QString();
    QTest::newRow("a local play others may change never runs: the alert player does")
        << QStringList{"play?", "alert1"} << "sound" << QStringList{"07.mp3"} << 8 << 7
        << QStringList{"[log]player not run: ./play may be changed by other users",
                       "{alert1} -playvol 8 -playfile {sound}/07.mp3", "file ok"}
        << QString();
    QTest::newRow("neither play may run")
        << QStringList{"play?", "bundled?", "alert1"} << "sound" << QStringList{"07.mp3"} << 8 << 7
        << QStringList{"[log]player not run: ./play may be changed by other users",
                       "[log]player not run: {bundled} may be changed by other users",
                       "{alert1} -playvol 8 -playfile {sound}/07.mp3", "file ok"}
        << QString();
    QTest::newRow("local play in a home folder named 张三")
        << all << "sound" << QStringList{"24.mp3"} << 8 << 24 << QStringList{"./play 8 24"}
        << "张三";
}

void TestPlayChime::players() {
    QFETCH(QStringList, players);
    QFETCH(QString, soundFolder);
    QFETCH(QStringList, sounds);
    QFETCH(int, volume);
    QFETCH(int, hour);
    QFETCH(QStringList, expected);
    QFETCH(QString, home);

    QTemporaryDir top;
    QVERIFY(top.isValid());
    // One log file in the top folder collects the calls of every fake player, in the order they
    // append to it.
    const QString log = top.filePath("calls.log");
    // An empty home column gives the top folder itself. Rows with a home add one more folder
    // level, whose name then appears in every path.
    const QDir homeDir(top.filePath(home));
    const QString run = homeDir.filePath("run");
    const QString sound = homeDir.filePath(soundFolder);
    const QString alert1 = homeDir.filePath("bin/alertprocess");
    const QString alert2 = homeDir.filePath("usr/SYSqtapp/phone/alertprocess");
    const QString bundled = homeDir.filePath("program/play");
    QVERIFY(QDir().mkpath(run));
    QVERIFY(QDir().mkpath(sound));
    for (const QString& name : sounds)
        QVERIFY(touchFile(sound + QLatin1Char('/') + name));
    // Appended to each alert fake: it tests its fourth argument, the path after -playfile, as a
    // regular file from the fake's own working directory, and logs file ok only then.
    const QString fileCheck =
        QStringLiteral("[ -f \"$4\" ] && printf 'file ok\\n' >> '%1'").arg(log);
    const auto othersMayChange = [](const QString& path) {
        // Adds write permission for others to whatever permissions the file already has.
        return QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOther);
    };
    // play and play? both write the fake at run/play; for play? it is then made writable by others
    // below.
    for (const QString& local : {QStringLiteral("play"), QStringLiteral("play?")}) {
        if (players.contains(local))
            QVERIFY(writeFakePlayer(run + "/play", log));
    }
    if (players.contains("play?"))
        QVERIFY(othersMayChange(run + "/play"));
    for (const QString& own : {QStringLiteral("bundled"), QStringLiteral("bundled?")}) {
        if (players.contains(own))
            QVERIFY(writeFakePlayer(bundled, log));
    }
    if (players.contains("bundled?"))
        QVERIFY(othersMayChange(bundled));
    if (players.contains("alert1"))
        QVERIFY(writeFakePlayer(alert1, log, fileCheck));
    if (players.contains("alert2"))
        QVERIFY(writeFakePlayer(alert2, log, fileCheck));

    // The players run from elsewhere than the sound folder, as the clock does.
    QVERIFY(QDir::setCurrent(run));
    // The bundled path and both alert paths are always given, even when no fake exists there, so
    // chimeRun itself must check which files are present.
    ChimePlayers chimePlayers;
    chimePlayers.bundledPlayer = bundled;
    chimePlayers.alertPlayers = {alert1, alert2};
    QStringList logged;
    std::optional<PlayerRun> chosen;
    {
        // Only log lines written while chimeRun decides are captured; the scope ends the capture
        // before the gate runs anything.
        LogCapture capture;
        chosen = chimeRun(chimePlayers, sound, volume, hour);
        logged = capture.lines();
    }
    // The chosen player runs, and the test waits until it and all it started have ended.
    ChimeGate gate;
    if (chosen) {
        QSignalSpy finished(&gate, &ChimeGate::finished);
        QVERIFY(gate.play(*chosen));
        // Waits up to 20 seconds for finished, so every call and file ok line is in the log before
        // it is read.
        QVERIFY(finished.wait(20000));
    }
    // The gate counts its starts: one when a run was chosen, none otherwise.
    QCOMPARE(gate.started(), chosen ? 1 : 0);

    // QString::replace returns the string itself, so the chain edits each expected line in place,
    // turning the placeholders into this row's real paths.
    for (QString& line : expected)
        line.replace("{alert1}", alert1)
            .replace("{alert2}", alert2)
            .replace("{sound}", sound)
            .replace("{bundled}", bundled);
    // Captured log lines come first, then the calls in the log file, so a warning about a writable
    // play must precede the call of the player that runs instead.
    QCOMPARE(logged + loggedCalls(log), expected);
}

void TestPlayChime::cleanup() {
    // Runs after every row, pass or fail, so a row's change of directory cannot carry into the
    // next one. The run folder is removed with its temporary tree when the row ends.
    QDir::setCurrent(m_startDir);
}

QTEST_GUILESS_MAIN(TestPlayChime)
#include "tst_playchime.moc"
