// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frames.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLibraryInfo>
#include <QPointer>
#include <QTimer>
#include <QVersionNumber>
#include <QWidget>
#include <QWindow>

#include "window_system.h"

namespace desktop {

namespace {

// Qt's Wayland platform calls a window unexposed when its frame has not come
// after this long; no frame is waited for longer.
constexpr int FrameTimeoutMs = 100;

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

void waitForFrames(QWindow& window)
{
    const QPointer<QWindow> alive = &window;
    // The first update draws whatever was left to draw, which then waits for
    // a frame of its own: the second one waits for that frame.
    for (int round = 0; round < 2 && alive && alive->isVisible(); ++round) {
        QEventLoop loop;
        UpdateRequestSeen seen(loop);
        alive->installEventFilter(&seen);
        QTimer::singleShot(FrameTimeoutMs, &loop, &QEventLoop::quit);
        alive->requestUpdate();
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (alive)
            alive->removeEventFilter(&seen);
    }
}

class FramesBeforeClose : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            letFramesLand();
        return false;
    }
};

}  // namespace

bool framesRaceWithClosing()
{
    static const bool races = onWayland() && QLibraryInfo::version() < QVersionNumber(6, 4, 3);
    return races;
}

void letFramesLand()
{
    if (!framesRaceWithClosing())
        return;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowHandle() != nullptr)
            waitForFrames(*widget->windowHandle());
}

void letFramesLandBeforeWindowsClose(QGuiApplication& application)
{
    if (framesRaceWithClosing())
        application.installEventFilter(new FramesBeforeClose(&application));
}

}  // namespace desktop
