/*
 * Checks how parseCommandLine sorts an argument list into an action, a settings file path, a count
 * of arguments for the toolkit and a problem text, and how commandLineReply turns that result into
 * the text printed for help, version or a usage error. Each test slot prepends a program path, as
 * argument zero, before parsing. The decides and checkSkin rows compare only the CommandLine
 * fields that belong to the expected action, and the replies rows check the reply's first line,
 * its closing newline and fragments it must contain.
 */
#include "app/commandline.h"

#include <QTest>

// Registers the enum as a metatype, which QTest::addColumn and QFETCH need for a column of this
// type.
Q_DECLARE_METATYPE(CommandLine::Action)

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void decides_data();
    void decides();
    void checkSkin_data();
    void checkSkin();
    void replies_data();
    void replies();
};

void TestCommandLine::decides_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLine::Action>("action");
    QTest::addColumn<QString>("config");
    // In every Run row the count is the program path plus each argument before a "--", file names
    // included: {"-platform", "xcb", "--", "-odd.conf"} gives 1 + 2 = 3, and {"--", "--help"}
    // gives 1.
    QTest::addColumn<int>("toolkitCount");
    QTest::addColumn<QString>("problem");

    const auto run = CommandLine::Run;
    QTest::newRow("no argument uses the default file")
        << QStringList{} << run << "clock.conf" << 1 << "";
    QTest::newRow("the settings file alone")
        << QStringList{"my.conf"} << run << "my.conf" << 2 << "";
    // When more than one file is given, the later file becomes configPath and the earlier one is
    // still counted for the toolkit.
    QTest::newRow("the last file counts, as the launcher appends its own")
        << QStringList{"mine.conf", "clock.conf"} << run << "clock.conf" << 3 << "";
    QTest::newRow("toolkit option with its value before the file")
        << QStringList{"-platform", "xcb", "clock.conf"} << run << "clock.conf" << 4 << "";
    QTest::newRow("toolkit option's value is not taken for the file")
        << QStringList{"clock.conf", "-style", "fusion"} << run << "clock.conf" << 4 << "";
    QTest::newRow("toolkit option with two dashes")
        << QStringList{"--platform", "offscreen", "--display", ":1"} << run << "clock.conf" << 5
        << "";
    QTest::newRow("toolkit option with its value after =")
        << QStringList{"-style=fusion", "a.conf"} << run << "a.conf" << 3 << "";
    QTest::newRow("toolkit switches without a value")
        << QStringList{"-reverse", "-nograb", "b.conf"} << run << "b.conf" << 4 << "";
    QTest::newRow("a file after -- may begin with a dash")
        << QStringList{"-platform", "xcb", "--", "-odd.conf"} << run << "-odd.conf" << 3 << "";
    // Once "--" is seen, "--help" is taken as the file name, so the action stays Run and not Help.
    QTest::newRow("options after -- are no longer options")
        << QStringList{"--", "--help"} << run << "--help" << 1 << "";
    QTest::newRow("-- at the end keeps the file before it")
        << QStringList{"c.conf", "--"} << run << "c.conf" << 2 << "";
    QTest::newRow("a lone dash is a file name") << QStringList{"-"} << run << "-" << 2 << "";

    // Counts in Help, Version and UsageError rows are never compared, because decides checks them
    // only for Run.
    QTest::newRow("long help") << QStringList{"--help"} << CommandLine::Help << "" << 2 << "";
    QTest::newRow("short help before the launcher's file")
        << QStringList{"-h", "clock.conf"} << CommandLine::Help << "" << 3 << "";
    QTest::newRow("help after a toolkit option")
        << QStringList{"-platform", "xcb", "--help"} << CommandLine::Help << "" << 4 << "";
    QTest::newRow("version") << QStringList{"--version", "clock.conf"} << CommandLine::Version << ""
                             << 3 << "";

    const auto error = CommandLine::UsageError;
    QTest::newRow("unknown long option") << QStringList{"--frobnicate", "clock.conf"} << error << ""
                                         << 3 << "unknown option '--frobnicate'";
    QTest::newRow("unknown short option")
        << QStringList{"-x"} << error << "" << 2 << "unknown option '-x'";
    QTest::newRow("help spelt with one dash is not ours")
        << QStringList{"-help"} << error << "" << 2 << "unknown option '-help'";
    QTest::newRow("toolkit option without its value")
        << QStringList{"clock.conf", "-platform"} << error << "" << 3
        << "option '-platform' needs a value";
    // A dash-led name without a "--" before it is reported as an unknown option rather than taken
    // as the file.
    QTest::newRow("a file that begins with a dash needs --")
        << QStringList{"-odd.conf"} << error << "" << 2 << "unknown option '-odd.conf'";
}

void TestCommandLine::decides() {
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Action, action);
    QFETCH(QString, config);
    QFETCH(int, toolkitCount);
    QFETCH(QString, problem);
    // The parser treats the first entry as the program, so the expected counts above already
    // include this path.
    arguments.prepend(QStringLiteral("/usr/libexec/zorviclock/zorviclock"));
    const CommandLine line = parseCommandLine(arguments);
    QCOMPARE(line.action, action);
    QCOMPARE(line.problem, problem);
    // configPath and toolkitArgumentCount are compared only for Run; the problem text is compared
    // for every row, and it stays empty unless the action is UsageError.
    if (action == CommandLine::Run) {
        QCOMPARE(line.configPath, config);
        QCOMPARE(line.toolkitArgumentCount, toolkitCount);
    }
}

void TestCommandLine::checkSkin_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLine::Action>("action");
    QTest::addColumn<QString>("skin"); // CheckSkin: the folder; UsageError: the problem
    const auto check = CommandLine::CheckSkin;
    const auto error = CommandLine::UsageError;
    QTest::newRow("the folder after the option")
        << QStringList{"--check-skin", "mine"} << check << "mine";
    QTest::newRow("the folder after =")
        << QStringList{"--check-skin=skins/my skin"} << check << "skins/my skin";
    QTest::newRow("the launcher's settings file after it")
        << QStringList{"--check-skin", "mine", "clock.conf"} << check << "mine";
    QTest::newRow("a folder that begins with a dash")
        << QStringList{"--check-skin", "-odd"} << check << "-odd";
    QTest::newRow("no folder") << QStringList{"clock.conf", "--check-skin"} << error
                               << "option '--check-skin' needs a skin folder";
    QTest::newRow("an empty folder after =")
        << QStringList{"--check-skin="} << error << "option '--check-skin' needs a skin folder";
    // Here the skin column is unused, and checkSkin expects "--check-skin" to become configPath
    // instead.
    QTest::newRow("after -- it is a file name")
        << QStringList{"--", "--check-skin"} << CommandLine::Run << "";
}

void TestCommandLine::checkSkin() {
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Action, action);
    QFETCH(QString, skin);
    arguments.prepend(QStringLiteral("zorviclock"));
    const CommandLine line = parseCommandLine(arguments);
    QCOMPARE(line.action, action);
    // The skin column is read by action: the folder for CheckSkin, the problem text for
    // UsageError, and unused for Run.
    if (action == CommandLine::CheckSkin)
        QCOMPARE(line.skinToCheck, skin);
    else if (action == CommandLine::UsageError)
        QCOMPARE(line.problem, skin);
    else
        QCOMPARE(line.configPath, QStringLiteral("--check-skin"));
}

void TestCommandLine::replies_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QStringList>("mentions");

    // The first line must be the usage line with its surrounding whitespace trimmed, and every
    // listed option and the manual page reference must appear somewhere in the reply.
    QTest::newRow("help starts with the usage and names every option")
        << QStringList{"--help"} << clockUsageLine().trimmed()
        << QStringList{"-h, --help",    "--version",     "--check-skin FOLDER",
                       "SETTINGS-FILE", "-platform xcb", "zorviclock(1)"};
    QTest::newRow("version names the program and its version")
        << QStringList{"--version"} << QStringLiteral("zorviclock " ZORVI_VERSION) << QStringList{};
    // The first line is the program name followed by the problem, and the usage line must start
    // right after a newline.
    QTest::newRow("a usage error says what, then how")
        << QStringList{"-q"} << QStringLiteral("zorviclock: unknown option '-q'")
        << QStringList{"\nusage: zorviclock "};
}

void TestCommandLine::replies() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, firstLine);
    QFETCH(QStringList, mentions);
    arguments.prepend(QStringLiteral("zorviclock"));
    const QString reply = commandLineReply(parseCommandLine(arguments));
    // section with 0, 0 keeps the text before the first newline, or the whole reply if it has
    // none.
    QCOMPARE(reply.section(QLatin1Char('\n'), 0, 0), firstLine);
    QVERIFY(reply.endsWith(QLatin1Char('\n')));
    // The fragment becomes the failure message, so a failing row names the missing text.
    for (const QString& mention : mentions)
        QVERIFY2(reply.contains(mention), qPrintable(mention));
}

// No application object is created, since the parsing and replies only handle strings.
QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
