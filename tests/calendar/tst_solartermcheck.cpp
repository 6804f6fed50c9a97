// The clock's table of solar terms, written with ERFA, against a second ephemeris: libnova's
// VSOP87 sun brought to the equinox of date here, searched the same way with the same delta T.
#include "calendar/solarterms.h"
#include "novasun.h"
#include "termsearch.h"

#include <QDate>
#include <QDateTime>
#include <QTest>
#include <QTimeZone>

namespace {
const QTimeZone china(8 * 3600);

QString chinaTime(qint64 utcSeconds) {
    return QDateTime::fromSecsSinceEpoch(utcSeconds, china).toString(Qt::ISODate);
}

// Seconds from the nearest midnight in China.
qint64 fromChinaMidnight(qint64 utcSeconds) {
    const qint64 sinceMidnight = ((utcSeconds + 8 * 3600) % 86400 + 86400) % 86400;
    return qMin(sinceMidnight, 86400 - sinceMidnight);
}
} // namespace

class TestSolarTermCheck : public QObject {
    Q_OBJECT

private slots:
    void secondEphemerisFindsKnownInstants_data();
    void secondEphemerisFindsKnownInstants();
    void wholeTableAgreesWithSecondEphemeris();
};

void TestSolarTermCheck::secondEphemerisFindsKnownInstants_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("index");
    QTest::addColumn<QDateTime>("published");

    QTest::newRow("March equinox 2024, 03:06 UTC")
        << 2024 << 5 << QDateTime(QDate(2024, 3, 20), QTime(3, 6), QTimeZone::utc());
    QTest::newRow("December solstice 2024, 09:20 UTC")
        << 2024 << 23 << QDateTime(QDate(2024, 12, 21), QTime(9, 20), QTimeZone::utc());
}

// The check only means something if the second method is right on its own.
void TestSolarTermCheck::secondEphemerisFindsKnownInstants() {
    QFETCH(int, year);
    QFETCH(int, index);
    QFETCH(QDateTime, published);
    double daysTT = 0.0;
    QVERIFY(findSolarTerm(novaApparentSolarLongitude, year, index, &daysTT));
    const qint64 found = utcSecondsFromTT(daysTT);
    QVERIFY2(qAbs(found - (published.toSecsSinceEpoch() + 30)) <= 90, qPrintable(chinaTime(found)));
}

void TestSolarTermCheck::wholeTableAgreesWithSecondEphemeris() {
    // Both ephemerides hold the sun to about a second of arc, some 25 seconds of time.
    constexpr qint64 tolerance = 60;
    // Only a term this close to China midnight may fall on different dates by the two.
    constexpr qint64 nearMidnight = 120;
    qint64 largest = 0;
    QString largestAt;
    for (int year = solarTermFirstYear; year <= solarTermLastYear; ++year) {
        for (int index = 0; index < solarTermCount; ++index) {
            const QString term =
                QStringLiteral("%1 %2 (%3)").arg(year).arg(solarTermName(index)).arg(index);
            const std::optional<qint64> table = solarTermInstant(year, index);
            QVERIFY2(table.has_value(), qPrintable(term));
            double daysTT = 0.0;
            QVERIFY2(findSolarTerm(novaApparentSolarLongitude, year, index, &daysTT),
                     qPrintable(term));
            const qint64 second = utcSecondsFromTT(daysTT);
            const qint64 difference = qAbs(*table - second);
            if (difference > largest) {
                largest = difference;
                largestAt = term;
            }
            QVERIFY2(difference <= tolerance,
                     qPrintable(term + QStringLiteral(": table ") + chinaTime(*table) +
                                QStringLiteral(", second method ") + chinaTime(second)));
            const bool sameDate = QDateTime::fromSecsSinceEpoch(*table, china).date() ==
                                  QDateTime::fromSecsSinceEpoch(second, china).date();
            const bool closeToMidnight = fromChinaMidnight(*table) <= nearMidnight ||
                                         fromChinaMidnight(second) <= nearMidnight;
            if (!sameDate)
                QVERIFY2(closeToMidnight, qPrintable(term + QStringLiteral(": the dates differ")));
            if (closeToMidnight) {
                qInfo("near China midnight: %s table %s, second method %s", qPrintable(term),
                      qPrintable(chinaTime(*table)), qPrintable(chinaTime(second)));
            }
        }
    }
    qInfo("largest difference: %lld s, %s", static_cast<long long>(largest), qPrintable(largestAt));
}

QTEST_APPLESS_MAIN(TestSolarTermCheck)
#include "tst_solartermcheck.moc"
