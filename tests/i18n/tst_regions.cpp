/*
 * Tests regionOfLocale and regionOfEnvironment, which choose Mainland, Taiwan or HongKongMacau
 * from a locale name or from the same four variables the language comes from. Only a Chinese
 * locale whose territory is TW, HK or MO gives a region other than Mainland. The script has no
 * effect on the region, and anything else, empty or C included, falls to Mainland. The environment
 * rows check region and language on the same inputs, so both must come from the one chosen name.
 */
#include "i18n/language.h"
#include "i18n/region.h"

#include <QTest>

// Lets Region and Language serve as QTest data columns.
Q_DECLARE_METATYPE(Region)
Q_DECLARE_METATYPE(Language)

class TestRegions : public QObject {
    Q_OBJECT

private slots:
    void localeName_data();
    void localeName();
    void environment_data();
    void environment();
};

void TestRegions::localeName_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<Region>("region");
    QTest::newRow("zh_TW") << "zh_TW" << Region::Taiwan;
    QTest::newRow("zh_TW with codeset and modifier") << "zh_TW.UTF-8@euro" << Region::Taiwan;
    QTest::newRow("BCP 47 zh-Hant-TW") << "zh-Hant-TW" << Region::Taiwan;
    QTest::newRow("lower-case territory") << "zh_tw.UTF-8" << Region::Taiwan;
    QTest::newRow("zh_HK") << "zh_HK.UTF-8" << Region::HongKongMacau;
    QTest::newRow("zh_Hant_HK") << "zh_Hant_HK" << Region::HongKongMacau;
    QTest::newRow("zh_MO") << "zh_MO" << Region::HongKongMacau;
    QTest::newRow("zh-Hant-MO") << "zh-Hant-MO" << Region::HongKongMacau;
    // The territory decides the region even when the script is simplified.
    QTest::newRow("simplified script in Hong Kong") << "zh-Hans-HK" << Region::HongKongMacau;
    QTest::newRow("zh_CN") << "zh_CN.UTF-8" << Region::Mainland;
    QTest::newRow("zh-Hant without a territory") << "zh-Hant" << Region::Mainland;
    QTest::newRow("zh_Hant_SG") << "zh_Hant_SG" << Region::Mainland;
    QTest::newRow("bare zh") << "zh" << Region::Mainland;
    QTest::newRow("C") << "C" << Region::Mainland;
    QTest::newRow("C.UTF-8") << "C.UTF-8" << Region::Mainland;
    QTest::newRow("POSIX") << "POSIX" << Region::Mainland;
    QTest::newRow("empty") << "" << Region::Mainland;
    // The territory counts only when the language is Chinese, so English in Taiwan gets the
    // Mainland region.
    QTest::newRow("English in Taiwan reads the mainland's list")
        << "en_TW.UTF-8" << Region::Mainland;
    QTest::newRow("English in Hong Kong") << "en_HK" << Region::Mainland;
    QTest::newRow("another language") << "de_DE.UTF-8" << Region::Mainland;
    // A lone "TW" is read as a language code with no territory, and it is not Chinese.
    QTest::newRow("TW as a language is not Chinese") << "TW" << Region::Mainland;
}

void TestRegions::localeName() {
    QFETCH(QString, locale);
    QTEST(regionOfLocale(locale), "region");
}

// The region comes from the same name as the language, whichever variable that is.
void TestRegions::environment_data() {
    QTest::addColumn<QString>("languageList");
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lcMessages");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<Region>("region");
    QTest::addColumn<Language>("language");
    QTest::newRow("nothing set") << ""
                                 << ""
                                 << ""
                                 << "" << Region::Mainland << Language::Simplified;
    QTest::newRow("LANG alone") << ""
                                << ""
                                << ""
                                << "zh_HK.UTF-8" << Region::HongKongMacau << Language::Traditional;
    QTest::newRow("LC_MESSAGES before LANG")
        << ""
        << ""
        << "zh_TW.UTF-8"
        << "zh_HK.UTF-8" << Region::Taiwan << Language::Traditional;
    QTest::newRow("LC_ALL before LC_MESSAGES")
        << ""
        << "zh_MO.UTF-8"
        << "zh_TW.UTF-8"
        << "" << Region::HongKongMacau << Language::Traditional;
    QTest::newRow("LANGUAGE before the locale")
        << "zh_TW"
        << ""
        << ""
        << "zh_HK.UTF-8" << Region::Taiwan << Language::Traditional;
    // zh-Hant in LANGUAGE outranks LANG=zh_TW. It gives the traditional script, but Mainland,
    // because it names no territory.
    QTest::newRow("LANGUAGE zh-Hant is the mainland in traditional script")
        << "zh-Hant"
        << ""
        << ""
        << "zh_TW.UTF-8" << Region::Mainland << Language::Traditional;
    // The empty and C entries are skipped, so zh_HK is the first usable entry and decides both
    // results.
    QTest::newRow("LANGUAGE list skips empty and C entries")
        << "::C:zh_HK:zh_TW"
        << ""
        << ""
        << "en_US.UTF-8" << Region::HongKongMacau << Language::Traditional;
    // The first entry is English, so the later zh_TW entry and LANG=zh_TW are never consulted for
    // the region either.
    QTest::newRow("English first in LANGUAGE")
        << "en_GB:zh_TW"
        << ""
        << ""
        << "zh_TW.UTF-8" << Region::Mainland << Language::English;
    QTest::newRow("LANGUAGE ignored under C.UTF-8")
        << "zh_TW"
        << ""
        << ""
        << "C.UTF-8" << Region::Mainland << Language::Simplified;
    QTest::newRow("LANGUAGE counts with no locale at all")
        << "zh_HK"
        << ""
        << ""
        << "" << Region::HongKongMacau << Language::Traditional;
}

void TestRegions::environment() {
    QFETCH(QString, languageList);
    QFETCH(QString, lcAll);
    QFETCH(QString, lcMessages);
    QFETCH(QString, lang);
    // Both results come from the same four inputs and are checked against the row's two columns.
    QTEST(regionOfEnvironment(languageList, lcAll, lcMessages, lang), "region");
    QTEST(languageOfEnvironment(languageList, lcAll, lcMessages, lang), "language");
}

// Runs the tests under a core application without a GUI.
QTEST_GUILESS_MAIN(TestRegions)
#include "tst_regions.moc"
