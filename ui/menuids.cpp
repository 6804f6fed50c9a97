/*
 * Maps menu command ids to what they choose (a volume level, a size code or a skin base path) and
 * holds the label tables that the skin, size and volume submenus are built from, in display order.
 * Each lookup returns a neutral value, 0 or a null string, for an id it does not know.
 * volumeMenuId goes the other way, from a stored volume to the level entry shown checked.
 */
#include "ui/menuids.h"

#include <cstdlib>

const MenuEntry kSkinEntries[6] = {{"Flower", MenuIdFlower}, {"Modern", MenuIdModern},
                                   {"Color", MenuIdColor},   {"Square", MenuIdSquare},
                                   {"Diner", MenuIdDiner},   {"Skeleton", MenuIdSkeleton}};

const MenuEntry kSizeEntries[4] = {
    {"×2", MenuIdDouble}, {"×1", MenuIdNatural}, {"×½", MenuIdHalf}, {"×¼", MenuIdQuarter}};

const VolumeEntry kVolumeEntries[5] = {{"MenuVolume1", MenuIdVolume1, 3},
                                       {"MenuVolume2", MenuIdVolume2, 6},
                                       {"MenuVolume3", MenuIdVolume3, 8},
                                       {"MenuVolume4", MenuIdVolume4, 11},
                                       {"MenuVolume5", MenuIdVolume5, 15}};

// A linear scan of the five levels; any other id gives 0, which no level carries because levels
// run from 3 to 15.
int menuVolume(int id) {
    for (const VolumeEntry& entry : kVolumeEntries)
        if (entry.id == id)
            return entry.volume;
    return 0;
}

int volumeMenuId(int volume) {
    // Starting at the quietest level and replacing it only on a strictly smaller distance keeps
    // the quieter of two equally near levels. For volume 7 the distances are 4, 1, 1, 4, 8, so
    // Volume2 (6) wins over Volume3 (8); volume 0 gives Volume1 and 100 gives Volume5.
    const VolumeEntry* nearest = &kVolumeEntries[0];
    for (const VolumeEntry& entry : kVolumeEntries)
        if (std::abs(entry.volume - volume) < std::abs(nearest->volume - volume))
            nearest = &entry;
    return nearest->id;
}

int menuSizeCode(int id) {
    switch (id) {
    case MenuIdHalf:
        return 2;
    case MenuIdQuarter:
        return 4;
    case MenuIdNatural:
        return 1;
    case MenuIdDouble:
        return -2;
    default:
        // Skin, volume and setting ids all land here as well.
        return 0;
    }
}

QString menuSkin(int id) {
    switch (id) {
    case MenuIdFlower:
        return QStringLiteral("skin/flower");
    case MenuIdDiner:
        return QStringLiteral("skin/diner");
    case MenuIdModern:
        return QStringLiteral("skin/modern");
    case MenuIdSquare:
        return QStringLiteral("skin/square");
    case MenuIdColor:
        return QStringLiteral("skin/color");
    case MenuIdSkeleton:
        return QStringLiteral("skin/skeleton");
    default:
        // A null string, so callers can tell an unknown id apart from a real path.
        return QString();
    }
}
