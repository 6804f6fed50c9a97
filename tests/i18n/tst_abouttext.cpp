/*
 * Checks aboutTextIn and messageIn against fixed texts for each language that aboutLanguage picks
 * from a tag. Each data row gives the expected title, version line, hint, OK button and holiday
 * line for a tag, and language() splits the about text on CRLF to compare its lines, once without
 * the holiday table's years and once with them.
 */
#include "i18n/abouttext.h"
#include "i18n/messages.h"
#include "ui/abouttext.h"

#include <QTest>

// The about box speaks the table's language: its "LANG" entry picks the texts. It names the
// version that --version prints and its release date, and its button says OK.
class TestAboutText : public QObject {
    Q_OBJECT

private slots:
    void language_data();
    void language();
};

void TestAboutText::language_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("holidays");
    QTest::newRow("simplified") << "zh-CN"
                                << "Zorvi时钟"
                                << "版本 0.8（2026-12-12）"
                                << "右键单击或按左方向键打开菜单"
                                << "确定"
                                << "中国大陆法定节假日：2004–2026年";
    QTest::newRow("traditional") << "zh-TW"
                                 << "Zorvi時鐘"
                                 << "版本 0.8（2026-12-12）"
                                 << "右鍵單擊或按左方向鍵開啟選單"
                                 << "確定"
                                 << "中國大陸法定節假日：2004–2026年";
    QTest::newRow("english") << "en"
                             << "Zorvi Clock"
                             << "Version 0.8 of 2026-12-12"
                             << "Right-click it or press Left for the menu"
                             << "OK"
                             << "Public holidays of mainland China: 2004 to 2026";
    // The tag here is the bare word LANG, and it must give the English texts.
    QTest::newRow("no LANG entry is English") << "LANG"
                                              << "Zorvi Clock"
                                              << "Version 0.8 of 2026-12-12"
                                              << "Right-click it or press Left for the menu"
                                              << "OK"
                                              << "Public holidays of mainland China: 2004 to 2026";
}

void TestAboutText::language() {
    QFETCH(QString, tag);
    QFETCH(QString, title);
    QFETCH(QString, version);
    QFETCH(QString, hint);
    QFETCH(QString, button);
    const Language language = aboutLanguage(tag);
    const QStringList lines =
        aboutTextIn(language, QStringLiteral("0.8"), QStringLiteral("2026-12-12"))
            .split(QStringLiteral("\r\n"));
    // Without holiday years the text has four lines: title, version, one line not compared here,
    // then the hint.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0), title);
    QCOMPARE(lines.at(1), version);
    QCOMPARE(lines.at(3), hint);
    QCOMPARE(messageIn(Message::Ok, language), button);
    // With the holiday table's years, a line before the hint says which.
    const QStringList withHolidays =
        aboutTextIn(language, QStringLiteral("0.8"), QStringLiteral("2026-12-12"), 2004, 2026)
            .split(QStringLiteral("\r\n"));
    // The holiday years add one line, so the hint moves from index 3 to index 4.
    QCOMPARE(withHolidays.size(), 5);
    // QTEST compares against the holidays column directly, which is why that column is never
    // fetched above.
    QTEST(withHolidays.at(3), "holidays");
    QCOMPARE(withHolidays.at(4), hint);
}

// The appless main creates no application object, so the texts are built without one.
QTEST_APPLESS_MAIN(TestAboutText)
#include "tst_abouttext.moc"
