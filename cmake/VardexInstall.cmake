# What `cmake --install` puts under the prefix, and the Debian package
# CPack makes of it:
#   bin/vardex, bin/vardex-gui
#   share/vardex/help/                      the help pages
#   share/applications/vardex.desktop       with the window only, as are
#   share/metainfo/<id>.metainfo.xml        the metainfo and the icons
#   share/icons/hicolor/{scalable,NxN}/apps/
#   share/man/man1/vardex.1.gz (and vardex-gui.1.gz, a link to it)
#   share/bash-completion/completions/vardex, zsh's _vardex
#   share/doc/vardex/copyright, changelog.gz
include(GNUInstallDirs)

set(VARDEX_APP_ID io.github.vardex.Vardex)
set(VARDEX_RELEASE_DATE 2026-12-13)  # of PROJECT_VERSION

# A program run from its build tree falls back on the source tree's help
# pages; a package leaves this empty.
set(VARDEX_SOURCE_HELP_DIR "${CMAKE_SOURCE_DIR}/docs/help" CACHE PATH
    "Help folder a program outside an installation falls back on (empty for none)")
set_property(SOURCE base/helpdir.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS "VARDEX_SOURCE_HELP_DIR=\"${VARDEX_SOURCE_HELP_DIR}\"")

# zsh reads a system's packaged completions from vendor-completions and the
# rest from site-functions. The choice waits for the prefix of the install:
# CPack installs into a staging folder that ends in /usr.
set(VARDEX_ZSH_COMPLETION_DIR "" CACHE STRING
    "Where zsh's _vardex goes under the prefix (empty: vendor-completions for a prefix ending in /usr, else site-functions)")

set(vardex_data "${CMAKE_SOURCE_DIR}/data")
set(vardex_gen "${CMAKE_BINARY_DIR}/data")
file(MAKE_DIRECTORY "${vardex_gen}")

install(TARGETS vardex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY docs/help/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vardex/help PATTERN README.md EXCLUDE)

# The manual page, from its scdoc source, compressed as Debian wants it.
find_program(VARDEX_SCDOC scdoc)
find_program(VARDEX_GZIP gzip)
if(VARDEX_SCDOC AND VARDEX_GZIP)
  add_custom_command(
    OUTPUT "${vardex_gen}/vardex.1.gz"
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0 sh -c
            "'${VARDEX_SCDOC}' < '${vardex_data}/man/vardex.1.scd' > vardex.1"
    COMMAND ${VARDEX_GZIP} -9nf vardex.1
    DEPENDS "${vardex_data}/man/vardex.1.scd"
    WORKING_DIRECTORY "${vardex_gen}"
    COMMENT "Writing the manual page vardex(1)"
    VERBATIM)
  add_custom_target(vardex_man ALL DEPENDS "${vardex_gen}/vardex.1.gz")
  install(FILES "${vardex_gen}/vardex.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  if(VARDEX_GUI)
    file(CREATE_LINK vardex.1.gz "${vardex_gen}/vardex-gui.1.gz" SYMBOLIC)
    install(FILES "${vardex_gen}/vardex-gui.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
else()
  message(WARNING "scdoc not found: the manual page is neither built nor installed (scripts/install-deps)")
endif()

install(FILES "${vardex_data}/completion/vardex.bash" RENAME vardex
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(CODE "
  set(vardex_zsh_dir \"${VARDEX_ZSH_COMPLETION_DIR}\")
  if(NOT vardex_zsh_dir AND CMAKE_INSTALL_PREFIX MATCHES \"(^|/)usr/?$\")
    set(vardex_zsh_dir ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
  elseif(NOT vardex_zsh_dir)
    set(vardex_zsh_dir ${CMAKE_INSTALL_DATADIR}/zsh/site-functions)
  endif()
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/\${vardex_zsh_dir}\" TYPE FILE
       FILES \"${vardex_data}/completion/_vardex\")")

add_custom_command(
  OUTPUT "${vardex_gen}/changelog.gz"
  COMMAND ${CMAKE_COMMAND} -E copy "${vardex_data}/changelog" changelog
  COMMAND gzip -9nf changelog
  DEPENDS "${vardex_data}/changelog"
  WORKING_DIRECTORY "${vardex_gen}"
  VERBATIM)
add_custom_target(vardex_changelog ALL DEPENDS "${vardex_gen}/changelog.gz")
install(FILES "${vardex_data}/copyright" "${vardex_gen}/changelog.gz" DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(VARDEX_GUI)
  install(TARGETS vardex-gui RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES "${vardex_data}/vardex.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  configure_file("${vardex_data}/${VARDEX_APP_ID}.metainfo.xml.in" "${vardex_gen}/${VARDEX_APP_ID}.metainfo.xml"
                 @ONLY)
  install(FILES "${vardex_gen}/${VARDEX_APP_ID}.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES "${vardex_data}/icons/vardex.svg" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(size 16 24 32 48 64 128 256)
    install(FILES "${vardex_data}/icons/vardex-${size}.png" RENAME vardex.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
endif()

# The Debian package: scripts/package builds it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vardex)
set(CPACK_PACKAGE_VENDOR "The Vardex developers")
set(CPACK_PACKAGE_CONTACT "The Vardex developers <vardex@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "date converter between historical and world calendars")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# CPack puts the summary above these lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Vardex converts a day between the calendars it knows and writes a plain-text
report of it in every one of them: Gregorian, Julian with the historical New
Year's Day styles, ISO week date, English feasts and regnal years, Roman,
French Republican, Jewish, Islamic, Egyptian, Coptic, Saka, Mayan, Chinese
and Baha'i, with the Julian Day number, the weekday in five languages and the
equinoxes, solstices and moon phases of the day. It also tabulates a whole
year as a calendar or an almanac.
.
The package holds the desktop program and the vardex command line, which
writes the same reports as text or JSON for scripts.")
include(CPack)

if(VARDEX_TESTS)
  add_subdirectory(tests/packaging)
endif()
