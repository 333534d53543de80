// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Looks that a window definition states as data and that are applied at run time.
#pragma once

#include <functional>

class QWidget;

namespace controls {

// Sets a window up with setUp (its setupUi()) and applies, to the window and
// each of its widgets, the looks the window definition gives as dynamic
// properties, where Designer's own properties cannot say them:
// - "fontPixelSize" (int): the font's character height in pixels;
// - "colour", "textColour" (colour names of colours.h): the ground and the
//   text colour, in the palette roles the widget paints them with;
// - "autoSize" (bool): the widget takes the size of its content.
// A window font of the family "MS Sans Serif" is drawn in Windows' TrueType
// "Microsoft Sans Serif" where installed, else in Liberation Sans, of the
// same metrics. The window's own looks take effect the moment the definition sets them: its
// font before its controls exist, so that they are made with their final font
// rather than all changed afterwards. While they are made, the window's font
// is also the application's (a line edit lays out its first, empty text in
// that), and the application's own is put back at the end. Call before the
// window is first shown.
void setUpWithLooks(QWidget* window, const std::function<void()>& setUp);

}  // namespace controls
