#include "app/myclock.h"

#include "calendar/festival.h"
#include "calendar/lunar.h"
#include "calendar/solarterms.h"
#include "platform/applock.h"
#include "render/daypage.h"
#include "render/handboxes.h"
#include "render/handdrawing.h"
#include "render/handgeometry.h"
#include "render/monthpage.h"

#include <QBitmap>
#include <QPainter>
#include <QPixmap>
#include <QTransform>

void MyClock::drawFrame(struct tm* now) {
    if (!m_buffer)
        return;
    AppLockGuard lock;
    if (m_calMode) {
        if (m_browsing && browseOver(*now))
            endBrowse();
        // The page shows the browsed date with today's time of day; its weekday and the
        // lunar and festival lookups follow the date.
        struct tm browsed;
        struct tm* shown = now;
        if (m_browsing) {
            browsed = withDate(*now, m_shownDay);
            shown = &browsed;
        }
        const int key = dateKey(*shown);
        if (key == m_calDate)
            return;
        if (m_calDate != 0)
            clearFestivalCache(m_seams.festivalCache);
        m_calDate = key;
        // The page's soft edges are drawn over white, as the face's are, never over the
        // previous frame.
        m_buffer->fill(Qt::color0);
        QPainter painter(m_buffer);
        if (m_monthPage)
            drawMonthPage(&painter, shown);
        else
            drawDayPage(&painter, shown);
        return;
    }
    QPainter painter(m_buffer);
    drawClockFace(&painter, now);
}

void MyClock::drawClockFace(QPainter* painter, struct tm*) {
    DrawnHands hands;
    hands.valid = true;
    const std::array<std::pair<const QPixmap*, const HandMask*>, 3> images = {
        {{m_hour, &m_masks.hour}, {m_minute, &m_masks.minute}, {m_second, &m_masks.second}}};
    const std::array<const QTransform*, 3> matrices = {m_hourMatrix, m_minuteMatrix,
                                                       m_secondMatrix};
    for (size_t i = 0; i < images.size(); ++i) {
        hands.turns[i] = *matrices[i];
        if (images[i].first)
            hands.boxes[i] = handWindowBox(*matrices[i], images[i].second->painted,
                                           images[i].first->devicePixelRatio(), m_handX, m_handY);
    }
    m_damage = handsDamage(m_drawnHands, hands, rect());
    m_drawnHands = hands;

    // Only the box around what the hands changed is composed again; the rest of the buffer
    // already shows the same picture. One box keeps every blend a plain clipped copy.
    const QRect area = m_damage.boundingRect();
    if (area.isEmpty())
        return;
    // The face with the hour and minute hands changes only every ten seconds: it is kept
    // whole and copied, so that a tick turns only the second hand.
    if (m_slowLayer.size() != m_buffer->size() || m_hourTurn != hands.turns[0] ||
        m_minuteTurn != hands.turns[1]) {
        // The layers keep their pixels' memory from one turn to the next.
        const auto sized = [this](QPixmap& layer) {
            if (layer.size() != m_buffer->size()) {
                layer = QPixmap(m_buffer->size());
                layer.setDevicePixelRatio(m_buffer->devicePixelRatio());
                return true;
            }
            return false;
        };
        // The hour hand turns only every two minutes: the face with it is kept too, and
        // every ten seconds only the minute hand is drawn again.
        if (sized(m_hourLayer) || m_hourTurn != hands.turns[0]) {
            // Soft edges are drawn over white, never over the previous frame.
            m_hourLayer.fill(Qt::color0);
            QPainter hour(&m_hourLayer);
            // The face is not turned: drawn without smoothing it takes the toolkit's plain
            // copy, which needs no helper threads.
            hour.drawPixmap(0, 0, *m_clock);
            hour.setRenderHint(QPainter::SmoothPixmapTransform);
            drawHand(&hour, *matrices[0], images[0].first, images[0].second->painted, m_handX,
                     m_handY, hands.boxes[0], rect());
            m_hourTurn = hands.turns[0];
        }
        sized(m_slowLayer);
        QPainter slow(&m_slowLayer);
        slow.setCompositionMode(QPainter::CompositionMode_Source);
        slow.drawPixmap(0, 0, m_hourLayer);
        slow.setCompositionMode(QPainter::CompositionMode_SourceOver);
        slow.setRenderHint(QPainter::SmoothPixmapTransform);
        drawHand(&slow, *matrices[1], images[1].first, images[1].second->painted, m_handX, m_handY,
                 hands.boxes[1], rect());
        m_minuteTurn = hands.turns[1];
    }
    painter->setClipRect(area);
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawPixmap(0, 0, m_slowLayer);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (images[2].first)
        m_turnedSeconds.draw(painter, m_handAngles.second, *matrices[2], *images[2].first,
                             images[2].second->painted, m_handX, m_handY, hands.boxes[2], area);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->setClipRect(area);
    if (m_dot && !m_dot->isNull()) {
        const QPoint pivot = handPivot(width(), height(), m_dotHeight);
        painter->drawPixmap(pivot.x() + m_handX, pivot.y() + m_handY, *m_dot);
    }
    if (m_plainMask)
        return;
    updateClockMask();
}

void MyClock::updateClockMask() {
    const QImage& shape =
        m_clockShape.compose(m_masks, m_handAngles.hour, m_handAngles.minute, m_handAngles.second);
    // Hands that stay inside the face leave the shape as it was; reshaping the window costs
    // the window system far more than composing it.
    if (shape.isNull() || m_clockShape.generation() == m_shownShape)
        return;
    setMask(QBitmap::fromImage(shape));
    m_shownShape = m_clockShape.generation();
}

void MyClock::redrawPageWithTranslations() {
    if (!m_calMode)
        return;
    m_calDate = 0;
    slotTimeout();
}

void MyClock::drawMonthPage(QPainter* painter, struct tm* now) {
    MonthPageBrowse browse;
    browse.browsing = m_browsing;
    // Today keeps its colour in its own month; another month marks no day.
    if (m_browsing && m_browseToday.year == now->tm_year + 1900 &&
        m_browseToday.month == now->tm_mon + 1)
        browse.todayMday = m_browseToday.day;
    ::drawMonthPage(*painter, *m_cal, *now, browse, monthPageStyleOfTable());
}

void MyClock::drawDayPage(QPainter* painter, struct tm* now) {
    // The lunar date of the civil date on the page, whatever the time zone.
    // The page speaks the language of the loaded table.
    const Language language = tableLanguage();
    const LunarTexts lunar =
        lunarTextsOfDate(int64_t(now->tm_year) + 1900, now->tm_mon + 1, now->tm_mday, language);
    DayPageTexts texts;
    texts.lunarCaption = lunar.caption;
    texts.lunarMonthDay = lunar.monthDay;
    texts.festival = festivalText(*now, lunar.key, m_seams.festivalCache, lunar.lastDayOfYear,
                                  festivalArchive(language));
    texts.solarTerm =
        solarTermName(solarTermOn(now->tm_year + 1900, now->tm_mon + 1, now->tm_mday), language);
    texts.browsing = m_browsing;
    ::drawDayPage(*painter, *m_cal, *now, texts, dayPageStyleOfTable());
}
