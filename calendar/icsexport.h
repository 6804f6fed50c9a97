#pragma once

#include "calendar/datestep.h"
#include "calendar/reminder.h"
#include "i18n/language.h"

#include <QByteArray>
#include <QDateTime>
#include <vector>

// The reminders as an iCalendar file (RFC 5545) that phone and desktop calendars import: one
// all-day event for each occasion on a day from from (included) up to the same date years
// later (excluded), in the reminders' order and each reminder's occasions by date.
//
// Every occasion is an event of its own, also for Gregorian dates: a lunar date has no
// recurrence rule, the title counts the years (奶奶生日（80周年）) and 2-29 falls on 2-28 in
// common years, which a yearly rule would skip.
//
// An event's summary is the occasion's title, its description the reminder's date as the user
// reads it; a reminder with days ahead has an alarm that many days before. stamp (converted to
// UTC) is every event's DTSTAMP. An event's UID depends only on the reminder's date rule, its
// name and the occasion's day, so that exporting again gives the same UIDs and a calendar that
// imports the file twice keeps one event each; a second reminder with the same rule and name
// adds no second event on that day.
//
// CRLF line ends, content lines folded at 75 octets between whole UTF-8 characters.
QByteArray remindersCalendar(const std::vector<Reminder>& reminders, const CivilDay& from,
                             int years, Language language, const QDateTime& stamp);
