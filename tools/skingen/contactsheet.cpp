/*
 * Reads saved skins back and lays them out on one review sheet. loadSkin maps a base path to the
 * six files by their suffixes. drawContactSheet composes each skin into a row of six cells: it
 * measures every row first to size the sheet, then paints each cell on its desktop colour through
 * asShapedWindow.
 */
#include "contactsheet.h"

#include "clockcomposer.h"

#include <QPainter>

namespace {
const QColor kDarkDesktop(0x3e, 0x52, 0x68);
const QColor kLightDesktop(0xdc, 0xe1, 0xe6);
constexpr int kGap = 12;
} // namespace

SkinImages loadSkin(const QString& basePath) {
    SkinImages skin;
    // A file that is missing or can't be read leaves that image null, and nothing here reports it.
    skin.face.load(basePath + ".png");
    skin.calendar.load(basePath + "_cal.png");
    skin.hour.load(basePath + "_h.png");
    skin.minute.load(basePath + "_m.png");
    skin.second.load(basePath + "_s.png");
    skin.dot.load(basePath + "_dot.png");
    return skin;
}

QImage drawContactSheet(const QList<SkinImages>& skins) {
    const QTime time(10, 8, 30);
    struct Cell {
        QImage picture;
        QColor desktop;
    };
    QList<QList<Cell>> rows;
    int width = 0;
    int height = kGap;
    for (const SkinImages& skin : skins) {
        // Size code 1 is natural size, 2 is half and 4 is quarter. The half-size clock appears
        // twice, once per desktop.
        QList<Cell> row = {{composeClock(skin, 1, time), kDarkDesktop},
                           {composeClock(skin, 2, time), kDarkDesktop},
                           {composeClock(skin, 2, time), kLightDesktop},
                           {composeClock(skin, 4, time), kDarkDesktop},
                           {scaledForSizeCode(skin.calendar, 2), kDarkDesktop},
                           {skin.calendar, kLightDesktop}};
        int rowWidth = kGap;
        int rowHeight = 0;
        for (const Cell& cell : row) {
            // Each box is its picture plus one gap on each side, and the boxes touch. A face 260
            // wide at natural size takes 284.
            rowWidth += cell.picture.width() + 2 * kGap;
            rowHeight = std::max(rowHeight, cell.picture.height());
        }
        width = std::max(width, rowWidth);
        // Each row adds its two gaps inside the box plus one between rows; the kGap starting value
        // is the top margin.
        height += rowHeight + 3 * kGap;
        rows.append(row);
    }
    // With no skins the width stays 0, and the sheet is a null image.
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int y = kGap;
    for (const QList<Cell>& row : rows) {
        int x = kGap;
        int rowHeight = 0;
        for (const Cell& cell : row)
            rowHeight = std::max(rowHeight, cell.picture.height());
        for (const Cell& cell : row) {
            const QRect box(x, y, cell.picture.width() + 2 * kGap, rowHeight + 2 * kGap);
            painter.fillRect(box, cell.desktop);
            painter.drawImage(x + kGap, y + kGap, asShapedWindow(cell.picture, cell.desktop));
            x += box.width();
        }
        y += rowHeight + 3 * kGap;
    }
    return sheet;
}
