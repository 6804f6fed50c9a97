/*
 * Checks fillTemplate against fillByRule, a slow restatement of its placeholder rule, with one
 * value, three values, none, and two ints turned into decimal text. All four texts and both
 * numbers come from the input; any mismatch prints both strings and aborts.
 */
#include "platform/textemplate.h"

#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

namespace {
// The rule written out the slow way: try each placeholder from %1 upwards and replace the
// first place it occurs.
QString fillByRule(const QString& text, const QString& value) {
    // Only %1 to %9 are sought, lowest first, so "%10" counts as %1 followed by 0, and "%2 %1 %1"
    // filled with "a" becomes "%2 a %1".
    for (char digit = '1'; digit <= '9'; ++digit) {
        const qsizetype at = text.indexOf(QLatin1String("%") + QLatin1Char(digit));
        if (at >= 0)
            return text.left(at) + value + text.mid(at + 2);
    }
    return text;
}

void expectSame(const QString& got, const QString& expected, const char* what) {
    if (got == expected)
        return;
    std::fprintf(stderr, "%s: got \"%s\", expected \"%s\"\n", what, qUtf8Printable(got),
                 qUtf8Printable(expected));
    std::abort();
}

// Text from the input as UTF-8, or as raw UTF-16 so that lone surrogates come in too.
QString takeText(FuzzedDataProvider& data) {
    const bool utf16 = data.ConsumeBool();
    const std::string bytes = data.ConsumeRandomLengthString(1024);
    if (!utf16)
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    // An odd last byte is dropped, and the bytes are taken as UTF-16 in the machine's byte order.
    return QString(reinterpret_cast<const QChar*>(bytes.data()), qsizetype(bytes.size() / 2));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider data(bytes, size);
    const QString text = takeText(data);
    const QString a = takeText(data);
    const QString b = takeText(data);
    const QString c = takeText(data);

    expectSame(fillTemplate(text, a), fillByRule(text, a), "one value");
    // Each fill works on the previous result, so a value that itself holds "%1" can be filled by
    // the next one.
    const QString three = fillByRule(fillByRule(fillByRule(text, a), b), c);
    expectSame(fillTemplate(text, {a, b, c}), three, "three values");
    expectSame(fillTemplate(text, std::initializer_list<QString>{}), text, "no values");

    const int x = data.ConsumeIntegral<int>();
    const int y = data.ConsumeIntegral<int>();
    expectSame(fillTemplate(text, {x, y}),
               fillByRule(fillByRule(text, QString::number(x)), QString::number(y)), "numbers");
    return 0;
}
