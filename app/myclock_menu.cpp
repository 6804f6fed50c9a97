/*
 * Builds the clock's right-click menu once and keeps it for reuse: a main popup with submenus for
 * skins, sizes and settings, the settings menu holding home zones and volume, and each entry
 * carrying an integer id in its data. Before each showing, slotShowMenu refreshes the entries'
 * texts, enabled states and checks from the clock's current state. A chosen entry's id goes
 * through one dispatcher, slotMenuSelect, which turns it into a size, a skin, a volume, a home
 * zone or a command. The toggle slots flip one setting and call settingsChanged.
 */
#include "app/autostart.h"
#include "app/myclock.h"
#include "app/skinface.h"

#include "i18n/abouttext.h"
#include "i18n/homezones.h"
#include "i18n/language.h"
#include "i18n/messages.h"
#include "i18n/skinnames.h"
#include "i18n/translations.h"
#include "platform/log.h"
#include "platform/x11desktop.h"
#include "platform/zmessagebox.h"
#include "ui/abouttext.h"
#include "ui/menuids.h"
#include "ui/reach.h"

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QStyle>

namespace {
// Size in pixels, not points, given to the font of every popup that buildMenu creates.
constexpr int kMenuPixelSize = 11;

// The id stored in the action's data is what findEntry and the menu dispatcher read back later;
// only toggles and choices are made checkable.
QAction* addEntry(QMenu* menu, const QString& label, int id, bool checkable = false) {
    QAction* action = menu->addAction(label);
    action->setData(id);
    action->setCheckable(checkable);
    return action;
}

// Depth-first search for the first entry whose data equals id. A separator's empty data converts
// to 0, so separators are skipped, or an id of 0 could match one. Returns nullptr when nothing
// matches.
QAction* findEntry(QMenu* menu, int id) {
    for (QAction* action : menu->actions()) {
        if (action->data().toInt() == id && !action->isSeparator())
            return action;
        // An entry that opens a submenu is searched too, so entries inside nested menus such as
        // the zones and volumes are found from m_menu.
        if (QMenu* sub = action->menu())
            if (QAction* found = findEntry(sub, id))
                return found;
    }
    return nullptr;
}
} // namespace

// Runs its body only once, because m_menu is set at the end. Labels are translated at build time;
// later, slotShowMenu changes only the mode entry's text.
void MyClock::buildMenu() {
    if (m_menu)
        return;
    QFont font;
    font.setPixelSize(kMenuPixelSize);
    // Every popup is parented to the clock and shares the one font.
    const auto popup = [this, &font] {
        auto* menu = new QMenu(this);
        menu->setFont(font);
        return menu;
    };
    QMenu* main = popup();

    QMenu* skins = popup();
    // A QActionGroup is exclusive by default, so checking one skin unchecks the others.
    auto* skinChoice = new QActionGroup(skins); // the current skin is checked
    for (const MenuEntry& entry : kSkinEntries)
        skinChoice->addAction(addEntry(
            skins, skinName(QString::fromLatin1(entry.label), tableLanguage()), entry.id, true));
    // Why a skin of the skins folders is greyed shows as its tooltip.
    skins->setToolTipsVisible(true);
    // Kept so that refreshSkinMenu, called before each showing, can reach the skins popup.
    m_skinMenu = skins;
    main->addMenu(skins)->setText(lookupTranslation(QStringLiteral("MenuSkin")));
    main->addSeparator();

    QMenu* sizes = popup();
    for (const MenuEntry& entry : kSizeEntries)
        addEntry(sizes, QString::fromUtf8(entry.label), entry.id, true);
    main->addMenu(sizes)->setText(lookupTranslation(QStringLiteral("MenuSize")));
    main->addSeparator();

    addEntry(main, lookupTranslation(QStringLiteral("MenuMode")), MenuIdMode);
    addEntry(main, lookupTranslation(QStringLiteral("MenuReminders")), MenuIdReminders);
    addEntry(main, lookupTranslation(QStringLiteral("MenuExportCalendar")), MenuIdExportCalendar);

    QMenu* settings = popup();
    addEntry(settings, lookupTranslation(QStringLiteral("MenuAlarm")), MenuIdAlarm, true);
    addEntry(settings, lookupTranslation(QStringLiteral("MenuQuietNight")), MenuIdQuietNight, true);
    addEntry(settings, lookupTranslation(QStringLiteral("MenuSticky")), MenuIdSticky, true);
    addEntry(settings, lookupTranslation(QStringLiteral("MenuHide")), MenuIdHide, true);
    addEntry(settings, lookupTranslation(QStringLiteral("MenuHout")), MenuIdHandMask, true);
    addEntry(settings, lookupTranslation(QStringLiteral("MenuAutostart")), MenuIdAutostart, true);
    addEntry(settings, lookupTranslation(QStringLiteral("MenuAllWorkspaces")), MenuIdAllWorkspaces,
             true);
    addEntry(settings, lookupTranslation(QStringLiteral("MenuWeekMonday")), MenuIdWeekMonday, true);
    QMenu* zones = popup();
    // Zone entries get consecutive ids from MenuIdHomeZoneFirst. For example, zone index 2 gets
    // MenuIdHomeZoneFirst + 2, and slotMenuSelect gets the index back by subtraction.
    auto* zoneChoice = new QActionGroup(zones); // one zone, or none, checked at a time
    for (int index = 0; index < homeZoneCount(); ++index)
        zoneChoice->addAction(addEntry(zones, homeZoneName(index, tableLanguage()),
                                       MenuIdHomeZoneFirst + index, true));
    settings->addMenu(zones)->setText(lookupTranslation(QStringLiteral("MenuHomeZone")));
    QMenu* volumes = popup();
    auto* levels = new QActionGroup(volumes); // one level checked at a time
    for (const VolumeEntry& entry : kVolumeEntries)
        levels->addAction(
            addEntry(volumes, lookupTranslation(QLatin1String(entry.labelKey)), entry.id, true));
    settings->addMenu(volumes)->setText(lookupTranslation(QStringLiteral("MenuVolume")));
    main->addMenu(settings)->setText(lookupTranslation(QStringLiteral("MenuConfig")));
    main->addSeparator();

    // Offered only when the clock now reads earlier than the saved time. Because the menu is built
    // once, this check is made only on the first showing.
    if (m_seams.now() < time_t(m_savedTime)) {
        // Without the right to set the clock the command could only fail.
        addEntry(main, lookupTranslation(QStringLiteral("MenuRestore")), MenuIdRestore)
            ->setEnabled(m_seams.maySetSystemTime());
    }
    addEntry(main, lookupTranslation(QStringLiteral("MenuAbout")), MenuIdAbout);
    addEntry(main, lookupTranslation(QStringLiteral("MenuQuit")), MenuIdQuit);

    // Every entry of every popup reports its id to the one dispatcher.
    for (QMenu* menu : {main, skins, sizes, settings, volumes})
        connect(menu, &QMenu::triggered, this, [this, menu](QAction* action) {
            // Acts only when the connected menu created the action, so a selection is dispatched
            // just once. An action without an id reports MenuIdNone.
            if (action->parent() == menu)
                slotMenuSelect(action->data().isValid() ? action->data().toInt() : MenuIdNone);
        });
    m_menu = main;
}

// Does nothing while m_animTimer is set. The offset p is taken relative to the window, and the
// menu opens with its first entry active.
void MyClock::slotShowMenu(const QPoint& p) {
    if (m_animTimer)
        return;
    buildMenu();
    refreshSkinMenu();

    QAction* mode = findEntry(m_menu, MenuIdMode);
    // The mode entry is enabled only when a calendar image with a nonzero width is loaded. Its
    // text names the mode it would switch to.
    if (m_cal && m_cal->width() > 0) {
        mode->setText(
            lookupTranslation(m_calMode ? QStringLiteral("ClockMode") : QStringLiteral("CalMode")));
        mode->setEnabled(true);
    } else {
        mode->setEnabled(false);
    }
    for (const MenuEntry& entry : kSkinEntries)
        findEntry(m_menu, entry.id)->setChecked(m_skin && *m_skin == menuSkin(entry.id));
    // The m_size values 2, 4, 1 and -2 check the Half, Quarter, Natural and Double entries. Each
    // id in this table is looked up with findEntry and dereferenced, so it must exist in the built
    // menu.
    const std::pair<int, bool> checks[] = {{MenuIdHalf, m_size == 2},
                                           {MenuIdQuarter, m_size == 4},
                                           {MenuIdNatural, m_size == 1},
                                           {MenuIdDouble, m_size == -2},
                                           {MenuIdAlarm, m_chime},
                                           {MenuIdSticky, m_sticky},
                                           {MenuIdHide, m_autoHide},
                                           {MenuIdHandMask, !m_plainMask},
                                           {MenuIdAllWorkspaces, m_ini.allWorkspaces},
                                           {MenuIdWeekMonday, firstWeekday() == 1},
                                           {MenuIdQuietNight, m_ini.quietNight}};
    for (const auto& [id, checked] : checks)
        findEntry(m_menu, id)->setChecked(checked);
    // The zone lookup relies on homeZoneIndex giving an index below homeZoneCount, because only
    // those ids were built.
    findEntry(m_menu, volumeMenuId(m_volume))->setChecked(true);
    findEntry(m_menu, MenuIdHomeZoneFirst + homeZoneIndex(m_ini.homeZone))->setChecked(true);
    // Start at login needs the installed launcher to name in the entry; an entry written
    // earlier still shows.
    QAction* autostart = findEntry(m_menu, MenuIdAutostart);
    // The check follows the entry file on disk, so an entry written earlier shows as checked even
    // when no launcher is installed now.
    autostart->setChecked(QFileInfo::exists(autostartEntryPath()));
    autostart->setEnabled(!installedLauncher().isEmpty());

    // exec blocks until the user chooses an entry or dismisses the menu. A choice reaches
    // slotMenuSelect through the triggered connections.
    m_menu->exec(QPoint(x() + p.x(), y() + p.y()), m_menu->actions().value(0));
}

// This handler is reached only when mousePressEvent left the default context-menu policy. The
// event position is relative to the widget, which slotShowMenu expects.
void MyClock::contextMenuEvent(QContextMenuEvent* event) {
    slotShowMenu(event->pos());
}

void MyClock::slotMenuSelect(int id) {
    // A skin folder removed or damaged since the clock started would end the program on the
    // way into clock mode, without saving: the current skin stays instead.
    const auto changeSkin = [this](const QString& skin, int size) {
        // Choosing the skin and size already shown goes straight to setSkin. Any other choice must
        // pass hasUsableFace first.
        const bool current = m_skin && *m_skin == skin && m_size == size;
        if (!current && !hasUsableFace(skin, size)) {
            zlog("no usable skin %s at size %d, keeping %s", skin.toUtf8().constData(), size,
                 m_skin ? m_skin->toUtf8().constData() : "none");
            return;
        }
        setSkin(skin, size);
    };
    // Each mapping helper returns 0 or a null string for ids that are not its own, so the chain
    // tries them in turn and falls through to the command switch.
    if (const int size = menuSizeCode(id)) {
        if (m_skin)
            changeSkin(*m_skin, size);
        // A clock grown near the screen's edge stays whole on its screen.
        if (!m_hidden && screen()) {
            // keptOnScreen gives a position that keeps the resized rectangle inside the screen's
            // available area. The home position is updated as well, so that the clock is saved and
            // placed there.
            const QPoint kept =
                keptOnScreen(QRect(pos(), this->size()), screen()->availableGeometry());
            if (kept != pos()) {
                m_homeX = kept.x();
                m_homeY = kept.y();
                move(kept);
            }
        }
    } else if (const QString skin = menuSkin(id); !skin.isNull()) {
        changeSkin(skin, m_size);
    } else if (const QString found = userSkin(id); !found.isNull()) {
        changeSkin(found, m_size);
    } else if (const int volume = menuVolume(id)) {
        chooseVolume(volume);
    } else if (id >= MenuIdHomeZoneFirst && id < MenuIdHomeZoneFirst + homeZoneCount()) {
        m_ini.homeZone = homeZoneId(id - MenuIdHomeZoneFirst);
        settingsChanged();
    } else {
        switch (id) {
        case MenuIdQuit:
            slotQuit();
            break;
        case MenuIdAlarm:
            slotChangeOalarm();
            break;
        case MenuIdMode:
            slotChangeMode();
            break;
        case MenuIdAbout:
            slotShowAbout();
            break;
        case MenuIdSticky:
            slotChangeStick();
            break;
        case MenuIdHide:
            slotChangeHide();
            break;
        case MenuIdRestore:
            askToRestoreTime();
            break;
        case MenuIdHandMask:
            slotChangeClockMask();
            break;
        case MenuIdAllWorkspaces:
            changeAllWorkspaces();
            break;
        case MenuIdWeekMonday:
            changeWeekStart();
            break;
        case MenuIdQuietNight:
            m_ini.quietNight = !m_ini.quietNight;
            settingsChanged();
            break;
        case MenuIdOpenSkins:
            openSkinsFolder();
            break;
        case MenuIdReminders:
            editRemindersNow();
            break;
        case MenuIdExportCalendar:
            exportRemindersNow();
            break;
        case MenuIdAutostart:
            // This toggle removes an existing entry. Otherwise it writes one only when a launcher
            // is installed, and if none is installed it does nothing.
            if (const QString path = autostartEntryPath(); QFileInfo::exists(path))
                removeAutostartEntry(path);
            else if (const QString launcher = installedLauncher(); !launcher.isEmpty())
                writeAutostartEntry(path, launcher);
            break;
        default:
            break;
        }
    }
    // m_ticks is reset after every selection, as it is after the keyboard opens the menu.
    m_ticks = 0;
}

void MyClock::slotShowAbout() {
    // The clock is hidden before the box opens and shown again only after the box call returns.
    slotHide();
    const Language language = aboutLanguage(lookupTranslation(QStringLiteral("LANG")));
    // The same version as --version prints, and the day that version was released.
    const QPixmap icon = style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48);
    ZMessageBox::information(nullptr, icon,
                             aboutTextIn(language, QStringLiteral(ZORVI_VERSION),
                                         QStringLiteral(ZORVI_RELEASE_DATE), holidays().firstYear(),
                                         holidays().lastYear()),
                             messageIn(Message::Ok, language), QString(), QString(), 1);
    slotShow();
}

void MyClock::changeAllWorkspaces() {
    m_ini.allWorkspaces = !m_ini.allWorkspaces;
    setOnAllWorkspaces(winId(), m_ini.allWorkspaces);
    settingsChanged();
}

// The entry is checked while weeks start on Monday, whether the locale or the user chose it;
// unticked by the user they start on Sunday.
void MyClock::changeWeekStart() {
    // Stores the opposite of the weekday currently in effect as an explicit choice. For example,
    // if the locale starts weeks on Monday, firstWeekday() is 1, the choice becomes false and
    // weeks start on Sunday.
    m_ini.weekStartsMonday = firstWeekday() != 1;
    settingsChanged();
    // The page is drawn again so that it shows the new week start at once.
    redrawPageWithTranslations();
}

void MyClock::slotChangeStick() {
    // Each toggle flips one flag and saves it; it is read the next time it applies.
    m_sticky = !m_sticky;
    settingsChanged();
}

void MyClock::slotChangeOalarm() {
    m_chime = !m_chime;
    settingsChanged();
}

void MyClock::slotChangeHide() {
    m_autoHide = !m_autoHide;
    settingsChanged();
}

void MyClock::slotChangeCal() {
    // Clearing the drawn date's key forces slotTimeout to redraw even though the date is
    // unchanged.
    m_calDate = 0;
    m_monthPage = !m_monthPage;
    settingsChanged();
    slotTimeout();
}
