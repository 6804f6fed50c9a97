/*
 * Keeps the home-zone menu as two parallel arrays, IANA ids and display names, sharing indexes,
 * with entry 0 meaning none.
 */
#include "i18n/homezones.h"

#include "i18n/wordtable.h"

#include <iterator>

namespace {
const char* const ids[] = {
    "",
    "Asia/Shanghai",
    "Asia/Taipei",
    "Asia/Hong_Kong",
    "Asia/Singapore",
    "Asia/Tokyo",
    "Europe/London",
    "Europe/Berlin",
    "America/New_York",
    "America/Los_Angeles",
    "America/Vancouver",
    "Australia/Sydney",
};

// In the order of ids.
const Words names[] = {
    {"无", "無", "None"},
    {"中国", "中國", "China"},
    {"台北", "臺北", "Taipei"},
    {"香港", "香港", "Hong Kong"},
    {"新加坡", "新加坡", "Singapore"},
    {"东京", "東京", "Tokyo"},
    {"伦敦", "倫敦", "London"},
    {"柏林", "柏林", "Berlin"},
    {"纽约", "紐約", "New York"},
    {"洛杉矶", "洛杉磯", "Los Angeles"},
    {"温哥华", "溫哥華", "Vancouver"},
    {"悉尼", "雪梨", "Sydney"},
};
// Fails the build when an id is added without its name, or the reverse.
static_assert(std::size(ids) == std::size(names));
} // namespace

int homeZoneCount() {
    return int(std::size(ids));
}

QString homeZoneId(int index) {
    if (index < 0 || index >= homeZoneCount())
        return QString();
    // Latin-1 decoding suffices since every id is ASCII.
    return QString::fromLatin1(ids[index]);
}

QString homeZoneName(int index, Language language) {
    return wordOf(names, index, language);
}

int homeZoneIndex(const QString& id) {
    // Starting at 1 skips entry 0's blank id; empty and unknown ids reach the fallback 0.
    for (int index = 1; index < homeZoneCount(); ++index) {
        if (id == QLatin1String(ids[index]))
            return index;
    }
    return 0;
}
