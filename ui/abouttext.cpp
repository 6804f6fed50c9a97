#include "ui/abouttext.h"

#include "i18n/language.h"

// The box speaks Chinese only to the two Chinese tables; any other tag, or a table without
// a "LANG" entry, gets English.
Language aboutLanguage(const QString& tag) {
    if (tag == QLatin1String("zh-CN") || tag == QLatin1String("zh-TW"))
        return languageOfTag(tag);
    return Language::English;
}
