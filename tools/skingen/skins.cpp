/*
 * Names each skin with its drawing function and writes a skin's images out as PNG files.
 */
#include "skins.h"

#include <utility>

QList<SkinDesign> skinDesigns() {
    return {{"flower", drawFlowerSkin}, {"diner", drawDinerSkin}, {"modern", drawModernSkin},
            {"square", drawSquareSkin}, {"color", drawColorSkin}, {"skeleton", drawSkeletonSkin}};
}

bool saveSkin(const SkinImages& images, const QString& basePath, QString* error,
              const QString& tag) {
    const std::pair<const QImage*, const char*> files[] = {
        {&images.face, ".png"},     {&images.calendar, "_cal.png"}, {&images.hour, "_h.png"},
        {&images.minute, "_m.png"}, {&images.second, "_s.png"},     {&images.dot, "_dot.png"}};
    for (const auto& [image, suffix] : files) {
        const QString path = basePath + QString::fromLatin1(suffix).chopped(4) + tag + ".png";
        // Saving stops at the first failure, and files written before it stay on disk.
        if (!image->convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) {
            if (error)
                *error = path;
            return false;
        }
    }
    return true;
}
