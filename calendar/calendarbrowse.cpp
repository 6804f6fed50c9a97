/*
 * Keeps a browsed day beside the real date the browse began on: step moves it, end and over stop
 * it, and todayInMonth marks today on a browsed month page.
 */
#include "calendar/calendarbrowse.h"

void CalendarBrowse::step(int steps, bool months, const CivilDay& today) {
    if (steps == 0)
        return;
    // A browse that had ended, or whose real date has changed, restarts from today.
    if (!m_browsing || m_today != today) {
        m_shownDay = today;
        m_wantedDay = today.day;
    }
    m_shownDay = months ? stepMonths(m_shownDay, steps, m_wantedDay) : stepDays(m_shownDay, steps);
    // Only day steps reset the wanted day, so month steps from January 31 give February 28, then
    // March 31.
    if (!months)
        m_wantedDay = m_shownDay.day;
    m_today = today;
    m_browsing = m_shownDay != today;
}

bool CalendarBrowse::end() {
    const bool was = m_browsing;
    m_browsing = false;
    return was;
}

bool CalendarBrowse::over(const CivilDay& today, std::chrono::milliseconds sinceBoot) const {
    return m_browsing && (today != m_today || sinceBoot - m_lastInput >= kIdle);
}

int CalendarBrowse::todayInMonth(int year, int month) const {
    return m_browsing && m_today.year == year && m_today.month == month ? m_today.day : 0;
}
