# Writes the shader source IN to OUT in WebGL 2's dialect: the "#version 140" of its first line
# becomes GLSL ES 3.00's, followed by the float precision that GLSL ES asks of fragment shaders
# (high, as the desktop computes the tile colours). The rest of the language is the same.
file(READ ${IN} source)
string(REGEX REPLACE "^#version 140\n" "#version 300 es\nprecision highp float;\n" web "${source}")
if(web STREQUAL source)
  message(FATAL_ERROR "${IN} does not begin with the line #version 140")
endif()
file(WRITE ${OUT} "${web}")
