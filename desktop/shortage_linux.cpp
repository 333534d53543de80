// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Room in the address space, on Linux.
#include "desktop/platform.h"

#include <sys/mman.h>

namespace desktop {

bool detail::addressSpaceHasRoomFor(std::size_t bytes)
{
    // Only address space is asked for: nothing is touched, nor committed.
    void* room = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED)
        return false;
    munmap(room, bytes);
    return true;
}

}  // namespace desktop
