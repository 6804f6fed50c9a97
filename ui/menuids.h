#pragma once

#include <QString>

// The menu's commands by id. Entries without a command (captions, submenus) carry an id
// below 1 and only count as a menu command.
enum MenuId {
    MenuIdQuit = 1,
    MenuIdHalf = 2,
    MenuIdQuarter = 3,
    MenuIdNatural = 4,
    MenuIdDouble = 5,
    MenuIdAlarm = 6,
    MenuIdMode = 7,
    MenuIdAbout = 8,
    MenuIdSticky = 9,
    MenuIdHide = 10,
    MenuIdRestore = 11,
    MenuIdHandMask = 12,
    MenuIdFlower = 13,
    MenuIdDiner = 14,
    MenuIdModern = 15,
    MenuIdSquare = 16,
    MenuIdColor = 17,
    MenuIdSkeleton = 18,
    // The chime volume levels of the settings submenu, quietest first.
    MenuIdVolume1 = 20,
    MenuIdVolume2 = 21,
    MenuIdVolume3 = 22,
    MenuIdVolume4 = 23,
    MenuIdVolume5 = 24,
    // Start at login, a check entry of the settings submenu.
    MenuIdAutostart = 30,
    // Show on all workspaces, a check entry of the settings submenu.
    MenuIdAllWorkspaces = 31,
    // Weeks start on Monday, a check entry of the settings submenu.
    MenuIdWeekMonday = 32,
    // Quiet at night, a check entry of the settings submenu.
    MenuIdQuietNight = 33,
    // The home time zone submenu: none, then the zones of homeZoneId(1...).
    MenuIdHomeZoneFirst = 40,
    MenuIdHomeZoneLast = 59,
    // The user's own dates: the reminders dialog and their calendar file.
    MenuIdReminders = 60,
    MenuIdExportCalendar = 61,
    // The skin submenu's "Open skins folder", then the skins found in the skins folders.
    MenuIdOpenSkins = 70,
    MenuIdUserSkinFirst = 71,
    MenuIdUserSkinLast = 120,
    MenuIdNone = -1,
};

// The size code a size entry chooses, or 0 for other ids.
int menuSizeCode(int id);
// The skin base path a skin entry chooses, or a null string for other ids.
QString menuSkin(int id);

struct MenuEntry {
    const char* label;
    int id;
};
// The skin and size submenus in their order.
extern const MenuEntry kSkinEntries[6];
// How many skins of the skins folders the skin submenu lists at most.
inline constexpr int kUserSkinLimit = MenuIdUserSkinLast - MenuIdUserSkinFirst + 1;
extern const MenuEntry kSizeEntries[4];

// The volume submenu: each level's label key, id and the volume (1 to 15) it hands the
// player. The default volume 8 is one of the levels.
struct VolumeEntry {
    const char* labelKey;
    int id;
    int volume;
};
extern const VolumeEntry kVolumeEntries[5];
// The volume a level entry chooses, or 0 for other ids.
int menuVolume(int id);
// The level shown checked for a stored volume: the nearest one, the quieter of two equally
// near.
int volumeMenuId(int volume);
