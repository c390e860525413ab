# Installation: the program itself in libexec, a launcher in bin that starts it
# in share/halvorin (where pixmaps/ lives), the desktop entry, icon and
# AppStream metainfo; and a .deb through CPack.
include(GNUInstallDirs)

set(HALVORIN_SHARE_DIR "${CMAKE_INSTALL_FULL_DATADIR}/halvorin")
set(HALVORIN_BINARY "${CMAKE_INSTALL_FULL_LIBEXECDIR}/halvorin/halvorin")
configure_file(${PROJECT_SOURCE_DIR}/app/desktop/halvorin-launcher.sh
               ${PROJECT_BINARY_DIR}/halvorin-launcher @ONLY)

install(TARGETS halvorin RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/halvorin)
install(PROGRAMS ${PROJECT_BINARY_DIR}/halvorin-launcher DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME halvorin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/pixmaps/ DESTINATION ${CMAKE_INSTALL_DATADIR}/halvorin/pixmaps
        FILES_MATCHING PATTERN "*.png" PATTERN "*.jpg" PATTERN "README")
# The main window's form names settings.png relative to the working directory.
install(FILES ${PROJECT_SOURCE_DIR}/pixmaps/settings.png DESTINATION ${CMAKE_INSTALL_DATADIR}/halvorin OPTIONAL)
install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/halvorin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/io.github.halvorin.Halvorin.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/pixmaps/dish-icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps RENAME halvorin.png OPTIONAL)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples OPTIONAL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME halvorin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Halvorin developers <halvorin@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Moonbounce (EME) planner for two stations")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
