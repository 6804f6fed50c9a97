#pragma once

#include "i18n/language.h"

#include <QString>

// The home time zones the menu offers, China's first: families abroad keep the time at home
// beside their own. Entry 0 is none.
int homeZoneCount();
// The zone's IANA name ("Asia/Shanghai"); empty for entry 0 and outside the list.
QString homeZoneId(int index);
// Its name in a language: 中国, "China"; "无", "None" for entry 0.
QString homeZoneName(int index, Language language);
// The entry of an IANA name; 0 for an empty name or one the list does not have.
int homeZoneIndex(const QString& id);
