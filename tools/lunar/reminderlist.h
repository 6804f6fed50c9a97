#pragma once

// zorviclock-lunar --reminders [FILE]: the coming year's reminders, one line each.
int listReminders(int count, char** words);

// zorviclock-lunar --export-ics FILE [OUT]: the next thirty years of reminders as an
// iCalendar file, on standard output without OUT.
int exportReminders(int count, char** words);
