// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The snap-back of a window's size, and what an X11 window manager imposes anyway.
#include "desktop/client_size.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <optional>

#include "desktop/platform.h"
#include "desktop/window_system.h"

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

// The window system knows the size as the window's only one.
bool toldAsOnlySize(const QWidget* window, QSize windowSize)
{
    return window->minimumSize() == windowSize && window->maximumSize() == windowSize;
}

// Whether the window is on an X server already: its show event comes before
// its native window is mapped, and what it asks for until then is what the
// window manager learns with the window.
bool mappedOnX11(const QWidget* window)
{
    const QWindow* native = window->windowHandle();
    return onX11() && native && native->isVisible();
}

// A window on an X server, once the window manager knows it as a window of
// one size: the size and the states the window manager gives it from then on
// are its own doing (a tiling window manager's tile, a full-screen or
// maximised state asked for by the player or by another program). They are
// answered once the events that came with them are all in, as a window
// manager tells a state and its size in separate events, in either order:
// - a state is left, and once it is gone the window goes back to where it
//   stood before it, which not every window manager does (nor keeps: a
//   request of the window's own in the state becomes its place after it);
// - another size is answered by asking for the window's own, once, and
//   until the X window changes Qt draws the size it has: where the window
//   manager keeps its size, the window fills it, the controls at their
//   places and the rest in its ground colour.
// Only what the X window tells is taken: Qt's own resize would take the size
// at once and send with it the place Qt last heard of, the corner of the
// state just left.
class ImposedByWindowManager final : public QObject {
public:
    ImposedByWindowManager(QWidget* window, const QWidget* client, QSize size)
        : QObject(window), m_window(window), m_client(client), m_size(size)
    {
        window->installEventFilter(this);
        m_standing.setSingleShot(true);
        m_standing.setInterval(StandingMs);
        connect(&m_standing, &QTimer::timeout, this, &ImposedByWindowManager::stood);
    }

    // The one for the window, made on its first showing on X11.
    static ImposedByWindowManager& of(QWidget* window, const QWidget* client, QSize size)
    {
        for (QObject* child : window->children()) {
            if (auto* found = dynamic_cast<ImposedByWindowManager*>(child))
                return *found;
        }
        return *new ImposedByWindowManager(window, client, size);
    }

    void answerSoon()
    {
        if (m_answering)
            return;
        m_answering = true;
        QTimer::singleShot(0, this, &ImposedByWindowManager::answer);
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
        if (!mappedOnX11(m_window))
            return;
        if (m_window->windowState() & ScreenSized) {
            m_window->setWindowState(m_window->windowState() & ~ScreenSized);
            m_stateLeft = true;
            return;
        }
        const QSize windowSize = windowSizeFor(m_window, m_client, m_size);
        if (m_client->contentsRect().size() != m_size) {
            if (toldAsOnlySize(m_window, windowSize))
                detail::askForWindowSize(m_window, windowSize);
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

void holdClientSize(QWidget* window, const QWidget* client, QSize size)
{
    if (onX11()) {
        ImposedByWindowManager::of(window, client, size).answerSoon();
        if (mappedOnX11(window) && toldAsOnlySize(window, windowSizeFor(window, client, size)))
            return;
    }
    if (window->windowState() & ScreenSized) {
        window->setWindowState(window->windowState() & ~ScreenSized);
        return;
    }
    const QSize current = client->contentsRect().size();
    if (current != size) {
        // The size it was fixed at before no longer holds the client area.
        window->setMinimumSize(0, 0);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    if (const int dh = size.height() - current.height(); dh != 0)
        window->resize(window->width(), window->height() + dh);
    if (const int dw = size.width() - client->contentsRect().width(); dw != 0)
        window->resize(window->width() + dw, window->height());
    // The window system learns the size as the only one (minimum = maximum):
    // desktops then offer no maximise and no resizing, and tiling ones
    // (sway) float the window at its size instead of stretching it over a
    // tile. Set once the client area has its size, so it holds the menu bar
    // and a title bar the window draws itself; a later change of those
    // resizes the window again first, then sets the new size here.
    if (client->contentsRect().size() == size && (window->minimumSize() != window->size() ||
                                                  window->maximumSize() != window->size()))
        window->setFixedSize(window->size());
}

}  // namespace desktop
