// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Asking the Wayland compositor, through the objects Qt holds for the program.
#include "desktop/window_system.h"

#include <QByteArray>

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include "desktop/platform.h"
#include "xdg-shell-client-protocol.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace desktop {

namespace {

QPlatformNativeInterface* nativeInterface()
{
    return onWayland() ? QGuiApplication::platformNativeInterface() : nullptr;
}

wl_display* displayOf(QPlatformNativeInterface* native)
{
    return static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
}

struct Globals {
    bool decorationManager = false;
};

void announced(void* data, wl_registry*, uint32_t, const char* interface, uint32_t)
{
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
        static_cast<Globals*>(data)->decorationManager = true;
}

void withdrawn(void*, wl_registry*, uint32_t) {}

constexpr wl_registry_listener RegistryListener{announced, withdrawn};

// The compositor's globals, read once on a queue of our own: Qt's own
// registry and its events stay untouched, and the answer is complete when
// the round trip returns.
Globals askCompositor()
{
    Globals globals;
    QPlatformNativeInterface* native = nativeInterface();
    wl_display* display = native ? displayOf(native) : nullptr;
    if (!display)
        return globals;
    wl_event_queue* queue = wl_display_create_queue(display);
    auto* ours = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(ours), queue);
    wl_registry* registry = wl_display_get_registry(ours);
    wl_registry_add_listener(registry, &RegistryListener, &globals);
    wl_display_roundtrip_queue(display, queue);
    wl_registry_destroy(registry);
    wl_proxy_wrapper_destroy(ours);
    wl_event_queue_destroy(queue);
    return globals;
}

}  // namespace

bool compositorDecorates()
{
    static const bool decorates = askCompositor().decorationManager;
    return decorates;
}

bool showWindowMenu(QWindow* window, QPoint position)
{
    QPlatformNativeInterface* native = nativeInterface();
    if (!native || !window || !window->handle())
        return false;
    auto* toplevel = static_cast<xdg_toplevel*>(native->nativeResourceForWindow("xdg_toplevel", window));
    auto* seat = static_cast<wl_seat*>(native->nativeResourceForIntegration("wl_seat"));
    // Qt hands the serial out as the pointer's value.
    const auto serial =
        static_cast<uint32_t>(reinterpret_cast<quintptr>(native->nativeResourceForIntegration("serial")));
    if (!toplevel || !seat)
        return false;
    xdg_toplevel_show_window_menu(toplevel, seat, serial, position.x(), position.y());
    if (wl_display* display = displayOf(native))
        wl_display_flush(display);
    return true;
}

namespace {

void (*g_holdLog)(const QByteArray&) = nullptr;

// As the library's own handler writes, or to whoever holds the lines.
void onWaylandLog(const char* format, va_list arguments)
{
    if (!g_holdLog) {
        std::vfprintf(stderr, format, arguments);
        return;
    }
    char line[1024];
    std::vsnprintf(line, sizeof line, format, arguments);
    g_holdLog(QByteArray(line));
}

}  // namespace

void detail::holdWindowSystemLog(void (*hold)(const QByteArray& line))
{
    g_holdLog = hold;
    wl_log_set_handler_client(onWaylandLog);
}

}  // namespace desktop
