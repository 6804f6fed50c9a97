/*
 * Fills placeholders by finding the lowest digit after a percent sign and replacing those two
 * characters with the value.
 */
#include "platform/textemplate.h"

QString fillTemplate(const QString& text, const QString& value) {
    int best = -1;
    QChar bestDigit = QLatin1Char('9' + 1);
    for (int i = 0; i + 1 < text.size(); ++i) {
        const QChar c = text.at(i + 1);
        // Only a strictly lower digit replaces the one found, so on a tie the leftmost is kept:
        // for "%2 of %1" the first value fills %1 and the next fills %2. A value that holds a
        // placeholder is filled by later values.
        if (text.at(i) == QLatin1Char('%') && c >= QLatin1Char('1') && c <= QLatin1Char('9') &&
            c < bestDigit) {
            best = i;
            bestDigit = c;
        }
    }
    if (best < 0)
        return text;
    QString result = text;
    result.replace(best, 2, value);
    return result;
}

QString fillTemplate(QString text, std::initializer_list<QString> values) {
    for (const QString& value : values)
        text = fillTemplate(text, value);
    return text;
}

QString fillTemplate(const QString& text, std::initializer_list<int> values) {
    QString result = text;
    for (int value : values)
        result = fillTemplate(result, QString::number(value));
    return result;
}
