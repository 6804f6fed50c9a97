#include "i18n/translations.h"
#include "platform/textemplate.h"

#include <QColor>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QStringList labelKeys = {"MenuSkin",    "MenuSize",  "MenuMode",   "ClockMode", "CalMode",
                               "MenuConfig",  "MenuAlarm", "MenuSticky", "MenuHide",  "MenuHout",
                               "MenuRestore", "MenuAbout", "MenuQuit"};
const QStringList colourKeys = {"MonthYMColor",    "MonthColorHol", "MonthColorNor",
                                "MonthColorToday", "CalYMColor",    "CalColorHol",
                                "CalColorNor",     "CalColorWDHol", "CalColorWDNor",
                                "CalColorLY",      "CalColorLM",    "CalColorInfo"};
} // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void parseLine_data();
    void parseLine();
    void loadFile_data();
    void loadFile();
    void fileThatCannotBeRead_data();
    void fileThatCannotBeRead();
    void veryLargeFile();
    void lookupBeforeLoadIsFilledLater();
    void shippedTable();

private:
    QByteArray writeTable(const QByteArray& bytes);
    QTemporaryDir m_dir;
};

void TestTranslations::cleanup() {
    freeTranslations();
}

QByteArray TestTranslations::writeTable(const QByteArray& bytes) {
    const QString path = m_dir.filePath(QStringLiteral("clock.i18n"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return QByteArray();
    return QFile::encodeName(path);
}

void TestTranslations::parseLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("entry");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("key blank = blank value") << "MenuQuit = 退出" << true << "MenuQuit"
                                             << "退出";
    QTest::newRow("no blanks lose a character each side") << "key=value" << true << "ke"
                                                          << "alue";
    QTest::newRow("two blanks keep one in the key") << "MenuQuit  = 退出" << true << "MenuQuit "
                                                    << "退出";
    QTest::newRow("shortest entry") << "a=b" << true << ""
                                    << "";
    QTest::newRow("empty value after the blank") << "Key = " << true << "Key"
                                                 << "";
    QTest::newRow("nothing after the =") << "Key =" << true << "Key"
                                         << "";
    QTest::newRow("value holding =") << "MenuQuit = 1 = 2" << true << "MenuQuit"
                                     << "1 = 2";
    QTest::newRow("trailing blank stays in the value") << "A = b " << true << "A"
                                                       << "b ";
    QTest::newRow("comment holding =") << "#MenuQuit = 退出" << false << ""
                                       << "";
    QTest::newRow("blank before # makes an entry") << " #a = b" << true << " #a"
                                                   << "b";
    QTest::newRow("line beginning with =") << "= value" << false << ""
                                           << "";
    QTest::newRow("line without =") << "MenuQuit" << false << ""
                                    << "";
    QTest::newRow("empty line") << "" << false << ""
                                << "";
    QTest::newRow("a character outside the basic plane is dropped whole")
        << QString::fromUtf8("Wide😀=😀value") << true << "Wide"
        << "value";
}

void TestTranslations::parseLine() {
    QFETCH(QString, line);
    QFETCH(bool, entry);
    QString key, value;
    QCOMPARE(parseTranslationLine(line, &key, &value), entry);
    if (entry) {
        QTEST(key, "key");
        QTEST(value, "value");
    }
}

void TestTranslations::loadFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");

    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary.append(char((i * 37 + 11) & 0xFF));

    QTest::newRow("entry") << QByteArray("MenuQuit = 退出\n") << "MenuQuit"
                           << "退出";
    QTest::newRow("key the table lacks") << QByteArray("MenuAbout = 关于\n") << "MenuQuit"
                                         << "MenuQuit";
    QTest::newRow("CR LF line ends")
        << QByteArray("MenuQuit = 退出\r\nMenuAbout = 关于\r\n") << "MenuQuit"
        << "退出";
    QTest::newRow("last line without LF")
        << QByteArray("MenuAbout = 关于\nMenuQuit = 退出") << "MenuQuit"
        << "退出";
    QTest::newRow("later line wins")
        << QByteArray("MenuQuit = 退出\nMenuQuit = 离开\n") << "MenuQuit"
        << "离开";
    QTest::newRow("empty value is a value") << QByteArray("MenuQuit = \n") << "MenuQuit"
                                            << "";
    QTest::newRow("comment line") << QByteArray("#MenuQuit = 退出\n") << "MenuQuit"
                                  << "MenuQuit";
    QTest::newRow("heading format") << QByteArray("CalYM = %1年%2月\n") << "CalYM"
                                    << "%1年%2月";
    QTest::newRow("empty file") << QByteArray() << "MenuQuit"
                                << "MenuQuit";
    QTest::newRow("binary file") << binary << "MenuQuit"
                                 << "MenuQuit";
    QTest::newRow("entry after binary bytes") << binary + "\nMenuQuit = 退出\n"
                                              << "MenuQuit"
                                              << "退出";
}

void TestTranslations::loadFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, key);
    const QByteArray path = writeTable(bytes);
    QVERIFY(!path.isEmpty());
    loadTranslations(path);
    QTEST(lookupTranslation(key), "text");
}

void TestTranslations::fileThatCannotBeRead_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << "missing.i18n";
    QTest::newRow("folder") << ".";
}

void TestTranslations::fileThatCannotBeRead() {
    QFETCH(QString, name);
    loadTranslations(QFile::encodeName(m_dir.filePath(name)));
    QCOMPARE(lookupTranslation(QStringLiteral("MenuQuit")), QStringLiteral("MenuQuit"));
}

void TestTranslations::veryLargeFile() {
    QByteArray bytes;
    for (int i = 0; i < 100000; ++i)
        bytes += "Filler" + QByteArray::number(i) + " = " + QByteArray(40, 'x') + '\n';
    bytes += "LongValue = " + QByteArray(8 << 20, 'y') + '\n';
    bytes += "MenuQuit = 退出\n";
    const QByteArray path = writeTable(bytes);
    QVERIFY(!path.isEmpty());
    loadTranslations(path);
    QCOMPARE(lookupTranslation(QStringLiteral("MenuQuit")), QStringLiteral("退出"));
    QCOMPARE(lookupTranslation(QStringLiteral("LongValue")).size(), 8 << 20);
}

void TestTranslations::lookupBeforeLoadIsFilledLater() {
    QCOMPARE(lookupTranslation(QStringLiteral("MenuSkin")), QStringLiteral("MenuSkin"));
    const QByteArray path = writeTable("MenuSkin = 皮肤\n");
    QVERIFY(!path.isEmpty());
    loadTranslations(path);
    QCOMPARE(lookupTranslation(QStringLiteral("MenuSkin")), QStringLiteral("皮肤"));
}

void TestTranslations::shippedTable() {
    loadTranslations(ZORVI_RUNDIR "/clock.i18n");
    QCOMPARE(lookupTranslation(QStringLiteral("LANG")), QStringLiteral("zh-CN"));
    for (const QString& key : labelKeys) {
        const QString label = lookupTranslation(key);
        QVERIFY2(!label.isEmpty() && label != key, qPrintable(key));
    }
    for (const QString& key : colourKeys) {
        const QString colour = lookupTranslation(key);
        QVERIFY2(QColor::isValidColor(colour), qPrintable(key + QLatin1Char(' ') + colour));
        // Readable on a light paper page: dark enough against white.
        QVERIFY2(QColor(colour).lightness() < 140, qPrintable(key + QLatin1Char(' ') + colour));
    }
    for (const QString& key : {QStringLiteral("MonthYM"), QStringLiteral("CalYM")})
        QCOMPARE(fillTemplate(lookupTranslation(key), {2024, 5}), QStringLiteral("2024年5月"));
}

QTEST_APPLESS_MAIN(TestTranslations)
#include "tst_translations.moc"
