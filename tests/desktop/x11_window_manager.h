// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A small X11 window manager of a test's own, which each test gives the behaviour it needs.
#pragma once

#include <QPoint>
#include <QSize>

#include <xcb/xcb.h>

#include <atomic>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

#include "desktop/xcb_reply.h"

// Places and sizes as people read them, where a check fails.
inline void PrintTo(const QPoint& point, std::ostream* os)
{
    *os << "(" << point.x() << ", " << point.y() << ")";
}

inline void PrintTo(const QSize& size, std::ostream* os)
{
    *os << size.width() << " × " << size.height();
}

class QWidget;

namespace x11_test {

using desktop::reply;

xcb_atom_t atom(xcb_connection_t* connection, const char* name);

// Returns once the server has done all the connection asked before.
void roundTrip(xcb_connection_t* connection);

// The window's place on the screen and its size, as the X server has them.
QPoint placeOnServer(const QWidget& window);
QSize sizeOnServer(const QWidget& window);

// A window manager on a connection and a thread of its own. It takes the
// screen and says so on the root window (_NET_SUPPORTING_WM_CHECK, with the
// requests it lists in _NET_SUPPORTED), maps windows as asked and configures
// them as asked, unless the test's own answers an event first (handle()).
// A test's own calls start() last in its constructor and stop() first in
// its destructor, so that the thread never runs without it.
class WindowManager {
public:
    explicit WindowManager(std::initializer_list<const char*> supported);
    virtual ~WindowManager();

    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

protected:
    // On the window manager's thread, for every event; true if answered.
    virtual bool handle(const xcb_generic_event_t*) { return false; }

    void start();
    void stop();
    xcb_connection_t* connection() const { return m_connection.get(); }
    xcb_window_t root() const { return m_root; }
    // The request's fields, as asked.
    void configureAsAsked(const xcb_configure_request_event_t* request);

private:
    void run();

    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> m_connection;
    xcb_window_t m_root = XCB_NONE;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};

}  // namespace x11_test
