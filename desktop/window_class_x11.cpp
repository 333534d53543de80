// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' class on X11, in the characters X11 gives it.
#include "desktop/window_system.h"

#include <QEvent>
#include <QPlatformSurfaceEvent>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xproto.h>

namespace desktop {

namespace {

// Qt names a window's class (WM_CLASS) after the application's name, as
// UTF-8 bytes (QXcbIntegration::wmClass); the property is Latin-1 (ICCCM
// 4.1.2.5), and window managers that list or match classes show the game's
// Cyrillic name garbled. Each window gets the Latin class instead, as soon as
// Qt has made it, before a window manager sees it mapped.
class WindowClass final : public QObject {
public:
    WindowClass(QGuiApplication& application, QByteArray instanceAndClass)
        : QObject(&application), m_value(std::move(instanceAndClass))
    {
        application.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::PlatformSurface && watched->isWindowType() &&
            static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceCreated &&
            onX11())
            name(static_cast<QWindow*>(watched));
        return QObject::eventFilter(watched, event);
    }

private:
    void name(QWindow* window) const
    {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11 || !x11->connection())
            return;
        xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()),
                            XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(m_value.size()),
                            m_value.constData());
    }

    QByteArray m_value;
};

}  // namespace

void nameWindowClass(QGuiApplication& application, QLatin1StringView instance, QLatin1StringView windowClass)
{
    // Two strings, each ending in a NUL byte.
    QByteArray value = QByteArray(instance.data(), instance.size()) + '\0';
    value += QByteArray(windowClass.data(), windowClass.size()) + '\0';
    new WindowClass(application, std::move(value));
}

}  // namespace desktop
