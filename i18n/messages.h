#pragma once

#include "i18n/language.h"

#include <QString>

// What the clock tells the user in a message box or on standard error. Texts with "%1" and
// "%2" take the values given by the caller in that order.
enum class Message {
    SaveFailed,    // %1 the settings file, %2 the reason
    NoSkin,        // %1 the skin that could not be loaded
    RestoreAsk,    // %1 the time the clock would be set to
    RestoreFailed, // %1 the reason
    Ok,
    Cancel,
    PositionLocked, // a drag on a locked clock; %1 the settings submenu, %2 the lock entry
    MoreEvents,     // after the events a day page has room for; %1 how many more the day has
    ExportDone,     // %1 how many dates, %2 the calendar file
    ExportFailed,   // %1 the calendar file, %2 the reason
    ExportFilter,   // the save dialog's file type
};

QString messageIn(Message message, Language language);
