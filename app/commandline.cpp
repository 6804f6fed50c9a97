/*
 * Turns the argument list into a CommandLine by scanning it once from left to right. Help,
 * version, a skin check and the first bad option end the scan at once; the toolkit's own options
 * are stepped over together with the value of those that take one, and the last plain argument is
 * kept as the settings file. A "--" ends the scan and marks how many arguments go to the toolkit.
 * The text functions give what is printed for the results other than Run and CheckSkin.
 */
#include "app/commandline.h"

namespace {
// The toolkit's options that take the next argument as their value.
const char* const kToolkitOptionsWithValue[] = {"platform",
                                                "platformpluginpath",
                                                "platformtheme",
                                                "plugin",
                                                "qwindowgeometry",
                                                "geometry",
                                                "qwindowtitle",
                                                "title",
                                                "qwindowicon",
                                                "icon",
                                                "session",
                                                "style",
                                                "stylesheet",
                                                "display",
                                                "name"};
// The toolkit's options that stand alone.
const char* const kToolkitSwitches[] = {"reverse", "testability", "widgetcount",
                                        "nograb",  "dograb",      "sync"};
// The toolkit's options that carry their value after "=".
const char* const kToolkitOptionsWithEquals[] = {"style=", "stylesheet=", "qmljsdebugger="};

// The option's name without its one or two leading dashes, as the toolkit reads it.
QString optionName(const QString& arg) {
    // "-style" and "--style" both give "style", so either form matches the tables above.
    return arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1);
}

template <size_t N> bool isOneOf(const QString& name, const char* const (&names)[N]) {
    for (const char* candidate : names)
        if (name == QLatin1String(candidate))
            return true;
    return false;
}

// These options carry their value inside the argument, as in "-style=fusion", so no next argument
// is skipped.
bool hasPrefixOf(const QString& name) {
    for (const char* prefix : kToolkitOptionsWithEquals)
        if (name.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

CommandLine usageError(const QString& problem) {
    CommandLine line;
    line.action = CommandLine::UsageError;
    line.problem = problem;
    return line;
}
} // namespace

CommandLine parseCommandLine(const QStringList& args) {
    CommandLine line;
    // Without "--" every argument, the settings file included, is passed to the toolkit.
    line.toolkitArgumentCount = int(args.size());
    QString config;
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--")) {
            line.toolkitArgumentCount = i;
            // Everything after it is a file name, even when it begins with a dash.
            if (i + 1 < args.size())
                config = args.last();
            break;
        }
        // These return at once, so "--help --bogus" prints the help while "--bogus --help" is a
        // usage error.
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            line.action = CommandLine::Help;
            return line;
        }
        if (arg == QLatin1String("--version")) {
            line.action = CommandLine::Version;
            return line;
        }
        if (arg == QLatin1String("--check-skin") ||
            arg.startsWith(QLatin1String("--check-skin="))) {
            const bool joined = arg.contains(QLatin1Char('='));
            if (!joined && i + 1 >= args.size())
                return usageError(QStringLiteral("option '--check-skin' needs a skin folder"));
            line.action = CommandLine::CheckSkin;
            // section from field 1 to the end keeps later equal signs, so "--check-skin=a=b" gives
            // "a=b"; the separate form takes the next argument even when it starts with a dash.
            line.skinToCheck = joined ? arg.section(QLatin1Char('='), 1) : args[i + 1];
            if (line.skinToCheck.isEmpty())
                return usageError(QStringLiteral("option '--check-skin' needs a skin folder"));
            return line;
        }
        // A lone dash and any argument not starting with a dash is a file name; a later one
        // replaces an earlier one.
        if (!arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")) {
            config = arg;
            continue;
        }
        const QString name = optionName(arg);
        if (isOneOf(name, kToolkitSwitches) || hasPrefixOf(name))
            continue;
        if (isOneOf(name, kToolkitOptionsWithValue)) {
            if (i + 1 >= args.size())
                return usageError(QStringLiteral("option '%1' needs a value").arg(arg));
            // The value is skipped here so that "-platform xcb" does not make "xcb" the settings
            // file.
            ++i;
            continue;
        }
        return usageError(QStringLiteral("unknown option '%1'").arg(arg));
    }
    // "clock.conf" is relative, so it is looked up in the working directory.
    line.configPath = config.isEmpty() ? QStringLiteral("clock.conf") : config;
    return line;
}

QString clockUsageLine() {
    return QStringLiteral(
        "usage: zorviclock [--help] [--version] [--check-skin FOLDER] [QT-OPTION...] "
        "[[--] SETTINGS-FILE]\n");
}

QString clockHelpText() {
    return clockUsageLine() +
           QStringLiteral(
               "\n"
               "A skinnable analog desktop clock with a Chinese calendar page.\n"
               "\n"
               "  SETTINGS-FILE   the settings file, read at start and written at the end\n"
               "                  (default clock.conf in the working directory)\n"
               "  -h, --help      print this help and exit\n"
               "  --version       print the version and exit\n"
               "  --check-skin FOLDER\n"
               "                  list what is wrong with the skin in FOLDER and exit: 0 when\n"
               "                  the clock can use it at every size, 1 when it cannot\n"
               "  --              what follows is the settings file, even if it begins with '-'\n"
               "\n"
               "Qt's own options are accepted, for example -platform xcb, -style fusion,\n"
               "-display :1. Right-click the clock for its menu. See zorviclock(1).\n");
}

QString clockVersionText() {
    // ZORVI_VERSION has to expand to a string literal, since it is joined to the ones around it.
    return QStringLiteral("zorviclock " ZORVI_VERSION "\n");
}

QString commandLineReply(const CommandLine& line) {
    switch (line.action) {
    case CommandLine::Help:
        return clockHelpText();
    case CommandLine::Version:
        return clockVersionText();
    case CommandLine::UsageError:
        return QStringLiteral("zorviclock: ") + line.problem + QLatin1Char('\n') + clockUsageLine();
    // The empty result is for these two, which main handles without asking for a reply.
    case CommandLine::Run:
    case CommandLine::CheckSkin:
        break;
    }
    return QString();
}
