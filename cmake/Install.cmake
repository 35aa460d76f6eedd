# `cmake --install` and the Debian package (`cpack -G DEB` in the build folder).
# The game goes to bin/, its assets to share/whistlestop/assets (where the program looks for
# them from its own folder), the desktop entry and the icons to where desktops look; the tests
# and benchmarks stay in the build tree.

# Installing takes what is built and builds nothing more (the benchmarks need not exist).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS whistlestop RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${WS_INSTALL_ASSETS_DIR}
  PATTERN README.md EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/whistlestop.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/whistlestop-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME whistlestop.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/whistlestop)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME whistlestop)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Whistlestop")
set(CPACK_PACKAGE_CONTACT "Whistlestop developers <whistlestop@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "idle management game set in a railway station")
set(CPACK_PACKAGE_DESCRIPTION
  "Walk a station worker through a small 3D railway station and keep it running: sell\n"
  "tickets, check passengers through security, clean arriving trains, collect their money\n"
  "and spend it opening the station piece by piece, then hire staff who keep it going.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_STRIP_FILES ON)  # the debug info stays in the build tree
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # whistlestop_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links, as dpkg-shlibdeps finds them; beside them what it opens at
# run time: the GL library SDL loads for the window (it brings a driver), the fonts (Latin and
# Devanagari) and the sound theme.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-dejavu-core, fonts-lohit-deva, sound-theme-freedesktop")
include(CPack)
