/*
 * Grants or refuses a day's claim on a key while holding a lock file, and rewrites the claims file
 * through a save file, so a reader sees either the old list or the new one.
 */
#include "platform/onceclaim.h"

#include "platform/log.h"
#include "platform/userfile.h"

#include <QLockFile>
#include <QSaveFile>

bool claimOnce(const QString& path, const QDate& day, const QString& key) {
    // Two clocks starting at nine o'clock claim at the same moment: one reads and writes at
    // a time.
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(10000);
    // Waits up to two seconds; a lock older than ten seconds is taken over as left behind.
    if (!lock.tryLock(2000)) {
        zlog("%s: locked by another clock for too long; told anyway", qUtf8Printable(path));
        return true;
    }
    const UserFileBytes file = readUserFile(path, 1024 * 1024, "claims");
    // A missing file starts an empty list; an existing file that could not be read grants the
    // claim rather than lose a notice.
    if (file.exists && !file.read)
        return true;
    const QByteArray wanted = (day.toString(Qt::ISODate) + QLatin1Char(' ') + key).toUtf8();
    const QDate oldest = day.addDays(-kKeptDays);
    QByteArray kept;
    for (const QByteArray& line : file.bytes.split('\n')) {
        if (line.isEmpty())
            continue;
        if (line == wanted)
            return false;
        const QDate claimed = QDate::fromString(QString::fromLatin1(line.left(10)), Qt::ISODate);
        // Lines with no date in their first ten characters, or a date more than kKeptDays away on
        // either side, are dropped; with 60, a claim 61 days before the day goes and one 60 days
        // before stays.
        if (claimed.isValid() && claimed >= oldest && claimed <= day.addDays(kKeptDays))
            kept += line + '\n';
    }
    kept += wanted + '\n';
    QSaveFile out(path);
    // A failed write still grants the claim, and the notice is given.
    if (!out.open(QIODevice::WriteOnly) || out.write(kept) != kept.size() || !out.commit())
        zlog("%s could not be written: %s; a notice may come again", qUtf8Printable(path),
             qUtf8Printable(out.errorString()));
    return true;
}
