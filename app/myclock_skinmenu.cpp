#include "app/myclock.h"

#include "i18n/translations.h"
#include "platform/log.h"
#include "render/skinfolders.h"
#include "ui/menuids.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QMenu>
#include <QUrl>

namespace {
// The entries refreshSkinMenu puts after the shipped skins, which it takes away again.
bool isSkinsFolderEntry(const QAction* action) {
    const int id = action->data().toInt();
    return action->property("skinsFolderEntry").toBool() ||
           (id >= MenuIdUserSkinFirst && id <= MenuIdUserSkinLast) || id == MenuIdOpenSkins;
}

QString skinToolTip(const FoundSkin& skin) {
    if (!skin.problem.isEmpty())
        return skin.problem;
    QStringList lines;
    for (const QString& line : {skin.author, skin.licence, skin.folder})
        if (!line.isEmpty())
            lines << line;
    return lines.join(QLatin1Char('\n'));
}
} // namespace

// The skins of the skins folders are listed afresh at each opening, so that a skin copied in
// or removed shows at once; only the pictures' headers are read, never the pictures.
void MyClock::refreshSkinMenu() {
    if (!m_skinMenu)
        return;
    for (QAction* action : m_skinMenu->actions()) {
        if (isSkinsFolderEntry(action)) {
            m_skinMenu->removeAction(action);
            delete action;
        }
    }
    const auto separator = [this] {
        m_skinMenu->addSeparator()->setProperty("skinsFolderEntry", true);
    };
    // The shipped skins' group, so that one skin is checked whichever list it is in.
    QActionGroup* choice = nullptr;
    if (QAction* first = m_skinMenu->actions().value(0))
        choice = first->actionGroup();

    const SkinListing listing = listSkins(m_seams.skinsFolders, tableLanguage(), kUserSkinLimit);
    if (listing.found > kUserSkinLimit && listing.found != m_toldSkinCount)
        zlog("%d skins in the skins folders: the menu lists the first %d", listing.found,
             kUserSkinLimit);
    m_toldSkinCount = listing.found;
    m_userSkins.clear();
    separator();
    for (const FoundSkin& skin : listing.skins) {
        QAction* action = m_skinMenu->addAction(skin.name);
        action->setData(MenuIdUserSkinFirst + int(m_userSkins.size()));
        action->setCheckable(true);
        action->setChecked(m_skin && *m_skin == skin.base);
        action->setEnabled(skin.problem.isEmpty());
        action->setToolTip(skinToolTip(skin));
        if (choice)
            choice->addAction(action);
        m_userSkins << skin.base;
    }
    if (!listing.skins.isEmpty())
        separator();
    QAction* open = m_skinMenu->addAction(lookupTranslation(QStringLiteral("MenuOpenSkins")));
    open->setData(MenuIdOpenSkins);
    open->setToolTip(m_seams.userSkinsFolder);
}

QString MyClock::userSkin(int id) const {
    if (id < MenuIdUserSkinFirst || id > MenuIdUserSkinLast)
        return QString();
    return m_userSkins.value(id - MenuIdUserSkinFirst);
}

void MyClock::openSkinsFolder() {
    const QString folder = m_seams.userSkinsFolder;
    if (folder.isEmpty())
        return;
    if (!QDir().mkpath(folder)) {
        zlog("cannot make the skins folder %s", qUtf8Printable(folder));
        return;
    }
    if (!m_seams.openUrl(QUrl::fromLocalFile(folder)))
        zlog("no file manager showed %s", qUtf8Printable(folder));
}
