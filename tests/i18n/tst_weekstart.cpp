/*
 * Checks which weekday a calendar grid starts on, 0 for Sunday and 1 for Monday. It tries this
 * first from a single locale name, then from LC_ALL, LC_TIME and LANG values in their order of
 * precedence. Rows naming a country locale that the C library cannot open are skipped. Script
 * tags, the C locales, the empty name and the unknown xx_YY are always run, and each of them must
 * give Sunday.
 */
#include "i18n/weekstart.h"

#include <QTest>
#include <locale.h>

namespace {
// Asks the C library for the time category of the named locale. A null locale_t means it cannot be
// opened here; a locale that opens is freed at once, since only its existence matters.
bool localeInstalled(const QString& name) {
    const locale_t locale = newlocale(LC_TIME_MASK, name.toLocal8Bit().constData(), locale_t(0));
    if (locale == locale_t(0))
        return false;
    freelocale(locale);
    return true;
}
} // namespace

// The grid's first column follows the calendar convention of the user's time locale.
class TestWeekStart : public QObject {
    Q_OBJECT

private slots:
    void ofLocale_data();
    void ofLocale();
    void ofEnvironment_data();
    void ofEnvironment();
};

void TestWeekStart::ofLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("first");
    QTest::newRow("mainland China: Monday") << "zh_CN.UTF-8" << 1;
    QTest::newRow("Taiwan: Sunday") << "zh_TW.UTF-8" << 0;
    QTest::newRow("Hong Kong: Sunday") << "zh_HK.UTF-8" << 0;
    QTest::newRow("United States: Sunday") << "en_US.UTF-8" << 0;
    QTest::newRow("Britain: Monday") << "en_GB.UTF-8" << 1;
    QTest::newRow("a tag with a script, read by the toolkit") << "zh-Hant-TW" << 0;
    QTest::newRow("C") << "C" << 0;
    QTest::newRow("C.UTF-8") << "C.UTF-8" << 0;
    QTest::newRow("nothing: Sunday, as the grid always started") << "" << 0;
    QTest::newRow("a name nobody knows: Sunday") << "xx_YY" << 0;
}

void TestWeekStart::ofLocale() {
    QFETCH(QString, locale);
    // The answers are the C library's for installed locales (tools/setup.sh installs these).
    const QString base = locale.section(QLatin1Char('.'), 0, 0);
    // Only the part before the dot is inspected. "zh_CN.UTF-8" gives "zh_CN", which has an
    // underscore and is checked; "C.UTF-8" and "zh-Hant-TW" have none and never are; "xx_YY" is
    // kept as the unknown-name case.
    if (base.contains(QLatin1Char('_')) && !base.startsWith(QLatin1String("xx")) &&
        !localeInstalled(locale))
        QSKIP("locale not installed here");
    QTEST(firstWeekdayOfLocale(locale), "first");
}

void TestWeekStart::ofEnvironment_data() {
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lcTime");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<int>("first");
    QTest::newRow("LANG alone") << "" << "" << "en_US.UTF-8" << 0;
    QTest::newRow("LC_TIME goes before LANG") << "" << "en_GB.UTF-8" << "en_US.UTF-8" << 1;
    // LANG zh_CN alone would give Monday, so a Sunday answer shows that LC_ALL won over both
    // others.
    QTest::newRow("LC_ALL goes before both") << "en_US.UTF-8" << "en_GB.UTF-8" << "zh_CN" << 0;
    QTest::newRow("nothing set") << "" << "" << "" << 0;
}

void TestWeekStart::ofEnvironment() {
    QFETCH(QString, lcAll);
    QFETCH(QString, lcTime);
    QFETCH(QString, lang);
    QTEST(firstWeekdayOfEnvironment(lcAll, lcTime, lang), "first");
}

QTEST_APPLESS_MAIN(TestWeekStart)
#include "tst_weekstart.moc"
