/*
 * Creates the GL shader and registers its name before compiling the file.
 */
#include "gl/VertexShader.h"

#include "gl/GlNameRegistry.h"

VertexShader::VertexShader(const std::string& path) {
    name = glCreateShader(GL_VERTEX_SHADER);
    shaderRegistry.registerName(name);
    compile(path);
}
