/*
 * Command-line entry that writes the shipped skins, a new skin folder, the application icons, the
 * about badge or a contact sheet. main chooses the work from the options. Each writer stops at its
 * first failed write and reports it through fail, which returns false so it can end an || chain.
 * Each skin is drawn twice: once at resolution 1, and once at resolution 2 for the @2x files.
 */
#include "appicons.h"
#include "contactsheet.h"
#include "skinpainting.h"
#include "skins.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>

namespace {
// Sides of the application icon besides the full 256, for desktop entries and menus.
constexpr int kIconSides[] = {16, 24, 32, 48, 64, 128};

// Returns false every time, so "save(...) || fail(path)" yields the save's own result.
bool fail(const QString& what) {
    std::fprintf(stderr, "zorviclock-skingen: cannot write %s\n", qPrintable(what));
    return false;
}

bool writeSkins(const QString& folder) {
    QDir().mkpath(folder);
    for (const SkinDesign& design : skinDesigns()) {
        const QString base = QDir(folder).filePath(design.name);
        QString failed;
        if (!saveSkin(design.draw(), base, &failed))
            return fail(failed);
        // The same drawing with twice the pixels, which the clock takes on dense screens.
        setSkinResolution(2);
        // The resolution goes back to 1 straight after this drawing, before any save and before
        // the next design, so only the @2x set is drawn at 2.
        const SkinImages sharp = design.draw();
        setSkinResolution(1);
        if (!saveSkin(sharp, base, &failed, "@2x"))
            return fail(failed);
    }
    return true;
}

// A skin folder as the clock's skins folder takes it: the six pictures under the name "skin",
// each with its "@2x" picture, and a skin.ini to fill in. A folder that already holds a skin
// is left alone.
bool writeNewSkin(const QString& folder, const QString& from) {
    const QList<SkinDesign> designs = skinDesigns();
    const auto design = std::find_if(designs.begin(), designs.end(),
                                     [&](const SkinDesign& d) { return d.name == from; });
    // An unknown --from name is refused before anything is written.
    if (design == designs.end()) {
        std::fprintf(stderr, "zorviclock-skingen: no skin named %s\n", qPrintable(from));
        return false;
    }
    const QDir dir(folder);
    // Only skin.png and skin.ini are checked; other files in the folder don't stop the write.
    if (QFileInfo::exists(dir.filePath("skin.png")) ||
        QFileInfo::exists(dir.filePath("skin.ini"))) {
        std::fprintf(stderr, "zorviclock-skingen: %s already holds a skin\n", qPrintable(folder));
        return false;
    }
    QDir().mkpath(folder);
    const QString base = dir.filePath("skin");
    QString failed;
    if (!saveSkin(design->draw(), base, &failed))
        return fail(failed);
    setSkinResolution(2);
    const SkinImages sharp = design->draw();
    setSkinResolution(1);
    if (!saveSkin(sharp, base, &failed, "@2x"))
        return fail(failed);

    QFile ini(dir.filePath("skin.ini"));
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Text))
        return fail(ini.fileName());
    // cleanPath drops a trailing separator, so the folder's last component becomes the name:
    // "skins/Mine/" gives "Mine".
    const QString name = QFileInfo(QDir::cleanPath(dir.absolutePath())).fileName();
    const QString text =
        QStringLiteral("; The skin as the clock's Skin menu names it. UTF-8; a name with a comma\n"
                       "; is best put in double quotes.\n"
                       "[skin]\n"
                       "name=%1\n"
                       "; name[zh_CN]=\n"
                       "; name[zh_TW]=\n"
                       "author=\n"
                       "licence=\n")
            .arg(name);
    // write returns -1 on error, which sends the file name to fail.
    return ini.write(text.toUtf8()) >= 0 || fail(ini.fileName());
}

bool writeIcons(const QString& folder) {
    QDir().mkpath(folder);
    const QString full = QDir(folder).filePath("zorviclock.png");
    // The 256 icon keeps the plain name; the smaller sides add their size, as in
    // zorviclock-48.png.
    if (!drawAppIcon(256).save(full, "PNG"))
        return fail(full);
    for (const int side : kIconSides) {
        const QString path = QDir(folder).filePath(QString("zorviclock-%1.png").arg(side));
        if (!drawAppIcon(side).save(path, "PNG"))
            return fail(path);
    }
    return true;
}

bool writeContactSheet(const QString& file, const QString& skinFolder) {
    QList<SkinImages> skins;
    // The skins are read from files already in skinFolder, such as a --skins run wrote; nothing is
    // drawn here.
    for (const SkinDesign& design : skinDesigns())
        skins.append(loadSkin(QDir(skinFolder).filePath(design.name)));
    return drawContactSheet(skins).save(file, "PNG") || fail(file);
}
} // namespace

int main(int argc, char* argv[]) {
    // Drawing text needs the font database of a GUI application; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform variable is set above, before this object is built, because the application
    // reads it when it starts.
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Draws the clock's skins and icons.");
    parser.addHelpOption();
    const QCommandLineOption skins("skins", "Write the shipped skins into <folder>.", "folder");
    const QCommandLineOption newSkin(
        "new-skin",
        "Write a skin to start from into <folder>: the six pictures named skin*.png, their @2x "
        "pictures and a skin.ini. Copy the folder into the clock's skins folder and edit it.",
        "folder");
    const QCommandLineOption from("from", "The shipped skin --new-skin starts from (modern).",
                                  "name", "modern");
    const QCommandLineOption icons("icons", "Write the application icons into <folder>.", "folder");
    const QCommandLineOption badge("badge", "Write the about box badge to <file>.", "file");
    const QCommandLineOption sheet(
        "contact-sheet", "Compose the skins found in --skins <folder> into <file>.", "file");
    parser.addOptions({skins, newSkin, from, icons, badge, sheet});
    parser.process(app);

    bool ok = true;
    // --contact-sheet runs alone and takes --skins as the folder to read, so no skins are written
    // there. Without --skins the exit code is 2.
    if (parser.isSet(sheet)) {
        if (!parser.isSet(skins)) {
            std::fprintf(stderr, "zorviclock-skingen: --contact-sheet needs --skins\n");
            return 2;
        }
        return writeContactSheet(parser.value(sheet), parser.value(skins)) ? 0 : 1;
    }
    // --new-skin also runs alone, ignoring --skins, --icons and --badge.
    if (parser.isSet(newSkin))
        return writeNewSkin(parser.value(newSkin), parser.value(from)) ? 0 : 1;
    // Each remaining writer runs. "&& ok" comes after the call, so an earlier failure doesn't skip
    // the later writers, and any failure makes the exit code 1.
    if (parser.isSet(skins))
        ok = writeSkins(parser.value(skins)) && ok;
    if (parser.isSet(icons))
        ok = writeIcons(parser.value(icons)) && ok;
    if (parser.isSet(badge))
        ok = (drawAlertBadge().save(parser.value(badge), "PNG") || fail(parser.value(badge))) && ok;
    // With none of these options set, nothing is written and the exit code is 0.
    return ok ? 0 : 1;
}
