#pragma once

#include "calendar/datestep.h"
#include "calendar/reminder.h"
#include "i18n/language.h"

#include <QString>
#include <vector>

// What the reminder form offers to pick, so that every pick is a date the file can hold.

struct MonthChoice {
    int month = 1;
    bool leap = false;

    friend bool operator==(const MonthChoice& a, const MonthChoice& b) {
        return a.month == b.month && a.leap == b.leap;
    }
};

// The months of a yearly kind in calendar order: 正月 to 腊月 with 闰X月 after each month
// that is a leap month in some year of the lunar table; 1 to 12 for Gregorian dates.
std::vector<MonthChoice> monthChoices(Reminder::Kind kind);

// How many days a month offers: 30 for any lunar month, the most a Gregorian month ever has
// (29 for February).
int dayChoiceCount(Reminder::Kind kind, int month);

// The texts of the pickers: 闰四月, "leap 4th month", 2月, "February"; 初三, "3", 3日.
QString monthChoiceText(Reminder::Kind kind, const MonthChoice& choice, Language language);
QString dayChoiceText(Reminder::Kind kind, int day, Language language);

// The days ahead the form offers; a file may hold others (0 to 30), which the form keeps.
constexpr int kAheadChoices[] = {0, 1, 3, 7};
QString aheadChoiceText(int days, Language language);

// One line of the reminders list: the name, the rule (八月初三, 每年10月1日) and the next
// day it falls on, on or after today, with its weekday (2026年9月13日 周日, "Sun 13 Sep
// 2026"), or a text saying it does not come again.
struct ReminderRow {
    QString name;
    QString rule;
    QString next;
};
ReminderRow reminderRow(const Reminder& reminder, const CivilDay& today, Language language);
