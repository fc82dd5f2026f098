# The Windows release, cross-built with MinGW-w64 (tools/build-windows.sh): skewblox.exe with
# its icon and version resource, a zip of one folder with the game, res/, LICENSE and a README,
# and an NSIS installer. The game finds res/ relative to its working directory, so the zip's
# folder and the install folder both hold res/ beside skewblox.exe.
set(SKEWBLOX_PUBLISHER "The Skewblox developers")
set(SKEWBLOX_WINDOWS_NAME skewblox-${PROJECT_VERSION}-windows-x86_64)
set(SKEWBLOX_ZIP ${PROJECT_BINARY_DIR}/${SKEWBLOX_WINDOWS_NAME}.zip)
set(SKEWBLOX_INSTALLER ${PROJECT_BINARY_DIR}/skewblox-${PROJECT_VERSION}-setup.exe)

set(windows ${PROJECT_BINARY_DIR}/packaging/windows)
set(icon_sizes 16 24 32 48 64 256)
string(REPLACE ";" "," icon_size_list "${icon_sizes}")
set(icon_pictures)
foreach(size ${icon_sizes})
  list(APPEND icon_pictures ${windows}/icon-${size}.png)
endforeach()
add_custom_command(OUTPUT ${windows}/skewblox.ico
  COMMAND ${CMAKE_COMMAND} -E make_directory ${windows}
  COMMAND ${CMAKE_COMMAND} "-DATLAS=${SKEWBLOX_HOST_ATLAS}" -DSIZES=${icon_size_list}
          "-DFOLDER=${windows}" -P ${PROJECT_SOURCE_DIR}/packaging/DrawIconPictures.cmake
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/make-ico.sh ${windows}/skewblox.ico ${icon_pictures}
  DEPENDS ${SKEWBLOX_HOST_ATLAS} ${PROJECT_SOURCE_DIR}/packaging/DrawIconPictures.cmake
          ${CMAKE_CURRENT_LIST_DIR}/make-ico.sh
  COMMENT "Drawing the Windows icon")

file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE SKEWBLOX_COPYRIGHT REGEX "^Copyright" LIMIT_COUNT 1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
# The game's target lives in src/app, which cannot see this folder's custom commands: a target
# orders the icon before the resource script that embeds it.
add_custom_target(skewblox_icon DEPENDS ${windows}/skewblox.ico)
configure_file(${CMAKE_CURRENT_LIST_DIR}/skewblox.manifest.in ${windows}/skewblox.manifest @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/skewblox.rc.in ${windows}/skewblox.rc @ONLY)
target_sources(skewblox PRIVATE ${windows}/skewblox.rc)
# Source properties belong to a folder: the game's, where the resource script is compiled.
set_source_files_properties(${windows}/skewblox.rc TARGET_DIRECTORY skewblox PROPERTIES
  OBJECT_DEPENDS "${windows}/skewblox.manifest;${windows}/skewblox.ico")
add_dependencies(skewblox skewblox_icon)
# A Windows program: Explorer and the Start menu open no console beside its window.
set_target_properties(skewblox PROPERTIES WIN32_EXECUTABLE ON)

# The folder a player unpacks: the stripped game and what it reads. strip writes the PE header
# anew, with the time SOURCE_DATE_EPOCH gives it rather than the clock's: 0, no time at all, as
# the linker leaves it.
set(stage ${windows}/stage/${SKEWBLOX_WINDOWS_NAME})
configure_file(${CMAKE_CURRENT_LIST_DIR}/README.txt.in ${windows}/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${windows}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
file(GLOB resources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/res/*)
add_custom_command(OUTPUT ${stage}/skewblox.exe
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/res
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0 ${CMAKE_STRIP} -o ${stage}/skewblox.exe $<TARGET_FILE:skewblox>
  COMMAND ${CMAKE_COMMAND} -E copy ${resources} ${stage}/res
  COMMAND ${CMAKE_COMMAND} -E copy ${windows}/LICENSE.txt ${windows}/README.txt ${stage}
  DEPENDS skewblox ${resources} ${windows}/LICENSE.txt ${windows}/README.txt
  COMMENT "Gathering the Windows release folder")

add_custom_command(OUTPUT ${SKEWBLOX_ZIP}
  COMMAND ${SKEWBLOX_DATED} ${Python3_EXECUTABLE} ${SKEWBLOX_PACK_ZIP} ${SKEWBLOX_ZIP} ${stage}
  DEPENDS ${stage}/skewblox.exe ${SKEWBLOX_PACK_ZIP}
  COMMENT "Packing ${SKEWBLOX_WINDOWS_NAME}.zip")

find_program(SKEWBLOX_MAKENSIS makensis REQUIRED)
set(SKEWBLOX_NSIS_DELETE_RESOURCES)
foreach(resource ${resources})
  get_filename_component(name ${resource} NAME)
  string(APPEND SKEWBLOX_NSIS_DELETE_RESOURCES "  Delete \"$INSTDIR\\res\\${name}\"\n")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/skewblox.nsi.in ${windows}/skewblox.nsi @ONLY)
add_custom_command(OUTPUT ${SKEWBLOX_INSTALLER}
  COMMAND ${SKEWBLOX_DATED} ${SKEWBLOX_MAKENSIS} -V2 -NOCD ${windows}/skewblox.nsi
  WORKING_DIRECTORY ${windows}
  DEPENDS ${stage}/skewblox.exe ${windows}/skewblox.nsi ${windows}/skewblox.ico
  COMMENT "Making the installer skewblox-${PROJECT_VERSION}-setup.exe")

add_custom_target(windows_release ALL DEPENDS ${SKEWBLOX_ZIP} ${SKEWBLOX_INSTALLER})
