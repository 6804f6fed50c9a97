#pragma once

#include <QString>
#include <initializer_list>

// Templates hold placeholders "%1" to "%9". Each value replaces only the first occurrence of
// the lowest-numbered placeholder still in the text, so "%1 -playvol %1 -playfile %1" takes
// three values from left to right. A value with no placeholder left changes nothing.
QString fillTemplate(const QString& text, const QString& value);
QString fillTemplate(QString text, std::initializer_list<QString> values);
QString fillTemplate(const QString& text, std::initializer_list<int> values);
