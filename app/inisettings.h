#pragma once

#include <QString>
#include <optional>

// The settings that came after the 304-byte record: they live in a small INI file beside it
// ("clock.ini" beside "clock.conf"), so that the record keeps the format stored files have.
struct IniSettings {
    bool allWorkspaces = true; // the window shows on every workspace
    // The month grid's weeks start on Monday (true) or Sunday (false); none: as the user's
    // time locale has it.
    std::optional<bool> weekStartsMonday;
    // The hourly chime keeps quiet at night (nightHour); the D-Bus hook still sounds.
    bool quietNight = true;
    // The IANA name of the user's home time zone, whose time the tooltip gives; empty: none.
    QString homeZone;

    bool operator==(const IniSettings& other) const {
        return allWorkspaces == other.allWorkspaces && weekStartsMonday == other.weekStartsMonday &&
               homeZone == other.homeZone && quietNight == other.quietNight;
    }
    bool operator!=(const IniSettings& other) const { return !(*this == other); }
};

// The INI file beside a settings record: its folder, its name without the last suffix, ".ini".
QString iniSettingsPath(const QString& recordPath);

// What the file holds, with the defaults for what it lacks or cannot say.
IniSettings readIniSettings(const QString& path);

// Writes the file whole; false, with the reason in error, when it could not be written.
bool writeIniSettings(const QString& path, const IniSettings& settings, QString* error);
