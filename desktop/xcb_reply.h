// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// What xcb hands to the caller (replies, events, errors), freed as xcb asks: with free().
#pragma once

#include <cstdlib>
#include <memory>

namespace desktop {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Owns what xcb returned; none stays none.
template <typename T>
Reply<T> reply(T* value)
{
    return Reply<T>(value, &std::free);
}

}  // namespace desktop
