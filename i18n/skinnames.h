#pragma once

#include "i18n/language.h"

#include <QString>

// The name of a shipped skin, given by its English name ("Flower"), as the menu shows it in
// a language; an unknown name stays as it is.
QString skinName(const QString& english, Language language);
