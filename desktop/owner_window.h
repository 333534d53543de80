// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A window that belongs to another: kept above it by the desktop.
#pragma once

class QWidget;

namespace desktop {

// On Wayland, makes window transient for owner's window each time it is
// shown: the compositor, which places every window there, keeps it above the
// owner and places it near it. The window stays a window of its own for Qt
// (no parent widget), so its focus, tab order, font and palette are its own
// as before. Elsewhere nothing changes. Call once for a window.
void setOwnerWindow(QWidget* window, QWidget* owner);

}  // namespace desktop
