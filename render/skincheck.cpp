/*
 * Checks a skin's files the way the clock loads them, collecting every problem rather than
 * stopping at the first. checkSkin walks the six pictures in load order: readHeader vets each file
 * from its header, the picture is decoded only at Pictures depth, its size is tested at every
 * checked size code, and any "@2x" companion is compared with twice the base size. The recorded
 * sizes then feed a check that each hand matches the dot, and skin.ini's own problems come last.
 * Only a skin with neither an ini nor a face file stops the check early.
 */
#include "render/skincheck.h"

#include "platform/trustedfile.h"
#include "render/skinimage.h"
#include "render/skinini.h"
#include "render/skinmasks.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <optional>

namespace {
// The role decides the size code a picture loads at, whether its problems block, and whether it is
// checked for opaque pixels or against the dot's size.
enum class Role { Face, Calendar, Hand, Dot };

struct Picture {
    const char* suffix;
    Role role;
};

// In the order the clock loads them.
constexpr Picture kPictures[] = {{".png", Role::Face},   {"_cal.png", Role::Calendar},
                                 {"_h.png", Role::Hand}, {"_m.png", Role::Hand},
                                 {"_s.png", Role::Hand}, {"_dot.png", Role::Dot}};

// For example QSize(260, 320) gives "260×320".
QString sizeText(QSize size) {
    return QStringLiteral("%1×%2").arg(size.width()).arg(size.height());
}

// The menu's labels for the size codes: -2 doubles, 2 halves, 4 quarters; 1 and any other code
// read "×1".
QString sizeEntry(int sizeCode) {
    switch (sizeCode) {
    case -2:
        return QStringLiteral("×2");
    case 2:
        return QStringLiteral("×½");
    case 4:
        return QStringLiteral("×¼");
    default:
        return QStringLiteral("×1");
    }
}

// The size code the picture is loaded at when the skin is at sizeCode.
int pictureSizeCode(Role role, int sizeCode) {
    return role == Role::Calendar ? calendarSizeCode(sizeCode) : sizeCode;
}

// Why a picture file is not one the clock reads, judged from its header alone, or nothing
// with its declared size. The order is the loader's: there, the user's own, a picture, the
// size limit.
struct Header {
    // Empty when the header passed; size then holds the declared size and values stays empty.
    std::optional<SkinProblem::Kind> problem;
    QStringList values;
    QSize size;
};

Header readHeader(const QString& path, const QString& shown) {
    Header header;
    const QFileInfo file(path);
    // Every problem's values start with the file's shown name, followed by the kind's own details.
    const auto fail = [&](SkinProblem::Kind kind, QStringList values) {
        header.problem = kind;
        values.prepend(shown);
        header.values = values;
        return header;
    };
    // A dangling symlink does not count as missing: it goes on to untrustedReason and is reported
    // there.
    if (!file.exists() && !file.isSymLink())
        return fail(SkinProblem::Missing, {});
    if (const QString reason = untrustedReason(path); !reason.isEmpty())
        return fail(SkinProblem::NotRead, {reason});
    if (!file.isFile())
        return fail(SkinProblem::NotAPicture, {});
    // QImageReader gets the size from the header without decoding; an invalid size means an
    // unknown format or an unreadable file.
    const QSize declared = QImageReader(path).size();
    if (!declared.isValid())
        return fail(SkinProblem::NotAPicture, {});
    // Either side over the limit is enough; the values give the declared size and the limit as a
    // square.
    if (declared.width() > kSkinPictureLimit || declared.height() > kSkinPictureLimit)
        return fail(SkinProblem::TooLarge,
                    {sizeText(declared), sizeText(QSize(kSkinPictureLimit, kSkinPictureLimit))});
    header.size = declared;
    return header;
}

// The first size the picture keeps no opaque pixel at, as the clock masks it; 0 when none.
int firstSizeWithoutOpaquePixel(const QString& path, Role role) {
    // Codes are tried in kCheckedSizeCodes order (-2, 1, 2, 4), at a device pixel ratio of 1.0,
    // and the first without an opaque pixel is reported; 0 is not among them, so the caller can
    // test the result as a flag.
    for (const int code : kCheckedSizeCodes) {
        const QPixmap logical = loadSkinPicture(path, pictureSizeCode(role, code), 1.0).logical;
        if (prepareHandMask(logical).opaque.isEmpty())
            return code;
    }
    return 0;
}
} // namespace

SkinFiles skinFilesAt(const QString& path) {
    // A folder "/x/mine" gives the base "/x/mine/skin" and the ini "/x/mine/skin.ini"; any other
    // path is the base itself, with no ini.
    if (QFileInfo(path).isDir()) {
        const QDir folder(path);
        return {folder.filePath(QLatin1String(kSkinFolderBase)),
                folder.filePath(QStringLiteral("skin.ini"))};
    }
    return {path, QString()};
}

QList<SkinProblem> checkSkin(const SkinFiles& files, SkinCheckDepth depth) {
    QList<SkinProblem> problems;
    const auto add = [&](SkinProblem::Kind kind, bool blocking, const QStringList& values) {
        problems << SkinProblem{kind, blocking, values};
    };
    const QFileInfo faceFile(files.base + QLatin1String(".png"));
    // With no ini and no face file (a dangling link counts as present), nothing else is worth
    // checking.
    if (files.ini.isEmpty() && !faceFile.exists() && !faceFile.isSymLink()) {
        add(SkinProblem::NotASkin, true, {files.base});
        return problems;
    }

    // A picture that fails keeps an invalid QSize here, so the dot comparison below skips it.
    QSize sizes[std::size(kPictures)];
    for (size_t i = 0; i < std::size(kPictures); ++i) {
        const Picture& picture = kPictures[i];
        const QString path = files.base + QLatin1String(picture.suffix);
        const QString shown = QFileInfo(path).fileName();
        // Without a calendar page the clock only keeps to clock mode.
        const bool blocking = picture.role != Role::Calendar;
        const Header header = readHeader(path, shown);
        if (header.problem) {
            // A missing calendar becomes the non-blocking NoCalendar; its other problems are
            // reported as they are, but still as non-blocking.
            if (*header.problem == SkinProblem::Missing && !blocking)
                add(SkinProblem::NoCalendar, false, {shown});
            else
                add(*header.problem, blocking, header.values);
            continue;
        }
        // At Headers depth no picture is decoded.
        if (depth == SkinCheckDepth::Pictures && readSkinPicture(path).isNull()) {
            add(SkinProblem::NotAPicture, blocking, {shown});
            continue;
        }
        sizes[i] = header.size;
        bool empty = false;
        // Only the first size code at which the scaled picture is empty is reported, and such a
        // picture skips the opaque-pixel check.
        for (const int code : kCheckedSizeCodes) {
            if (scaledSkinSize(header.size, pictureSizeCode(picture.role, code)).isEmpty()) {
                add(SkinProblem::EmptyAtSize, blocking,
                    {shown, sizeText(header.size), sizeEntry(code)});
                empty = true;
                break;
            }
        }
        // The face's shape is the window's; without a hand's the hand is not drawn.
        if (!empty && depth == SkinCheckDepth::Pictures &&
            (picture.role == Role::Face || picture.role == Role::Hand))
            if (const int code = firstSizeWithoutOpaquePixel(path, picture.role))
                add(SkinProblem::NoOpaquePixel, true, {shown, sizeEntry(code)});

        // The clock takes a sharper picture only when it has exactly twice the pixels.
        const QString sharpPath = doubleResolutionPath(path);
        const QFileInfo sharpFile(sharpPath);
        if (!sharpFile.exists() && !sharpFile.isSymLink())
            continue;
        const QString sharpShown = sharpFile.fileName();
        // A present "@2x" file's problems never block; a base of 260×320 needs one of exactly
        // 520×640.
        const Header sharp = readHeader(sharpPath, sharpShown);
        if (sharp.problem)
            add(*sharp.problem, false, sharp.values);
        else if (sharp.size != header.size * 2)
            add(SkinProblem::DoubleNotTwice, false,
                {sharpShown, sizeText(sharp.size), sizeText(header.size * 2)});
    }

    // The dot is the last entry of kPictures. The three hands must match its size, and when the
    // dot failed no hand is compared.
    const QSize dot = sizes[std::size(kPictures) - 1];
    for (size_t i = 0; i < std::size(kPictures); ++i) {
        if (kPictures[i].role != Role::Hand || !sizes[i].isValid() || !dot.isValid() ||
            sizes[i] == dot)
            continue;
        const QString shown = QFileInfo(files.base + QLatin1String(kPictures[i].suffix)).fileName();
        add(SkinProblem::NotTheDotsSize, true, {shown, sizeText(sizes[i]), sizeText(dot)});
    }

    if (!files.ini.isEmpty())
        problems << readSkinIni(files.ini).problems;
    return problems;
}
