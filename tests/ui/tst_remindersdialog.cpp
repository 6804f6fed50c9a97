/*
 * Works the reminders dialog and its form as a user would, with key presses sent to the focused
 * widget, and checks the list rows, the pickers and the exact bytes of the reminders file
 * afterwards. Before each test, init makes a new temporary folder and points m_path at the
 * reminders file in it, so no test sees another's file. Each dialog is built with a language, that
 * path and a fixed today of 2026-09-01, so next dates stay fixed. The form only changes the
 * dialog's rows; the file is written only when the dialog is accepted, and a failed save goes to
 * an error reporter that tests may replace to capture its text.
 */
#include "calendar/reminderbook.h"
#include "i18n/messages.h"
#include "i18n/reminderwords.h"
#include "platform/textemplate.h"
#include "ui/reminderchoices.h"
#include "ui/reminderform.h"
#include "ui/remindersdialog.h"

#include "tests/common/reminderof.h"
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <linux/capability.h>
#include <memory>
#include <sys/syscall.h>
#include <unistd.h>

Q_DECLARE_METATYPE(Language)
Q_DECLARE_METATYPE(Reminder)

namespace {
// The fixed today, 2026-09-01, before both 13 September and 1 October, which the expected next
// dates rely on.
const CivilDay kToday{2026, 9, 1};

// Returns the marker "(no file)" when the file cannot be opened, so a missing file and an empty
// one compare differently.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

// True only when the file opened and every byte was written; opening WriteOnly truncates any
// earlier content.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Types text as key presses carrying it, one character at a time, into the focused widget;
// QTest::keyClicks passes only Latin-1.
void typeText(const QString& text) {
    // Each character goes as its own key click with no key code, only text, so any Unicode
    // character reaches the widget.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
}

// Goes to whichever widget holds the focus now, so the focus must already be where the key is
// meant.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Empty when no widget has the focus; otherwise the objectName the dialog gives its widgets, such
// as "add" or "list".
QString focusName() {
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// Looks up the first button box under the widget; null when there is none or the box lacks that
// button.
QPushButton* boxButton(QWidget* dialog, QDialogButtonBox::StandardButton which) {
    auto* box = dialog->findChild<QDialogButtonBox*>();
    return box ? box->button(which) : nullptr;
}

// Moves the focus with Tab to a widget, as a user would reach it; false when Tab never gets
// there.
bool tabTo(QWidget* target) {
    // Stops after 12 presses, so a tab order that never reaches the target ends with false instead
    // of looping.
    for (int i = 0; i < 12 && QApplication::focusWidget() != target; ++i)
        press(Qt::Key_Tab);
    return QApplication::focusWidget() == target;
}

// The name, rule and next-date columns of one row; an empty list when the row does not exist, so a
// comparison fails instead of crashing.
QStringList rowTexts(QTreeWidget* list, int row) {
    QTreeWidgetItem* item = list->topLevelItem(row);
    return item ? QStringList{item->text(0), item->text(1), item->text(2)} : QStringList();
}

QStringList itemTexts(QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Root writes anywhere. While this lives, the calling thread (the test's, where the dialog
// saves) is held to the files' permission bits like any other user; capabilities are
// per thread, and those taken away stay permitted, so they come back at the end.
class PermissionsApply {
public:
    // Reads the thread's capability sets first; if that fails, nothing is lowered and the
    // destructor does nothing.
    PermissionsApply() {
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        // Only the effective set is cut: these three capabilities are numbered below 32, so they
        // sit in the first word, and the permitted set keeps them, which lets the destructor raise
        // them again.
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &=
            ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        m_lowered = syscall(SYS_capset, &m_header, lowered) == 0;
    }
    // Restores the saved sets only when lowering worked.
    ~PermissionsApply() {
        if (m_lowered)
            syscall(SYS_capset, &m_header, m_saved);
    }
    // A copy would restore the same sets a second time when destroyed.
    PermissionsApply(const PermissionsApply&) = delete;
    PermissionsApply& operator=(const PermissionsApply&) = delete;

private:
    // Version 3 of the interface; a pid of 0 means the calling thread.
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 uses two words: capabilities 0 to 31 in the first, 32 to 63 in the second.
    __user_cap_data_struct m_saved[2] = {};
    bool m_lowered = false;
};

} // namespace

// The reminders dialog as a user works it with the keyboard: the list, the form with its
// pickers, and a save that writes the file through the book or says why it could not.
class TestRemindersDialog : public QObject {
    Q_OBJECT

private slots:
    void init();
    void addLunarWithTheKeyboard_data();
    void addLunarWithTheKeyboard();
    void editKeepsTheOtherLines();
    void deleteKey_data();
    void deleteKey();
    void sameReminderTwiceIsOneLine();
    void nameIsRequired_data();
    void nameIsRequired();
    void lunarMonthPicker();
    void gregorianDayPicker_data();
    void gregorianDayPicker();
    void kindChangeKeepsTheDate();
    void formKeepsWhatThePickersDoNotOffer_data();
    void formKeepsWhatThePickersDoNotOffer();
    void failedSaveKeepsTheDialogAndTheFile_data();
    void failedSaveKeepsTheDialogAndTheFile();
    void failedSaveMessageBox();
    void unreadableLinesSurvive_data();
    void unreadableLinesSurvive();
    void entryPoint();
    void fitsASmallScreen_data();
    void fitsASmallScreen();

private:
    QString m_path;
    std::unique_ptr<QTemporaryDir> m_dir;
};

// QtTest calls this before every test function and every data row; replacing m_dir removes the
// previous temporary folder and its file.
void TestRemindersDialog::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(reminderFileName());
}

void TestRemindersDialog::addLunarWithTheKeyboard_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("monthKeys"); // typed on the month picker to find 八月
    QTest::addColumn<QString>("dayKeys");
    QTest::addColumn<QStringList>("row");
    QTest::newRow("simplified") << Language::Simplified << "八"
                                << "初三"
                                << QStringList{"奶奶生日", "八月初三", "2026年9月13日 周日"};
    QTest::newRow("traditional") << Language::Traditional << "八"
                                 << "初三"
                                 << QStringList{"奶奶生日", "八月初三", "2026年9月13日 週日"};
    QTest::newRow("english") << Language::English << "8"
                             << "3"
                             << QStringList{"奶奶生日", "8th month, day 3", "Sun 13 Sep 2026"};
}

// Adds a lunar reminder with keys only, in each language, and checks both the row and that the
// file is written only by OK.
void TestRemindersDialog::addLunarWithTheKeyboard() {
    QFETCH(Language, language);
    QFETCH(QString, monthKeys);
    QFETCH(QString, dayKeys);
    QFETCH(QStringList, row);

    RemindersDialog dialog(language, m_path, kToday);
    QStringList errors;
    dialog.setErrorReporter([&](QWidget*, const QString& message) { errors << message; });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* empty = dialog.findChild<QLabel*>(QStringLiteral("empty"));
    // With no file there are no rows, so the empty label shows and the Add button holds the focus.
    QVERIFY(empty->isVisible());
    QCOMPARE(focusName(), QStringLiteral("add"));

    // The Add button's mnemonic, Alt+A in every language.
    press(Qt::Key_A, Qt::AltModifier);
    // QTRY polls, since the form opens and shows while events are processed.
    QTRY_VERIFY(dialog.openForm() && dialog.openForm()->isVisible());
    ReminderForm* form = dialog.openForm();
    // A transient window counts as active with its parent; the application knows better.
    QTRY_COMPARE(QApplication::activeWindow(), form);
    QCOMPARE(form->windowTitle(), reminderWord(ReminderWord::NewTitle, language));
    QCOMPARE(focusName(), QStringLiteral("name"));
    typeText(QStringLiteral("奶奶生日"));
    press(Qt::Key_Tab);
    // The kind picker starts at lunar.
    QCOMPARE(focusName(), QStringLiteral("kind"));
    QCOMPARE(qobject_cast<QComboBox*>(QApplication::focusWidget())->currentText(),
             reminderWord(ReminderWord::LunarKind, language));
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("month"));
    typeText(monthKeys);
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("day"));
    typeText(dayKeys);
    // The single date's row is hidden for a yearly reminder, and Tab passes it by.
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("since"));
    typeText(QStringLiteral("1946"));
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("ahead"));
    // Three steps down the ahead picker give the ahead=7 seen in the saved line.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    // Return accepts the form, which closes it and gives the focus back to the dialog.
    press(Qt::Key_Return);
    QTRY_VERIFY(!dialog.openForm());
    QTRY_COMPARE(QApplication::activeWindow(), &dialog);

    auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("list"));
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(rowTexts(list, 0), row);
    QVERIFY(!empty->isVisible());
    // The file is still absent: the form changed only the dialog's rows.
    QCOMPARE(contentsOf(m_path), QByteArray("(no file)"));

    QVERIFY(tabTo(boxButton(&dialog, QDialogButtonBox::Ok)));
    press(Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(dialog.saved());
    QCOMPARE(errors, QStringList());
    // Fields are written in this order: kind, month-day, since, ahead, then the name.
    QCOMPARE(contentsOf(m_path), QByteArray("lunar 08-03 since=1946 ahead=7 奶奶生日\n"));
}

// Changes one reminder's name and checks that every other line keeps its bytes, comment and
// doubled spaces included.
void TestRemindersDialog::editKeepsTheOtherLines() {
    const QByteArray before = "# 家里的日子\n"
                              "lunar   08-03  since=1946 奶奶生日\n"
                              "yearly 10-01 since=2001 结婚纪念日\n";
    QVERIFY(writeFile(m_path, before));
    RemindersDialog dialog(Language::Simplified, m_path, kToday);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // With rows to show, the list holds the focus instead of the Add button.
    QCOMPARE(focusName(), QStringLiteral("list"));
    // Down moves to the second row, the yearly one, and Return opens it in the form.
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    QTRY_VERIFY(dialog.openForm() && dialog.openForm()->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), dialog.openForm());
    QCOMPARE(dialog.openForm()->windowTitle(),
             reminderWord(ReminderWord::EditTitle, Language::Simplified));
    QCOMPARE(focusName(), QStringLiteral("name"));
    // Control+A selects the whole name, so the typed text replaces it.
    press(Qt::Key_A, Qt::ControlModifier);
    typeText(QStringLiteral("银婚"));
    press(Qt::Key_Return);
    QTRY_VERIFY(!dialog.openForm());
    QTRY_COMPARE(QApplication::activeWindow(), &dialog);
    // The list keeps the focus, so that Enter edits again rather than closing the dialog.
    QCOMPARE(focusName(), QStringLiteral("list"));
    auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("list"));
    // From 2026-09-01 the next 1 October is in 2026, a Thursday.
    QCOMPARE(rowTexts(list, 1), (QStringList{"银婚", "每年10月1日", "2026年10月1日 周四"}));

    // Return on the list would open the form again, so the focus is tabbed to OK first.
    QVERIFY(tabTo(boxButton(&dialog, QDialogButtonBox::Ok)));
    press(Qt::Key_Return);
    QVERIFY(dialog.saved());
    // The comment and the untouched line stay as the user spelled them.
    QCOMPARE(contentsOf(m_path), QByteArray("# 家里的日子\n"
                                            "lunar   08-03  since=1946 奶奶生日\n"
                                            "yearly 10-01 since=2001 银婚\n"));
}

// Rows: the key that closes the dialog, the file expected afterwards, and whether the dialog
// reports it saved.
void TestRemindersDialog::deleteKey_data() {
    QTest::addColumn<Qt::Key>("closeKey");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("saved");
    const QByteArray before =
        "lunar 08-03 奶奶生日\nyearly 10-01 结婚纪念日\nonce 2027-05-01 搬家\n";
    // Escape rejects the dialog, so the deletion is thrown away and the file keeps all three
    // lines.
    QTest::newRow("Escape leaves the file") << Qt::Key_Escape << before << false;
    QTest::newRow("OK writes it without the line")
        << Qt::Key_Return << QByteArray("lunar 08-03 奶奶生日\nonce 2027-05-01 搬家\n") << true;
}

void TestRemindersDialog::deleteKey() {
    QFETCH(Qt::Key, closeKey);
    QFETCH(QByteArray, after);
    QFETCH(bool, saved);
    QVERIFY(
        writeFile(m_path, "lunar 08-03 奶奶生日\nyearly 10-01 结婚纪念日\nonce 2027-05-01 搬家\n"));
    RemindersDialog dialog(Language::English, m_path, kToday);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("list"));
    QCOMPARE(list->topLevelItemCount(), 3);
    press(Qt::Key_Down);
    // Down makes the yearly row current, and Delete removes it from the list alone.
    press(Qt::Key_Delete);
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(rowTexts(list, 1).value(0), QStringLiteral("搬家"));
    // The row after the deleted one is current, where a second Delete would go.
    QCOMPARE(list->currentItem(), list->topLevelItem(1));
    // The file still holds all three lines until the dialog is accepted.
    QCOMPARE(contentsOf(m_path), QByteArray("lunar 08-03 奶奶生日\nyearly 10-01 结婚纪念日\n"
                                            "once 2027-05-01 搬家\n"));
    // Return on the list opens the form, so OK is reached by Tab before Return is pressed.
    if (closeKey == Qt::Key_Return)
        QVERIFY(tabTo(boxButton(&dialog, QDialogButtonBox::Ok)));
    press(closeKey);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.saved(), saved);
    QCOMPARE(contentsOf(m_path), after);
}

// Adding a reminder with the same kind, date and name as an existing one replaces it, so the book
// still holds two and the file gets one changed line.
void TestRemindersDialog::sameReminderTwiceIsOneLine() {
    QVERIFY(writeFile(m_path, "lunar 08-03 奶奶生日\nyearly 10-01 结婚纪念日\n"));
    RemindersDialog dialog(Language::Simplified, m_path, kToday);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.addReminder();
    QTRY_VERIFY(dialog.openForm() && dialog.openForm()->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), dialog.openForm());
    typeText(QStringLiteral("奶奶生日"));
    // Tab goes name, kind, month, day, since, ahead; the kind is left at lunar.
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    typeText(QStringLiteral("八"));
    press(Qt::Key_Tab);
    typeText(QStringLiteral("初三"));
    // Two presses step over the since field to reach ahead.
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    press(Qt::Key_Down); // one day ahead
    press(Qt::Key_Return);
    QTRY_VERIFY(!dialog.openForm());
    QTRY_COMPARE(QApplication::activeWindow(), &dialog);
    QCOMPARE(dialog.book().reminders().size(), 2u);
    dialog.accept();
    QVERIFY(dialog.saved());
    QCOMPARE(contentsOf(m_path),
             QByteArray("lunar 08-03 ahead=1 奶奶生日\nyearly 10-01 结婚纪念日\n"));
    // Reading the written file back finds no line it cannot read.
    QCOMPARE(ReminderBook::read(m_path).unreadableLines(), 0);
}

// The OK button follows the name as trimmed: empty or spaces-only keeps it disabled.
void TestRemindersDialog::nameIsRequired_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("nothing") << QString() << false;
    QTest::newRow("spaces only") << "   " << false;
    QTest::newRow("one character") << "x" << true;
    QTest::newRow("spaced name") << "  奶奶 " << true;
}

void TestRemindersDialog::nameIsRequired() {
    QFETCH(QString, typed);
    QFETCH(bool, enabled);
    // A form for a new default Reminder, built without the dialog.
    ReminderForm form(Language::Simplified, Reminder(), true, kToday);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* name = form.findChild<QLineEdit*>(QStringLiteral("name"));
    QCOMPARE(name->maxLength(), kReminderNameLimit);
    QCOMPARE(name->placeholderText(), QStringLiteral("必填"));
    QVERIFY(!boxButton(&form, QDialogButtonBox::Ok)->isEnabled());
    typeText(typed);
    QCOMPARE(boxButton(&form, QDialogButtonBox::Ok)->isEnabled(), enabled);
    // Return with OK disabled leaves the form open, so visibility is the inverse of enabled.
    press(Qt::Key_Return);
    QCOMPARE(form.isVisible(), !enabled);
    if (enabled)
        QCOMPARE(form.reminder().name, typed.trimmed());
}

// The pickers are filled when the form is built, so they are read without showing it.
void TestRemindersDialog::lunarMonthPicker() {
    ReminderForm form(Language::Simplified, reminderOf(Reminder::Kind::Lunar, 8, 3, "x", 0), false,
                      kToday);
    auto* month = form.findChild<QComboBox*>(QStringLiteral("month"));
    auto* day = form.findChild<QComboBox*>(QStringLiteral("day"));
    QCOMPARE(month->currentText(), QStringLiteral("八月"));
    QCOMPARE(day->currentText(), QStringLiteral("初三"));
    QStringList expected;
    for (int m = 1; m <= 12; ++m) {
        expected << monthChoiceText(Reminder::Kind::Lunar, {m, false}, Language::Simplified);
        if (lunarMonthEverLeap(m))
            expected << monthChoiceText(Reminder::Kind::Lunar, {m, true}, Language::Simplified);
    }
    QCOMPARE(itemTexts(month), expected);
    QCOMPARE(itemTexts(month).first(), QStringLiteral("正月"));
    QCOMPARE(itemTexts(month).last(), QStringLiteral("腊月"));
    QVERIFY(itemTexts(month).contains(QStringLiteral("闰四月")));
    // A leap entry's text is 闰 in front of the plain month's text, and it appears exactly for the
    // months lunarMonthEverLeap names.
    for (int m = 1; m <= 12; ++m) {
        const QString leap =
            QStringLiteral("闰") +
            monthChoiceText(Reminder::Kind::Lunar, {m, false}, Language::Simplified);
        QCOMPARE(itemTexts(month).contains(leap), lunarMonthEverLeap(m));
    }
    // Every lunar month offers 初一 to 三十, a leap month too.
    for (int i = 0; i < month->count(); ++i) {
        month->setCurrentIndex(i);
        QCOMPARE(day->count(), 30);
        QCOMPARE(day->itemText(0), QStringLiteral("初一"));
        QCOMPARE(day->itemText(29), QStringLiteral("三十"));
    }
    // Picking 闰四月 and the first day gives month 4, leap, day 1.
    month->setCurrentIndex(itemTexts(month).indexOf(QStringLiteral("闰四月")));
    day->setCurrentIndex(0);
    const Reminder picked = form.reminder();
    QCOMPARE(picked.month, 4);
    QVERIFY(picked.leap);
    QCOMPARE(picked.day, 1);
}

void TestRemindersDialog::gregorianDayPicker_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("count");
    QTest::newRow("January has 31") << 1 << 31;
    QTest::newRow("February offers the 29th") << 2 << 29;
    QTest::newRow("April has 30") << 4 << 30;
    QTest::newRow("December has 31") << 12 << 31;
}

// Each row moves the month picker away from January and checks the day list's length, its last
// entry and the day the form now holds.
void TestRemindersDialog::gregorianDayPicker() {
    QFETCH(int, month);
    QFETCH(int, count);
    // From the 31st of January, the picked day is cut to the month's last.
    ReminderForm form(Language::English, reminderOf(Reminder::Kind::Gregorian, 1, 31, "x", 0),
                      false, kToday);
    auto* months = form.findChild<QComboBox*>(QStringLiteral("month"));
    auto* days = form.findChild<QComboBox*>(QStringLiteral("day"));
    QCOMPARE(months->count(), 12);
    QCOMPARE(months->itemText(1), QStringLiteral("February"));
    // Month picker indexes start at 0, so month m is at m - 1.
    months->setCurrentIndex(month - 1);
    QCOMPARE(days->count(), count);
    QCOMPARE(days->itemText(count - 1), QString::number(count));
    // The day 31 is cut to the month's length: 29 in February, 30 in April.
    QCOMPARE(form.reminder().day, count);
    QCOMPARE(form.reminder().month, month);
    // The form's reminder writes as a line the file format takes.
    QVERIFY(parseReminderLine(reminderLine(form.reminder()), nullptr));
}

void TestRemindersDialog::kindChangeKeepsTheDate() {
    ReminderForm form(Language::Simplified, reminderOf(Reminder::Kind::Gregorian, 1, 31, "x", 0),
                      false, kToday);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* kind = form.findChild<QComboBox*>(QStringLiteral("kind"));
    auto* date = form.findChild<QDateEdit*>(QStringLiteral("date"));
    auto* since = form.findChild<QSpinBox*>(QStringLiteral("since"));
    QVERIFY(!date->isVisible());
    QVERIFY(since->isVisible());
    // A year of 0 means no year of origin and shows as 无.
    QCOMPARE(since->text(), QStringLiteral("无"));

    // To lunar: 31 becomes 三十, the last a lunar month offers.
    kind->setCurrentIndex(kind->findData(int(Reminder::Kind::Lunar)));
    Reminder picked = form.reminder();
    QCOMPARE(picked.kind, Reminder::Kind::Lunar);
    QCOMPARE(picked.month, 1);
    QCOMPARE(picked.day, 30);
    QCOMPARE(picked.year, 0);

    // To one date: the pickers give way to the date, and no year of origin is asked.
    kind->setCurrentIndex(kind->findData(int(Reminder::Kind::Once)));
    QVERIFY(date->isVisible());
    QVERIFY(!since->isVisible());
    QVERIFY(!form.findChild<QComboBox*>(QStringLiteral("month"))->isVisible());
    date->setDate(QDate(2027, 5, 1));
    picked = form.reminder();
    QCOMPARE(picked.kind, Reminder::Kind::Once);
    QCOMPARE(QDate(picked.year, picked.month, picked.day), QDate(2027, 5, 1));

    // Back to every year: the single date's month and day.
    kind->setCurrentIndex(kind->findData(int(Reminder::Kind::Gregorian)));
    picked = form.reminder();
    QCOMPARE(picked.month, 5);
    QCOMPARE(picked.day, 1);
    QCOMPARE(picked.year, 0);
}

// Each row mixes values such as a leap month, 29 February, a far-back year or many days ahead;
// building the form from the reminder and reading it back must give the same file line.
void TestRemindersDialog::formKeepsWhatThePickersDoNotOffer_data() {
    QTest::addColumn<Reminder>("reminder");
    QTest::newRow("闰四月初一 since 1500, 5 days ahead")
        << reminderOf(Reminder::Kind::Lunar, 4, 1, "a", 1500, true, 5);
    QTest::newRow("2-29 every year, 30 days ahead")
        << reminderOf(Reminder::Kind::Gregorian, 2, 29, "b", 0, false, 30);
    QTest::newRow("腊月三十 since 1946") << reminderOf(Reminder::Kind::Lunar, 12, 30, "c", 1946);
    QTest::newRow("a single date") << reminderOf(Reminder::Kind::Once, 5, 1, "d", 2027, false, 3);
    QTest::newRow("since the year 1") << reminderOf(Reminder::Kind::Gregorian, 7, 4, "e", 1);
}

void TestRemindersDialog::formKeepsWhatThePickersDoNotOffer() {
    QFETCH(Reminder, reminder);
    const ReminderForm form(Language::English, reminder, false, kToday);
    // Only what the file line holds is compared.
    QCOMPARE(reminderLine(form.reminder()), reminderLine(reminder));
}

// Rows: the file before the save, whether its folder is made read-only, and a fragment the error
// message must contain.
void TestRemindersDialog::failedSaveKeepsTheDialogAndTheFile_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::addColumn<QString>("message");
    QTest::newRow("a folder that cannot be written")
        << QByteArray("lunar 08-03 奶奶生日\n") << true << "提醒未能保存：";
    // The file is kFileLimit + 10 bytes of padding plus one readable line in front, too large for
    // the book to read.
    QByteArray tooLarge(ReminderBook::kFileLimit + 10, 'x');
    tooLarge.prepend("lunar 08-03 奶奶生日\n");
    QTest::newRow("a file too large to read, not written over")
        << tooLarge << false << "未能读取，为免丢失其内容，不会覆盖它。";
}

void TestRemindersDialog::failedSaveKeepsTheDialogAndTheFile() {
    QFETCH(QByteArray, before);
    QFETCH(bool, readOnlyFolder);
    QFETCH(QString, message);
    QVERIFY(writeFile(m_path, before));
    // The folder's permissions are kept so that the guard below restores them.
    QFile::Permissions folderPermissions = QFile::permissions(m_dir->path());
    // Owner read and search only: the file cannot be replaced nor a new file created in the
    // folder.
    if (readOnlyFolder)
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner));
    // Restores the folder even when a check returns early, so the folder can be removed with its
    // QTemporaryDir.
    const auto restore =
        qScopeGuard([&] { QFile::setPermissions(m_dir->path(), folderPermissions); });
    // As root the folder's bits would not stop a write; this holds the test thread to them until
    // the end of the test.
    PermissionsApply permissionsApply;
    if (readOnlyFolder) {
        // Proves the folder now refuses a new file; if capabilities could not be lowered, the test
        // stops here rather than pass for the wrong reason.
        QFile probe(m_dir->filePath(QStringLiteral("probe")));
        QVERIFY2(!probe.open(QIODevice::WriteOnly), "the folder is still writable");
    }

    RemindersDialog dialog(Language::Simplified, m_path, kToday);
    QStringList errors;
    dialog.setErrorReporter([&](QWidget* parent, const QString& text) {
        QCOMPARE(parent, &dialog);
        errors << text;
    });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("list"));
    const int shown = list->topLevelItemCount();
    dialog.addReminder();
    QTRY_VERIFY(dialog.openForm() && dialog.openForm()->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), dialog.openForm());
    // Only a name is typed; every other field keeps the form's default.
    typeText(QStringLiteral("结婚纪念日"));
    press(Qt::Key_Return);
    QTRY_VERIFY(!dialog.openForm());
    QTRY_COMPARE(QApplication::activeWindow(), &dialog);
    QCOMPARE(list->topLevelItemCount(), shown + 1);

    QVERIFY(tabTo(boxButton(&dialog, QDialogButtonBox::Ok)));
    press(Qt::Key_Return);
    // Exactly one message, naming the reason and the file's path.
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(message), qUtf8Printable(errors.first()));
    QVERIFY2(errors.first().contains(m_path), qUtf8Printable(errors.first()));
    // After the failure the dialog stays open with the new row, and the file keeps its old bytes.
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.saved());
    QCOMPARE(list->topLevelItemCount(), shown + 1);
    QCOMPARE(contentsOf(m_path), before);
    // The folder holds only the reminders file: no other file is left behind by the failed save.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{reminderFileName()});
}

// Without a replaced error reporter, a failed save shows a modal message box, whose title, text
// and single button are checked here.
void TestRemindersDialog::failedSaveMessageBox() {
    QByteArray tooLarge(ReminderBook::kFileLimit + 10, 'x');
    QVERIFY(writeFile(m_path, tooLarge));
    RemindersDialog dialog(Language::Traditional, m_path, kToday);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // The file too large to read is announced when the dialog opens, with the path filled into the
    // template.
    auto* notice = dialog.findChild<QLabel*>(QStringLiteral("notice"));
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(),
             fillTemplate(reminderWord(ReminderWord::NotRead, Language::Traditional), m_path));
    dialog.addReminder();
    QTRY_VERIFY(dialog.openForm() && dialog.openForm()->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), dialog.openForm());
    typeText(QStringLiteral("生日"));
    press(Qt::Key_Return);
    QTRY_VERIFY(!dialog.openForm());
    QTRY_COMPARE(QApplication::activeWindow(), &dialog);

    QString boxText;
    QStringList buttons;
    QString boxTitle;
    // The box is modal: it is read and closed from the event loop it runs.
    QTimer poll;
    // Every 20 ms, looks for an active modal message box; once found, stops polling, records its
    // title, text and buttons, and clicks its first button to close it.
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        boxText = box->text();
        boxTitle = box->windowTitle();
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        box->buttons().first()->click();
    });
    poll.start(20);
    dialog.accept();
    // The timer stopped, so a box did appear while accept ran.
    QVERIFY(!poll.isActive());
    QCOMPARE(boxTitle, QStringLiteral("提醒"));
    QCOMPARE(boxText,
             fillTemplate(reminderWord(ReminderWord::NotRead, Language::Traditional), m_path));
    QCOMPARE(buttons, QStringList{messageIn(Message::Ok, Language::Traditional)});
    QVERIFY(dialog.isVisible());
    QCOMPARE(contentsOf(m_path), tooLarge);
}

// Rows: the file's bytes, the language, and the notice counting the lines that could not be read.
void TestRemindersDialog::unreadableLinesSurvive_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("notice");
    // Month 13 does not exist, so that line cannot be read.
    QTest::newRow("one line") << QByteArray("lunar 08-03 奶奶生日\nlunar 13-01 no such month\n")
                              << Language::English
                              << "1 line of the file could not be read and is kept as it is.";
    // Of the last three lines, "something" and the non-UTF-8 line count; the comment line does
    // not.
    QTest::newRow("two lines, one not UTF-8")
        << QByteArray("lunar 08-03 奶奶生日\nsomething\n\xff\xfe broken\n# note\n")
        << Language::Simplified << "文件中有2行未能读取，将原样保留。";
    // a, b and c cannot be read; the last line has no newline at its end.
    QTest::newRow("three lines") << QByteArray("a\nb\nc\nyearly 10-01 结婚纪念日")
                                 << Language::English
                                 << "3 lines of the file could not be read and are kept as "
                                    "they are.";
}

void TestRemindersDialog::unreadableLinesSurvive() {
    QFETCH(QByteArray, before);
    QFETCH(Language, language);
    QFETCH(QString, notice);
    QVERIFY(writeFile(m_path, before));
    RemindersDialog dialog(language, m_path, kToday);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("notice"));
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), notice);
    dialog.addReminder();
    QTRY_VERIFY(dialog.openForm() && dialog.openForm()->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), dialog.openForm());
    typeText(QStringLiteral("new"));
    press(Qt::Key_Return);
    QTRY_VERIFY(!dialog.openForm());
    QTRY_COMPARE(QApplication::activeWindow(), &dialog);
    dialog.accept();
    QVERIFY(dialog.saved());
    // The file comes back byte for byte, with a newline added only where its last line had none,
    // followed by the new reminder.
    QByteArray expected = before;
    if (!expected.endsWith('\n'))
        expected += '\n';
    // The form's defaults are lunar, first month, first day, with nothing since or ahead.
    QCOMPARE(contentsOf(m_path), expected + "lunar 01-01 new\n");
}

// editReminders runs the dialog modally and returns whether it saved.
void TestRemindersDialog::entryPoint() {
    QVERIFY(writeFile(m_path, "lunar 08-03 奶奶生日\nyearly 10-01 结婚纪念日\n"));
    QString title;
    // editReminders runs its own event loop; the dialog is worked from inside it.
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<RemindersDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        title = dialog->windowTitle();
        // The first row is current, so deleting removes the lunar line.
        dialog->deleteReminder();
        dialog->accept();
    });
    QVERIFY(editReminders(nullptr, Language::English, m_path, kToday));
    QCOMPARE(title, QStringLiteral("Reminders"));
    QCOMPARE(contentsOf(m_path), QByteArray("yearly 10-01 结婚纪念日\n"));

    // Opened again it reads the file afresh, and OK without a change writes nothing.
    QVERIFY(writeFile(m_path, "yearly  10-01  结婚纪念日\n"));
    int rows = -1;
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<RemindersDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        rows = dialog->findChild<QTreeWidget*>(QStringLiteral("list"))->topLevelItemCount();
        dialog->accept();
    });
    // Nothing changed, so editReminders returns false and the file keeps its doubled spaces.
    QVERIFY(!editReminders(nullptr, Language::English, m_path, kToday));
    QCOMPARE(rows, 1);
    QCOMPARE(contentsOf(m_path), QByteArray("yearly  10-01  结婚纪念日\n"));
}

void TestRemindersDialog::fitsASmallScreen_data() {
    QTest::addColumn<Language>("language");
    QTest::newRow("simplified") << Language::Simplified;
    QTest::newRow("traditional") << Language::Traditional;
    QTest::newRow("english") << Language::English;
}

void TestRemindersDialog::fitsASmallScreen() {
    QFETCH(Language, language);
    // A 1280 × 1024 screen at a scale of 2 has 640 × 512 to lay out in.
    const QSize screen(640, 512);
    // The long name fills the list, and the broken line makes the notice show, so the dialog is
    // laid out at its largest.
    QVERIFY(writeFile(m_path, "lunar 08-03 since=1946 ahead=7 奶奶生日\n"
                              "yearly 10-01 since=2001 结婚纪念日\n"
                              "once 2027-05-01 Moving day with a rather long name\n"
                              "broken\n"));
    RemindersDialog dialog(language, m_path, kToday);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.minimumSizeHint().width() <= screen.width());
    QVERIFY(dialog.minimumSizeHint().height() <= screen.height());
    QVERIFY(dialog.frameGeometry().width() <= screen.width());
    QVERIFY(dialog.frameGeometry().height() <= screen.height());
    auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("list"));
    // The rule and the next date show whole.
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        for (int column : {1, 2}) {
            const QString text = list->topLevelItem(row)->text(column);
            // Each rule and next-date text must be narrower than its column, so no text is cut.
            QVERIFY2(list->fontMetrics().horizontalAdvance(text) < list->columnWidth(column),
                     qUtf8Printable(text));
        }
    }
    // A lunar form shows the month and day pickers, a single-date form the date editor; both must
    // fit.
    for (auto kind : {Reminder::Kind::Lunar, Reminder::Kind::Once}) {
        ReminderForm form(language, reminderOf(kind, 4, 1, "x", 2027, true), false, kToday);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.frameGeometry().width() <= screen.width());
        QVERIFY(form.frameGeometry().height() <= screen.height());
    }
}

// QTEST_MAIN creates the QApplication that the widgets need.
QTEST_MAIN(TestRemindersDialog)
#include "tst_remindersdialog.moc"
