#include "platform/runtimefolder.h"

#include <QFile>
#include <QStandardPaths>

QString clockRuntimeFolder() {
    QString runtime = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    // The toolkit takes an empty variable for an unset one, and so do we.
    if (runtime.isEmpty())
        runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.startsWith(QLatin1Char('/')))
        return QString();
    return runtime + QStringLiteral("/zorviclock");
}
