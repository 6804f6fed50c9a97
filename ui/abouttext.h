#pragma once

#include "i18n/language.h"

#include <QString>

// The language of the about box for the table's "LANG" tag: Chinese for the two Chinese
// tables, English for any other tag or for a table without one.
Language aboutLanguage(const QString& tag);
