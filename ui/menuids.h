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
    // Start at login, a check entry of the settings submenu.
    MenuIdAutostart = 30,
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
extern const MenuEntry kSkinEntries[5];
extern const MenuEntry kSizeEntries[4];
