// What the application object needs before the game's first window is made.
#pragma once

class QApplication;

namespace controls {

// Installs the game's style and tooltip behaviour and maps the windows' font
// name "MS Sans Serif" to an installed sans font. Call once, right after the
// QApplication is created.
void setUpApplication(QApplication& application);

}  // namespace controls
