#include "gl/ShaderText.h"

const char* compilerText(const std::string& source) {
    // WebGL 2 wants "#version 300 es" on the very first line, before the loader's line feed.
    const char* text = source.c_str();
    return *text == '\n' ? text + 1 : text;
}
