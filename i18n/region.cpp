/*
 * Sorts locale names into festival regions by scanning the parts after a zh language for a TW, HK
 * or MO territory.
 */
#include "i18n/region.h"

#include "i18n/language.h"

#include <QStringList>

Region regionOfLocale(const QString& locale) {
    const QStringList parts = localeNameParts(locale);
    // Non-zh names are the mainland even with a territory: "en_TW" gives Mainland.
    if (parts.isEmpty() || parts.first().compare(QLatin1String("zh"), Qt::CaseInsensitive) != 0)
        return Region::Mainland;
    // Script parts are passed over, so "zh_Hant_HK" reaches HK, while "zh_Hant" alone is
    // traditional text with the mainland's festivals.
    for (const QString& part : parts.mid(1)) {
        if (part.compare(QLatin1String("TW"), Qt::CaseInsensitive) == 0)
            return Region::Taiwan;
        if (part.compare(QLatin1String("HK"), Qt::CaseInsensitive) == 0 ||
            part.compare(QLatin1String("MO"), Qt::CaseInsensitive) == 0)
            return Region::HongKongMacau;
    }
    return Region::Mainland;
}

Region regionOfEnvironment(const QString& language, const QString& lcAll, const QString& lcMessages,
                           const QString& lang) {
    return regionOfLocale(decidingLocale(language, lcAll, lcMessages, lang));
}

Region regionOfProcess() {
    return regionOfEnvironment(qEnvironmentVariable("LANGUAGE"), qEnvironmentVariable("LC_ALL"),
                               qEnvironmentVariable("LC_MESSAGES"), qEnvironmentVariable("LANG"));
}
