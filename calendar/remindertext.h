#pragma once

#include "calendar/reminder.h"
#include "i18n/language.h"

#include <QString>

// A reminder's date as the user reads it: 八月初三, 闰四月初一, "8th month, day 3" for a
// lunar one; 10月1日 or "1 October" every year; 2027年5月1日 or "1 May 2027" once.
QString reminderDateText(const Reminder& reminder, Language language);

// A reminder as it is named on its day in a year: the name with the occasion's count where it
// has a year of origin, 奶奶生日（80周年）, "Grandma's birthday (80 years)".
QString reminderTitle(const Reminder& reminder, int occasionYear, Language language);

// A notice's body: the occasion's date and the reminder's rule, 2026年9月13日 · 八月初三.
QString reminderNoticeBody(const Reminder& reminder, const CivilDay& day, Language language);

// The title on a day before the occasion: 3天后：…, "In 3 days: …"; the title itself on the
// day.
QString reminderNotice(const QString& title, int daysLeft, Language language);
