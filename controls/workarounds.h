// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Workarounds for defects of Qt, each installed once by setUpControls().
#pragma once

namespace controls::Workaround {

// What breaks: Qt tells a screen reader that a control has the focus once
// its focus-in handler has run, even when that handler has handed the focus
// on. QWidget::setFocus() (qwidget.cpp) sends QAccessible::Focus after
// QApplicationPrivate::setFocusWidget() has delivered the focus-in event,
// without asking where the focus is by then; a focus moved on inside that
// event is reported first, the control's own after it. Orca's Qt script
// takes a focus report as the focus even when the control does not claim it
// (Orca 43 and 48, scripts/toolkits/Qt/script.py, onFocusedChanged), so the
// set-word button, which takes the guess as the word on receiving the focus,
// hands the focus back to the field and hides itself, was announced as the
// focus while the field held it.
// The fix: a focus report for a widget other than the one that holds the
// focus, while one holds it, is not passed on. Focus reports for parts of a
// control (menu items) and for a focus that went nowhere pass as before.
// Versions: Qt 6.4.2 and 6.8 alike. Test: tests/controls/workarounds_test.cpp.
// It can go when QWidget::setFocus() reports only the focus it leaves.
void reportOnlyTheHeldFocus();

}  // namespace controls::Workaround
