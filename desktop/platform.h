// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The platform's own parts of this layer's portable code, each in the one file the build
// takes for the platform (desktop/CMakeLists.txt).
#pragma once

#include <cstddef>

class QByteArray;
class QSize;
class QWidget;

namespace desktop::detail {

// Called by setUpSession(), before any other thread of the program starts.
void setUpPlatformSession();

// Whether the address space still has room for this many bytes more: it is asked for,
// neither touched nor committed, and given back at once.
bool addressSpaceHasRoomFor(std::size_t bytes);

// From now on the lines the window system's own libraries write to the error output
// (Wayland's client library does, before Qt hears of it) go to hold, each whole; with
// nullptr, to the error output again.
void holdWindowSystemLog(void (*hold)(const QByteArray& line));

// The size rule's part on X11 (desktop/client_size_x11.cpp), called by
// holdClientSize() for every size and showing of the window: once the window
// is mapped and the window manager knows its one size, a size or a state the
// window manager gives it is answered there, and true. False before that,
// and off X11.
bool answerWindowManager(QWidget* window, const QWidget* client, QSize size);

}  // namespace desktop::detail
