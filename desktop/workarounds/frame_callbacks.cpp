// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The frame wait of Qt's Wayland platform before 6.4.3 (frame_callbacks.h).
#include "desktop/workarounds/frame_callbacks.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLibraryInfo>
#include <QPointer>
#include <QTimer>
#include <QVersionNumber>
#include <QWidget>
#include <QWindow>

#include "desktop/window_system.h"

namespace desktop::workaround {

namespace {

// A compositor showing nothing for this long (a window hidden by others, a
// screen turned off) may send no frame callback at all.
constexpr int FrameWaitMs = 1000;

// Marks a window whose drawing stopped for its frame to land.
constexpr char FramesStopped[] = "shansoletFramesStopped";

// Quits the loop at the window's next update request: Qt delivers it only once
// the frame the window waits for has come.
class UpdateRequestSeen : public QObject {
public:
    explicit UpdateRequestSeen(QEventLoop& loop) : m_loop(loop) {}
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            m_loop.quit();
        return false;
    }

private:
    QEventLoop& m_loop;
};

// A window stopped for its frame draws again.
void drawAgain(QWidget* window)
{
    if (window->property(FramesStopped).toBool()) {
        window->setProperty(FramesStopped, false);
        window->setUpdatesEnabled(true);
    }
}

class FramesBeforeClose : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow())
            return false;
        if (event->type() == QEvent::Close) {
            letFrameLand(widget);
            // A close refused leaves the window on the screen: it draws again.
            QTimer::singleShot(0, widget, [widget] {
                if (widget->isVisible())
                    drawAgain(widget);
            });
        } else if (event->type() == QEvent::Show) {
            // Shown again: it draws again, before its first picture.
            drawAgain(widget);
        }
        return false;
    }
};

}  // namespace

bool framesRaceWithClosing()
{
    static const bool races = onWayland() && QLibraryInfo::version() < QVersionNumber(6, 4, 3);
    return races;
}

void letFrameLand(QWidget* window)
{
    if (!framesRaceWithClosing() || !window || !window->isVisible() || !window->windowHandle())
        return;
    // Nothing new drawn meanwhile, which would await a frame of its own.
    window->setUpdatesEnabled(false);
    window->setProperty(FramesStopped, true);
    const QPointer<QWindow> handle = window->windowHandle();
    QEventLoop loop;
    UpdateRequestSeen seen(loop);
    handle->installEventFilter(&seen);
    QTimer::singleShot(FrameWaitMs, &loop, &QEventLoop::quit);
    handle->requestUpdate();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (handle)
        handle->removeEventFilter(&seen);
}

void letFramesLand()
{
    if (!framesRaceWithClosing())
        return;
    for (QWidget* widget : QApplication::topLevelWidgets())
        letFrameLand(widget);
}

void letFramesLandBeforeWindowsClose(QGuiApplication& application)
{
    if (framesRaceWithClosing())
        application.installEventFilter(new FramesBeforeClose(&application));
}

}  // namespace desktop::workaround
