/*
 * Finds the skins the clock can offer. skinsFolders lists the folders to search, with the user's
 * folder first. listSkins merges the subfolder and link entries of those folders by name, and the
 * first folder that holds a name keeps it. Only the first cap names in sorted order go through
 * readFoundSkin. It fills a FoundSkin from skin.ini, using readSkinIni, and shows the first
 * blocking problem that checkSkin reports, in the language asked.
 */
#include "render/skinfolders.h"

#include "render/skincheck.h"
#include "render/skinini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {
const QString kSkinsSubfolder = QStringLiteral("zorviclock/skins");

// Why a folder entry cannot be entered, as the system says it ("Too many levels of symbolic
// links"), or that it is no folder; empty for a folder.
QString notAFolder(const QString& path) {
    // stat follows links, so a link loop or a link to nothing fails here with errno's text, while
    // a link to a folder passes.
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return S_ISDIR(status.st_mode) ? QString() : QStringLiteral("not a folder");
}

FoundSkin readFoundSkin(const QString& path, Language language) {
    FoundSkin skin;
    const QString folderName = QFileInfo(path).fileName();
    skin.folder = path;
    skin.base = QDir(path).filePath(QLatin1String(kSkinFolderBase));
    // The folder's own name is shown until skin.ini offers a better one, and it stays when the
    // entry is not a folder.
    skin.name = folderName;
    if (const QString why = notAFolder(path); !why.isEmpty()) {
        skin.problem = skinProblemText(
            SkinProblem{SkinProblem::NotAFolderEntry, true, {folderName, why}}, language);
        return skin;
    }
    const SkinFiles files = skinFilesAt(path);
    const SkinIni ini = readSkinIni(files.ini);
    skin.name = skinShownName(ini, language, folderName);
    skin.author = ini.author;
    skin.licence = ini.licence;
    // Only the pictures' headers are checked here. Of all the problems found, just the first
    // blocking one is shown; problems that do not block leave problem empty.
    const QList<SkinProblem> problems = checkSkin(files, SkinCheckDepth::Headers);
    if (const SkinProblem* first = firstBlocking(problems))
        skin.problem = skinProblemText(*first, language);
    return skin;
}
} // namespace

QString userSkinsFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(kSkinsSubfolder);
}

QStringList skinsFolders() {
    QStringList folders{userSkinsFolder()};
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString folder = QDir(data).filePath(kSkinsSubfolder);
        // The writable location can also be one of the standard locations, so this test keeps each
        // folder once, at its first place.
        if (!folders.contains(folder))
            folders << folder;
    }
    return folders;
}

SkinListing listSkins(const QStringList& folders, Language language, int cap) {
    QMap<QString, QString> byName; // folder name to its path
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        // The System flag brings broken links into the list, so they can be shown with why they
        // fail. Hidden is not asked for, so dot entries stay out.
        const QFileInfoList entries = QDir(folder).entryInfoList(
            QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& entry : entries) {
            // An earlier folder wins a name. Since skinsFolders puts the user's folder first, a
            // user skin hides a system skin with the same folder name.
            if ((entry.isDir() || entry.isSymLink()) && !byName.contains(entry.fileName()))
                byName.insert(entry.fileName(), entry.filePath());
        }
    }
    SkinListing listing;
    // The map is ordered by folder name, so the cap takes the first names in that order. found
    // counts them all, whatever the cap; a cap of zero or below reads none.
    listing.found = int(byName.size());
    for (auto it = byName.cbegin(); it != byName.cend() && listing.skins.size() < cap; ++it)
        listing.skins << readFoundSkin(it.value(), language);
    return listing;
}
