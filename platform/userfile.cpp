/*
 * Reads a user data file after checking in turn that it exists, passes the trust test and is a
 * plain file, and logs each refusal under its role; LineSkipLog logs the first twenty skipped
 * lines with their numbers and, when destroyed, counts the rest in one line.
 */
#include "platform/userfile.h"

#include "platform/log.h"
#include "platform/trustedfile.h"

#include <QFile>
#include <QFileInfo>

UserFileBytes readUserFile(const QString& path, qint64 limit, const char* role) {
    UserFileBytes result;
    const QFileInfo info(path);
    result.exists = info.exists();
    if (!result.exists)
        return result;
    const QByteArray name = path.toUtf8();
    // Data another user could have written are not the user's.
    if (const QString reason = untrustedReason(path); !reason.isEmpty()) {
        zlog("%s not read: %s", role, qUtf8Printable(reason));
        return result;
    }
    // A pipe or a device could keep the clock waiting.
    if (!info.isFile()) {
        zlog("%s not read: %s is not a plain file", role, name.constData());
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        zlog("%s not read: %s: %s", role, name.constData(), qUtf8Printable(file.errorString()));
        return result;
    }
    QByteArray bytes;
    // Asking for one byte past the limit shows whether the file is longer: with limit 1024, the
    // loop ends once 1025 bytes are in hand.
    while (bytes.size() <= limit) {
        const QByteArray chunk = file.read(limit + 1 - bytes.size());
        if (chunk.isEmpty()) {
            if (file.error() != QFileDevice::NoError) {
                zlog("%s not read: %s: %s", role, name.constData(),
                     qUtf8Printable(file.errorString()));
                return result;
            }
            break;
        }
        bytes += chunk;
    }
    result.read = true;
    result.cut = bytes.size() > limit;
    if (result.cut)
        bytes.truncate(bytes.lastIndexOf('\n', limit - 1) + 1);
    // The byte order mark is removed after the cut, so it counts toward the limit.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    result.bytes = std::move(bytes);
    return result;
}

LineSkipLog::~LineSkipLog() {
    if (m_count > kLoggedLineLimit)
        zlog("%s: %d more lines skipped", m_path.constData(), m_count - kLoggedLineLimit);
}

void LineSkipLog::skip(int line, const QString& why) {
    if (++m_count <= kLoggedLineLimit)
        zlog("%s:%d: line skipped: %s", m_path.constData(), line, qUtf8Printable(why));
}
