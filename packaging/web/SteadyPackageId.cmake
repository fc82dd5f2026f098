# Emscripten's file packager (3.1.6, Debian 12's) writes a random package_uuid into the game's
# JavaScript each build; the page never reads it (it names the data only for a preload cache the
# game does not ask for). It is made here from the data file's digest instead, so the same data
# gives the same bytes. Newer packagers that write a digest of their own are left as they are.
# Usage: cmake -DSCRIPT=<skewblox.js> -DDATA=<skewblox.data> -P SteadyPackageId.cmake
file(READ ${SCRIPT} text)
file(SHA256 ${DATA} digest)
string(REGEX REPLACE "^(........)(....)(....)(....)(............).*$" "\\1-\\2-\\3-\\4-\\5" id ${digest})
string(REGEX REPLACE "\"package_uuid\":\"[0-9a-f-]+\"" "\"package_uuid\":\"${id}\"" steady "${text}")
if(NOT steady STREQUAL text)
  file(WRITE ${SCRIPT} "${steady}")
endif()
