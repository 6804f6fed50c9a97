#include "chime/alarmhour.h"
#include "chime/alarmrequest.h"
#include "tests/fuzz/fuzzexpect.h"

#include <QString>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>

namespace {
// Text from the input as UTF-8, or as raw UTF-16 so that lone surrogates come in too; long
// enough to cross the limit either way.
QString takeText(FuzzedDataProvider& data) {
    const bool utf16 = data.ConsumeBool();
    const std::string bytes = data.ConsumeRandomLengthString(400);
    if (!utf16)
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    return QString(reinterpret_cast<const QChar*>(bytes.data()), qsizetype(bytes.size() / 2));
}

// "%d" read by the C library, stopped at the ends of int instead of overflowing.
int hourByRule(const QByteArray& text) {
    const std::string bytes(text.constData());
    errno = 0;
    const long long value = std::strtoll(bytes.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}
} // namespace

// The alarm hook's arguments as any program on the session bus may send them: a request is
// taken exactly when every text is within the limit, and then carries the texts' bytes
// unchanged; a refusal names the first text that is too long. The hour read from the first
// text is the C library's reading.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider data(bytes, size);
    const QString when = takeText(data);
    const QString first = takeText(data);
    const QString second = takeText(data);
    const int value = data.ConsumeIntegral<int>();

    QString refusal;
    const std::optional<AlarmRequest> request =
        parseAlarmRequest(when, first, second, value, &refusal);
    const bool whenFits = when.toUtf8().size() <= alarmTextLimit;
    const bool firstFits = first.toUtf8().size() <= alarmTextLimit;
    const bool secondFits = second.toUtf8().size() <= alarmTextLimit;
    expect(request.has_value() == (whenFits && firstFits && secondFits), "taken within limits");
    if (!request) {
        const char* named = !whenFits    ? "argument when "
                            : !firstFits ? "argument first "
                                         : "argument second ";
        expect(refusal.startsWith(QLatin1String(named)), "refusal names the text", refusal);
        return 0;
    }
    expect(request->first == first.toUtf8() && request->second == second.toUtf8(),
           "texts as their bytes");
    expect(request->value == value, "number unchanged");
    const QDateTime expected = QDateTime::fromString(when, Qt::ISODate);
    expect(request->when.isValid() == expected.isValid() &&
               (!expected.isValid() || request->when == expected),
           "date and time read as ISO 8601", when);
    expect(alarmHour(request->first) == hourByRule(request->first), "hour as %d reads it", first);
    return 0;
}
