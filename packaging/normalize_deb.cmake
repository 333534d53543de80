# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack once the package is made. cpack gives the three members of the .deb's ar
# archive (debian-binary, control.tar.*, data.tar.*) the modes their files had on disk, which
# follow the packer's umask; they are set to rw-r--r--, as dpkg-deb writes them, so that the
# package does not depend on the umask.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    if(NOT deb MATCHES "\\.deb$")
        continue()
    endif()
    file(READ ${deb} magic LIMIT 8)
    if(NOT magic STREQUAL "!<arch>\n")
        message(FATAL_ERROR "${deb} is not an ar archive")
    endif()
    file(SIZE ${deb} archive_size)
    set(mode_file ${deb}.ar-mode)
    file(WRITE ${mode_file} "100644  ")
    # Each member: a 60-byte header (name 16, time 12, owner 6, group 6, mode 8, size 10,
    # end 2) and its data, padded to an even length.
    set(offset 8)
    while(offset LESS archive_size)
        file(READ ${deb} header OFFSET ${offset} LIMIT 60)
        string(SUBSTRING "${header}" 48 10 member_size)
        string(STRIP "${member_size}" member_size)
        math(EXPR mode_offset "${offset} + 40")
        execute_process(
            COMMAND dd of=${deb} bs=1 seek=${mode_offset} count=8 conv=notrunc status=none
            INPUT_FILE ${mode_file}
            COMMAND_ERROR_IS_FATAL ANY)
        math(EXPR offset "${offset} + 60 + ${member_size} + ${member_size} % 2")
    endwhile()
    file(REMOVE ${mode_file})
endforeach()
