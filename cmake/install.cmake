# SPDX-License-Identifier: GPL-3.0-or-later
# Installation: the program itself in libexec, a launcher in bin that starts it
# in share/halvorin (the program looks for pixmaps/ below its working
# directory), the desktop entry, the icon and the AppStream metainfo; and a
# .deb through CPack (`cpack -G DEB` in the build folder).
include(GNUInstallDirs)

set(HALVORIN_APP_ID io.github.halvorin.Halvorin)
set(HALVORIN_SHARE_SUBDIR ${CMAKE_INSTALL_DATADIR}/halvorin)
set(HALVORIN_PROGRAM_SUBDIR ${CMAKE_INSTALL_LIBEXECDIR}/halvorin)

# The launcher finds both from its own place, so DESTDIR, staging and any
# prefix (CPack packs with /usr) give a working install.
file(RELATIVE_PATH HALVORIN_LAUNCHER_TO_SHARE /${CMAKE_INSTALL_BINDIR} /${HALVORIN_SHARE_SUBDIR})
file(RELATIVE_PATH HALVORIN_LAUNCHER_TO_PROGRAM /${CMAKE_INSTALL_BINDIR} /${HALVORIN_PROGRAM_SUBDIR}/halvorin)
configure_file(${PROJECT_SOURCE_DIR}/app/desktop/halvorin-launcher.sh
               ${PROJECT_BINARY_DIR}/halvorin-launcher @ONLY)

install(TARGETS halvorin RUNTIME DESTINATION ${HALVORIN_PROGRAM_SUBDIR})
install(PROGRAMS ${PROJECT_BINARY_DIR}/halvorin-launcher DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME halvorin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/pixmaps/ DESTINATION ${HALVORIN_SHARE_SUBDIR}/pixmaps
        FILES_MATCHING PATTERN "*.png" PATTERN "*.jpg" PATTERN "README")
# The main window's form names settings.png relative to the working directory.
install(FILES ${PROJECT_SOURCE_DIR}/pixmaps/settings.png DESTINATION ${HALVORIN_SHARE_SUBDIR})
install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/${HALVORIN_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${PROJECT_SOURCE_DIR}/app/desktop/${HALVORIN_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/${HALVORIN_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${HALVORIN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/halvorin.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME ${HALVORIN_APP_ID}.png)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/halvorin/examples)

# Debian's conventions: the copyright file and the changelog in the doc
# folder, the manual page, both compressed the reproducible way (no name or
# time stamp in the gzip header).
find_program(HALVORIN_GZIP gzip REQUIRED)
set(HALVORIN_DOC_SUBDIR ${CMAKE_INSTALL_DATADIR}/doc/halvorin)
foreach(page changelog halvorin.1)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${page}.gz
        COMMAND ${HALVORIN_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/package/${page} > ${PROJECT_BINARY_DIR}/${page}.gz
        DEPENDS ${PROJECT_SOURCE_DIR}/package/${page} VERBATIM)
endforeach()
add_custom_target(halvorin_docs ALL DEPENDS ${PROJECT_BINARY_DIR}/changelog.gz ${PROJECT_BINARY_DIR}/halvorin.1.gz)
install(FILES ${PROJECT_SOURCE_DIR}/package/copyright DESTINATION ${HALVORIN_DOC_SUBDIR})
install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${HALVORIN_DOC_SUBDIR})
install(FILES ${PROJECT_BINARY_DIR}/halvorin.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME halvorin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(HALVORIN_MAINTAINER "Halvorin developers <halvorin@users.noreply.github.com>"
    CACHE STRING "Maintainer of the .deb: name <address>")
set(CPACK_PACKAGE_CONTACT "${HALVORIN_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Moonbounce (EME) planner for two stations")
# Debian wants the long description in lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Shows, for a home and a DX station, where the Moon and 23 other sources
stand in each sky, their rise and set, the echo and mutual Doppler, spatial
offset, sky temperature, path loss and degradation, live or at a simulated
time, with a world map, two globes and station lists.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
# Qt, libnova and the C++ runtime come from the binary's libraries; the
# globes are drawn offscreen with OpenGL, which needs Mesa's drivers even
# where there is no graphics card (software rendering).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
