# The libraries of the web build, under the names the desktop build finds them by: GLFW 3 and
# GLEW are emscripten's own (GLFW in JavaScript, a GLEW whose glewInit loads nothing and
# succeeds), the GL is WebGL 2, and FreeImage with its codecs is the one that
# cmake/build-libraries.sh built into SKEWBLOX_WEB_LIBRARIES.
set(SKEWBLOX_WEB_LIBRARIES "" CACHE PATH "The libraries cmake/build-libraries.sh built")
if(NOT SKEWBLOX_WEB_LIBRARIES)
  message(FATAL_ERROR "Set SKEWBLOX_WEB_LIBRARIES (tools/build-web.sh does)")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${SKEWBLOX_WEB_LIBRARIES})

include(${CMAKE_CURRENT_LIST_DIR}/Exceptions.cmake)

add_library(glfw INTERFACE IMPORTED)
set_target_properties(glfw PROPERTIES INTERFACE_LINK_OPTIONS -sUSE_GLFW=3)
add_library(GLEW::GLEW INTERFACE IMPORTED)
add_library(OpenGL::GL INTERFACE IMPORTED)
set_target_properties(OpenGL::GL PROPERTIES
  INTERFACE_LINK_OPTIONS "-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")

# Linking runs emscripten's JavaScript tools, which find their modules through the NODE_PATH
# that tools/build-web.sh set (cmake/web/emscripten-env.sh); a later build from this folder
# keeps it.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env "NODE_PATH=$ENV{NODE_PATH}")
