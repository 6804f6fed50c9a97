#include "calendar/festival.h"
#include "calendar/lunar.h"
#include "calendar/reminder.h"
#include "calendar/solarterms.h"
#include "i18n/language.h"
#include "i18n/region.h"
#include "i18n/translations.h"
#include "render/daypage.h"
#include "render/daytexts.h"
#include "render/monthpage.h"
#include "render/monthtexts.h"
#include "render/pagelayout.h"
#include "tests/common/brokendate.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <functional>

Q_DECLARE_METATYPE(Language)
Q_DECLARE_METATYPE(Region)

// Every text a page can show stays on the paper, clear of its frame line and its curl, in
// every language, at the sizes the menu offers pages at: the pages are drawn as the clock
// draws them and their ink is looked at.
namespace {
// The skins' calendar image is 260 x 320 at size code 1.
constexpr int naturalWidth = 260;
constexpr int naturalHeight = 320;

// The sources of the archive of a language and region (festivalArchive).
QString languageFolder(Language language, Region region) {
    switch (language) {
    case Language::Traditional:
        switch (region) {
        case Region::Taiwan:
            return QStringLiteral("days-zh_TW");
        case Region::HongKongMacau:
            return QStringLiteral("days-zh_HK");
        case Region::Mainland:
            break;
        }
        return QStringLiteral("days-zh_Hant");
    case Language::English:
        return QStringLiteral("days-en");
    case Language::Simplified:
        break;
    }
    return QStringLiteral("days");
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

// A day's events as the day page gets them: its solar term and the first line of each
// festival source the archive would give for it, in the archive's order (the test reads
// the sources, which hold one line each, in the order of their member names: the weekday
// rule, the fixed date, the lunar date).
QStringList dayEvents(const QDate& date, Language language, Region region) {
    const LunarTexts lunar = lunarTextsOfDate(date.year(), date.month(), date.day(), language);
    const struct tm day = brokenDownDate(date);
    QStringList events;
    const QString term =
        solarTermName(solarTermOn(date.year(), date.month(), date.day()), language);
    if (!term.isEmpty())
        events << term;
    const QString folder =
        QStringLiteral(ZORVI_SOURCE_DIR "/data/calendar/") + languageFolder(language, region);
    for (QString member : festivalMemberNames(day, festivalKey(lunar), lunar.lastDayOfYear)) {
        QFile file(folder + member.remove(QStringLiteral("days")));
        if (file.open(QIODevice::ReadOnly))
            events << QString::fromUtf8(file.readLine()).trimmed();
    }
    return events;
}

// A page's text alone: drawn over a calendar image with nothing on it.
QImage pageInk(const QSize& size, const std::function<void(QPainter&, const QPixmap&)>& draw) {
    QPixmap blank(size);
    blank.fill(Qt::transparent);
    QImage canvas(size, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    draw(painter, blank);
    return canvas;
}

// Where ink falls outside the paper or on the curl; empty when the text keeps clear. Faint
// anti-aliasing at the edge of a glyph does not count.
QString inkOffThePaper(const QImage& ink) {
    const QRect paper = pagePaper(ink.width(), ink.height());
    const QRect curl = pageCurl(ink.width(), ink.height());
    for (int y = 0; y < ink.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(ink.constScanLine(y));
        for (int x = 0; x < ink.width(); ++x) {
            if (qAlpha(row[x]) < 64)
                continue;
            if (!paper.contains(x, y))
                return QStringLiteral("ink at %1,%2 off the paper").arg(x).arg(y);
            if (curl.contains(x, y))
                return QStringLiteral("ink at %1,%2 on the curl").arg(x).arg(y);
        }
    }
    return QString();
}

// Where two inks meet, empty where they keep apart.
QString inkOverlap(const QImage& one, const QImage& other) {
    for (int y = 0; y < one.height(); ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(one.constScanLine(y));
        const QRgb* b = reinterpret_cast<const QRgb*>(other.constScanLine(y));
        for (int x = 0; x < one.width(); ++x) {
            if (qAlpha(a[x]) >= 64 && qAlpha(b[x]) >= 64)
                return QStringLiteral("inks meet at %1,%2").arg(x).arg(y);
        }
    }
    return QString();
}

// The ink's columns between two x positions within rows top to bottom.
QList<bool> inkColumns(const QImage& ink, int left, int right, int top, int bottom) {
    QList<bool> columns;
    for (int x = left; x < right; ++x) {
        bool any = false;
        for (int y = std::max(0, top); y < std::min(ink.height(), bottom) && !any; ++y)
            any = qAlpha(reinterpret_cast<const QRgb*>(ink.constScanLine(y))[x]) >= 64;
        columns << any;
    }
    return columns;
}

int widestGap(const QList<bool>& columns) {
    int widest = 0;
    int run = 0;
    for (bool inked : columns) {
        run = inked ? 0 : run + 1;
        widest = std::max(widest, run);
    }
    return widest;
}

// The days whose texts ask most of the page: a week of 2026 (every weekday) and the first of
// each of its months (every caption), and of the table's years the days with a leap month's
// lunar date, a term and a festival together, two festivals (2020-10-01), or the first day of
// each festival name longer than the usual few characters (香港特別行政區成立紀念日).
QList<QDate> demandingDays(Language language, Region region) {
    // Found once for each archive; every size draws the same days.
    static QHash<QString, QList<QDate>> found;
    const QString folder = languageFolder(language, region);
    if (found.contains(folder))
        return found.value(folder);
    QList<QDate> days;
    for (int day = 2; day <= 7; ++day)
        days << QDate(2026, 1, day);
    for (int month = 1; month <= 12; ++month)
        days << QDate(2026, month, 1);
    QSet<QString> longNames;
    for (QDate date(2000, 2, 5); date.year() < 2100; date = date.addDays(1)) {
        const LunarTexts lunar = lunarTextsOfDate(date.year(), date.month(), date.day(), language);
        const QStringList events = dayEvents(date, language, region);
        bool newLongName = false;
        for (const QString& event : events) {
            if (event.size() > 6 && !longNames.contains(event)) {
                longNames.insert(event);
                newLongName = true;
            }
        }
        const bool marked =
            HolidayTable::shipped().mark(date.year(), date.month(), date.day()).kind !=
            DayOff::None;
        if ((lunar.leapMonth && lunar.monthDay.size() >= 6) || events.size() > 1 || newLongName ||
            marked)
            days << date;
    }
    found.insert(folder, days);
    return days;
}
} // namespace

class TestPageFit : public QObject {
    Q_OBJECT

private:
    void pages_data(bool everyFestivalSet);

private slots:
    void cleanup();
    void monthPage_data() { pages_data(true); }
    void monthPage();
    void dayPage_data() { pages_data(true); }
    void dayPage();
    void englishLinesStandApart_data();
    void englishLinesStandApart();
};

void TestPageFit::cleanup() {
    freeTranslations();
}

// The sizes pages are drawn at: x2, x1 and x1/2 (at the quarter size the page keeps half), in
// every language; the day page also with each festival set of traditional Chinese.
void TestPageFit::pages_data(bool everyFestivalSet) {
    QTest::addColumn<Language>("language");
    QTest::addColumn<Region>("region");
    QTest::addColumn<int>("sizeCode");
    struct Set {
        const char* name;
        Language language;
        Region region;
    };
    for (const Set& set :
         {Set{"simplified", Language::Simplified, Region::Mainland},
          Set{"traditional", Language::Traditional, Region::Mainland},
          Set{"traditional Taiwan", Language::Traditional, Region::Taiwan},
          Set{"traditional Hong Kong and Macau", Language::Traditional, Region::HongKongMacau},
          Set{"english", Language::English, Region::Mainland}}) {
        if (set.region != Region::Mainland && !everyFestivalSet)
            continue;
        for (int code : {-2, 1, 2})
            QTest::addRow("%s at size %d", set.name, code) << set.language << set.region << code;
    }
}

namespace {
QSize pageSize(int sizeCode) {
    if (sizeCode < 0)
        return QSize(naturalWidth * -sizeCode, naturalHeight * -sizeCode);
    return QSize(naturalWidth / sizeCode, naturalHeight / sizeCode);
}

void loadTable(Language language) {
    loadTranslations(ZORVI_RUNDIR "/" + translationFileName(language));
}
} // namespace

// Every month of two years, drawn as the clock draws it: the caption, heads and numbers keep
// off the frame line and the curl, each head stands over its column's numbers, and two-digit
// days side by side keep a visible gap.
void TestPageFit::monthPage() {
    QFETCH(Language, language);
    QFETCH(int, sizeCode);
    loadTable(language);
    const QSize size = pageSize(sizeCode);
    const MonthPageLayout layout = monthPageLayout(size.width(), size.height());
    QFETCH(Region, region);
    const MonthPageStyle style = monthPageStyleOfTable();
    const HolidayTable holidays = HolidayTable::shipped();
    const int gapWanted = std::max(2, layout.dayPointSize / 4);
    // Two years of months with their notes and marks, weeks from Sunday in the first year
    // and from Monday in the second; and the month with the longest notes of the table's years
    // (a leap month's first day).
    QList<QDate> months;
    for (QDate first(2026, 1, 1); first.year() < 2028; first = first.addMonths(1))
        months << first;
    months << QDate(2033, 12, 1);
    for (const QDate& first : months) {
        const struct tm day = brokenDownDate(first);
        const int firstWeekday = first.year() == 2026 ? 0 : 1;
        // Marked days side by side, and the first, which may stand in the first column.
        std::vector<Reminder> reminders;
        for (int ringed : {1, 10, 11, 17, 18}) {
            Reminder reminder;
            reminder.month = first.month();
            reminder.day = ringed;
            reminder.name = QStringLiteral("marked");
            reminders.push_back(reminder);
        }
        const MonthPageTexts texts = monthPageTexts(first.year(), first.month(), firstWeekday,
                                                    language, region, holidays, reminders);
        const QImage ink = pageInk(size, [&](QPainter& painter, const QPixmap& blank) {
            drawMonthPage(painter, blank, day, {}, style, texts);
        });
        const QString where = first.toString(QStringLiteral("yyyy-MM "));
        const QString off = inkOffThePaper(ink);
        QVERIFY2(off.isEmpty(), qPrintable(where + off));

        const std::array<MonthCell, 31> cells =
            monthCells(first.daysInMonth(), 1, day.tm_wday, firstWeekday);
        for (int d = 10; d < first.daysInMonth(); ++d) {
            const QRect left = layout.dayRect(cells[d - 1]);
            const QRect right = layout.dayRect(cells[d]);
            if (left.top() != right.top())
                continue;
            const int gap = widestGap(inkColumns(ink, left.center().x(), right.center().x(),
                                                 left.top() - 2, left.bottom() + 3));
            QVERIFY2(
                gap >= gapWanted,
                qPrintable(where +
                           QStringLiteral("%1 and %2: %3 px apart").arg(d).arg(d + 1).arg(gap)));
        }
        // The notes of neighbouring days stand apart too.
        for (int d = 1; layout.notePointSize > 0 && d < first.daysInMonth(); ++d) {
            const QRect left = layout.noteRect(cells[d - 1]);
            const QRect right = layout.noteRect(cells[d]);
            if (left.top() != right.top() || texts.days[d - 1].text.isEmpty() ||
                texts.days[d].text.isEmpty())
                continue;
            const int gap = widestGap(inkColumns(ink, left.center().x(), right.center().x(),
                                                 left.top(), left.bottom() + 1));
            QVERIFY2(
                gap >= 2,
                qPrintable(
                    where +
                    QStringLiteral("notes of %1 and %2: %3 px apart").arg(d).arg(d + 1).arg(gap)));
        }
        for (int column = 0; column < 7; ++column) {
            const QRect head = layout.weekdayRect(column);
            const QList<bool> columns =
                inkColumns(ink, head.left(), head.right() + 1, head.top() - 2, head.bottom() + 3);
            const int firstInk = int(columns.indexOf(true));
            const int lastInk = int(columns.lastIndexOf(true));
            QVERIFY2(firstInk >= 0, qPrintable(where + QString::number(column)));
            // Centred over the column, as the numbers below it are; a glyph's own ink may stand
            // a little to one side of its advance ("F").
            const int offCentre = (firstInk + lastInk + 1) - head.width();
            QVERIFY2(qAbs(offCentre) <= std::max(3, layout.pointSize / 4),
                     qPrintable(where + QStringLiteral("head %1 is %2 half-pixels off centre")
                                            .arg(column)
                                            .arg(offCentre)));
        }
    }
}

// The days with the longest texts, drawn as the clock draws them: nothing runs onto the frame
// line or under the curl, and every event of the day shows, or the page counts the rest.
void TestPageFit::dayPage() {
    QFETCH(Language, language);
    QFETCH(Region, region);
    QFETCH(int, sizeCode);
    loadTable(language);
    const QSize size = pageSize(sizeCode);
    const DayPageLayout layout = dayPageLayout(size.width(), size.height(), language);
    const DayPageStyle style = dayPageStyleOfTable();
    const QFont festivalFont = pageFont(layout.festivalSize);
    const HolidayTable holidays = HolidayTable::shipped();
    int counted = 0;
    int drawn = 0;
    for (const QDate& date : demandingDays(language, region)) {
        const LunarTexts lunar = lunarTextsOfDate(date.year(), date.month(), date.day(), language);
        const QStringList events = dayEvents(date, language, region);
        DayPageTexts texts;
        texts.lunarCaption = lunar.caption;
        texts.lunarMonthDay = lunar.monthDay;
        if (!events.isEmpty() &&
            !solarTermName(solarTermOn(date.year(), date.month(), date.day()), language).isEmpty())
            texts.solarTerm = events.first();
        texts.festivals = texts.solarTerm.isEmpty() ? events : events.mid(1);
        // A mainland page marks the official days beside its festivals.
        if (region == Region::Mainland)
            addDayOffMark(&texts, holidays.mark(date.year(), date.month(), date.day()), language);
        const struct tm day = brokenDownDate(date);
        const QImage ink = pageInk(size, [&](QPainter& painter, const QPixmap& blank) {
            drawDayPage(painter, blank, day, texts, style);
        });
        const QString where = date.toString(Qt::ISODate) + QLatin1Char(' ');
        const QString off = inkOffThePaper(ink);
        QVERIFY2(off.isEmpty(), qPrintable(where + off));
        DayPageLayout beside = layout;
        beside.festival = festivalTextBox(layout, festivalFont, texts.dayOffMark);
        const FestivalBox box =
            festivalBox(texts.solarTerm, texts.festivals, festivalFont, beside, language);
        for (const QString& event : events) {
            if (!box.text.contains(event))
                ++counted;
        }
        // The festivals come before the term where not all fit.
        const QString first = texts.festivals.isEmpty() ? texts.solarTerm : texts.festivals.first();
        QVERIFY2(box.text.contains(first), qPrintable(where + box.text));

        // A family's date on the same day keeps to the paper and covers no other text: on
        // 2026's days and every fourth other, which meet every kind of day.
        if (date.year() != 2026 && drawn++ % 4 != 0)
            continue;
        texts.reminders = QStringList{language == Language::English
                                          ? QStringLiteral("Grandma's birthday (80 years)")
                                          : QString::fromUtf8("奶奶的生日（80周年）")};
        DayPageStyle reminderOnly = style;
        for (QColor* other :
             {&reminderOnly.caption, &reminderOnly.browsedCaption, &reminderOnly.dayNumber,
              &reminderOnly.weekendDayNumber, &reminderOnly.lunarYear, &reminderOnly.lunarMonthDay,
              &reminderOnly.festival, &reminderOnly.weekday, &reminderOnly.weekendWeekday})
            *other = Qt::transparent;
        DayPageStyle allButReminder = style;
        allButReminder.reminder = Qt::transparent;
        const QImage reminderInk = pageInk(size, [&](QPainter& painter, const QPixmap& blank) {
            drawDayPage(painter, blank, day, texts, reminderOnly);
        });
        const QImage otherInk = pageInk(size, [&](QPainter& painter, const QPixmap& blank) {
            drawDayPage(painter, blank, day, texts, allButReminder);
        });
        const QString reminderOff = inkOffThePaper(reminderInk);
        QVERIFY2(reminderOff.isEmpty(), qPrintable(where + reminderOff));
        QVERIFY2(inkOverlap(reminderInk, otherInk).isEmpty(),
                 qPrintable(where + inkOverlap(reminderInk, otherInk)));
        QVERIFY2(reminderInk != pageInk(size, [](QPainter&, const QPixmap&) {}),
                 qPrintable(where + "no reminder drawn"));
    }
    // Where anything is left out, it is counted: the Chinese pages show every event of
    // every day.
    if (language != Language::English)
        QCOMPARE(counted, 0);

    // The lines that shrink to their box stay readable.
    const QFont captionFont = pageFont(layout.captionSize);
    QStringList captions;
    for (int month = 1; month <= 12; ++month)
        captions << pageCaption(lookupTranslation(QStringLiteral("CalYM")), 2026, month, language);
    verifyLineFits(captionFont, widest(captions, captionFont), layout.caption.width(), "caption");
    const QFont lunarFont = pageFont(layout.lunarMonthDaySize);
    verifyLineFits(lunarFont, widest(lunarMonthDays(language), lunarFont),
                   layout.lunarMonthDay.width(), "lunar date");
    if (language == Language::English) {
        const QFont yearFont = pageFont(layout.lunarYearSize);
        for (const QString& caption : lunarCaptions(language))
            verifyLineFits(yearFont, caption, layout.lunarYear.width(), "lunar year");
    }
}

void TestPageFit::englishLinesStandApart_data() {
    QTest::addColumn<int>("sizeCode");
    for (int code : {-2, 1, 2})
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
