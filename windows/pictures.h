// The pictures compiled into the windows library (resources.qrc).
#pragma once

namespace windows {

// Registers the pictures; a static library's resources are otherwise dropped
// by the linker. Safe to call more than once.
void loadPictures();

}  // namespace windows
