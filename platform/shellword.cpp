/*
 * Leaves a word bare only when every character is plain; an empty text becomes '' so that it still
 * counts as a word.
 */
#include "platform/shellword.h"

#include <algorithm>

namespace {

bool isPlainShellChar(QChar c) {
    static const QString extra = QStringLiteral("_-./+,:=@");
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || extra.contains(c);
}

} // namespace

QString shellWord(const QString& text) {
    if (!text.isEmpty() && std::all_of(text.begin(), text.end(), isPlainShellChar))
        return text;
    QString quoted = text;
    // Each quote ends the quoting, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}
