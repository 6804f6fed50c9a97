#include "render/daypage.h"

#include <algorithm>

#include "i18n/translations.h"
#include "platform/textemplate.h"
#include "render/pagelayout.h"
#include "render/skinimage.h"

#include <QColor>

namespace {
const char* const verticalWeekdays[7] = {
    "星\r\n期\r\n日\r\n", "星\r\n期\r\n一\r\n", "星\r\n期\r\n二\r\n", "星\r\n期\r\n三\r\n",
    "星\r\n期\r\n四\r\n", "星\r\n期\r\n五\r\n", "星\r\n期\r\n六\r\n",
};

// Whatever the toolkit makes of the text is the colour: there is no fallback of our own.
QColor translatedColor(const char* key) {
    return QColor(lookupTranslation(QLatin1String(key)));
}

void drawPageText(QPainter& painter, const QRect& rect, int flags, const QString& text) {
    painter.drawText(rect, flags, withoutCarriageReturns(text));
}
} // namespace

QString verticalWeekdayText(int wday) {
    if (wday < 0 || wday > 6)
        return QString();
    return QString::fromUtf8(verticalWeekdays[wday]);
}

QString withoutCarriageReturns(QString text) {
    text.remove(QLatin1Char('\r'));
    return text;
}

void drawDayPage(QPainter& painter, const QPixmap& calImage, const struct tm& now,
                 const DayPageTexts& texts) {
    const QSize size = logicalSize(calImage); // the image may carry the screen's pixel ratio
    const DayPageLayout layout = dayPageLayout(size.width(), size.height());
    const bool weekend = isWeekendDay(now.tm_wday);

    painter.drawPixmap(0, 0, calImage);

    QFont font = pageFont(layout.captionSize);
    painter.setFont(font);
    painter.setPen(translatedColor("CalYMColor"));
    drawPageText(painter, layout.caption, Qt::AlignCenter,
                 fillTemplate(lookupTranslation(QStringLiteral("CalYM")),
                              {now.tm_year + 1900, now.tm_mon + 1}));

    painter.setFont(dayNumberFont(layout.dayNumberSize));
    painter.setPen(translatedColor(weekend ? "CalColorHol" : "CalColorNor"));
    drawPageText(painter, layout.dayNumber, Qt::AlignCenter, QString::number(now.tm_mday));

    font = pageFont(layout.lunarYearSize);
    painter.setFont(font);
    painter.setPen(translatedColor("CalColorLY"));
    drawPageText(painter, layout.lunarYear, Qt::AlignLeft | Qt::AlignTop, texts.lunarCaption);

    font.setPixelSize(std::max(1, layout.lunarMonthDaySize));
    painter.setFont(font);
    painter.setPen(translatedColor("CalColorLM"));
    drawPageText(painter, layout.lunarMonthDay, Qt::AlignCenter, texts.lunarMonthDay);

    font.setPixelSize(std::max(1, layout.festivalSize));
    painter.setFont(font);
    painter.setPen(translatedColor("CalColorInfo"));
    drawPageText(painter, layout.festival, festivalTextFlags,
                 festivalBoxText(texts.solarTerm, texts.festival, painter.fontMetrics(), layout));

    font.setPixelSize(std::max(1, layout.weekdaySize));
    painter.setFont(font);
    painter.setPen(translatedColor(weekend ? "CalColorWDHol" : "CalColorWDNor"));
    drawPageText(painter, layout.weekday, Qt::AlignRight | Qt::AlignTop,
                 verticalWeekdayText(now.tm_wday));
}
