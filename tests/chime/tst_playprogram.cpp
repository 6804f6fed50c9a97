/*
 * Runs the shipped play program in throwaway copies of the runnable folder and checks which player
 * it starts, with what arguments, and what it prints. PlayFolder owns one such copy: its bin
 * folder holds fake players that log their calls to calls.log, and fake sound-server tools whose
 * exit status says whether the server answers. Its play runs ./play through /bin/sh with bin as
 * the whole PATH. Fakes may still be running when play returns, so checks on the log poll with
 * QTRY_COMPARE. shippedSounds instead reads the real sound files next to the program.
 */
#include "tests/chime/fakeplayer.h"
#include "tests/common/fifoline.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Given by the ZORVI_RUNDIR macro; it names the folder that holds the shipped play program and its
// sound folder.
const QString runDir = QStringLiteral(ZORVI_RUNDIR);

// A folder laid out like the runnable folder, with the shipped play program, the sound
// files asked for and a bin/ of fake players that is the whole PATH of the program, so the
// machine's own players never sound.
class PlayFolder {
public:
    PlayFolder() {
        // Any failed step leaves m_ok false: an invalid temporary folder, a failed copy or folder,
        // or a failed link of sort or timeout. These two linked commands are the only real ones
        // reachable through the restricted PATH.
        m_ok = m_dir.isValid() && QFile::copy(runDir + "/play", path("play")) &&
               QDir().mkpath(path("sound")) && QDir().mkpath(path("bin")) &&
               QFile::link(QStandardPaths::findExecutable("sort"), path("bin/sort")) &&
               QFile::link(QStandardPaths::findExecutable("timeout"), path("bin/timeout"));
    }
    bool isValid() const { return m_ok; }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString log() const { return path("calls.log"); }
    // The fakes log their calls with the bin path in front; removing it lets expectations name
    // players bare, such as pw-play.
    QStringList calls() const { return loggedCalls(log()).replaceInStrings(path("bin/"), ""); }

    bool addPlayer(const QString& name, const QString& after = {}) {
        // after is a line of shell the fake runs once its call is logged; it is empty by default.
        return writeFakePlayer(path("bin/" + name), log(), after);
    }

    // A sound server's command-line tool (pw-cli, pactl): its question is answered when the
    // given line of shell ends with status 0.
    bool addServer(const QString& name, const QString& body) {
        QFile script(path("bin/" + name));
        if (!script.open(QIODevice::WriteOnly))
            return false;
        // The body follows a shebang line, so the script runs under /bin/sh and its status is that
        // of its last command.
        script.write("#!/bin/sh\n" + body.toUtf8() + "\n");
        script.close();
        return script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }

    // Runs "./play VOLUME HOUR" from the folder through the shell, as the clock does; true
    // when it ended by itself with status 0 and printed nothing on standard output. What it
    // printed on standard error goes to errors.
    bool play(const QString& volume, const QString& hour, QByteArray* errors = nullptr) {
        QProcess shell;
        QProcessEnvironment env;
        // The environment is built empty, so PATH is the only variable play sees and no player
        // outside bin can be found.
        env.insert("PATH", path("bin"));
        shell.setProcessEnvironment(env);
        // Running from the folder makes ./play and the ./sound/ paths in the expected calls
        // resolve there.
        shell.setWorkingDirectory(path("."));
        shell.start("/bin/sh", {"-c", "./play " + volume + " " + hour});
        // Twenty seconds bound the wait; a play that blocks longer, such as on a hanging server or
        // on a player it waits for, makes this false.
        if (!shell.waitForFinished(20000))
            return false;
        const QByteArray output = shell.readAllStandardOutput();
        if (!output.isEmpty())
            qWarning("play printed: %s", output.constData());
        if (errors)
            *errors = shell.readAllStandardError();
        // Anything on standard output fails the call as well, after being shown in a warning.
        return shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0 &&
               output.isEmpty();
    }

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
};
} // namespace

class TestPlayProgram : public QObject {
    Q_OBJECT
private slots:
    void shippedSounds();
    void plays_data();
    void plays();
    void serverThatHangsIsPassedOver_data();
    void serverThatHangsIsPassedOver();
    void playsNothing_data();
    void playsNothing();
    void returnsWhileThePlayerPlays();
};

void TestPlayProgram::shippedSounds() {
    QVERIFY(QFileInfo(runDir + "/play").isExecutable());
    qint64 total = 0;
    QList<qint64> sizes;
    // Hours run from 1 to 24, and each file must carry a two-digit padded name, 01.mp3 to 24.mp3.
    for (int hour = 1; hour <= 24; ++hour) {
        QFile sound(runDir + QString::asprintf("/sound/%02d.mp3", hour));
        QVERIFY2(sound.open(QIODevice::ReadOnly), qPrintable(sound.fileName()));
        const QByteArray head = sound.read(4);
        QCOMPARE(head.size(), 4);
        const auto byte = [&](int i) { return static_cast<unsigned char>(head.at(i)); };
        QVERIFY2(byte(0) == 0xff && (byte(1) & 0xe0) == 0xe0, "an MPEG audio frame");
        QCOMPARE((byte(1) >> 1) & 3, 1); // layer III
        QCOMPARE(byte(3) >> 6, 3);       // mono
        sizes << sound.size();
        total += sound.size();
    }
    // At a constant bit rate the length shows the strokes: each hour one more, up to twelve,
    // and the afternoon hours strike as the morning ones.
    for (int hour = 2; hour <= 12; ++hour)
        QVERIFY(sizes[hour - 1] > sizes[hour - 2]);
    // sizes.mid(12) holds hours 13 to 24 and must equal hours 1 to 12 size for size. All 24 files
    // together must stay under 1 MiB.
    QCOMPARE(sizes.mid(12), sizes.mid(0, 12));
    QVERIFY(total < 1024 * 1024);
}

void TestPlayProgram::plays_data() {
    QTest::addColumn<QStringList>("players");
    QTest::addColumn<QStringList>("servers"); // the sound servers that answer
    QTest::addColumn<QStringList>("sounds");
    QTest::addColumn<QString>("volume");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("expected");
    // The rows give the order of preference: pw-play, then paplay, each only while its server tool
    // (pw-cli, pactl) exits 0, then ffplay, then mpg123.
    const QStringList all{"pw-play", "paplay", "ffplay", "mpg123"};
    const QStringList both{"pw-cli", "pactl"};
    const QStringList seven{"07.mp3"};
    // Volume figures scale 0 to 15 onto each player's range, dropping fractions. Volume 8 gives
    // 8/15 ≈ 0.53 for pw-play and 53 for ffplay. For mpg123 it gives 32768 × 8 / 15 = 17476, and
    // 15 or anything above gives 32768.
    QTest::newRow("pw-play while PipeWire answers") << all << both << seven << "8"
                                                    << "7"
                                                    << "pw-play --volume=0.53 -- ./sound/07.mp3";
    QTest::newRow("paplay without pw-play") << all.mid(1) << both << seven << "8"
                                            << "7"
                                            << "paplay --volume=34952 -- ./sound/07.mp3";
    QTest::newRow("paplay while only a Pulse server answers")
        << all << QStringList{"pactl"} << seven << "8"
        << "7"
        << "paplay --volume=34952 -- ./sound/07.mp3";
    QTest::newRow("ffplay without the sound servers' players")
        << all.mid(2) << both << seven << "8"
        << "7"
        << "ffplay -nodisp -autoexit -loglevel quiet -volume 53 -- ./sound/07.mp3";
    QTest::newRow("ffplay while no sound server answers")
        << all << QStringList{} << seven << "8"
        << "7"
        << "ffplay -nodisp -autoexit -loglevel quiet -volume 53 -- ./sound/07.mp3";
    QTest::newRow("mpg123 last") << all.mid(3) << both << seven << "8"
                                 << "7"
                                 << "mpg123 -q -f 17476 -- ./sound/07.mp3";
    QTest::newRow("mpg123 while no sound server answers")
        << QStringList{"pw-play", "paplay", "mpg123"} << QStringList{} << seven << "8"
        << "7"
        << "mpg123 -q -f 17476 -- ./sound/07.mp3";
    QTest::newRow("full volume") << all << both << seven << "15"
                                 << "7"
                                 << "pw-play --volume=1.00 -- ./sound/07.mp3";
    QTest::newRow("above 15 stays at full volume") << all.mid(3) << both << seven << "40"
                                                   << "7"
                                                   << "mpg123 -q -f 32768 -- ./sound/07.mp3";
    QTest::newRow("quietest step") << all.mid(2) << both << seven << "1"
                                   << "7"
                                   << "ffplay -nodisp -autoexit -loglevel quiet -volume 6 -- "
                                      "./sound/07.mp3";
    // Of 07.amr, 07.mp3 and 7.mp3, the first in byte order, 07.amr, is played; 08.amr belongs to
    // another hour.
    QTest::newRow("the hour's file in byte order")
        << all << both << QStringList{"7.mp3", "07.mp3", "07.amr", "08.amr"} << "8"
        << "7"
        << "pw-play --volume=0.53 -- ./sound/07.amr";
    QTest::newRow("a folder named like the sound is skipped")
        << all << both << QStringList{"07.mp3/", "7.mp3"} << "8"
        << "7"
        << "pw-play --volume=0.53 -- ./sound/7.mp3";
    QTest::newRow("midnight") << all << both << QStringList{"24.mp3", "12.mp3"} << "8"
                              << "24"
                              << "pw-play --volume=0.53 -- ./sound/24.mp3";
    QTest::newRow("hour 0 in byte order") << all << both << QStringList{"00.amr", "0.mp3"} << "8"
                                          << "0"
                                          << "pw-play --volume=0.53 -- ./sound/0.mp3";
}

void TestPlayProgram::plays() {
    QFETCH(QStringList, players);
    QFETCH(QStringList, servers);
    QFETCH(QStringList, sounds);
    QFETCH(QString, volume);
    QFETCH(QString, hour);
    QFETCH(QString, expected);
    PlayFolder folder;
    QVERIFY(folder.isValid());
    for (const QString& name : players)
        QVERIFY(folder.addPlayer(name));
    // Both tools are there; the server of each either answers or is not running.
    for (const QString& tool : {QStringLiteral("pw-cli"), QStringLiteral("pactl")})
        QVERIFY(folder.addServer(tool, servers.contains(tool) ? "exit 0" : "exit 1"));
    for (const QString& name : sounds) {
        if (name.endsWith('/'))
            QVERIFY(QDir().mkpath(folder.path("sound/" + name)));
        else
            QVERIFY(touchFile(folder.path("sound/" + name)));
    }
    QByteArray errors;
    QVERIFY(folder.play(volume, hour, &errors));
    // Polled, because the player can still be starting when play has returned.
    QTRY_COMPARE(folder.calls(), QStringList{expected});
    // One line names the player and the file.
    const QString player = expected.section(' ', 0, 0);
    const QString file = expected.section(' ', -1);
    // Standard error must hold exactly one line: play:, the player's name, plays, and the file,
    // both cut from the expected call.
    QCOMPARE(QString::fromUtf8(errors), "play: " + player + " plays " + file + "\n");
}

void TestPlayProgram::serverThatHangsIsPassedOver_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("expected");
    QTest::newRow("PipeWire hangs: paplay through Pulse")
        << "pw-cli"
        << "paplay --volume=34952 -- ./sound/07.mp3";
    QTest::newRow("Pulse hangs: ffplay")
        << "pactl"
        << "ffplay -nodisp -autoexit -loglevel quiet -volume 53 -- ./sound/07.mp3";
}

void TestPlayProgram::serverThatHangsIsPassedOver() {
    QFETCH(QString, server);
    QFETCH(QString, expected);
    PlayFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(touchFile(folder.path("sound/07.mp3")));
    for (const char* name : {"pw-play", "paplay", "ffplay"})
        QVERIFY(folder.addPlayer(name));
    // The hanging server waits for a line that only the end of the test sends.
    const QByteArray fifo = QFile::encodeName(folder.path("never-answers"));
    QVERIFY(mkfifo(fifo.constData(), 0600) == 0);
    // Made before the server script is written so that, however the test ends, leaving scope can
    // let the hanging server go.
    FifoLine letItEnd(fifo);
    QVERIFY(folder.addServer(server, QString("read line < '%1'").arg(QFile::decodeName(fifo))));
    // With pw-cli hanging, pactl answers and paplay plays. With pactl hanging, pw-cli fails as
    // well, so ffplay is left.
    if (server == "pactl")
        QVERIFY(folder.addServer("pw-cli", "exit 1"));
    else
        QVERIFY(folder.addServer("pactl", "exit 0"));
    QByteArray errors;
    // play must come back within PlayFolder::play's 20 seconds, so it cannot wait on the hanging
    // tool without a limit.
    QVERIFY(folder.play("8", "7", &errors));
    QTRY_COMPARE(folder.calls(), QStringList{expected});
    // Only the line naming the chosen player is printed; the hang adds none.
    QCOMPARE(errors.count('\n'), 1);
}

void TestPlayProgram::playsNothing_data() {
    QTest::addColumn<bool>("withPlayer");
    QTest::addColumn<QString>("volume");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QByteArray>("errors");
    const QByteArray none = "play: no player for ./sound/07.mp3: pw-play or paplay with their "
                            "sound server running, ffplay or mpg123\n";
    QTest::newRow("no player") << false << "8"
                               << "7" << none;
    // Hour 9 has no sound file. Like the silent volumes and bad arguments, play then prints
    // nothing, ends with status 0 and starts no player.
    QTest::newRow("no file for the hour") << true << "8"
                                          << "9" << QByteArray();
    QTest::newRow("volume 0 is silent") << true << "0"
                                        << "7" << QByteArray();
    QTest::newRow("a negative volume is silent") << true << "-3"
                                                 << "7" << QByteArray();
    QTest::newRow("an hour that is no number") << true << "8"
                                               << "x" << QByteArray();
    QTest::newRow("no arguments") << true << ""
                                  << "" << QByteArray();
}

void TestPlayProgram::playsNothing() {
    QFETCH(bool, withPlayer);
    QFETCH(QString, volume);
    QFETCH(QString, hour);
    QFETCH(QByteArray, errors);
    PlayFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(touchFile(folder.path("sound/07.mp3")));
    // pw-play and paplay without a server that answers are no players.
    QVERIFY(folder.addPlayer("pw-play"));
    QVERIFY(folder.addPlayer("paplay"));
    QVERIFY(folder.addServer("pw-cli", "exit 1"));
    QVERIFY(folder.addServer("pactl", "exit 1"));
    if (withPlayer)
        QVERIFY(folder.addPlayer("mpg123"));
    QByteArray printed;
    // Every row, including the one with no player, must still end with status 0 and print nothing
    // on standard output.
    QVERIFY(folder.play(volume, hour, &printed));
    QCOMPARE(printed, errors);
    // A later call that does play: had the first started a player, it would have logged too.
    QVERIFY(folder.addPlayer("mpg123"));
    QVERIFY(folder.play("15", "7"));
    QTRY_COMPARE(folder.calls(), QStringList{"mpg123 -q -f 32768 -- ./sound/07.mp3"});
}

void TestPlayProgram::returnsWhileThePlayerPlays() {
    PlayFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(touchFile(folder.path("sound/07.mp3")));
    const QByteArray fifo = QFile::encodeName(folder.path("still-playing"));
    QVERIFY(mkfifo(fifo.constData(), 0600) == 0);
    // The fake player keeps playing until it reads a line from the fifo. Whatever happens,
    // the test lets it end.
    FifoLine letItEnd(fifo);
    // The fake logs its call, then blocks until the fifo gives it a line, and only then appends
    // ended.
    QVERIFY(folder.addPlayer("pw-play", QString("read line < '%1'; printf 'ended\\n' >> '%2'")
                                            .arg(QFile::decodeName(fifo), folder.log())));
    QVERIFY(folder.addServer("pw-cli", "exit 0"));
    // play returning while the fake is blocked shows that it does not wait for the player to end.
    QVERIFY(folder.play("8", "7"));
    QTRY_COMPARE(folder.calls(), QStringList{"pw-play --volume=0.53 -- ./sound/07.mp3"});
    // Retried until the line gets through to the blocked fake.
    QTRY_VERIFY(letItEnd.send());
    QTRY_COMPARE(folder.calls(), (QStringList{"pw-play --volume=0.53 -- ./sound/07.mp3", "ended"}));
}

QTEST_GUILESS_MAIN(TestPlayProgram)
#include "tst_playprogram.moc"
