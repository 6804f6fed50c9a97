#include "calendar/reminderbook.h"
#include "i18n/translations.h"
#include "render/daypage.h"
#include "render/monthpage.h"
#include "render/monthtexts.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <ctime>

namespace {
const char* const translationTable = "MonthYM = %1年%2月\n"
                                     "CalYM = %1年%2月\n"
                                     "MonthYMColor = #1f3a5f\n"
                                     "MonthColorHol = #c0392b\n"
                                     "MonthColorNor = #222222\n"
                                     "MonthColorToday = #0b5cd5\n"
                                     "CalYMColor = #1f3a5f\n"
                                     "CalColorHol = #c0392b\n"
                                     "CalColorNor = #1a1a1a\n"
                                     "CalColorWDHol = #c0392b\n"
                                     "CalColorWDNor = #3a3a3a\n"
                                     "CalColorLY = #6b4a2b\n"
                                     "CalColorLM = #8b4513\n"
                                     "CalColorInfo = #1e6b3a\n";
} // namespace

// One page drawn into a back buffer of the natural calendar size, as the clock does once per
// date. The lunar and festival texts are given: their lookups are not part of the drawing.
class BenchPages : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void monthPage_data() { ratios(); }
    void monthPage();
    void dayPage_data() { ratios(); }
    void dayPage();
    // The grid of size code 1 with a note and mark under every day, worked out as the clock
    // does when it draws the page.
    void monthGridWithLunarDays_data() { ratios(); }
    void monthGridWithLunarDays();
    void monthGridWith1000Reminders();

private:
    static void ratios();
    // A page of 130 x 160 logical pixels, for a screen of that device pixel ratio.
    static QPixmap pagePixmap(qreal ratio);

    QTemporaryDir m_dir;
    QPixmap m_calendar{130, 160};
    QPixmap m_buffer{130, 160};
    struct tm m_now {};
    DayPageTexts m_texts;
};

void BenchPages::initTestCase() {
    QVERIFY(m_dir.isValid());
    const QString path = m_dir.filePath(QStringLiteral("clock.i18n"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(translationTable);
    file.close();
    loadTranslations(QFile::encodeName(path));

    m_calendar.fill(QColor(0xf6, 0xf1, 0xe4));
    m_now.tm_year = 107;
    m_now.tm_mon = 11;
    m_now.tm_mday = 8;
    m_now.tm_hour = 12;
    m_now.tm_isdst = -1;
    mktime(&m_now);
    m_texts =
        DayPageTexts{QString::fromUtf8("丁\r\n亥\r\n *\r\n猪\r\n"), QString::fromUtf8("十月廿九"),
                     QStringList{QString::fromUtf8("国际志愿人员日，世界足球日")}};

    // Fonts are found and cached by the first drawing of each page, once per run of the clock.
    QPainter painter(&m_buffer);
    drawMonthPage(painter, m_calendar, m_now, {}, monthPageStyleOfTable());
    drawDayPage(painter, m_calendar, m_now, m_texts, dayPageStyleOfTable());
}

void BenchPages::ratios() {
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("ratio 1") << 1.0;
    QTest::newRow("ratio 2") << 2.0;
}

QPixmap BenchPages::pagePixmap(qreal ratio) {
    QPixmap pixmap(qRound(130 * ratio), qRound(160 * ratio));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

void BenchPages::monthPage() {
    QFETCH(qreal, ratio);
    QPixmap calendar = pagePixmap(ratio);
    calendar.fill(QColor(0xf6, 0xf1, 0xe4));
    QPixmap buffer = pagePixmap(ratio);
    {
        QPainter painter(&buffer);
        drawMonthPage(painter, calendar, m_now, {}, monthPageStyleOfTable());
    }
    QBENCHMARK {
        QPainter painter(&buffer);
        drawMonthPage(painter, calendar, m_now, {}, monthPageStyleOfTable());
    }
}

void BenchPages::dayPage() {
    QFETCH(qreal, ratio);
    QPixmap calendar = pagePixmap(ratio);
    calendar.fill(QColor(0xf6, 0xf1, 0xe4));
    QPixmap buffer = pagePixmap(ratio);
    {
        QPainter painter(&buffer);
        drawDayPage(painter, calendar, m_now, m_texts, dayPageStyleOfTable());
    }
    QBENCHMARK {
        QPainter painter(&buffer);
        drawDayPage(painter, calendar, m_now, m_texts, dayPageStyleOfTable());
    }
}

void BenchPages::monthGridWithLunarDays() {
    QFETCH(qreal, ratio);
    QPixmap calendar(qRound(260 * ratio), qRound(320 * ratio));
    calendar.setDevicePixelRatio(ratio);
    calendar.fill(QColor(0xf6, 0xf1, 0xe4));
    QPixmap buffer = calendar;
    const HolidayTable holidays = HolidayTable::shipped();
    const MonthPageStyle style = monthPageStyleOfTable();
    const auto draw = [&] {
        QPainter painter(&buffer);
        const MonthPageTexts texts = monthPageTexts(m_now.tm_year + 1900, m_now.tm_mon + 1, 1,
                                                    style.language, Region::Mainland, holidays);
        drawMonthPage(painter, calendar, m_now, {}, style, texts);
    };
    draw();
    QBENCHMARK {
        draw();
    }
}

// A file of a thousand reminders read and a month drawn with them, as a page that meets a
// changed file does.
void BenchPages::monthGridWith1000Reminders() {
    QByteArray file;
    for (int i = 0; i < 1000; ++i)
        file += QStringLiteral("%1 %2-%3 since=19%4 ahead=3 家人的日子 %5\n")
                    .arg(i % 3 == 0   ? "lunar"
                         : i % 3 == 1 ? "yearly"
                                      : "lunar-leap")
                    .arg(i % 3 == 2 ? 4 : 1 + i % 12)
                    .arg(1 + i % 28)
                    .arg(10 + i % 80)
                    .arg(i)
                    .toUtf8();
    QPixmap calendar(260, 320);
    calendar.fill(QColor(0xf6, 0xf1, 0xe4));
    QPixmap buffer = calendar;
    const HolidayTable holidays = HolidayTable::shipped();
    const MonthPageStyle style = monthPageStyleOfTable();
    const auto draw = [&] {
        const ReminderBook book = ReminderBook::parse(file, QStringLiteral("bench"));
        QPainter painter(&buffer);
        const MonthPageTexts texts =
            monthPageTexts(m_now.tm_year + 1900, m_now.tm_mon + 1, 1, style.language,
                           Region::Mainland, holidays, book.reminders());
        drawMonthPage(painter, calendar, m_now, {}, style, texts);
    };
    draw();
    QBENCHMARK {
        draw();
    }
}

QTEST_MAIN(BenchPages)
#include "bench_pages.moc"
