#pragma once

#include <QString>
#include <cstdio>
#include <cstdlib>

// A broken property is a finding: say which, with the input line where there is one, and
// stop so that libFuzzer keeps the input.
inline void expect(bool holds, const char* what, const QString& line = QString()) {
    if (holds)
        return;
    if (line.isNull())
        std::fprintf(stderr, "broken: %s\n", what);
    else
        std::fprintf(stderr, "broken: %s in line \"%s\"\n", what, qUtf8Printable(line));
    std::abort();
}
