/*
 * Makes a day off or make-up day name its holiday when the day has no festival of its own. English
 * pages then put the capitalised word first among the events. Chinese ones set the mark, coloured
 * as a weekend only for a holiday.
 */
#include "render/daytexts.h"

#include "calendar/holidaynames.h"

void addDayOffMark(DayPageTexts* texts, const HolidayMark& mark, Language language) {
    if (mark.kind == DayOff::None)
        return;
    const QString name = holidayName(mark, language);
    if (texts->festivals.isEmpty() && !name.isEmpty())
        texts->festivals << name;
    const QString word = dayOffWord(mark.kind, language);
    if (language == Language::English) {
        texts->festivals.prepend(word.left(1).toUpper() + word.mid(1));
        return;
    }
    texts->dayOffMark = word;
    texts->dayOff = mark.kind == DayOff::Holiday;
}
