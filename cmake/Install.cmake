# What `cmake --install` puts under the prefix, and the Debian package CPack makes of it
# (`cpack -G DEB` in the build folder):
#   bin/fishing, share/fishing/data/ (the data folder), share/fishing/audio/ (the generated sounds),
#   share/fishing/atlas/ (the pictures packed at build time),
#   the desktop entry and its icon.

install(TARGETS fishing RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${FISHING_SHARE_DIR}/data)
# Only the sounds: a build folder may still hold files of an older generator.
install(DIRECTORY ${FISHING_AUDIO_DIR}/ DESTINATION ${FISHING_SHARE_DIR}/audio FILES_MATCHING PATTERN *.ogg)
install(DIRECTORY ${FISHING_ATLAS_DIR}/ DESTINATION ${FISHING_SHARE_DIR}/atlas)
install(FILES ${PROJECT_SOURCE_DIR}/app/fishing.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/art/icon.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
        RENAME fishing.png)
install(FILES ${PROJECT_SOURCE_DIR}/data/art/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME fishing.svg)

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "Fishing developers")
set(CPACK_PACKAGE_CONTACT "Fishing developers <fishing@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The shared libraries the game links (SDL2 and the rest) become the package's dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcurl, libnotify and SDL_mixer are opened at run time, so the package's dependencies on them cannot
# be found in the executable.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fontconfig, libcurl4, libnotify4, libsdl2-mixer-2.0-0")
include(CPack)
