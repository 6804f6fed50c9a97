#include "app/myclock.h"

#include "app/skinface.h"
#include "calendar/festival.h"
#include "chime/quietnight.h"
#include "i18n/language.h"
#include "i18n/messages.h"
#include "i18n/region.h"
#include "i18n/weekstart.h"
#include "platform/applock.h"
#include "platform/compositor.h"
#include "platform/desktopnotice.h"
#include "platform/directblit.h"
#include "platform/log.h"
#include "platform/textemplate.h"
#include "platform/windowpixels.h"
#include "render/handgeometry.h"
#include "render/skinimage.h"

#include <QApplication>
#include <QBitmap>
#include <QDateTime>
#include <QEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QTransform>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
// The tick fires just after each second boundary, so that a late tick never shows the same
// second twice and never skips one.
constexpr int kTickSlackMs = 4;
// Changed settings are written this long after the first change, together with the changes
// that follow it meanwhile (a drag, a run of key presses).
constexpr int kSaveDelayMs = 1000;

int msToNextSecond() {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    return int(1000 - now % 1000) + kTickSlackMs;
}
} // namespace

MyClock::MyClock() : MyClock(ClockSeams::system()) {}

MyClock::MyClock(ClockSeams seams)
    : XWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_seams(std::move(seams)), m_directBlit(new DirectBlit(this)),
      m_compositor(new CompositorWatch(this)), m_festivals(m_seams.festivalCache),
      m_chimeGate(new ChimeGate(this)), m_saveSoon(new QTimer(this)),
      m_notices(new DesktopNotices(this)) {
    m_saveSoon->setSingleShot(true);
    m_saveSoon->setInterval(kSaveDelayMs);
    connect(m_saveSoon, &QTimer::timeout, this, &MyClock::saveChangedSettings);
    watchScreens();
    setObjectName(QStringLiteral("zorviclock"));
    setWindowTitle(QStringLiteral("zorviclock"));
    // The back buffer covers the whole window; nothing needs erasing before the blit.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Where a compositing manager runs, the window has an alpha channel and the skin's soft
    // edges blend with the desktop; elsewhere its shape is one bit a pixel.
    setAttribute(Qt::WA_TranslucentBackground, m_compositor->running());
    connect(m_compositor, &CompositorWatch::changed, this, &MyClock::followCompositor);
    setFocusPolicy(Qt::StrongFocus);
    // Closed by the window manager (Alt+F4), the clock quits and saves as a menu quit does.
    setAttribute(Qt::WA_QuitOnClose);
    m_festivals.onArrival([this] { redrawPageWithTranslations(); });
    m_localeFirstWeekday = firstWeekdayOfProcess();
    m_region = regionOfProcess();
    installAccessibility();
    m_festivals.clear();
}

MyClock::~MyClock() {
    freeSkin();
    if (m_animTimer) {
        m_animTimer->stop();
        delete m_animTimer;
        m_animTimer = nullptr;
    }
    for (QTransform** matrix : {&m_hourMatrix, &m_minuteMatrix, &m_secondMatrix}) {
        delete *matrix;
        *matrix = nullptr;
    }
    for (QString** text : {&m_skin, &m_confPath, &m_soundDir}) {
        delete *text;
        *text = nullptr;
    }
}

void MyClock::slotMode(bool on) {
    m_calMode = on;
    settingsChanged();
    m_calDate = 0;
    if (on && m_cal && m_cal->width() > 0)
        showCalendar();
    else
        showClock();
}

void MyClock::slotChangeMode() {
    slotMode(!m_calMode);
}

void MyClock::showClock() {
    stopTickTimer();
    delete m_buffer;
    m_buffer = nullptr;
    m_calMode = false;
    // Back from the clock face, the calendar shows today.
    endBrowse();
    ZCHECK(m_clock && m_clock->width());
    showBackground(*m_clock, m_face.masks().face);
}

void MyClock::showCalendar() {
    stopTickTimer();
    delete m_buffer;
    m_buffer = nullptr;
    m_calMode = true;
    showBackground(*m_cal, m_face.masks().calendar);
}

// The rest of a mode entry: the window takes the image's size and shape, a new back buffer
// is composed at once and the tick starts again. Size and shape are logical pixels; the
// buffer has the screen's device pixels, so that what is drawn into it stays sharp.
void MyClock::showBackground(const QPixmap& image, const QImage& mask) {
    const QSize size = logicalSize(image);
    setFixedSize(size);
    if (!mask.isNull())
        applyShape(mask);
    m_face.restart();
    m_buffer = new QPixmap(deviceSize(size, m_pixelRatio));
    m_buffer->setDevicePixelRatio(m_pixelRatio);
    // The frame keeps its alpha: what the window shows of a soft edge depends on the window.
    m_buffer->fill(Qt::transparent);
    slotTimeout();
    startTickTimer();
}

void MyClock::stopTickTimer() {
    if (!m_timer)
        return;
    m_timer->stop();
    delete m_timer;
    m_timer = nullptr;
}

void MyClock::startTickTimer() {
    m_timer = new QTimer;
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, SIGNAL(timeout()), this, SLOT(slotTimeout()));
    m_timer->start(msToNextSecond());
}

void MyClock::rebuildHandMatrices(const struct tm& now) {
    const QPoint pivot = handPivot(width(), height(), m_dotHeight);
    const HandAngles angles = handAngles(now);
    const std::pair<QTransform**, int> hands[] = {{&m_hourMatrix, angles.hour},
                                                  {&m_minuteMatrix, angles.minute},
                                                  {&m_secondMatrix, angles.second}};
    for (const auto& [matrix, angle] : hands) {
        delete *matrix;
        *matrix = new QTransform;
        (*matrix)->translate(pivot.x(), pivot.y());
        (*matrix)->rotate(angle);
    }
}

struct tm MyClock::localNow() const {
    // A zone changed while the clock runs shows within a second.
    return m_zone.localTime(m_seams.now());
}

void MyClock::slotTimeout() {
    ++m_ticks;
    struct tm local = localNow();

    rebuildHandMatrices(local);
    // A frame that drew nothing new (a calendar page of the same day) costs the window
    // system nothing; a clock frame repaints only the hands' old and new places.
    const qint64 shown = m_buffer ? m_buffer->cacheKey() : 0;
    drawFrame(&local);
    if (m_buffer && m_buffer->cacheKey() != shown) {
        if (m_calMode)
            repaint();
        else if (!m_face.damage().isEmpty())
            // One box: a blit through a clip of several boxes takes the toolkit's slow path,
            // which hands tall copies to its thread pool.
            showTickBox(m_face.damage());
    }

    if (!hasFocus() && autoHideDue())
        slotHide();
    // Ticks may come late or twice in a second: the chime sounds at the first tick in the
    // hour's last two seconds, and again whenever the wall clock reaches them again.
    if (m_chime) {
        // The night's chimes are asked for all the same, so that the hour counts as played.
        const std::optional<int> hour = m_hourlyChime.hourToPlay(local, m_seams.sinceBoot());
        if (hour && !(m_ini.quietNight && nightHour(*hour)))
            playChime(m_volume, *hour);
    }
    tellReminders(local);

    // Keep the next tick on the coming second boundary; a timer that merely repeats drifts.
    if (m_timer && sender() == m_timer)
        m_timer->start(msToNextSecond());
}

// Another application has come to the front. A window that has never been active has lost
// nothing to anyone: it may still be waiting for a slow window manager to activate it, and
// hiding it then would slide it away on its very first frames.
bool MyClock::autoHideDue() const {
    return m_autoHide && !m_hidden && m_wasActive && isVisible() && !QApplication::activeWindow();
}

void MyClock::drawFrame(struct tm* now) {
    if (!m_buffer)
        return;
    AppLockGuard lock;
    if (m_calMode) {
        drawCalendarFrame(*now);
        return;
    }
    QPainter painter(m_buffer);
    drawClockFace(&painter, now);
}

void MyClock::drawClockFace(QPainter* painter, struct tm* now) {
    const FaceComposer::Frame frame = m_face.compose(*painter, handAngles(*now), !m_plainMask);
    if (frame.newShape)
        applyShape(*frame.newShape);
}

void MyClock::paintEvent(QPaintEvent* event) {
    if (!m_buffer)
        return;
    AppLockGuard lock;
    QPainter painter(this);
    if (translucentWindow()) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawPixmap(0, 0, *m_buffer);
    } else {
        // A window without alpha shows its edge pixels opaque in their own colours.
        const qreal ratio = m_buffer->devicePixelRatio();
        const QRect logical = event->rect();
        const QRect box = QRectF(logical.x() * ratio, logical.y() * ratio, logical.width() * ratio,
                                 logical.height() * ratio)
                              .toAlignedRect();
        QImage pixels = opaqueEdges(m_buffer->toImage(), box);
        pixels.setDevicePixelRatio(1);
        painter.drawImage(QRectF(QPointF(box.topLeft()) / ratio, QSizeF(pixels.size()) / ratio),
                          pixels);
    }
    // A screen rescaled in place sends no screen change; the widget's ratio still shows it.
    if (!qFuzzyCompare(devicePixelRatioF(), m_pixelRatio))
        QMetaObject::invokeMethod(this, &MyClock::followPixelRatio, Qt::QueuedConnection);
}

void MyClock::showTickBox(const QRect& box) {
    if (!m_directBlit->put(*m_buffer, box))
        repaint(box);
}

bool MyClock::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && !m_hidden) {
        showDateTip(static_cast<QHelpEvent*>(event));
        return true;
    }
    if (event->type() == QEvent::ScreenChangeInternal)
        followPixelRatio();
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    if (event->type() == QEvent::DevicePixelRatioChange)
        followPixelRatio();
#endif
    return XWidget::event(event);
}

// On a screen with another pixel ratio the images are loaded again at the new resolution
// and the mode is entered anew; size and shape come out as they were.
void MyClock::followPixelRatio() {
    if (!m_skin || qFuzzyCompare(devicePixelRatioF(), m_pixelRatio))
        return;
    // A skin folder removed while the clock runs keeps the pictures it has.
    if (!hasUsableFace(*m_skin, m_size)) {
        zlog("no usable skin %s for the new screen, keeping the loaded one",
             m_skin->toUtf8().constData());
        return;
    }
    loadSkin(QString(*m_skin), m_size);
}

void MyClock::slotChangeClockMask() {
    m_plainMask = !m_plainMask;
    settingsChanged();
    if (m_plainMask && !m_calMode && !m_face.masks().face.isNull())
        applyShape(m_face.masks().face);
    m_face.forgetWindow();
}

void MyClock::slotRestoreTime() {
    restoreTime();
}

bool MyClock::restoreTime() {
    if (m_seams.setSystemTime(time_t(m_savedTime)) != -1)
        return true;
    const int error = errno;
    std::perror("stime");
    errno = error;
    return false;
}

// The menu's way: the system clock changes for every program, so the user sees the time it
// would be set to first, and learns when it could not be set.
void MyClock::askToRestoreTime() {
    const Language language = tableLanguage();
    const QString when = QDateTime::fromSecsSinceEpoch(qint64(m_savedTime))
                             .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QMessageBox ask(QMessageBox::Question, windowTitle(),
                    fillTemplate(messageIn(Message::RestoreAsk, language), {when}),
                    QMessageBox::NoButton, this);
    QPushButton* yes = ask.addButton(messageIn(Message::Ok, language), QMessageBox::AcceptRole);
    ask.setDefaultButton(
        ask.addButton(messageIn(Message::Cancel, language), QMessageBox::RejectRole));
    ask.exec();
    if (ask.clickedButton() != yes || restoreTime())
        return;
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    QMessageBox failed(QMessageBox::Warning, windowTitle(),
                       fillTemplate(messageIn(Message::RestoreFailed, language), {reason}),
                       QMessageBox::NoButton, this);
    failed.addButton(messageIn(Message::Ok, language), QMessageBox::AcceptRole);
    failed.exec();
}

void MyClock::slotQuit() {
    m_quitChosen = true;
    QApplication::quit();
}
