#pragma once

#include "i18n/language.h"

#include <QColor>
#include <QString>

// What the day page takes from the translation table: the language its words are written
// in, the caption's format ("CalYM") and the colours, each named by its table key.
struct DayPageStyle {
    Language language = Language::Simplified;
    QString captionFormat;
    QColor caption;          // CalYMColor
    QColor browsedCaption;   // CalColorBrowse
    QColor dayNumber;        // CalColorNor
    QColor weekendDayNumber; // CalColorHol
    QColor lunarYear;        // CalColorLY
    QColor lunarMonthDay;    // CalColorLM
    QColor festival;         // CalColorInfo
    QColor weekday;          // CalColorWDNor
    QColor weekendWeekday;   // CalColorWDHol
    QColor reminder;         // CalColorRemind
};

// The same for the month page, whose caption format is "MonthYM"; the weekday heads take
// the colours of the days below them, the notes under the days those of the day page's lunar
// date and festival.
struct MonthPageStyle {
    Language language = Language::Simplified;
    QString captionFormat;
    QColor caption;        // MonthYMColor
    QColor browsedCaption; // CalColorBrowse
    QColor day;            // MonthColorNor
    QColor weekendDay;     // MonthColorHol
    QColor today;          // MonthColorToday
    QColor lunar;          // CalColorLM
    QColor festival;       // CalColorInfo
    QColor reminder;       // CalColorRemind
};

// The styles as the loaded translation table gives them. A colour is whatever the toolkit
// makes of the entry's text: there is no fallback of our own, but for the reminders' colour,
// which a table of an older version does not have.
DayPageStyle dayPageStyleOfTable();
MonthPageStyle monthPageStyleOfTable();
