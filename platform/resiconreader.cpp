/*
 * Loads an icon by file name from the folder; a missing or unreadable file gives the style's
 * warning icon at message-box icon size, and the cached flag is not used.
 */
#include "platform/resiconreader.h"

#include <QApplication>
#include <QDir>
#include <QStyle>

RES_ICON_Reader::RES_ICON_Reader(const QString& folder) : m_folder(folder) {}

QPixmap RES_ICON_Reader::getIcon(const QString& name, bool) const {
    QPixmap icon(QDir(m_folder).filePath(name));
    if (icon.isNull()) {
        const int extent = QApplication::style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
        icon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(extent);
    }
    return icon;
}
