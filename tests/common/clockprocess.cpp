/*
 * Starts built programs for tests under controlled environments. One helper copies the test's own
 * environment with a different runtime folder. The other strips every display variable, can pin a
 * single locale, runs the program from the runnable folder and waits at most twenty seconds before
 * collecting its exit code and printed text.
 */
#include "tests/common/clockprocess.h"

#include <QProcess>

QProcessEnvironment privateRuntimeEnvironment(const QString& runtimeFolder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
    return environment;
}

ProgramRun runWithoutDisplay(const QString& program, const QStringList& arguments,
                             const QString& folder, const QString& locale) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM the program finds no display, as for a
    // user who has none.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    // Dropping LANGUAGE and LC_MESSAGES and setting LC_ALL leaves the given locale as the only one
    // in play.
    if (!locale.isEmpty()) {
        environment.remove(QStringLiteral("LANGUAGE"));
        environment.remove(QStringLiteral("LC_MESSAGES"));
        environment.insert(QStringLiteral("LC_ALL"), locale);
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(ZORVI_RUNDIR "/") + program, arguments);
    ProgramRun run;
    // A program still running after 20000 ms, or one that crashed, is killed and reported through
    // the ProgramRun defaults: exitCode -1 and empty output.
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
