/*
 * Tests how the clock picks its language and its translation table. languageOfLocale maps a single
 * locale name to a language. languageOfEnvironment chooses among LANGUAGE, LC_ALL, LC_MESSAGES and
 * LANG, and languageOfTag and languageTag map the LANG entry of a table to a language and back.
 * The shipped tables under ZORVI_RUNDIR are checked to share one key set, to name their own
 * language and to hold valid colours. translationFileIn is shown picking a file from a folder that
 * mixes links and real files. cleanup frees the loaded table after each row, so a table loaded by
 * one row cannot answer lookups in the next.
 */
#include "i18n/language.h"
#include "i18n/translations.h"

#include <QColor>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

Q_DECLARE_METATYPE(Language)

namespace {
// The keys of a shipped table, read line by line as the clock reads them.
QSet<QString> tableKeys(const QString& path) {
    QSet<QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return keys;
    QTextStream stream(&file);
    QString line, key, value;
    while (stream.readLineInto(&line)) {
        if (parseTranslationLine(line, &key, &value))
            keys.insert(key);
    }
    return keys;
}

// Maps a table's file name back to its language, so that each link in chosenFile points at the
// shipped table its name stands for. Any name other than the Traditional and English file names,
// clock.i18n included, counts as simplified.
Language languageOfFileName(const QString& name) {
    for (Language language : {Language::Traditional, Language::English}) {
        if (name == QLatin1String(translationFileName(language)))
            return language;
    }
    return Language::Simplified;
}

// ZORVI_RUNDIR comes from the build, so the shipped tables are read where the build puts them.
QString shipped(Language language) {
    return QStringLiteral(ZORVI_RUNDIR "/") + QString::fromLatin1(translationFileName(language));
}
} // namespace

class TestLanguages : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void localeName_data();
    void localeName();
    void environment_data();
    void environment();
    void tags_data();
    void tags();
    void everyTableHasEveryKey_data();
    void everyTableHasEveryKey();
    void tableSpeaksItsLanguage_data();
    void tableSpeaksItsLanguage();
    void chosenFile_data();
    void chosenFile();
    void handOutlineLabel_data();
    void handOutlineLabel();
};

// Runs after every row, so a table loaded with loadTranslations never lasts into another row.
void TestLanguages::cleanup() {
    freeTranslations();
}

// From the rows: C, POSIX, bare zh and Chinese outside TW, HK and MO give Simplified. TW, HK, MO
// or an explicit Hant script give Traditional, and an explicit script beats the territory
// (zh_Hant_SG is Traditional, zh-Hans-HK Simplified). The codeset after '.' and the modifier after
// '@' are ignored, the territory is matched in any case, and every non-Chinese language gives
// English.
void TestLanguages::localeName_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("language"); // -1: asks for nothing
    const int simplified = int(Language::Simplified);
    const int traditional = int(Language::Traditional);
    const int english = int(Language::English);
    // An empty name gives no language at all, unlike "C", which names the clock's own Simplified.
    QTest::newRow("empty asks for nothing") << "" << -1;
    QTest::newRow("C") << "C" << simplified;
    QTest::newRow("C.UTF-8") << "C.UTF-8" << simplified;
    QTest::newRow("POSIX") << "POSIX" << simplified;
    QTest::newRow("zh_CN with codeset") << "zh_CN.UTF-8" << simplified;
    QTest::newRow("zh_SG") << "zh_SG.GBK" << simplified;
    QTest::newRow("bare zh") << "zh" << simplified;
    QTest::newRow("zh_TW") << "zh_TW.UTF-8" << traditional;
    QTest::newRow("zh_HK with modifier") << "zh_HK.UTF-8@stroke" << traditional;
    QTest::newRow("zh_MO") << "zh_MO" << traditional;
    QTest::newRow("BCP 47 zh-Hant") << "zh-Hant" << traditional;
    QTest::newRow("zh_Hant_SG script wins") << "zh_Hant_SG" << traditional;
    QTest::newRow("zh-Hans-HK script wins") << "zh-Hans-HK" << simplified;
    QTest::newRow("lower-case territory") << "zh_tw" << traditional;
    QTest::newRow("en_US") << "en_US.UTF-8" << english;
    QTest::newRow("de_DE any other language") << "de_DE.UTF-8" << english;
    QTest::newRow("ja_JP is not Chinese") << "ja_JP.UTF-8" << english;
}

void TestLanguages::localeName() {
    QFETCH(QString, locale);
    QFETCH(int, language);
    const std::optional<Language> found = languageOfLocale(locale);
    // Turns "no language" into -1 so both outcomes compare as plain ints with the column.
    QCOMPARE(found ? int(*found) : -1, language);
}

// The rows fix the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG, with an empty variable counting as
// unset. LANGUAGE is a colon-separated list in which the first usable entry wins and empty or C
// entries are skipped. LANGUAGE is ignored when the locale in force is C, C.UTF-8 or POSIX, but it
// counts when no locale is set at all. With nothing set, the result is Simplified.
void TestLanguages::environment_data() {
    QTest::addColumn<QString>("languageList");
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lcMessages");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<Language>("expected");
    QTest::newRow("nothing set is the clock's own") << ""
                                                    << ""
                                                    << ""
                                                    << "" << Language::Simplified;
    QTest::newRow("LANG alone") << ""
                                << ""
                                << ""
                                << "en_GB.UTF-8" << Language::English;
    QTest::newRow("LC_MESSAGES before LANG") << ""
                                             << ""
                                             << "zh_TW.UTF-8"
                                             << "en_US.UTF-8" << Language::Traditional;
    QTest::newRow("LC_ALL before LC_MESSAGES") << ""
                                               << "zh_CN.UTF-8"
                                               << "zh_TW.UTF-8"
                                               << "en_US.UTF-8" << Language::Simplified;
    QTest::newRow("empty LC_ALL is unset") << ""
                                           << ""
                                           << "en_US.UTF-8"
                                           << "zh_CN.UTF-8" << Language::English;
    QTest::newRow("LANGUAGE before the locale") << "zh_TW"
                                                << ""
                                                << ""
                                                << "en_US.UTF-8" << Language::Traditional;
    QTest::newRow("LANGUAGE list, first entry wins") << "en_GB:zh_CN"
                                                     << ""
                                                     << ""
                                                     << "zh_CN.UTF-8" << Language::English;
    QTest::newRow("LANGUAGE list skips empty and C entries")
        << "::C:zh_HK:en"
        << ""
        << ""
        << "en_US.UTF-8" << Language::Traditional;
    QTest::newRow("LANGUAGE ignored under the C locale") << "en_US"
                                                         << "C"
                                                         << ""
                                                         << "" << Language::Simplified;
    QTest::newRow("LANGUAGE ignored under C.UTF-8") << "zh_TW"
                                                    << ""
                                                    << ""
                                                    << "C.UTF-8" << Language::Simplified;
    QTest::newRow("LANGUAGE counts with no locale at all") << "en"
                                                           << ""
                                                           << ""
                                                           << "" << Language::English;
    // LC_ALL=POSIX outranks LANG=en_US, so the clock's own Simplified wins.
    QTest::newRow("POSIX locale") << ""
                                  << "POSIX"
                                  << ""
                                  << "en_US" << Language::Simplified;
}

void TestLanguages::environment() {
    QFETCH(QString, languageList);
    QFETCH(QString, lcAll);
    QFETCH(QString, lcMessages);
    QFETCH(QString, lang);
    QFETCH(Language, expected);
    QCOMPARE(languageOfEnvironment(languageList, lcAll, lcMessages, lang), expected);
}

// The "LANG" row passes the key's own name, which lookupTranslation returns when a table has no
// LANG entry; an unknown tag like that falls back to Simplified.
void TestLanguages::tags_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<Language>("language");
    QTest::newRow("zh-CN") << "zh-CN" << Language::Simplified;
    QTest::newRow("zh-TW") << "zh-TW" << Language::Traditional;
    QTest::newRow("en") << "en" << Language::English;
    QTest::newRow("en-GB") << "en-GB" << Language::English;
    QTest::newRow("no LANG entry keeps the Chinese pages") << "LANG" << Language::Simplified;
}

void TestLanguages::tags() {
    QFETCH(QString, tag);
    QFETCH(Language, language);
    QCOMPARE(languageOfTag(tag), language);
    // Only the canonical tags round-trip. English maps back to "en", not "en-GB", and "LANG" is no
    // tag.
    if (tag != QLatin1String("en-GB") && tag != QLatin1String("LANG"))
        QCOMPARE(languageTag(language), tag);
}

void TestLanguages::everyTableHasEveryKey_data() {
    QTest::addColumn<Language>("language");
    QTest::newRow("traditional") << Language::Traditional;
    QTest::newRow("english") << Language::English;
}

// Both set differences must be empty, so a table may neither add keys the simplified table lacks
// nor miss any it has.
void TestLanguages::everyTableHasEveryKey() {
    QFETCH(Language, language);
    const QSet<QString> simplified = tableKeys(shipped(Language::Simplified));
    // Keys other parts of the clock rely on are in the clock's own table.
    for (const char* key : {"MenuVolume", "MenuVolume1", "MenuVolume5", "MenuAutostart",
                            "CalColorBrowse", "MenuHout", "MenuOpenSkins", "LANG"})
        QVERIFY2(simplified.contains(QLatin1String(key)), key);
    const QSet<QString> keys = tableKeys(shipped(language));
    QCOMPARE(QSet<QString>(keys - simplified), QSet<QString>());
    QCOMPARE(QSet<QString>(simplified - keys), QSet<QString>());
}

void TestLanguages::tableSpeaksItsLanguage_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("quit");
    QTest::newRow("simplified") << Language::Simplified << "退出";
    QTest::newRow("traditional") << Language::Traditional << "結束";
    QTest::newRow("english") << Language::English << "Quit";
}

// tableLanguage must agree with the file the table was loaded from. Every key with "Color" in its
// name must hold a colour name that QColor accepts.
void TestLanguages::tableSpeaksItsLanguage() {
    QFETCH(Language, language);
    QFETCH(QString, quit);
    // loadTranslations takes the path as encoded file-name bytes.
    loadTranslations(QFile::encodeName(shipped(language)));
    QCOMPARE(tableLanguage(), language);
    QCOMPARE(lookupTranslation(QStringLiteral("MenuQuit")), quit);
    for (const QString& key : tableKeys(shipped(language))) {
        if (key.contains(QLatin1String("Color")))
            QVERIFY2(QColor::isValidColor(lookupTranslation(key)), qPrintable(key));
    }
}

// "links" become symbolic links to the shipped tables, and "files" become real files in the
// folder. A lone real clock.i18n, a folder from before there were several languages, is used even
// for English. A real clock.i18n also wins over a link to the language's own table. When every
// file is real, the language's own file is chosen.
void TestLanguages::chosenFile_data() {
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("expected");
    const QStringList all = {"clock.i18n", "clock.zh_TW.i18n", "clock.en.i18n"};
    QTest::newRow("shipped links: the language's own")
        << all << QStringList() << Language::English << "clock.en.i18n";
    QTest::newRow("shipped links: traditional")
        << all << QStringList() << Language::Traditional << "clock.zh_TW.i18n";
    QTest::newRow("simplified") << all << QStringList() << Language::Simplified << "clock.i18n";
    QTest::newRow("folder from before the languages")
        << QStringList() << QStringList{"clock.i18n"} << Language::English << "clock.i18n";
    QTest::newRow("user's own clock.i18n wins over a shipped link")
        << QStringList{"clock.zh_TW.i18n", "clock.en.i18n"} << QStringList{"clock.i18n"}
        << Language::English << "clock.i18n";
    QTest::newRow("user's own English table")
        << QStringList{"clock.i18n", "clock.zh_TW.i18n"} << QStringList{"clock.en.i18n"}
        << Language::English << "clock.en.i18n";
    QTest::newRow("real files everywhere, as in the build folder")
        << QStringList() << all << Language::Traditional << "clock.zh_TW.i18n";
}

void TestLanguages::chosenFile() {
    QFETCH(QStringList, links);
    QFETCH(QStringList, files);
    QFETCH(Language, language);
    QFETCH(QString, expected);
    // A fresh temporary folder for each row, removed when the row ends.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const QString& name : files) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Each real file holds only a LANG line; the row checks which name is chosen, not what the
        // file says.
        file.write("LANG = zh-CN\n");
    }
    for (const QString& name : links)
        QVERIFY(QFile::link(shipped(languageOfFileName(name)), folder.filePath(name)));
    QCOMPARE(QString::fromLatin1(translationFileIn(folder.path(), language)), expected);
}

void TestLanguages::handOutlineLabel_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("label");
    QTest::newRow("simplified") << Language::Simplified << "轮廓随表针";
    QTest::newRow("traditional") << Language::Traditional << "輪廓隨錶針";
    QTest::newRow("english") << Language::English << "Outline follows the hands";
}

// MenuHout is the key for the label about the outline following the hands, checked in all three
// scripts.
void TestLanguages::handOutlineLabel() {
    QFETCH(Language, language);
    QFETCH(QString, label);
    loadTranslations(QFile::encodeName(shipped(language)));
    QCOMPARE(lookupTranslation(QStringLiteral("MenuHout")), label);
}

QTEST_APPLESS_MAIN(TestLanguages)
#include "tst_languages.moc"
