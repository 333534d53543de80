// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The stand-in asked for a window's frame in the window's place (frame_request_stand_in.h).
#include "desktop/workarounds/frame_request_stand_in.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <vector>

#include "desktop/xcb_reply.h"

namespace desktop::workaround {

namespace {

// The names of the window's properties, but for the ones not copied.
std::vector<xcb_atom_t> namesToCopy(const xcb_list_properties_reply_t& listed, std::span<const xcb_atom_t> notCopied)
{
    const std::span<const xcb_atom_t> listedNames(xcb_list_properties_atoms(&listed),
                                                  static_cast<std::size_t>(xcb_list_properties_atoms_length(&listed)));
    std::vector<xcb_atom_t> names;
    std::ranges::remove_copy_if(listedNames, std::back_inserter(names),
                                [&](xcb_atom_t name) { return std::ranges::find(notCopied, name) != notCopied.end(); });
    return names;
}

// Sets the properties of those names on the copy as the window has them: all
// asked for before the first answer is read.
void copyProperties(xcb_connection_t* connection, xcb_window_t window, xcb_window_t copy,
                    std::span<const xcb_atom_t> names)
{
    std::vector<xcb_get_property_cookie_t> cookies;
    for (const xcb_atom_t name : names)
        cookies.push_back(xcb_get_property(connection, false, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX));
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto value = reply(xcb_get_property_reply(connection, cookies[i], nullptr));
        if (!value || value->format == 0)
            continue;
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, copy, names[i], value->type, value->format,
                            value->value_len, xcb_get_property_value(value.get()));
    }
}

}  // namespace

xcb_window_t standInFor(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                        std::span<const xcb_atom_t> notCopied)
{
    const auto geometry = reply(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    const auto listed = reply(xcb_list_properties_reply(connection, xcb_list_properties(connection, window), nullptr));
    if (!geometry || !listed)
        return XCB_NONE;
    const xcb_window_t standIn = xcb_generate_id(connection);
    const std::uint32_t propertyChange = XCB_EVENT_MASK_PROPERTY_CHANGE;
    const auto made = xcb_create_window_checked(connection, XCB_COPY_FROM_PARENT, standIn, root, 0, 0,
                                                geometry->width, geometry->height, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                                                XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &propertyChange);
    copyProperties(connection, window, standIn, namesToCopy(*listed, notCopied));
    if (const auto error = reply(xcb_request_check(connection, made)))
        return XCB_NONE;
    return standIn;
}

}  // namespace desktop::workaround
