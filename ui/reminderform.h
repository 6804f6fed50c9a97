#pragma once

#include "calendar/datestep.h"
#include "calendar/reminder.h"
#include "i18n/language.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QDialogButtonBox;
class QFormLayout;
class QLineEdit;
class QSpinBox;

// The form for one reminder: its name, its calendar, its month and day (or one single date),
// its year of origin and the days ahead. Every picker offers only dates the file can hold;
// OK stays disabled while the name is empty.
class ReminderForm : public QDialog {
    Q_OBJECT

public:
    // isNew picks the title; today is the single date's first offer.
    ReminderForm(Language language, const Reminder& reminder, bool isNew, const CivilDay& today,
                 QWidget* parent = nullptr);

    // The reminder as the form holds it, with its name cleaned as the file keeps it.
    Reminder reminder() const;

    // The spin box's value that means no year of origin.
    int noYearValue() const;

private:
    Reminder::Kind kind() const;
    void setMonthChoices(int month, bool leap);
    void setDayChoices(int day);
    void kindChanged();
    void showRowsOfKind();
    void nameChanged();

    Language m_language;
    Reminder::Kind m_shownKind;
    QFormLayout* m_form = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_kind = nullptr;
    QComboBox* m_month = nullptr;
    QComboBox* m_day = nullptr;
    QDateEdit* m_date = nullptr;
    QSpinBox* m_since = nullptr;
    QComboBox* m_ahead = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
