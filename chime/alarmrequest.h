#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

// What an outside program asks of the alarm hook, as slotAlarmTrigged takes it: the date and
// time (ISO 8601), the two texts as their UTF-8 bytes, and the number.
struct AlarmRequest {
    QDateTime when;
    QByteArray first;
    QByteArray second;
    int value = 0;
};

// The longest text the hook takes, in UTF-8 bytes: an hour, a time or a date and time fit
// many times over.
constexpr qsizetype alarmTextLimit = 64;

// The request of the hook's arguments, or none when a text is longer than alarmTextLimit; then
// refusal says which, for the error reply.
std::optional<AlarmRequest> parseAlarmRequest(const QString& when, const QString& first,
                                              const QString& second, int value, QString* refusal);
