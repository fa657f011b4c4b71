# Install rules, the manual pages, the desktop files and the Debian package.
#
# Layout under any prefix (the programs find share/outbreak-governor/ from their own place, so a
# moved prefix keeps working):
#   bin/outbreak, bin/outbreak-tool
#   share/outbreak-governor/{data,assets}/
#   share/doc/outbreak-governor/        licences
#   share/man/man6/                     outbreak.6.gz, outbreak-tool.6.gz
#   share/applications/, share/metainfo/, share/icons/hicolor/
set(OUTBREAK_APP_ID "io.github.outbreakgovernor.OutbreakGovernor" CACHE STRING "AppStream and desktop id")
set(OUTBREAK_PROJECT_LICENSE "LicenseRef-proprietary" CACHE STRING "SPDX licence of the game's own work")
set(OUTBREAK_SCREENSHOT_URL "https://outbreakgovernor.github.io/screenshots" CACHE STRING
  "Where packaging/screenshots/ is published (AppStream wants web addresses)")

set(OUTBREAK_SHARE_DIR share/outbreak-governor)
set(OUTBREAK_DOC_DIR share/doc/outbreak-governor)

install(TARGETS outbreak outbreak-tool RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${OUTBREAK_SHARE_DIR}/data)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${OUTBREAK_SHARE_DIR}/assets
  PATTERN LICENSES.md EXCLUDE)
set(OUTBREAK_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${OUTBREAK_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_SOURCE_DIR}/packaging/changelog -DOUTPUT=${OUTBREAK_CHANGELOG}
          -P ${CMAKE_SOURCE_DIR}/cmake/Gzip.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog ${CMAKE_SOURCE_DIR}/cmake/Gzip.cmake
  COMMENT "Debian changelog")
add_custom_target(outbreak_changelog ALL DEPENDS ${OUTBREAK_CHANGELOG})
install(FILES ${CMAKE_SOURCE_DIR}/assets/LICENSES.md ${CMAKE_SOURCE_DIR}/packaging/copyright
  ${OUTBREAK_CHANGELOG} DESTINATION ${OUTBREAK_DOC_DIR})

# Manual pages: written by the programs from their option tables (--manpage), so that --help and the
# pages cannot drift apart; compressed as Debian keeps them.
set(OUTBREAK_MAN_DIR ${CMAKE_BINARY_DIR}/man)
foreach(program outbreak outbreak-tool)
  add_custom_command(OUTPUT ${OUTBREAK_MAN_DIR}/${program}.6 ${OUTBREAK_MAN_DIR}/${program}.6.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${OUTBREAK_MAN_DIR}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> -DOUTPUT=${OUTBREAK_MAN_DIR}/${program}.6
            -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
    DEPENDS ${program} ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
    COMMENT "Manual page ${program}(6)"
    VERBATIM)
  list(APPEND OUTBREAK_MAN_PAGES ${OUTBREAK_MAN_DIR}/${program}.6.gz)
endforeach()
add_custom_target(outbreak_man_pages ALL DEPENDS ${OUTBREAK_MAN_PAGES})
install(FILES ${OUTBREAK_MAN_PAGES} DESTINATION share/man/man6)

# Desktop integration.
configure_file(${CMAKE_SOURCE_DIR}/packaging/${OUTBREAK_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/${OUTBREAK_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${OUTBREAK_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${OUTBREAK_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/packaging/icons/hicolor DESTINATION share/icons)

# The Debian package: cpack -G DEB in a build folder configured with CMAKE_INSTALL_PREFIX=/usr
# ("make package" at the top does it). dpkg-shlibdeps finds the runtime libraries' packages.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME outbreak-governor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Outbreak Governor developers")
set(CPACK_PACKAGE_CONTACT "Outbreak Governor developers <outbreak-governor@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pandemic management game")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Govern one country through an epidemic, one in-game day at a time: spend\n administration points and money on decisions, vaccine research, hospital\n capacity and recovery upgrades, and answer random events. Five difficulties\n and a headless tool (outbreak-tool) for data checks, replays and autoplay.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The language file's fonts come with the package; the desktop's caches update through dpkg triggers.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
