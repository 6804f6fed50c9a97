/*
 * Lists the reminders of one file and lets the user add, edit and delete them, then writes the
 * file on OK. The dialog reads a ReminderBook once, when it is built, and changes only that copy.
 * m_changed records edits, accept saves only when it is set, and editReminders reports through
 * saved() whether the file was written. Add and edit open a ReminderForm whose accepted result
 * goes through formDone, which merges duplicates. Every change rebuilds the list through fillList,
 * with the row to make current.
 */
#include "ui/remindersdialog.h"

#include "i18n/messages.h"
#include "i18n/reminderwords.h"
#include "platform/textemplate.h"
#include "ui/reminderchoices.h"
#include "ui/reminderform.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// ColumnCount equals the number of columns, since the enum starts at 0.
enum Column { NameColumn, RuleColumn, NextColumn, ColumnCount };

// The dialog's first size, small enough for a 640 × 512 screen.
constexpr QSize kPreferredSize(560, 300);

// Two reminders the file would hold as one: the book reads a second line of the same
// reminder as a repeat and sets it aside.
bool sameOccasion(const Reminder& a, const Reminder& b) {
    // Compares every field except daysAhead.
    return a.kind == b.kind && a.year == b.year && a.month == b.month && a.day == b.day &&
           a.leap == b.leap && a.name == b.name;
}

bool sameReminder(const Reminder& a, const Reminder& b) {
    // Full equality, used to tell an edit that changed nothing.
    return sameOccasion(a, b) && a.daysAhead == b.daysAhead;
}

void showErrorBox(QWidget* parent, const QString& message, Language language) {
    QMessageBox box(QMessageBox::Warning, reminderWord(ReminderWord::Title, language), message,
                    QMessageBox::NoButton, parent);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.addButton(messageIn(Message::Ok, language), QMessageBox::AcceptRole);
    box.exec();
}
} // namespace

bool editReminders(QWidget* parent, Language language, const QString& path, const CivilDay& today) {
    // exec blocks until the dialog closes; the result is false after Cancel, or after OK with
    // nothing changed.
    RemindersDialog dialog(language, path, today, parent);
    dialog.exec();
    return dialog.saved();
}

RemindersDialog::RemindersDialog(Language language, const QString& path, const CivilDay& today,
                                 QWidget* parent)
    : QDialog(parent), m_language(language), m_path(path), m_today(today),
      m_book(ReminderBook::read(path)) {
    setWindowTitle(reminderWord(ReminderWord::Title, language));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // The default reporter is a message box; setErrorReporter can replace it. The language is
    // captured by value.
    m_reportError = [language](QWidget* parent, const QString& message) {
        showErrorBox(parent, message, language);
    };

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("list"));
    m_list->setColumnCount(ColumnCount);
    m_list->setHeaderLabels({reminderWord(ReminderWord::NameColumn, language),
                             reminderWord(ReminderWord::RuleColumn, language),
                             reminderWord(ReminderWord::NextColumn, language)});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    // The filter handles Enter and Delete while the list has the focus.
    m_list->installEventFilter(this);
    connect(m_list, &QTreeWidget::doubleClicked, this, &RemindersDialog::editReminder);
    connect(m_list, &QTreeWidget::currentItemChanged, this, &RemindersDialog::selectionChanged);

    m_empty = new QLabel(reminderWord(ReminderWord::NoReminders, language), this);
    m_empty->setObjectName(QStringLiteral("empty"));
    m_empty->setWordWrap(true);
    m_empty->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* notice = new QLabel(this);
    notice->setObjectName(QStringLiteral("notice"));
    notice->setWordWrap(true);
    // A file that could not be read takes precedence over a count of unreadable lines; with no
    // unreadable lines there is no notice.
    if (!m_book.canSave()) {
        notice->setText(fillTemplate(reminderWord(ReminderWord::NotRead, language), path));
    } else if (m_book.unreadableLines() == 1) {
        notice->setText(reminderWord(ReminderWord::OneUnreadableLine, language));
    } else if (m_book.unreadableLines() > 1) {
        notice->setText(fillTemplate(reminderWord(ReminderWord::UnreadableLines, language),
                                     QString::number(m_book.unreadableLines())));
    }
    notice->setVisible(!notice->text().isEmpty());

    auto* add = new QPushButton(reminderWord(ReminderWord::Add, language), this);
    add->setObjectName(QStringLiteral("add"));
    m_edit = new QPushButton(reminderWord(ReminderWord::Edit, language), this);
    m_edit->setObjectName(QStringLiteral("edit"));
    m_delete = new QPushButton(reminderWord(ReminderWord::Delete, language), this);
    m_delete->setObjectName(QStringLiteral("delete"));
    connect(add, &QPushButton::clicked, this, &RemindersDialog::addReminder);
    connect(m_edit, &QPushButton::clicked, this, &RemindersDialog::editReminder);
    connect(m_delete, &QPushButton::clicked, this, &RemindersDialog::deleteReminder);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(messageIn(Message::Ok, language));
    buttons->button(QDialogButtonBox::Cancel)->setText(messageIn(Message::Cancel, language));
    connect(buttons, &QDialogButtonBox::accepted, this, &RemindersDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* side = new QVBoxLayout;
    side->addWidget(add);
    side->addWidget(m_edit);
    side->addWidget(m_delete);
    side->addStretch();
    auto* listColumn = new QVBoxLayout;
    // The list and the empty label share one place, and fillList shows exactly one of them.
    listColumn->addWidget(m_list, 1);
    listColumn->addWidget(m_empty, 1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(listColumn, 1);
    middle->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notice);
    layout->addLayout(middle, 1);
    layout->addWidget(buttons);

    QWidget::setTabOrder(m_list, add);
    QWidget::setTabOrder(add, m_edit);
    QWidget::setTabOrder(m_edit, m_delete);
    QWidget::setTabOrder(m_delete, buttons);

    // Fills the list, selects the first row and sets the button states.
    fillList(0);
    // Room is 90% of the available area of the parent's screen, or of the dialog's own screen. The
    // preferred size is bounded by it, then expanded to the minimum size hint, so the layout is
    // never squeezed even beyond the room. On a 640 × 512 screen the room is 576 × 460, and 560 ×
    // 300 fits.
    const QSize room =
        (parent && parent->screen() ? parent->screen() : screen())->availableGeometry().size() *
        0.9;
    resize(kPreferredSize.boundedTo(room).expandedTo(minimumSizeHint()));
    if (m_list->topLevelItemCount() > 0)
        m_list->setFocus();
    else
        add->setFocus();
}

void RemindersDialog::setErrorReporter(ErrorReporter reporter) {
    m_reportError = std::move(reporter);
}

void RemindersDialog::accept() {
    // With nothing changed the file is not written, and saved() stays false.
    if (m_changed) {
        QString error;
        // On failure the dialog stays open. A book that could not be read reports NotRead with the
        // path; any other failure reports the save error.
        if (!m_book.save(m_path, &error)) {
            m_reportError(
                this, m_book.canSave()
                          ? fillTemplate(reminderWord(ReminderWord::SaveFailed, m_language), error)
                          : fillTemplate(reminderWord(ReminderWord::NotRead, m_language), m_path));
            return;
        }
        // Clearing m_changed keeps a second OK from writing the file again.
        m_saved = true;
        m_changed = false;
    }
    QDialog::accept();
}

void RemindersDialog::addReminder() {
    showForm(-1);
}

void RemindersDialog::editReminder() {
    if (currentRow() >= 0)
        showForm(currentRow());
}

void RemindersDialog::deleteReminder() {
    const int row = currentRow();
    if (row < 0)
        return;
    // The next reminder moves into the deleted row's place; deleting the last row selects the one
    // before. With 3 rows, deleting row 2 selects min(2, 1) = 1.
    m_book.remove(row);
    m_changed = true;
    fillList(std::min(row, static_cast<int>(m_book.reminders().size()) - 1));
}

bool RemindersDialog::eventFilter(QObject* watched, QEvent* event) {
    // Enter and Delete are taken only when they reach the list.
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Otherwise the list passes Enter on, and the dialog would take it for OK.
            editReminder();
            return true;
        case Qt::Key_Delete:
            deleteReminder();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void RemindersDialog::showForm(int index) {
    // Returns at once while m_form is set, so only one form can be requested at a time.
    if (m_form)
        return;
    Reminder start;
    // A new reminder starts as the lunar kind with Reminder's other defaults.
    start.kind = Reminder::Kind::Lunar;
    if (index >= 0)
        start = m_book.reminders()[index];
    // An index below 0 marks a new reminder, which picks the form's title.
    m_form = new ReminderForm(m_language, start, index < 0, m_today, this);
    m_form->setAttribute(Qt::WA_DeleteOnClose);
    // The reminder is read from the form when it is accepted, while the form still exists.
    connect(m_form, &QDialog::accepted, this,
            [this, index] { formDone(index, m_form->reminder()); });
    // Not every window manager hands the focus back to the window a closed one belonged to.
    connect(m_form, &QDialog::finished, this, [this] { activateWindow(); });
    // open() returns at once, and results arrive only through the signals connected above.
    m_form->open();
}

void RemindersDialog::formDone(int index, const Reminder& reminder) {
    const auto& reminders = m_book.reminders();
    // An edit that changed nothing leaves the book, and m_changed, untouched.
    if (index >= 0 && sameReminder(reminders[index], reminder))
        return;
    int same = -1;
    // Finds the last reminder, other than the edited one, that the file would hold as the same
    // line.
    for (int i = 0; i < static_cast<int>(reminders.size()); ++i) {
        if (i != index && sameOccasion(reminders[i], reminder))
            same = i;
    }
    int current = index;
    // Editing row 1 into a copy of row 3 replaces row 3, removes row 1 and makes row 2 current.
    // Editing row 3 into a copy of row 0 replaces row 0, removes row 3 and makes row 0 current.
    if (same >= 0) {
        // The same reminder twice would be one line the file sets aside: the two become one.
        m_book.replace(same, reminder);
        current = same;
        if (index >= 0) {
            m_book.remove(index);
            current = same > index ? same - 1 : same;
        }
    } else if (index >= 0) {
        m_book.replace(index, reminder);
    } else {
        // A new reminder is appended, so the last row becomes current.
        m_book.add(reminder);
        current = static_cast<int>(m_book.reminders().size()) - 1;
    }
    m_changed = true;
    fillList(current);
    m_list->setFocus();
}

void RemindersDialog::fillList(int current) {
    m_list->clear();
    for (const Reminder& reminder : m_book.reminders()) {
        const ReminderRow row = reminderRow(reminder, m_today, m_language);
        auto* item = new QTreeWidgetItem(m_list, {row.name, row.rule, row.next});
        item->setToolTip(NameColumn, row.name);
    }
    // The date columns show whole, with a gap between them; the name takes the rest.
    for (int column : {RuleColumn, NextColumn}) {
        // Each date column is as wide as the widest of its header and cells, plus two average
        // characters.
        const int gap = m_list->fontMetrics().averageCharWidth() * 2;
        int width =
            m_list->header()->fontMetrics().horizontalAdvance(m_list->headerItem()->text(column));
        for (int i = 0; i < m_list->topLevelItemCount(); ++i)
            width = std::max(width, m_list->fontMetrics().horizontalAdvance(
                                        m_list->topLevelItem(i)->text(column)));
        m_list->header()->resizeSection(column, width + gap);
    }
    const int count = m_list->topLevelItemCount();
    m_list->setVisible(count > 0);
    m_empty->setVisible(count == 0);
    if (count > 0)
        m_list->setCurrentItem(m_list->topLevelItem(std::clamp(current, 0, count - 1)));
    // Called directly so the buttons match the list even when no current-item signal fires, as
    // when the list stays empty.
    selectionChanged();
}

void RemindersDialog::selectionChanged() {
    const bool any = currentRow() >= 0;
    m_edit->setEnabled(any);
    m_delete->setEnabled(any);
}

int RemindersDialog::currentRow() const {
    QTreeWidgetItem* item = m_list->currentItem();
    // -1 when no item is current.
    return item ? m_list->indexOfTopLevelItem(item) : -1;
}
