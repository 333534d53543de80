// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The window manager's frame around a window, learnt before the window is shown.
#pragma once

#include <QMargins>

#include <optional>

class QWidget;

namespace desktop {

// The frame (title bar and borders) the window manager will put around the
// window, in the window's device-independent pixels, asked for before the
// window is first shown: on X11 from a window manager that answers
// _NET_REQUEST_FRAME_EXTENTS, on Windows from the window's style, which
// Windows draws the frame from. Nothing where no one answers (no window
// manager, one without the request, other window systems), or for a window
// already mapped; the window's show event may ask. Creates the window's native window when it asks, and asks
// for a stand-in with the window's properties, so that the window hears
// nothing from the window manager before it shows; the window's position
// then counts without the frame (set it by setGeometry()).
std::optional<QMargins> frameExtentsBeforeShow(QWidget* window);

}  // namespace desktop
