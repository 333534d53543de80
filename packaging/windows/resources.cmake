# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's Windows resources, for app/CMakeLists.txt in the Windows build: the icon,
# drawn at build time from the game's own art by a script run with the build machine's
# Python, the version information (shansolet.rc.in) and the application manifest
# (shansolet.manifest.in).
find_program(SHANSOLET_HOST_PYTHON3 python3 REQUIRED)

# The sizes Windows asks an icon for, at 100 and 200 % (16, 32, 48, 64) and for the large
# views (256), each a whole multiple of art drawn for it: the 32 x 32 art, or the 16 x 16 one
# where halving would drop the figures; 48 is the 16 x 16 art trebled, as 1.5 times the
# 32 x 32 art cannot be sharp.
set(windows_icon ${CMAKE_CURRENT_BINARY_DIR}/shansolet.ico)
set(icon_art ${PROJECT_SOURCE_DIR}/forms/art/shansolet.xpm)
set(icon_art_16 ${PROJECT_SOURCE_DIR}/packaging/icon-16.xpm)
add_custom_command(OUTPUT ${windows_icon}
    COMMAND ${SHANSOLET_HOST_PYTHON3} ${PROJECT_SOURCE_DIR}/packaging/windows/make_icon.py ${windows_icon}
        16=${icon_art_16} 32=${icon_art} 48=${icon_art_16} 64=${icon_art} 256=${icon_art}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/windows/make_icon.py ${icon_art} ${icon_art_16}
    COMMENT "Drawing the Windows icon"
    VERBATIM)

set(windows_manifest ${CMAKE_CURRENT_BINARY_DIR}/shansolet.manifest)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/shansolet.manifest.in ${windows_manifest} @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/shansolet.rc.in shansolet.rc @ONLY)
target_sources(shansolet PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/shansolet.rc ${windows_icon})
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/shansolet.rc PROPERTIES
    OBJECT_DEPENDS "${windows_icon};${windows_manifest}")
