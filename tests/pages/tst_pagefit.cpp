#include "calendar/lunar.h"
#include "calendar/solarterms.h"
#include "i18n/language.h"
#include "i18n/translations.h"
#include "render/daypage.h"
#include "render/pagelayout.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTest>

Q_DECLARE_METATYPE(Language)

// Every text a page can show stands inside its box, in every language, at the sizes the
// menu offers: the longest caption, lunar date, festival or solar term and weekday are
// measured with the fonts the pages draw with.
namespace {
// The skins' calendar image is 260 x 320 at size code 1.
constexpr int naturalWidth = 260;
constexpr int naturalHeight = 320;

QString languageFolder(Language language) {
    switch (language) {
    case Language::Traditional:
        return QStringLiteral("days-zh_TW");
    case Language::English:
        return QStringLiteral("days-en");
    case Language::Simplified:
        break;
    }
    return QStringLiteral("days");
}

// The first line of every festival source and every solar-term name.
QStringList boxTexts(Language language) {
    QStringList texts;
    const QDir folder(QStringLiteral(ZORVI_SOURCE_DIR "/data/calendar/") +
                      languageFolder(language));
    for (const QString& name : folder.entryList({QStringLiteral("*.txt")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            texts << QString::fromUtf8(file.readLine()).trimmed();
    }
    for (int term = 0; term < solarTermCount; ++term)
        texts << solarTermName(term, language);
    return texts;
}

// Every lunar text of the table's years, each once.
QStringList lunarMonthDays(Language language) {
    QSet<QString> texts;
    for (QDate date(2000, 2, 5); date.year() < 2100; date = date.addDays(1))
        texts.insert(lunarTextsOfDate(date.year(), date.month(), date.day(), language).monthDay);
    return texts.values();
}

QStringList lunarCaptions(Language language) {
    QSet<QString> texts;
    for (int year = 2001; year < 2013; ++year)
        texts.insert(lunarTextsOfDate(year, 6, 1, language).caption);
    return texts.values();
}

QString widest(const QStringList& texts, const QFont& font) {
    const QFontMetrics metrics(font);
    QString found;
    for (const QString& text : texts) {
        if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(found))
            found = text;
    }
    return found;
}

// A line fits when its shrunk size keeps at least three fifths of the size asked for (the
// longest English lunar date, a leap month's, needs that) and its width at that size stays
// in the box.
void verifyLineFits(const QFont& font, const QString& text, int width, const char* what) {
    const int size = fittedPixelSize(font, text, width);
    QFont fitted = font;
    fitted.setPixelSize(size);
    const QString where = QStringLiteral("%1 \"%2\" at %3 of %4 px in %5 px")
                              .arg(QLatin1String(what), text)
                              .arg(size)
                              .arg(font.pixelSize())
                              .arg(width);
    QVERIFY2(QFontMetrics(fitted).horizontalAdvance(text) <= width, qPrintable(where));
    QVERIFY2(5 * size >= 3 * font.pixelSize(), qPrintable(where));
}
} // namespace

class TestPageFit : public QObject {
    Q_OBJECT

private:
    void pages_data();

private slots:
    void cleanup();
    void monthPage_data() { pages_data(); }
    void monthPage();
    void dayPage_data() { pages_data(); }
    void dayPage();
    void englishLinesStandApart_data();
    void englishLinesStandApart();
};

void TestPageFit::cleanup() {
    freeTranslations();
}

void TestPageFit::pages_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("sizeCode");
    for (const auto& [name, language] : {std::pair{"simplified", Language::Simplified},
                                         std::pair{"traditional", Language::Traditional},
                                         std::pair{"english", Language::English}}) {
        for (int code : {-2, 1, 2, 4})
            QTest::addRow("%s at size %d", name, code) << language << code;
    }
}

namespace {
// The column's lines as they are drawn; the last line break starts no line with any ink.
QString columnLines(const QString& text) {
    QString lines = withoutCarriageReturns(text);
    while (lines.endsWith(QLatin1Char('\n')))
        lines.chop(1);
    return lines;
}

QSize pageSize(int sizeCode) {
    if (sizeCode < 0)
        return QSize(naturalWidth * -sizeCode, naturalHeight * -sizeCode);
    return QSize(naturalWidth / sizeCode, naturalHeight / sizeCode);
}

void loadTable(Language language) {
    loadTranslations(ZORVI_RUNDIR "/" + translationFileName(language));
}

QStringList captions(const QString& key, Language language) {
    QStringList texts;
    for (int month = 1; month <= 12; ++month)
        texts << pageCaption(lookupTranslation(key), 2026, month, language);
    return texts;
}
} // namespace

void TestPageFit::monthPage() {
    QFETCH(Language, language);
    QFETCH(int, sizeCode);
    loadTable(language);
    const QSize size = pageSize(sizeCode);
    const MonthPageLayout layout = monthPageLayout(size.width(), size.height());
    QFont font = pageFont(layout.pointSize);
    font.setWeight(QFont::Bold);
    const QStringList texts = captions(QStringLiteral("MonthYM"), language);
    verifyLineFits(font, widest(texts, font), layout.width, "month caption");
    for (int wday = 0; wday < 7; ++wday) {
        const QString name = monthWeekdayName(wday, language);
        QVERIFY2(QFontMetrics(font).horizontalAdvance(name) <= layout.cellWidth, qPrintable(name));
    }
}

void TestPageFit::dayPage() {
    QFETCH(Language, language);
    QFETCH(int, sizeCode);
    loadTable(language);
    const QSize size = pageSize(sizeCode);
    const DayPageLayout layout = dayPageLayout(size.width(), size.height(), language);
    const QStringList texts = captions(QStringLiteral("CalYM"), language);
    const QFont captionFont = pageFont(layout.captionSize);
    verifyLineFits(captionFont, widest(texts, captionFont), layout.caption.width(), "caption");

    const QFont lunarFont = pageFont(layout.lunarMonthDaySize);
    verifyLineFits(lunarFont, widest(lunarMonthDays(language), lunarFont),
                   layout.lunarMonthDay.width(), "lunar date");

    const QFont festivalFont = pageFont(layout.festivalSize);
    const QFont weekdayFont = pageFont(layout.weekdaySize);
    const QFont yearFont = pageFont(layout.lunarYearSize);
    if (language == Language::English) {
        for (const QString& text : boxTexts(language))
            verifyLineFits(festivalFont, text, layout.festival.width(), "festival");
        for (int wday = 0; wday < 7; ++wday) {
            const QString name = dayPageWeekday(wday, language);
            // The weekday is never shrunk: its box is as wide as the page.
            QVERIFY2(QFontMetrics(weekdayFont).horizontalAdvance(name) <= layout.weekday.width(),
                     qPrintable(name));
        }
        for (const QString& caption : lunarCaptions(language))
            verifyLineFits(yearFont, caption, layout.lunarYear.width(), "lunar year");
        return;
    }
    const QFontMetrics festivalMetrics(festivalFont);
    for (const QString& text : boxTexts(language)) {
        const QRect needed = festivalMetrics.boundingRect(layout.festival, festivalTextFlags, text);
        QVERIFY2(layout.festivalRoom().contains(needed), qPrintable(text));
    }
    // The columns stand clear of the lunar date at the bottom.
    const QFontMetrics weekdayMetrics(weekdayFont);
    for (int wday = 0; wday < 7; ++wday) {
        const QRect column = weekdayMetrics.boundingRect(
            layout.weekday, layout.weekdayFlags, columnLines(dayPageWeekday(wday, language)));
        QVERIFY2(column.bottom() < layout.lunarMonthDay.top(), qPrintable(QString::number(wday)));
    }
    for (const QString& caption : lunarCaptions(language)) {
        const QRect column = QFontMetrics(yearFont).boundingRect(
            layout.lunarYear, layout.lunarYearFlags, columnLines(caption));
        QVERIFY2(column.bottom() < layout.lunarMonthDay.top(), qPrintable(caption));
    }
}

void TestPageFit::englishLinesStandApart_data() {
    QTest::addColumn<int>("sizeCode");
    for (int code : {-2, 1, 2, 4})
        QTest::addRow("size %d", code) << code;
}

void TestPageFit::englishLinesStandApart() {
    QFETCH(int, sizeCode);
    const QSize size = pageSize(sizeCode);
    const DayPageLayout layout = dayPageLayout(size.width(), size.height(), Language::English);
    const QList<QRect> lines = {layout.weekday, layout.festival, layout.lunarYear,
                                layout.lunarMonthDay};
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QVERIFY(QRect(QPoint(0, 0), size).contains(lines[i]));
        for (qsizetype j = i + 1; j < lines.size(); ++j)
            QVERIFY2(!lines[i].intersects(lines[j]),
                     qPrintable(QStringLiteral("%1 %2").arg(i).arg(j)));
    }
    // The digits, centred in their box, end above the weekday line.
    const QFont digits = dayNumberFont(layout.dayNumberSize);
    const QFontMetrics metrics(digits);
    const int baseline = layout.dayNumber.top() +
                         (layout.dayNumber.height() - metrics.height()) / 2 + metrics.ascent();
    const QRect ink = metrics.tightBoundingRect(QStringLiteral("28"));
    QVERIFY2(baseline + ink.bottom() <= layout.weekday.top(),
             qPrintable(QStringLiteral("ink ends at %1, weekday at %2")
                            .arg(baseline + ink.bottom())
                            .arg(layout.weekday.top())));
}

QTEST_MAIN(TestPageFit)
#include "tst_pagefit.moc"
