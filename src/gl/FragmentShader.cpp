/*
 * Creates a fragment shader object and registers this handle as its first holder, before compile
 * gives the source to name.
 */
#include "gl/FragmentShader.h"

#include "gl/GlNameRegistry.h"

FragmentShader::FragmentShader(const std::string& path) {
    name = glCreateShader(GL_FRAGMENT_SHADER);
    shaderRegistry.registerName(name);
    compile(path);
}
