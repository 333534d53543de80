// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A window's control by the name the window definition gives it.
#pragma once

#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

namespace forms::testing {

// The control of that name and kind among the window's children; a test
// that asks for one the window lacks fails.
template <typename T = QWidget>
T* namedChild(const QWidget& window, const char* name)
{
    T* widget = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

}  // namespace forms::testing
