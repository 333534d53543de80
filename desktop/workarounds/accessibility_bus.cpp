// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The accessibility bus, where a screen reader's launcher announced it.
#include "desktop/workarounds/accessibility_bus.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qplatformnativeinterface.h>

#include <memory>

#include "desktop/window_system.h"

namespace desktop::workaround {

void reachAccessibilityBus(bool withoutSessionBus)
{
    if (withoutSessionBus && qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS") && onX11()) {
        // Qt hands the property's value out as a QByteArray of the caller's.
        const std::unique_ptr<QByteArray> address(static_cast<QByteArray*>(
            QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("AtspiBus")));
        if (address && !address->isEmpty())
            qputenv("AT_SPI_BUS_ADDRESS", *address);
    }
    if (qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS"))
        return;
    // Makes the bridge, which connects to the bus named.
    QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    auto* bridge = dynamic_cast<QObject*>(platform);
    if (bridge && bridge->metaObject()->indexOfSlot("enabledChanged(bool)") >= 0)
        QMetaObject::invokeMethod(bridge, "enabledChanged", Qt::QueuedConnection, Q_ARG(bool, true));
}

}  // namespace desktop::workaround
