// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Workarounds for what Qt tells a screen reader of a line edit's text, installed once by setUpControls().
#pragma once

#include <memory>

class QAccessibleEvent;

namespace controls::workaround {

// 1. What breaks: Qt's line edit gives a screen reader its text attributes
//    one character at a time. QAccessibleLineEdit::attributes()
//    (simplewidgets.cpp) answers every offset with an empty run that starts
//    and ends at it, and Orca reads a field's attributes run by run, for
//    the language of its text, when it says the field (Orca 43.1,
//    script_utilities.py, getAllTextAttributesForObject): one round trip
//    over the accessibility bus per character. The guess field full, 32767
//    characters, each move (which gives the field the focus back) was said
//    6 to 7.5 s late, and every key waited behind it.
//    Instead: the guess field's accessible interface is Qt's line edit's in
//    all but the attributes, which it serves as one run over the whole text,
//    the field having one set of attributes. Qt's own class is not exported
//    from its library, so the interface is written out here as Qt has it.
//    Besides, Qt's search for the word or the sentence at the end of a text
//    never ends (QAccessibleTextInterface::textAtOffset, qaccessible.cpp):
//    asked there, the field answers that there is none, as Qt answers for
//    the character there.
//    Versions: Qt 6.4.2 (Debian 12), with Orca 43.1; Qt 5's source has
//    the same empty run.
//    It can go when QAccessibleLineEdit::attributes() gives the whole text
//    as one run.
//
// Test: tests/controls/line_edit_text_test.cpp.
void serveGuessFieldTextInOneRun();

// 2. What breaks: a paste longer than the room a line edit has left is cut
//    to fit, but Qt reports the whole text offered as inserted:
//    QWidgetLineControl::internalInsert (qwidgetlinecontrol.cpp) sends
//    QAccessibleTextInsertEvent with the string before it cuts it to the
//    maximum length, and internalSetText sends the text it was given
//    rather than the text it kept. 10 MiB pasted into the guess field told
//    a screen reader of 10,485,760 characters inserted while the field held
//    32767, and had Qt's bridge put them all on the bus.
//    Passed on instead: the insertion (or the change) of the text that went
//    in, once.
//    Versions: Qt 6.4.2 (Debian 12); Qt 6's current source alike.
//    It can go when Qt reports the text it inserted.
//
// Test: tests/controls/line_edit_text_test.cpp.
void reportInsertionsAsTheyGoIn();

// The report reportInsertionsAsTheyGoIn() passes on in place of event: the
// text that went into the line edit, where event tells of more; null where
// event is right as it is.
std::unique_ptr<QAccessibleEvent> asTheTextWentIn(const QAccessibleEvent* event);

}  // namespace controls::workaround
