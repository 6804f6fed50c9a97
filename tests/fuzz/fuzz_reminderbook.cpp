#include "calendar/reminderbook.h"
#include "fuzzexpect.h"

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <cstdio>

// The input is a reminders file as a user may have left it. Whatever it holds, the book gives
// it back byte for byte, writes every reminder it read in a line that reads back the same,
// and keeps every line it could not read through an edit.
namespace {
bool sameReminder(const Reminder& a, const Reminder& b) {
    return a.kind == b.kind && a.year == b.year && a.month == b.month && a.day == b.day &&
           a.leap == b.leap && a.daysAhead == b.daysAhead && a.name == b.name;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The skipped lines' log goes to standard output; the fuzzer's own report stays on error.
    std::freopen("/dev/null", "w", stdout);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ReminderBook book = ReminderBook::parse(input, QStringLiteral("fuzz"));

    QByteArray expected = input;
    if (!expected.isEmpty() && !expected.endsWith('\n'))
        expected += '\n';
    expect(book.text() == expected, "an unchanged book gives its text back");

    const CivilDay from{2026, 12, 13};
    for (const Reminder& reminder : book.reminders()) {
        const QString line = reminderLine(reminder);
        QString why;
        const auto back = parseReminderLine(line, &why);
        expect(back && sameReminder(*back, reminder), "a written reminder reads back the same",
               line);
        if (const auto next = nextReminderOccasion(reminder, from))
            expect(!(next->day < from), "the next occasion comes after the day", line);
    }

    // An added reminder comes last, after every line as it stood.
    Reminder added;
    added.name = QStringLiteral("added");
    book.add(added);
    expect(book.text() == expected + reminderLine(added).toUtf8() + '\n',
           "an addition keeps every line");

    // A removal takes out one line and no other.
    book.remove(0);
    const QList<QByteArray> kept = book.text().split('\n');
    const QList<QByteArray> all = (expected + reminderLine(added).toUtf8() + '\n').split('\n');
    expect(kept.size() + 1 == all.size(), "a removal takes one line");
    qsizetype at = 0;
    int dropped = 0;
    for (const QByteArray& line : all) {
        if (at < kept.size() && kept[at] == line)
            ++at;
        else
            ++dropped;
    }
    expect(at == kept.size() && dropped == 1, "a removal keeps the other lines in order");
    return 0;
}
