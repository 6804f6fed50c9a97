#pragma once

#include "calendar/datestep.h"
#include "calendar/reminderbook.h"
#include "i18n/language.h"
#include "ui/reminderform.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;

// Shows the reminders of the file at path, lets the user add, edit and delete them, and
// saves the file when the user accepts. Returns true when the file was written.
bool editReminders(QWidget* parent, Language language, const QString& path, const CivilDay& today);

// The reminders dialog: the list of the file's reminders, in the file's order, with each
// one's date and the next day it falls on. Changes stay in the dialog until OK writes the
// file; a save that fails says why and keeps the dialog open with the user's changes.
class RemindersDialog : public QDialog {
    Q_OBJECT

public:
    // Reads the file afresh.
    RemindersDialog(Language language, const QString& path, const CivilDay& today,
                    QWidget* parent = nullptr);

    // Tells the user why the file was not written; a modal message box unless replaced.
    using ErrorReporter = std::function<void(QWidget* parent, const QString& message)>;
    void setErrorReporter(ErrorReporter reporter);

    const ReminderBook& book() const { return m_book; }
    bool saved() const { return m_saved; }
    // The form of a reminder being added or changed, while it is open.
    ReminderForm* openForm() const { return m_form; }

    void accept() override;

    void addReminder();
    void editReminder();
    void deleteReminder();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showForm(int index);
    void formDone(int index, const Reminder& reminder);
    void fillList(int current);
    void selectionChanged();
    int currentRow() const;

    Language m_language;
    QString m_path;
    CivilDay m_today;
    ReminderBook m_book;
    bool m_changed = false;
    bool m_saved = false;
    ErrorReporter m_reportError;
    QPointer<ReminderForm> m_form;
    QTreeWidget* m_list = nullptr;
    QLabel* m_empty = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_delete = nullptr;
};
