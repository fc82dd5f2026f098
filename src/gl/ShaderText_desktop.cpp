#include "gl/ShaderText.h"

const char* compilerText(const std::string& source) {
    // OpenGL lets white space, the loader's leading line feed too, come before #version.
    return source.c_str();
}
