/*
 * Finds an hour's chime file by matching zero-padded and bare mp3 or amr names in a folder.
 */
#include "chime/hoursound.h"

#include <QDir>

QString hourSoundFilter(int hour) {
    // Hour 12 gives each pattern twice.
    return QString::asprintf("%02d.mp3 %02d.amr %d.mp3 %d.amr", hour, hour, hour, hour);
}

QString findHourSound(const QString& soundDir, int hour) {
    const QStringList names =
        QDir(soundDir).entryList(QDir::nameFiltersFromString(hourSoundFilter(hour)),
                                 QDir::Files | QDir::CaseSensitive, QDir::Name);
    return names.isEmpty() ? QString() : names.first();
}
