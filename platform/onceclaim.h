#pragma once

#include <QDate>
#include <QString>

// Something the user is told once, whichever of their clocks tells it and however often they
// start again: the first to claim a key for a day in the claims file gets true, every later
// claim false. The file lives in the user's folder, where clocks on the same folder share it,
// and keeps a line "YYYY-MM-DD KEY" a claim; claims more than kKeptDays before the day are
// dropped as it is written. A file that cannot be read or written (another's file, a full
// disk) loses no notice: the claim is granted and the reason logged.
bool claimOnce(const QString& path, const QDate& day, const QString& key);

constexpr int kKeptDays = 60;
