// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Workarounds for defects of Qt and of the screen reader, installed once by setUpControls().
#pragma once

class QAccessibleEvent;

namespace controls::workaround {

// Reports to the screen reader about a widget that does not hold the focus
// are held back where they would make it say a wrong focus, or none:
//
// 1. What breaks: Qt tells a screen reader that a control has the focus once
//    its focus-in handler has run, even when that handler has handed the
//    focus on. QWidget::setFocus() (qwidget.cpp) sends QAccessible::Focus
//    after QApplicationPrivate::setFocusWidget() has delivered the focus-in
//    event, without asking where the focus is by then; a focus moved on
//    inside that event is reported first, the control's own after it. Orca's
//    Qt script takes a focus report as the focus even when the control does
//    not claim it (Orca 43 and 48, scripts/toolkits/Qt/script.py,
//    onFocusedChanged), so the set-word button, which takes the guess as the
//    word on receiving the focus, hands the focus back to the field and hides
//    itself, was announced as the focus while the field held it.
//    Held back: a focus report for a widget other than the one that holds the
//    focus while one does (not one for a part of a control, such as a menu item).
//    Versions: Qt 6.4.2 and 6.8 alike. It can go when QWidget::setFocus()
//    reports only the focus it leaves.
//
// 2. What breaks: Orca takes a caret move or a text change in a text field
//    that has the focus by the time it looks as that field's focus, and says
//    nothing (Orca 43, scripts/default.py, onCaretMoved: "Updating
//    locusOfFocus", not notified; onTextDeleted the same when it has no
//    focus; Orca 48 on_caret_moved). A move empties the guess field, then
//    gives it the focus: an Orca that looks after both, as under load, takes
//    the emptying for the focus and never says where the focus went.
//    Held back: reports of a caret move, a change of the text or of its
//    selection in a widget that does not hold the focus; a screen reader
//    reads a field's text when the field gets the focus.
//    Versions: Orca 43.1 and 48. It can go when Orca presents a focus it
//    took from a text event.
//
// Test: tests/controls/focus_reports_test.cpp.
void reportOnlyAboutTheHeldFocus();

// Whether reportOnlyAboutTheHeldFocus() holds this report back.
bool holdsBack(const QAccessibleEvent* event);

}  // namespace controls::workaround
