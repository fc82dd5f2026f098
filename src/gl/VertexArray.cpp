#include "gl/VertexArray.h"

#include <utility>

#include "gl/GpuBuffer.h"
#include "gl/ShaderProgram.h"

void VertexArray::bind() {
    if (name == notGenerated) {
        glGenVertexArrays(1, &name);
    }
    glBindVertexArray(name);
}

void VertexArray::unbind() {
    glBindVertexArray(0);
}

void VertexArray::destroy() {
    if (name != notGenerated) {
        glDeleteVertexArrays(1, &name);
        name = notGenerated;
    }
}

void VertexArray::setAttribute(GLuint location, const GpuBuffer& buffer, GLint size, GLenum type,
                               bool normalized, GLuint divisor) {
    bind();
    glEnableVertexAttribArray(location);
    glBindBuffer(buffer.target, buffer.name);
    glVertexAttribPointer(location, size, type, normalized ? GL_TRUE : GL_FALSE, 0, nullptr);
    glVertexAttribDivisor(location, divisor);
    glBindVertexArray(0);
}

void VertexArray::setAttribute(ShaderProgram& program, const GpuBuffer& buffer, GLint size,
                               GLenum type, bool normalized, std::string attributeName) {
    const GLint location = program.attributeLocation(std::move(attributeName));
    setAttribute(static_cast<GLuint>(location), buffer, size, type, normalized, 0);
}
