#include "platform/shell.h"

#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>

int runShell(const QString& command) {
    // Our own buffered output must not appear after the child's.
    std::fflush(stdout);
    return std::system(QFile::encodeName(command).constData());
}
