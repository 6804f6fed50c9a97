#include "app/myclock.h"

#include "ui/reach.h"
#include "ui/slide.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace {
constexpr int kSlideStepMs = 80;
} // namespace

void MyClock::stopSlide() {
    if (!m_animTimer)
        return;
    // The timer may be the sender of the running slot: release it once control is back.
    m_animTimer->stop();
    m_animTimer->deleteLater();
    m_animTimer = nullptr;
}

void MyClock::startSlide() {
    stopSlide();
    m_slidePosition = pos();
    m_animTimer = new QTimer;
    connect(m_animTimer, SIGNAL(timeout()), this, SLOT(slotPlayAnimation()));
    m_animTimer->start(kSlideStepMs);
}

QRect MyClock::screenRect() const {
    const QScreen* current = screen();
    return current ? current->geometry() : QRect(0, 0, 240, 320);
}

QList<QRect> MyClock::screenRects() const {
    QList<QRect> rects;
    for (const QScreen* each : QGuiApplication::screens())
        rects << each->geometry();
    return rects;
}

void MyClock::slotHide() {
    hideTowards(m_hideEdge == 1 ? 1 : 0);
}

void MyClock::slotHideRight() {
    hideTowards(0);
}

void MyClock::slotHideTop() {
    hideTowards(1);
}

// The edge is remembered for the next auto-hide: 1 is the top, 0 the right edge.
void MyClock::hideTowards(int edge) {
    if (m_hidden)
        return;
    stopSlide();
    m_homeX = x();
    m_homeY = y();
    const QRect home(QPoint(m_homeX, m_homeY), size());
    const QPoint target = edge == 1 ? hideTopTarget(home, screenRects(), screenRect())
                                    : hideRightTarget(home, screenRects(), screenRect());
    m_targetX = target.x();
    m_targetY = target.y();
    startSlide();
    m_hideEdge = edge;
    settingsChanged();
    m_hidden = true;
    m_hiding = true;
}

void MyClock::slotShow() {
    if (!m_hidden)
        return;
    stopSlide();
    const QPoint home = reachableHome();
    m_targetX = home.x();
    m_targetY = home.y();
    startSlide();
    m_hiding = false;
}

// The home position, first moved onto a screen's available area where no screen shows it any
// more, so that the clock never comes out to where no screen is.
QPoint MyClock::reachableHome() {
    QList<QRect> areas;
    for (const QScreen* each : QGuiApplication::screens())
        areas << each->availableGeometry();
    const QPoint home = reachablePosition(QRect(QPoint(m_homeX, m_homeY), size()), areas);
    if (home != QPoint(m_homeX, m_homeY)) {
        m_homeX = home.x();
        m_homeY = home.y();
        settingsChanged();
    }
    return home;
}

// A clock the user can no longer reach comes back: after a start on a position no screen shows
// any more, whenever the screens change and when a slide ends (the screens may have changed
// under it). A hidden clock keeps its strip at an edge; only when no screen shows the strip
// any more does it come back to its home, onto a screen. Its home moves onto a screen either
// way (a window manager that keeps windows on the monitors may have put the strip elsewhere).
void MyClock::keepReachable() {
    if (m_animTimer)
        return;
    const QPoint home = reachableHome();
    const QRect window(pos(), size());
    if (m_hidden) {
        for (const QRect& screen : screenRects()) {
            if (screen.intersects(window))
                return;
        }
        m_hidden = false;
        m_hiding = false;
    } else {
        QList<QRect> areas;
        for (const QScreen* each : QGuiApplication::screens())
            areas << each->availableGeometry();
        if (reachablePosition(window, areas) == window.topLeft())
            return;
    }
    move(home);
    settingsChanged();
}

void MyClock::watchScreens() {
    const auto later = [this] {
        QMetaObject::invokeMethod(this, &MyClock::keepReachable, Qt::QueuedConnection);
    };
    const auto watch = [this, later](QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, later);
        connect(screen, &QScreen::availableGeometryChanged, this, later);
    };
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [watch, later](QScreen* screen) {
        watch(screen);
        later();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, later);
}

void MyClock::comeForward() {
    slotShow();
    show();
    raise();
    activateWindow();
}

void MyClock::slotPlayAnimation() {
    // Steps follow the slide's own track: a window manager that keeps part of the window on
    // screen would otherwise hold it short of the target and the slide would never end.
    const SlideStep step = slideStep(m_slidePosition, QPoint(m_targetX, m_targetY));
    m_slidePosition = step.position;
    move(step.position);
    if (step.arrived) {
        stopSlide();
        m_hidden = m_hiding;
        keepReachable();
    }
}
