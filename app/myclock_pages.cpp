#include "app/myclock.h"

#include "calendar/festival.h"
#include "calendar/lunar.h"
#include "calendar/solarterms.h"
#include "platform/applock.h"
#include "platform/log.h"
#include "render/daypage.h"
#include "render/daytexts.h"
#include "render/handgeometry.h"
#include "render/monthpage.h"
#include "render/monthtexts.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>

// A page is drawn only when its date changes: the browsed date, with today's time of day,
// or today; its weekday and the lunar and festival lookups follow the date.
void MyClock::drawCalendarFrame(const struct tm& now) {
    if (m_browse.over(civilDayOf(now), m_seams.sinceBoot()))
        endBrowse();
    struct tm shown = shownDate(now);
    const int key = dateKey(shown);
    if (key == m_calDate)
        return;
    if (m_calDate != 0)
        m_festivals.clear();
    m_calDate = key;
    noteYearPastHolidays(shown.tm_year + 1900);
    // The page's soft edges keep their alpha, as the face's do, and are never drawn over the
    // previous frame.
    m_buffer->fill(Qt::transparent);
    QPainter painter(m_buffer);
    if (m_monthPage)
        drawMonthPage(&painter, &shown);
    else
        drawDayPage(&painter, &shown);
}

void MyClock::redrawPageWithTranslations() {
    if (!m_calMode)
        return;
    m_calDate = 0;
    slotTimeout();
}

// The mainland's official days where the clock's region is the mainland, the only one with
// a maintained table; the user's own file in every region. The file is read again when it
// changes, so that a newly published year shows without a restart.
const HolidayTable& MyClock::holidays() {
    const QFileInfo file(userHolidayFileName());
    const QDateTime stamp = file.exists() ? file.lastModified() : QDateTime();
    if (m_holidayFileStamp != stamp) {
        m_holidays = m_region == Region::Mainland ? HolidayTable::shipped() : HolidayTable();
        m_holidays.addUserFile(userHolidayFileName());
        m_holidayFileStamp = stamp;
    }
    return m_holidays;
}

// A page of a year the shipped table does not reach says so in the log, once a year, so that a
// user who misses the marks learns why and where to add them.
void MyClock::noteYearPastHolidays(int year) {
    if (m_region != Region::Mainland || year == m_toldHolidayYear)
        return;
    const int last = holidays().lastYear();
    if (last == 0 || year <= last)
        return;
    m_toldHolidayYear = year;
    zlog("no official holidays known for %d: the shipped table ends with %d; %s can add them", year,
         last, qUtf8Printable(userHolidayFileName()));
}

// The browsed date with today's time of day, or today.
struct tm MyClock::shownDate(const struct tm& now) const {
    return m_browse.browsing() ? withDate(now, m_browse.shownDay()) : now;
}

int MyClock::firstWeekday() const {
    if (m_ini.weekStartsMonday)
        return *m_ini.weekStartsMonday ? 1 : 0;
    return m_localeFirstWeekday;
}

void MyClock::drawMonthPage(QPainter* painter, struct tm* now) {
    MonthPageBrowse browse;
    browse.browsing = m_browse.browsing();
    // Today keeps its colour in its own month; another month marks no day.
    browse.todayMday = m_browse.todayInMonth(now->tm_year + 1900, now->tm_mon + 1);
    const MonthPageStyle style = monthPageStyleOfTable();
    const MonthPageTexts texts =
        monthPageTexts(now->tm_year + 1900, now->tm_mon + 1, firstWeekday(), style.language,
                       m_region, holidays(), reminders());
    ::drawMonthPage(*painter, *m_cal, *now, browse, style, texts);
}

void MyClock::drawDayPage(QPainter* painter, struct tm* now) {
    // The lunar date of the civil date on the page, whatever the time zone.
    // The page speaks the language of the loaded table.
    const Language language = tableLanguage();
    const LunarTexts lunar =
        lunarTextsOfDate(int64_t(now->tm_year) + 1900, now->tm_mon + 1, now->tm_mday, language);
    DayPageTexts texts;
    texts.lunarCaption = lunar.caption;
    texts.lunarMonthDay = lunar.monthDay;
    texts.festivals = m_festivals.texts(*now, festivalKey(lunar), lunar.lastDayOfYear,
                                        festivalArchive(language, m_region));
    texts.solarTerm =
        solarTermName(solarTermOn(now->tm_year + 1900, now->tm_mon + 1, now->tm_mday), language);
    texts.browsing = m_browse.browsing();
    texts.reminders = reminderTitlesOn(civilDayOf(*now), language);
    addDayOffMark(&texts, holidays().mark(now->tm_year + 1900, now->tm_mon + 1, now->tm_mday),
                  language);
    ::drawDayPage(*painter, *m_cal, *now, texts, dayPageStyleOfTable());
}
