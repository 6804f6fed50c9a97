#include "ui/menuids.h"

const MenuEntry kSkinEntries[5] = {{"Flower", MenuIdFlower},
                                   {"Modern", MenuIdModern},
                                   {"Color", MenuIdColor},
                                   {"Square", MenuIdSquare},
                                   {"Diner", MenuIdDiner}};

const MenuEntry kSizeEntries[4] = {
    {"x 2", MenuIdDouble}, {"x 1", MenuIdNatural}, {"x1/2", MenuIdHalf}, {"x1/4", MenuIdQuarter}};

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
    default:
        return QString();
    }
}
