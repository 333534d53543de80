// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The size rule on X11: what a window manager gives a window of one size all the same.
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <array>
#include <optional>

#include "desktop/platform.h"
#include "desktop/window_system.h"
#include "desktop/workarounds/unreported_window_state.h"

namespace desktop {

namespace {

constexpr Qt::WindowStates ScreenSized = Qt::WindowMaximized | Qt::WindowFullScreen;
// How long a window stands at a place before the place counts as its own.
constexpr int StandingMs = 250;

// The window's size that gives the client area its size.
QSize windowSizeFor(const QWidget* window, const QWidget* client, QSize size)
{
    return window->size() + (size - client->contentsRect().size());
}

// Whether the window manager has been told the size as the window's only one.
bool toldAsOnlySize(const QWidget* window, QSize windowSize)
{
    return window->minimumSize() == windowSize && window->maximumSize() == windowSize;
}

// Whether the window is on the X server: its show event comes before its
// native window is mapped, and what it asks for until then is what the
// window manager learns with the window.
bool mapped(const QWidget* window)
{
    const QWindow* native = window->windowHandle();
    return native && native->isVisible();
}

// Asks the X server, and so the window manager, for the window's size, and
// nothing else: Qt's own resize would take the size at once, before the
// window manager answers, and send with it the place Qt last heard of (the
// corner of a full-screen state just left). Qt hears of the size as the X
// window takes it, or never.
void askForSize(const QWidget* window, QSize size)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    const QWindow* native = window->windowHandle();
    if (!connection || !native)
        return;
    const qreal scale = native->devicePixelRatio();
    const std::array<std::uint32_t, 2> values = {static_cast<std::uint32_t>(qRound(size.width() * scale)),
                                                 static_cast<std::uint32_t>(qRound(size.height() * scale))};
    xcb_configure_window(connection, static_cast<xcb_window_t>(native->winId()),
                         XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values.data());
    xcb_flush(connection);
}

// A window once the window manager knows its one size: the size and the
// states the window manager gives it from then on are its own doing (a
// tiling window manager's tile, a full-screen or maximised state asked for by
// the player or by another program). They are answered once the events that
// came with them are all in, as a window manager tells a state and its size
// in separate events, in either order:
// - a state is left, and once it is gone the window goes back to where it
//   stood before it, which not every window manager does, nor keeps (IceWM
//   takes a size the window asked for in the state for its place after it);
// - another size is asked back once, without Qt taking it: where the window
//   manager keeps its size, Qt draws the size the X window has, the controls
//   at their places and the rest in the window's ground colour.
class WindowManagerAnswer final : public QObject {
public:
    WindowManagerAnswer(QWidget* window, const QWidget* client, QSize size)
        : QObject(window), m_window(window), m_client(client), m_size(size)
    {
        window->installEventFilter(this);
        m_standing.setSingleShot(true);
        m_standing.setInterval(StandingMs);
        connect(&m_standing, &QTimer::timeout, this, &WindowManagerAnswer::stood);
    }

    // The window's own, made as the window first shows.
    static WindowManagerAnswer& of(QWidget* window, const QWidget* client, QSize size)
    {
        for (QObject* child : window->children()) {
            if (auto* found = dynamic_cast<WindowManagerAnswer*>(child))
                return *found;
        }
        return *new WindowManagerAnswer(window, client, size);
    }

    void answerSoon()
    {
        if (m_answering)
            return;
        m_answering = true;
        QTimer::singleShot(0, this, &WindowManagerAnswer::answer);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A state may come without a resize (openbox makes a window of one
        // size full screen where it stands), a place without either.
        if (watched == m_window && (event->type() == QEvent::WindowStateChange || event->type() == QEvent::Move))
            answerSoon();
        return QObject::eventFilter(watched, event);
    }

private:
    void answer()
    {
        m_answering = false;
        m_standing.stop();
        if (!mapped(m_window))
            return;
        if (m_window->windowState() & ScreenSized) {
            m_window->setWindowState(m_window->windowState() & ~ScreenSized);
            m_stateLeft = true;
            return;
        }
        if (workaround::leaveUnreportedScreenSizedState(m_window)) {
            m_stateLeft = true;
            return;
        }
        if (m_client->contentsRect().size() != m_size) {
            if (const QSize windowSize = windowSizeFor(m_window, m_client, m_size); toldAsOnlySize(m_window, windowSize))
                askForSize(m_window, windowSize);
            return;
        }
        if (m_stateLeft && m_place && m_window->geometry().topLeft() != *m_place)
            m_window->setGeometry(QRect(*m_place, m_window->size()));
        m_stateLeft = false;
        m_standing.start();
    }

    // A window manager goes into a state in several steps, the first of
    // which may move the window at its size (fluxbox takes the frame away
    // first): only a place the window keeps for a while is where it stood.
    void stood()
    {
        if (!(m_window->windowState() & ScreenSized) && m_client->contentsRect().size() == m_size)
            m_place = m_window->geometry().topLeft();
    }

    QWidget* m_window;
    const QWidget* m_client;
    QSize m_size;
    // Where the window last stood at its size in its normal state.
    std::optional<QPoint> m_place;
    QTimer m_standing;
    bool m_stateLeft = false;
    bool m_answering = false;
};

}  // namespace

bool detail::answerWindowManager(QWidget* window, const QWidget* client, QSize size)
{
    if (!onX11())
        return false;
    WindowManagerAnswer::of(window, client, size).answerSoon();
    return mapped(window) && toldAsOnlySize(window, windowSizeFor(window, client, size));
}

}  // namespace desktop
