// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The platform's own part of the session's set-up, in the one file the build takes for
// the platform (desktop/CMakeLists.txt).
#pragma once

namespace desktop::detail {

// Called by setUpSession(), before any other thread of the program starts.
void setUpPlatformSession();

}  // namespace desktop::detail
