// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// What xcb hands to the caller (replies, events, errors), freed as xcb asks: with free();
// atoms asked for by name.
#pragma once

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace desktop {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Owns what xcb returned; none stays none.
template <typename T>
Reply<T> reply(T* value)
{
    return Reply<T>(value, &std::free);
}

// The atoms of the names, all asked for before the first answer is read:
// one round trip. None if one is not answered.
template <std::size_t N>
std::optional<std::array<xcb_atom_t, N>> internAtoms(xcb_connection_t* connection,
                                                     const std::array<const char*, N>& names)
{
    std::array<xcb_intern_atom_cookie_t, N> cookies{};
    for (std::size_t i = 0; i < N; ++i)
        cookies[i] = xcb_intern_atom(connection, false, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
    std::array<xcb_atom_t, N> atoms{};
    bool answered = true;
    for (std::size_t i = 0; i < N; ++i) {
        const auto atom = reply(xcb_intern_atom_reply(connection, cookies[i], nullptr));
        answered = answered && atom;
        atoms[i] = atom ? atom->atom : XCB_NONE;
    }
    if (!answered)
        return std::nullopt;
    return atoms;
}

}  // namespace desktop
