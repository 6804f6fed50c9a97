/*
 * Works out a spoken time and a date summary only when asked. An accessibility factory, installed
 * once for the process, wraps each MyClock widget so that a screen reader asks the clock itself
 * for its name and description. A help event takes the same dateSummaryAt path as the description,
 * with the pointer's position in place of a fixed point. dateAt settles which date is meant, and
 * dateSummaryAt gathers that date's lunar, festival, reminder, holiday and home-zone facts into
 * one DateFacts that dateSummary turns into text.
 */
#include "app/myclock.h"

#include "calendar/civildate.h"
#include "calendar/datestep.h"
#include "calendar/gridnotes.h"
#include "calendar/holidaynames.h"
#include "calendar/lunar.h"
#include "calendar/lunaryears.h"
#include "calendar/solarterms.h"
#include "i18n/calendarnames.h"
#include "i18n/datesummary.h"
#include "i18n/homezones.h"
#include "render/pagelayout.h"
#include "render/skinimage.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDateTime>
#include <QHelpEvent>
#include <QTimeZone>
#include <QToolTip>

namespace {
// A screen reader hears the time as the window's name and the date's summary as its
// description, both worked out when asked: nothing runs for them on the tick.
class ClockAccessible : public QAccessibleWidget {
public:
    explicit ClockAccessible(MyClock* clock) : QAccessibleWidget(clock), m_clock(clock) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return m_clock->spokenTimeNow();
        if (kind == QAccessible::Description)
            return m_clock->dateSummaryAt(QPoint(-1, -1));
        return QAccessibleWidget::text(kind);
    }

private:
    MyClock* m_clock;
};

QAccessibleInterface* clockAccessible(const QString& className, QObject* object) {
    // Qt asks the factory for every object it needs an interface for; a null answer leaves the
    // object to Qt's other factories and its default interfaces.
    if (className == QLatin1String("MyClock") && object && object->isWidgetType())
        return new ClockAccessible(static_cast<MyClock*>(object));
    return nullptr;
}
} // namespace

void MyClock::installAccessibility() {
    // A function-local static is initialised once, so the factory is installed only on the first
    // call, however many clocks call this.
    static const bool installed = [] {
        QAccessible::installFactory(clockAccessible);
        return true;
    }();
    (void)installed;
}

QString MyClock::spokenTimeNow() const {
    const struct tm now = localNow();
    return spokenTime(now.tm_hour, now.tm_min);
}

// The date under the pointer: the day of the month grid's cell it rests on, else the date the
// page shows, else today.
struct tm MyClock::dateAt(const QPoint& at) const {
    const struct tm now = localNow();
    // Outside calendar mode there is no page, so the date is today's.
    if (!m_calMode)
        return now;
    struct tm shown = shownDate(now);
    // Without a month page or a calendar picture there is no grid to find the pointer in.
    if (!m_monthPage || !m_cal)
        return shown;
    // The layout is worked out from the picture's logical size, the same units as the widget point
    // that is passed in.
    const QSize size = logicalSize(*m_cal);
    const MonthPageLayout layout = monthPageLayout(size.width(), size.height());
    // struct tm counts years from 1900 and months from 0: tm_year 124 and tm_mon 1 give February
    // 2024, which has 29 days.
    const int dayCount = daysInMonth(shown.tm_year + 1900, shown.tm_mon + 1);
    // monthDayAt gives 0 when the point rests on no day cell.
    const int day = monthDayAt(
        layout, monthCells(dayCount, shown.tm_mday, shown.tm_wday, firstWeekday()), dayCount, at);
    if (day == 0)
        return shown;
    // The new weekday is worked out from the old day and its weekday, so tm_mday must be
    // overwritten only afterwards.
    shown.tm_wday = dayColumn(day, shown.tm_mday, shown.tm_wday);
    shown.tm_mday = day;
    return shown;
}

QString MyClock::dateSummaryAt(const QPoint& at) {
    const struct tm date = dateAt(at);
    const Language language = tableLanguage();
    const int year = date.tm_year + 1900;
    const int month = date.tm_mon + 1;
    DateFacts facts;
    facts.year = year;
    facts.month = month;
    facts.day = date.tm_mday;
    facts.weekday = date.tm_wday;
    const LunarTexts lunar = lunarTextsOfDate(year, month, date.tm_mday, language);
    // A negative year index leaves the stem, branch, animal, lunar day and events empty, while
    // reminders, holidays and the home zone are still filled.
    if (lunar.yearIndex >= 0) {
        // The animal is looked up by the same branch index as the branch name.
        const int branch = lunarBranchOf(lunar.yearIndex);
        facts.stem = calendarName(NameTable::Stem, lunarStemOf(lunar.yearIndex), language);
        facts.branch = calendarName(NameTable::Branch, branch, language);
        facts.animal = calendarName(NameTable::Animal, branch, language);
        facts.lunarMonthDay = lunar.monthDay;
        // The day page's own festival texts where it shows this date, else the grid's names.
        const QString term = solarTermName(solarTermOn(year, month, date.tm_mday), language);
        if (!term.isEmpty())
            facts.events << term;
        QStringList festivals;
        // The day page's texts are used only when the day page shows exactly this date.
        if (m_calMode && !m_monthPage && dateKey(date) == m_calDate)
            festivals = m_festivals.texts(date, festivalKey(lunar), lunar.lastDayOfYear,
                                          festivalArchive(language, m_region));
        if (festivals.isEmpty()) {
            const QString name = gridFestivalOf(date, lunar, language, m_region).name;
            if (!name.isEmpty())
                festivals << name;
        }
        for (const QString& festival : festivals)
            facts.events << festival.trimmed();
    }
    facts.reminders = reminderTitlesOn(civilDayOf(date), language);
    const HolidayMark mark = holidays().mark(year, month, date.tm_mday);
    facts.dayOffWord = dayOffWord(mark.kind, language);
    facts.holidayName = holidayName(mark, language);
    // An index of 0 leaves every home-zone field unset.
    if (const int zone = homeZoneIndex(m_ini.homeZone)) {
        const QDateTime there = QDateTime::fromSecsSinceEpoch(qint64(m_seams.now()),
                                                              QTimeZone(m_ini.homeZone.toUtf8()));
        facts.homeZone = homeZoneName(zone, language);
        facts.homeMonth = there.date().month();
        facts.homeDay = there.date().day();
        // dayOfWeek runs from 1 for Monday to 7 for Sunday; % 7 turns Sunday into 0, matching
        // tm_wday.
        facts.homeWeekday = there.date().dayOfWeek() % 7;
        facts.homeHour = there.time().hour();
        facts.homeMinute = there.time().minute();
    }
    return dateSummary(facts, language);
}

void MyClock::showDateTip(QHelpEvent* event) {
    // Built when asked for, from the tick's own clock: no timer keeps it up to date.
    QToolTip::showText(event->globalPos(), dateSummaryAt(event->pos()), this);
}
