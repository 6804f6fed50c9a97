#include "chime/alarmrequest.h"

namespace {
// The text's UTF-8 bytes, or none when there are more than alarmTextLimit. A text of more
// code units than that is refused before it is converted.
std::optional<QByteArray> boundedUtf8(const QString& text) {
    if (text.size() > alarmTextLimit)
        return std::nullopt;
    QByteArray bytes = text.toUtf8();
    if (bytes.size() > alarmTextLimit)
        return std::nullopt;
    return bytes;
}
} // namespace

std::optional<AlarmRequest> parseAlarmRequest(const QString& when, const QString& first,
                                              const QString& second, int value, QString* refusal) {
    const std::optional<QByteArray> whenBytes = boundedUtf8(when);
    const std::optional<QByteArray> firstBytes = boundedUtf8(first);
    const std::optional<QByteArray> secondBytes = boundedUtf8(second);
    const char* tooLong = !whenBytes     ? "when"
                          : !firstBytes  ? "first"
                          : !secondBytes ? "second"
                                         : nullptr;
    if (tooLong) {
        if (refusal)
            *refusal = QStringLiteral("argument %1 longer than %2 bytes")
                           .arg(QLatin1String(tooLong))
                           .arg(alarmTextLimit);
        return std::nullopt;
    }
    return AlarmRequest{QDateTime::fromString(when, Qt::ISODate), *firstBytes, *secondBytes, value};
}
