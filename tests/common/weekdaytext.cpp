/*
 * Forwards to the day page's own weekday text in the simplified language.
 */
#include "tests/common/weekdaytext.h"

#include "render/pagelayout.h"

QString verticalWeekdayText(int wday) {
    return dayPageWeekday(wday, Language::Simplified);
}
