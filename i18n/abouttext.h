#pragma once

#include "i18n/language.h"

#include <QString>

// The about box's text in a language, its lines joined by CR LF: the clock's name, its
// version and release date, what it is, the years its table of mainland China's public
// holidays covers (a line left out for a first year of 0: no table) and how to reach its menu.
QString aboutTextIn(Language language, const QString& version, const QString& releaseDate,
                    int holidaysFrom = 0, int holidaysTo = 0);
