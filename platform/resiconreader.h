#pragma once

#include <QPixmap>
#include <QString>

// The framework's icon store: icons by file name from the "icons" folder of the working
// directory (or another folder for tests), falling back to the style's warning icon.
class RES_ICON_Reader {
public:
    explicit RES_ICON_Reader(const QString& folder = QStringLiteral("icons"));
    QPixmap getIcon(const QString& name, bool cached = true) const;

private:
    QString m_folder;
};
