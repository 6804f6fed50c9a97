#include "render/skinimage.h"

#include "platform/log.h"
#include "platform/trustedfile.h"

#include <QBitmap>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

QSize scaledSkinSize(QSize natural, int sizeCode) {
    if (sizeCode >= 2 && sizeCode <= 9)
        return QSize(natural.width() / sizeCode, natural.height() / sizeCode);
    if (sizeCode >= -4 && sizeCode <= -2)
        return natural * -sizeCode;
    return natural;
}

int fittingSizeCode(QSize natural, int sizeCode, QSize limit) {
    const auto fits = [&](int code) {
        const QSize size = scaledSkinSize(natural, code);
        return size.width() <= limit.width() && size.height() <= limit.height();
    };
    if (limit.isEmpty() || fits(sizeCode))
        return sizeCode;
    for (int code : {-4, -3, -2, 1, 2, 3, 4, 5, 6, 7, 8, 9})
        if (fits(code))
            return code;
    return 9;
}

int calendarSizeCode(int sizeCode) {
    return sizeCode > 2 && sizeCode <= 9 ? 2 : sizeCode;
}

namespace {
const QSize kPictureLimit(kSkinPictureLimit, kSkinPictureLimit);

bool larger(QSize size, QSize limit) {
    return size.width() > limit.width() || size.height() > limit.height();
}

// Why a picture that is there is not read, or nothing: one that another user could have put in
// place is not the skin the user chose.
QString refusal(const QString& path) {
    return QFileInfo::exists(path) ? untrustedReason(path) : QString();
}

// Reads a picture of the user's own no larger than limit, in pixels.
QImage readImage(const QString& path, QSize limit) {
    if (const QString reason = refusal(path); !reason.isEmpty()) {
        zlog("skin picture not read: %s", qUtf8Printable(reason));
        return QImage();
    }
    // Process-wide: the largest picture the clock decodes is a skin picture at the cap, 8 bytes
    // a pixel with 16 bits a channel. A format that does not declare its size is held to it.
    QImageReader::setAllocationLimit(
        int(qint64(kSkinPictureLimit) * kSkinPictureLimit * 8 / (1024 * 1024)));
    QImageReader reader(path);
    const QSize declared = reader.size();
    if (larger(declared, limit)) {
        zlog("%s: %dx%d pixels, more than %dx%d, not read", qUtf8Printable(path), declared.width(),
             declared.height(), limit.width(), limit.height());
        return QImage();
    }
    QImage image = reader.read();
    // The reader gives a file named "@2x" a ratio of 2; these files are measured in pixels.
    image.setDevicePixelRatio(1);
    return image;
}

QPixmap maskedPixmap(const QImage& image) {
    // A pixmap made from an image with alpha carries its mask, unless every pixel is opaque:
    // then the toolkit drops the channel, and the shape is the whole image, not a guess.
    QPixmap pixmap = QPixmap::fromImage(image, Qt::AutoColor);
    if (pixmap.hasAlphaChannel())
        return pixmap;
    const QImage mask =
        image.hasAlphaChannel() ? image.createAlphaMask() : image.createHeuristicMask(true);
    pixmap.setMask(QBitmap::fromImage(mask));
    return pixmap;
}

QPixmap logicalPixmap(const QImage& natural, int sizeCode) {
    if (natural.isNull())
        return QPixmap();
    const QSize size = scaledSkinSize(natural.size(), sizeCode);
    if (size == natural.size())
        return maskedPixmap(natural);
    return maskedPixmap(natural.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}
} // namespace

QString doubleResolutionPath(const QString& path) {
    const QFileInfo file(path);
    const QString suffix = file.suffix();
    if (suffix.isEmpty())
        return path + QLatin1String("@2x");
    return path.chopped(suffix.size() + 1) + QLatin1String("@2x.") + suffix;
}

QSize deviceSize(QSize logical, qreal ratio) {
    return QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio));
}

QSize logicalSize(const QPixmap& pixmap) {
    const QSizeF size = pixmap.deviceIndependentSize();
    return QSize(qRound(size.width()), qRound(size.height()));
}

QImage readSkinPicture(const QString& path) {
    return readImage(path, kPictureLimit);
}

QSize declaredSkinPictureSize(const QString& path) {
    if (!refusal(path).isEmpty())
        return QSize();
    const QSize declared = QImageReader(path).size();
    return larger(declared, kPictureLimit) ? QSize() : declared;
}

SkinPicture loadSkinPicture(const QString& path, int sizeCode, qreal ratio) {
    SkinPicture picture;
    const QImage natural = readSkinPicture(path);
    picture.logical = logicalPixmap(natural, sizeCode);
    if (picture.logical.isNull() || ratio <= 0 || qFuzzyCompare(ratio, 1.0)) {
        picture.shown = picture.logical;
        return picture;
    }

    const QSize target = deviceSize(picture.logical.size(), ratio);
    QImage source;
    if (ratio > 1 && target.width() > natural.width()) {
        source = readImage(doubleResolutionPath(path), natural.size() * 2);
        // A double picture whose proportions do not match is not this image's.
        if (!source.isNull() && source.size() != natural.size() * 2)
            source = QImage();
    }
    if (source.isNull())
        source = natural;
    if (source.size() != target)
        source = source.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    picture.shown = QPixmap::fromImage(source, Qt::AutoColor);
    // A guessed shape is the logical one enlarged, so that picture and window agree.
    if (!source.hasAlphaChannel())
        picture.shown.setMask(QBitmap::fromImage(picture.logical.mask().toImage().scaled(
            target, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    picture.shown.setDevicePixelRatio(ratio);
    return picture;
}
