#pragma once

#include <QString>

// The names a sound file for the hour may have, blank-separated: "07.mp3 07.amr 7.mp3 7.amr"
// for hour 7. Any int is taken; hour 0 gives 00.mp3 to 0.amr.
QString hourSoundFilter(int hour);

// The bare name of the hour's sound file in soundDir, or a null string when there is none
// (also when the folder does not exist). Only plain files count, matched case-sensitively;
// among several the first in plain code-unit order wins, so 07.amr beats 07.mp3 and 7.mp3.
QString findHourSound(const QString& soundDir, int hour);
