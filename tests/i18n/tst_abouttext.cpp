#include "ui/abouttext.h"

#include <QTest>

// The about box speaks the table's language: its "LANG" entry picks the texts.
class TestAboutText : public QObject {
    Q_OBJECT

private slots:
    void language_data();
    void language();
};

void TestAboutText::language_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("button");
    QTest::newRow("simplified") << "zh-CN"
                                << "Zorvi时钟 v0.08beta5"
                                << "右键单击或按左方向键打开菜单"
                                << "坐地板";
    QTest::newRow("traditional") << "zh-TW"
                                 << "Zorvi時鐘 v0.08beta5"
                                 << "右鍵單擊或按左方向鍵開啟選單"
                                 << "坐地板";
    QTest::newRow("english") << "en"
                             << "Zorvi Clock v0.08beta5"
                             << "Right-click it or press Left for the menu"
                             << "Sit on floor";
    QTest::newRow("no LANG entry is English") << "LANG"
                                              << "Zorvi Clock v0.08beta5"
                                              << "Right-click it or press Left for the menu"
                                              << "Sit on floor";
}

void TestAboutText::language() {
    QFETCH(QString, tag);
    QFETCH(QString, title);
    QFETCH(QString, hint);
    QFETCH(QString, button);
    const QStringList lines = aboutText(tag).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines.first(), title);
    QCOMPARE(lines.at(3), hint);
    QCOMPARE(aboutButton(tag), button);
}

QTEST_APPLESS_MAIN(TestAboutText)
#include "tst_abouttext.moc"
