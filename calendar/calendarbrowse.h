#pragma once

#include "calendar/datestep.h"

#include <chrono>

// Browsing the calendar pages: while browsing, a page shows another day than today. Month
// steps keep the day of the month first shown or stepped to, cut to each month's length.
// Browsing ends when the real date changes or when no input has come for a while, so a page
// left alone shows today again.
class CalendarBrowse {
public:
    static constexpr std::chrono::seconds kIdle{30};

    // Steps from the day shown by that many days, or months on the month page. A browse that
    // was over, or that started on another real date, starts again from today; stepped back
    // to today, the page is today's again.
    void step(int steps, bool months, const CivilDay& today);
    // Shows today again; false when the page already did.
    bool end();
    // Whether browsing that is on must end now.
    bool over(const CivilDay& today, std::chrono::milliseconds sinceBoot) const;
    void noteInput(std::chrono::milliseconds sinceBoot) { m_lastInput = sinceBoot; }

    bool browsing() const { return m_browsing; }
    // The day the page shows while browsing.
    const CivilDay& shownDay() const { return m_shownDay; }
    // The day of the month that is today in a browsed month page of that month; 0 where
    // today lies in another month or nothing is browsed.
    int todayInMonth(int year, int month) const;

private:
    bool m_browsing = false;
    CivilDay m_shownDay;
    int m_wantedDay = 1;
    CivilDay m_today; // the real date the browsing started from
    std::chrono::milliseconds m_lastInput{0};
};
