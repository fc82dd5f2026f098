# The time a release's files are dated: SOURCE_DATE_EPOCH where it is set, else the time of the
# commit the source is at, so that two builds of one commit give the same bytes on any day and
# in any folder. A source without its history (an unpacked archive, or no git installed, as a
# player's machine may have) takes noon UTC of the release day. SKEWBLOX_SOURCE_DATE_EPOCH holds
# it; the packing steps are handed it.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(SKEWBLOX_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
    OUTPUT_VARIABLE SKEWBLOX_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0 OR NOT SKEWBLOX_SOURCE_DATE_EPOCH)
    execute_process(COMMAND date -u -d "${SKEWBLOX_RELEASE_DATE} 12:00" +%s
      OUTPUT_VARIABLE SKEWBLOX_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
  endif()
endif()
if(NOT SKEWBLOX_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is ${SKEWBLOX_SOURCE_DATE_EPOCH}, not seconds since 1970")
endif()
# A new commit moves the date, so the date is read again when HEAD moves.
if(EXISTS ${PROJECT_SOURCE_DIR}/.git)
  execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} rev-parse --absolute-git-dir
    OUTPUT_VARIABLE git_dir OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(git_dir AND EXISTS ${git_dir}/logs/HEAD)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${git_dir}/logs/HEAD)
  endif()
endif()
# The steps that pack a release run with it set, whatever the shell that started the build had.
set(SKEWBLOX_DATED ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${SKEWBLOX_SOURCE_DATE_EPOCH})

# Neither the clone's folder nor the build folder goes into what the compilers write (debug
# information, and the build id that is worked out from it and stays in a stripped program):
# both become ".". The build folder's map comes last, so it is the one taken where the build
# folder lies inside the clone.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
