/*
 * Builds and runs the dialog that edits one reminder. m_shownKind records the kind that the month
 * and day lists were last built for, so that kindChanged can carry the old kind's pick into the
 * new kind before rebuilding. showRowsOfKind then shows month, day and since for the yearly kinds,
 * and the date edit for a single date. Month entries carry monthCode values and day entries carry
 * their day number; reminder() decodes these back into a Reminder. The month list must be filled
 * before the day list, because setDayChoices reads the current month.
 */
#include "ui/reminderform.h"

#include "calendar/civildate.h"
#include "calendar/reminderbook.h"
#include "i18n/messages.h"
#include "i18n/reminderwords.h"
#include "ui/reminderchoices.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace {
// Below any year of origin a family keeps; shown as "none".
constexpr int kNoYear = 1899;
// The upper bound of both the date edit and the year-of-origin spin box.
constexpr int kLastYear = 9999;

int monthCode(int month, bool leap) {
    // Gives a plain month and its leap month distinct data. The 4th month is 8 and the leap 4th
    // month is 9, and / 2 and % 2 undo the code.
    return month * 2 + (leap ? 1 : 0);
}

bool isYearly(Reminder::Kind kind) {
    return kind != Reminder::Kind::Once;
}
} // namespace

ReminderForm::ReminderForm(Language language, const Reminder& reminder, bool isNew,
                           const CivilDay& today, QWidget* parent)
    : QDialog(parent), m_language(language), m_shownKind(reminder.kind) {
    setWindowTitle(
        reminderWord(isNew ? ReminderWord::NewTitle : ReminderWord::EditTitle, language));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    m_name = new QLineEdit(cleanReminderName(reminder.name), this);
    m_name->setObjectName(QStringLiteral("name"));
    m_name->setMaxLength(kReminderNameLimit);
    m_name->setPlaceholderText(reminderWord(ReminderWord::NameRequired, language));
    // Room for a name such as 奶奶八十大寿 or "Grandma's birthday" without scrolling.
    m_name->setMinimumWidth(m_name->fontMetrics().averageCharWidth() * 24);

    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("kind"));
    const std::pair<Reminder::Kind, ReminderWord> kinds[] = {
        {Reminder::Kind::Lunar, ReminderWord::LunarKind},
        {Reminder::Kind::Gregorian, ReminderWord::GregorianKind},
        {Reminder::Kind::Once, ReminderWord::OnceKind},
    };
    for (const auto& [kind, word] : kinds)
        m_kind->addItem(reminderWord(word, language), static_cast<int>(kind));
    // The kind combo's data is the enum value as an int, so findData locates the reminder's kind.
    m_kind->setCurrentIndex(m_kind->findData(static_cast<int>(reminder.kind)));

    m_month = new QComboBox(this);
    m_month->setObjectName(QStringLiteral("month"));
    m_day = new QComboBox(this);
    m_day->setObjectName(QStringLiteral("day"));
    // A single date's month and day are not yearly picks, so the lists start at the first month
    // and day; kindChanged seeds them from the date edit later.
    if (isYearly(reminder.kind)) {
        setMonthChoices(reminder.month, reminder.leap);
        setDayChoices(reminder.day);
    } else {
        setMonthChoices(1, false);
        setDayChoices(1);
    }

    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("date"));
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_date->setCalendarPopup(true);
    m_date->setDateRange(QDate(100, 1, 1), QDate(kLastYear, 12, 31));
    // QDate is invalid for zero or out-of-range parts, and in that case the date edit starts on
    // today.
    const QDate single(reminder.year, reminder.month, reminder.day);
    m_date->setDate(reminder.kind == Reminder::Kind::Once && single.isValid()
                        ? single
                        : QDate(today.year, today.month, today.day));

    m_since = new QSpinBox(this);
    m_since->setObjectName(QStringLiteral("since"));
    // A year of 0 means the reminder has no year of origin.
    const bool hasOrigin = isYearly(reminder.kind) && reminder.year > 0;
    // An older year from the file stays pickable rather than turning into "none".
    m_since->setRange(hasOrigin ? std::min(kNoYear, reminder.year - 1) : kNoYear, kLastYear);
    m_since->setSpecialValueText(reminderWord(ReminderWord::NoYear, language));
    m_since->setValue(hasOrigin ? reminder.year : m_since->minimum());

    m_ahead = new QComboBox(this);
    m_ahead->setObjectName(QStringLiteral("ahead"));
    std::vector<int> aheads(std::begin(kAheadChoices), std::end(kAheadChoices));
    // A days-ahead value from the file that the form does not offer is inserted in sorted order so
    // the combo can show and keep it. With 14, the list becomes 0, 1, 3, 7, 14.
    if (std::find(aheads.begin(), aheads.end(), reminder.daysAhead) == aheads.end()) {
        aheads.push_back(reminder.daysAhead);
        std::sort(aheads.begin(), aheads.end());
    }
    for (int days : aheads)
        m_ahead->addItem(aheadChoiceText(days, language), days);
    m_ahead->setCurrentIndex(m_ahead->findData(reminder.daysAhead));

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->button(QDialogButtonBox::Ok)->setText(messageIn(Message::Ok, language));
    m_buttons->button(QDialogButtonBox::Cancel)->setText(messageIn(Message::Cancel, language));
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_form = new QFormLayout;
    m_form->addRow(reminderWord(ReminderWord::NameLabel, language), m_name);
    m_form->addRow(reminderWord(ReminderWord::KindLabel, language), m_kind);
    m_form->addRow(reminderWord(ReminderWord::MonthLabel, language), m_month);
    m_form->addRow(reminderWord(ReminderWord::DayLabel, language), m_day);
    m_form->addRow(reminderWord(ReminderWord::DateLabel, language), m_date);
    m_form->addRow(reminderWord(ReminderWord::SinceLabel, language), m_since);
    m_form->addRow(reminderWord(ReminderWord::AheadLabel, language), m_ahead);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_form);
    layout->addWidget(m_buttons);
    // A fixed size lets the dialog shrink and grow as rows are hidden and shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    QWidget::setTabOrder(m_name, m_kind);
    QWidget::setTabOrder(m_kind, m_month);
    QWidget::setTabOrder(m_month, m_day);
    QWidget::setTabOrder(m_day, m_date);
    QWidget::setTabOrder(m_date, m_since);
    QWidget::setTabOrder(m_since, m_ahead);
    QWidget::setTabOrder(m_ahead, m_buttons);

    connect(m_kind, &QComboBox::currentIndexChanged, this, &ReminderForm::kindChanged);
    // Rebuilding the day list keeps the picked day but clamps it to the new month's count, so 31
    // January moved to Gregorian February becomes 29.
    connect(m_month, &QComboBox::currentIndexChanged, this, [this] {
        if (m_month->currentIndex() >= 0)
            setDayChoices(m_day->currentIndex() + 1);
    });
    connect(m_name, &QLineEdit::textChanged, this, &ReminderForm::nameChanged);
    // Sets the first row visibility and OK state, since the signals fire only on later changes.
    showRowsOfKind();
    nameChanged();
    m_name->setFocus();
}

Reminder::Kind ReminderForm::kind() const {
    return static_cast<Reminder::Kind>(m_kind->currentData().toInt());
}

int ReminderForm::noYearValue() const {
    return m_since->minimum();
}

Reminder ReminderForm::reminder() const {
    Reminder reminder;
    reminder.name = cleanReminderName(m_name->text());
    reminder.kind = kind();
    // A single date takes all three parts from the date edit and leaves leap at its default.
    if (reminder.kind == Reminder::Kind::Once) {
        const QDate date = m_date->date();
        reminder.year = date.year();
        reminder.month = date.month();
        reminder.day = date.day();
    } else {
        // Decodes the monthCode that setMonthChoices stored.
        const int code = m_month->currentData().toInt();
        reminder.month = code / 2;
        reminder.leap = code % 2 != 0;
        reminder.day = m_day->currentData().toInt();
        // A value at the spin box's minimum means no year, which is stored as 0.
        reminder.year = m_since->value() == noYearValue() ? 0 : m_since->value();
    }
    reminder.daysAhead = m_ahead->currentData().toInt();
    return reminder;
}

void ReminderForm::setMonthChoices(int month, bool leap) {
    // Blocking signals stops clear and addItem from firing currentIndexChanged, which would
    // rebuild the day list against a half-built month list.
    const QSignalBlocker quiet(m_month);
    m_month->clear();
    for (const MonthChoice& choice : monthChoices(m_shownKind))
        m_month->addItem(monthChoiceText(m_shownKind, choice, m_language),
                         monthCode(choice.month, choice.leap));
    // Falls back to the plain month when the leap entry is not offered, as for a Gregorian kind,
    // and then to the first entry.
    int index = m_month->findData(monthCode(month, leap));
    if (index < 0)
        index = m_month->findData(monthCode(month, false));
    m_month->setCurrentIndex(std::max(index, 0));
}

void ReminderForm::setDayChoices(int day) {
    // Reads the current month, so the month list must already be set.
    const int month = m_month->currentData().toInt() / 2;
    const int count = dayChoiceCount(m_shownKind, month);
    const QSignalBlocker quiet(m_day);
    m_day->clear();
    for (int d = 1; d <= count; ++d)
        m_day->addItem(dayChoiceText(m_shownKind, d, m_language), d);
    // Clamps to the first through last day offered; a day of 0 selects the first day.
    m_day->setCurrentIndex(std::clamp(day, 1, count) - 1);
}

void ReminderForm::kindChanged() {
    // The kind the lists were built for, which the combo has already moved away from.
    const Reminder::Kind before = m_shownKind;
    const Reminder::Kind after = kind();
    m_shownKind = after;
    if (isYearly(after)) {
        // The month and day carry over from the other yearly kind or from the single date.
        int month = m_month->currentData().toInt() / 2;
        bool leap = m_month->currentData().toInt() % 2 != 0;
        int day = m_day->currentData().toInt();
        // Coming from a single date, that date's month and day seed the yearly lists, always as a
        // plain month.
        if (!isYearly(before)) {
            month = m_date->date().month();
            day = m_date->date().day();
            leap = false;
        }
        setMonthChoices(month, leap);
        setDayChoices(day);
    } else if (before == Reminder::Kind::Gregorian) {
        const int year = m_date->date().year();
        const int month = m_month->currentData().toInt() / 2;
        m_date->setDate(
            QDate(year, month, std::min(m_day->currentData().toInt(), daysInMonth(year, month))));
    }
    showRowsOfKind();
}

void ReminderForm::showRowsOfKind() {
    const bool yearly = isYearly(m_shownKind);
    m_form->setRowVisible(m_month, yearly);
    m_form->setRowVisible(m_day, yearly);
    m_form->setRowVisible(m_since, yearly);
    m_form->setRowVisible(m_date, !yearly);
}

void ReminderForm::nameChanged() {
    // Checks the cleaned name, so a name that cleans to empty keeps OK disabled.
    m_buttons->button(QDialogButtonBox::Ok)
        ->setEnabled(!cleanReminderName(m_name->text()).isEmpty());
}
