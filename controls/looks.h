// Looks that a window definition states as data and that are applied at run time.
#pragma once

class QWidget;

namespace controls {

// Applies, to the window and each of its widgets, the looks the window
// definition gives as dynamic properties, where Designer's own properties
// cannot say them:
// - "fontPixelSize" (int): the font's character height in pixels;
// - "colour", "textColour" (colour names of colours.h): the ground and the
//   text colour, in the palette roles the widget paints them with;
// - "autoSize" (bool): the widget takes the size of its content.
// Call once, after setupUi() and before the window is first shown.
void applyLooks(QWidget* window);

}  // namespace controls
