#pragma once

#include "i18n/language.h"

#include <QString>

// The about box's text in a language, its lines joined by CR LF: the clock's name, its
// version and release date, what it is and how to reach its menu.
QString aboutTextIn(Language language, const QString& version, const QString& releaseDate);
