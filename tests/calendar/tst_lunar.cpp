#include "calendar/lunar.h"
#include "calendar/lunaryears.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTest>
#include <QTimeZone>
#include <limits>

namespace {
// The lunar date turns at midnight UTC+8, so every instant here is written at UTC+8.
qint64 at(const QDate& date, const QTime& time = QTime(0, 0)) {
    return QDateTime(date, time, QTimeZone(8 * 3600)).toSecsSinceEpoch();
}

QString caption(const QString& stem, const QString& branch, const QString& animal) {
    return stem + QStringLiteral("\r\n") + branch + QStringLiteral("\r\n *\r\n") + animal +
           QStringLiteral("\r\n");
}

QString caption(const QString& yearNames) {
    return caption(yearNames.mid(0, 1), yearNames.mid(1, 1), yearNames.mid(2, 1));
}

const QString unknown = QStringLiteral("未知");
const QString unknownCaption = caption(unknown, unknown, unknown);
const QString unknownMonthDay = QStringLiteral("未知未知月未知");

const QStringList monthNames = {"正", "二", "三", "四", "五", "六",
                                "七", "八", "九", "十", "冬", "腊"};

struct YearRow {
    int year = 0;
    uint32_t code = 0;
    int leapMonth = 0;
    QList<int> monthLengths;
    QDate newYear;
};

QList<YearRow> readYearTable() {
    QFile file(QStringLiteral(ZORVI_SOURCE_DIR "/tests/calendar/lunar-years.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<YearRow> rows;
    file.readLine();
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().split('\t');
        if (fields.size() < 6)
            continue;
        YearRow row;
        row.year = fields[0].toInt();
        row.code = fields[1].toUInt(nullptr, 16);
        row.leapMonth = fields[2].toInt();
        for (const QByteArray& length : fields[3].split(' '))
            row.monthLengths.append(length.toInt());
        row.newYear = QDate::fromString(QString::fromLatin1(fields[5]), Qt::ISODate);
        rows.append(row);
    }
    return rows;
}
} // namespace

class TestLunar : public QObject {
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
    void tableMatchesCheckedYears();
    void everyMonthOfTheTable();
};

void TestLunar::texts_data() {
    QTest::addColumn<qint64>("t");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("monthDay");
    QTest::addColumn<QString>("key");

    const QString gengChen = caption(QStringLiteral("庚辰龙"));
    QTest::newRow("epoch is new year 2000") << qint64(949680000) << gengChen << "正月初一"
                                            << "L1D1";
    QTest::newRow("last second of the epoch day") << qint64(949766399) << gengChen << "正月初一"
                                                  << "L1D1";
    QTest::newRow("first month of 2000 has 30 days") << qint64(952272000) << gengChen << "二月初一"
                                                     << "L2D1";
    QTest::newRow("thirtieth before a leap month")
        << qint64(990460800) << caption(QStringLiteral("辛巳蛇")) << "四月三十"
        << "L4D30";
    QTest::newRow("leap month keeps its number in the key")
        << qint64(990547200) << caption(QStringLiteral("辛巳蛇")) << "闰四月初一"
        << "L4D1";
    QTest::newRow("last day of a leap month")
        << qint64(992966400) << caption(QStringLiteral("辛巳蛇")) << "闰四月廿九"
        << "L4D29";
    QTest::newRow("month after the leap month")
        << qint64(993052800) << caption(QStringLiteral("辛巳蛇")) << "五月初一"
        << "L5D1";
    QTest::newRow("2007-12-04") << qint64(1196697600) << caption(QStringLiteral("丁亥猪"))
                                << "十月廿五"
                                << "L10D25";
    QTest::newRow("eve of lunar 2020")
        << qint64(1579795200) << caption(QStringLiteral("己亥猪")) << "腊月三十"
        << "L12D30";
    QTest::newRow("new year 2020")
        << qint64(1579881600) << caption(QStringLiteral("庚子鼠")) << "正月初一"
        << "L1D1";
    QTest::newRow("leap fourth month of 2020")
        << qint64(1590163200) << caption(QStringLiteral("庚子鼠")) << "闰四月初一"
        << "L4D1";
    QTest::newRow("2021-02-11 ends lunar 2020")
        << qint64(1612972800) << caption(QStringLiteral("庚子鼠")) << "腊月三十"
        << "L12D30";
    QTest::newRow("2021-02-12 is in the table now")
        << qint64(1613059200) << caption(QStringLiteral("辛丑牛")) << "正月初一"
        << "L1D1";

    const QString gengZi = caption(QStringLiteral("庚子鼠"));
    QTest::newRow("2020 sixth month: second before 16:00 UTC")
        << at(QDate(2020, 7, 20), QTime(23, 59, 59)) << gengZi << "五月三十"
        << "L5D30";
    QTest::newRow("2020 sixth month begins at 16:00 UTC")
        << at(QDate(2020, 7, 21)) << gengZi << "六月初一"
        << "L6D1";
    QTest::newRow("2020 tenth month begins 11-15")
        << at(QDate(2020, 11, 15), QTime(12, 0)) << gengZi << "十月初一"
        << "L10D1";
    QTest::newRow("2020 tenth month has 30 days")
        << at(QDate(2020, 12, 14), QTime(12, 0)) << gengZi << "十月三十"
        << "L10D30";
    QTest::newRow("2020 eleventh month begins 12-15")
        << at(QDate(2020, 12, 15), QTime(12, 0)) << gengZi << "冬月初一"
        << "L11D1";

    QTest::newRow("eve of 2027") << at(QDate(2027, 2, 5), QTime(12, 0))
                                 << caption(QStringLiteral("丙午马")) << "腊月廿九"
                                 << "L12D29";
    QTest::newRow("new year 2027")
        << at(QDate(2027, 2, 6)) << caption(QStringLiteral("丁未羊")) << "正月初一"
        << "L1D1";
    QTest::newRow("new year 2030")
        << at(QDate(2030, 2, 3)) << caption(QStringLiteral("庚戌狗")) << "正月初一"
        << "L1D1";
    QTest::newRow("leap eleventh month of 2033")
        << at(QDate(2033, 12, 22), QTime(12, 0)) << caption(QStringLiteral("癸丑牛"))
        << "闰冬月初一"
        << "L11D1";
    QTest::newRow("last day of lunar 2100") << at(QDate(2101, 1, 28), QTime(23, 59, 59))
                                            << caption(QStringLiteral("庚申猴")) << "腊月廿九"
                                            << "L12D29";
    QTest::newRow("first day beyond the table")
        << at(QDate(2101, 1, 29)) << unknownCaption << unknownMonthDay << "";
    QTest::newRow("last second before the epoch")
        << qint64(lunarEpoch - 1) << unknownCaption << unknownMonthDay << "";
    QTest::newRow("long before the epoch") << qint64(0) << unknownCaption << unknownMonthDay << "";
    QTest::newRow("latest time_t")
        << std::numeric_limits<qint64>::max() << unknownCaption << unknownMonthDay << "";
    QTest::newRow("earliest time_t")
        << std::numeric_limits<qint64>::min() << unknownCaption << unknownMonthDay << "";
}

void TestLunar::texts() {
    QFETCH(qint64, t);
    const LunarTexts texts = lunarTexts(static_cast<time_t>(t));
    QTEST(texts.caption, "caption");
    QTEST(texts.monthDay, "monthDay");
    QTEST(texts.key, "key");
}

void TestLunar::tableMatchesCheckedYears() {
    const QList<YearRow> rows = readYearTable();
    QCOMPARE(rows.size(), lunarYearCount + 1);
    for (int i = 0; i < lunarYearCount; ++i) {
        QCOMPARE(rows[i].year, lunarFirstYear + i);
        QCOMPARE(lunarYearCodes[i], rows[i].code);
    }
}

// Walks every month of every year with the checked new-year days and month lengths: each
// month opens with 初一 under its name (the leap month marked) and closes on 廿九 or 三十,
// and the day after the last table year gives the placeholders.
void TestLunar::everyMonthOfTheTable() {
    const QList<YearRow> rows = readYearTable();
    QCOMPARE(rows.size(), lunarYearCount + 1);
    for (int i = 0; i < lunarYearCount; ++i) {
        const YearRow& row = rows[i];
        QDate first = row.newYear;
        for (int k = 0; k < row.monthLengths.size(); ++k) {
            const bool leap = row.leapMonth != 0 && k == row.leapMonth;
            const int month = row.leapMonth != 0 && k >= row.leapMonth ? k : k + 1;
            const QString name =
                (leap ? QStringLiteral("闰") : QString()) + monthNames[month - 1] + "月";
            const int length = row.monthLengths[k];
            const QDate last = first.addDays(length - 1);
            const LunarTexts opening = lunarTexts(at(first));
            const LunarTexts closing = lunarTexts(at(last, QTime(23, 59, 59)));
            const QString where = QStringLiteral("lunar %1 month index %2 from %3")
                                      .arg(row.year)
                                      .arg(k)
                                      .arg(first.toString(Qt::ISODate));
            QVERIFY2(opening.monthDay == name + "初一", qPrintable(where));
            QVERIFY2(opening.key == QStringLiteral("L%1D1").arg(month), qPrintable(where));
            QVERIFY2(closing.monthDay == name + (length == 30 ? "三十" : "廿九"),
                     qPrintable(where));
            first = last.addDays(1);
        }
        QCOMPARE(first, rows[i + 1].newYear);
    }
    const LunarTexts beyond = lunarTexts(at(rows.last().newYear));
    QCOMPARE(beyond.monthDay, unknownMonthDay);
    QCOMPARE(beyond.key, QString());
}

QTEST_APPLESS_MAIN(TestLunar)
#include "tst_lunar.moc"
