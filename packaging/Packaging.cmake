# Installs the game as a desktop application and packs it as a Debian package.
# The installed tree is relocatable: the launcher finds everything from its own location, so
# these folders are relative to the install prefix and must stay so.
set(SKEWBLOX_LAUNCHER_DIR games)        # where Debian's games put their commands; on its PATH
set(SKEWBLOX_PROGRAM_DIR lib/skewblox)  # the executable, off PATH: it only runs from the data folder
set(SKEWBLOX_DATA_DIR share/skewblox)   # the launcher's working directory; holds res/
set(SKEWBLOX_DOC_DIR share/doc/skewblox)
# The AppStream id: software centres know the game by it, and the desktop entry must carry it
# as its file name. It never changes once released, or the game becomes a new one to them.
set(SKEWBLOX_APP_ID org.skewblox.skewblox)
# The project has no mail address: .invalid is the domain reserved to say an address is none,
# so a bug report bounces at once instead of reaching a stranger. Who passes on a build of
# their own sets their own name and address here.
set(SKEWBLOX_MAINTAINER "The Skewblox developers <noreply@skewblox.invalid>" CACHE STRING
  "Maintainer field of the Debian package and signature of its changelog: name <address>")

install(TARGETS skewblox RUNTIME DESTINATION ${SKEWBLOX_PROGRAM_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/res DESTINATION ${SKEWBLOX_DATA_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/screenshot.png DESTINATION ${SKEWBLOX_DATA_DIR})

# The launcher reaches the prefix by going up from games/, so it must stay one folder deep.
configure_file(${CMAKE_CURRENT_LIST_DIR}/skewblox.sh.in
  ${PROJECT_BINARY_DIR}/packaging/skewblox @ONLY)
install(PROGRAMS ${PROJECT_BINARY_DIR}/packaging/skewblox DESTINATION ${SKEWBLOX_LAUNCHER_DIR})

install(FILES ${CMAKE_CURRENT_LIST_DIR}/skewblox.desktop DESTINATION share/applications
  RENAME ${SKEWBLOX_APP_ID}.desktop)
configure_file(${CMAKE_CURRENT_LIST_DIR}/skewblox.metainfo.xml.in
  ${PROJECT_BINARY_DIR}/packaging/${SKEWBLOX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${SKEWBLOX_APP_ID}.metainfo.xml DESTINATION share/metainfo)

set(skewblox_package_files)
foreach(size 64 128)
  set(icon ${PROJECT_BINARY_DIR}/packaging/icons/${size}x${size}/skewblox.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging/icons/${size}x${size}
    COMMAND skewblox_atlas --icon ${size} ${icon}
    DEPENDS skewblox_atlas
    COMMENT "Drawing the ${size}x${size} icon")
  install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps)
  list(APPEND skewblox_package_files ${icon})
endforeach()

# Debian wants manual pages and changelogs gzip'd at the highest level; -n leaves the name and
# time stamp out, so the same text gives the same bytes.
function(skewblox_install_gzipped file destination)
  add_custom_command(OUTPUT ${file}.gz
    COMMAND gzip -9 -n -f -k ${file}
    DEPENDS ${file}
    COMMENT "Compressing ${file}")
  install(FILES ${file}.gz DESTINATION ${destination})
  set(skewblox_package_files ${skewblox_package_files} ${file}.gz PARENT_SCOPE)
endfunction()

configure_file(${CMAKE_CURRENT_LIST_DIR}/skewblox.6.in ${PROJECT_BINARY_DIR}/packaging/skewblox.6 @ONLY)
skewblox_install_gzipped(${PROJECT_BINARY_DIR}/packaging/skewblox.6 share/man/man6)

# The licence goes with every copy, so the install from source carries it too. Debian's
# copyright file quotes the licence text from LICENSE, its paragraphs indented by one space
# and blank lines written as " .".
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "^.*Copyright[^\n]*\n\n" "" licence "${licence}")
string(STRIP "${licence}" licence)
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " SKEWBLOX_LICENCE_TEXT " ${licence}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${PROJECT_BINARY_DIR}/packaging/copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/copyright DESTINATION ${SKEWBLOX_DOC_DIR})

# Debian's changelog date is RFC 5322 with the day of the week, which date(1) works out; only
# the day of the release is kept, so noon UTC stands for its time.
execute_process(COMMAND date -u -R -d "${SKEWBLOX_RELEASE_DATE} 12:00"
  OUTPUT_VARIABLE SKEWBLOX_RELEASE_TIME OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
skewblox_install_gzipped(${PROJECT_BINARY_DIR}/packaging/changelog ${SKEWBLOX_DOC_DIR})

add_custom_target(skewblox_package_files ALL DEPENDS ${skewblox_package_files})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skewblox)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${SKEWBLOX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-block puzzle game with broken pieces")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The folders a package makes are the system's: never narrowed by the umask of who packs it.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
  GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps reads the libraries the game links, so Depends follows the build, not a list.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The summary above is the synopsis line; this is the extended text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Pieces of four cells fall into a well of 10 by 20; move, turn and drop them
and clear full rows. Besides the seven ordinary pieces there are nine broken
ones whose cells are not all joined. A hold slot, a preview of the next
piece and a ghost of the landing place, with the rows a drop would complete
dimmed, help. A loss empties the well, is counted, and play goes on.")
# A source archive holds the checkout only, never a build folder lying in it.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/[.]git/" "/build[^/]*/" "/[.]cache/")
# cpack dates the package's files and archives by SOURCE_DATE_EPOCH, which it reads from its
# own environment: it is given the build's, so that a package of one commit is the same bytes
# whenever and wherever it is made.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/packaging/CPackDated.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE}
  CONTENT "set(ENV{SOURCE_DATE_EPOCH} @SKEWBLOX_SOURCE_DATE_EPOCH@)\n" @ONLY)
include(CPack)
