#pragma once

#include "i18n/language.h"

#include <QString>

// The about box's text, its lines joined by CR LF, and its one button, in a language.
QString aboutTextIn(Language language);
QString aboutButtonIn(Language language);
