#include "gl/VertexArray.h"

#include <utility>

#include "gl/GpuBuffer.h"
#include "gl/ShaderProgram.h"

void VertexArray::generateIfNeeded() {
    if (name != notGenerated) {
        return;
    }
    glGenVertexArrays(1, &name);
    // The marker for "not generated" is a name the GL hands out too, once it has issued that
    // many (every label rebuild makes a vertex array, so a long game gets there). Held, it would
    // read as not generated: the next use would make another object and this one would leak.
    // So it is traded for the next name and given back at once, never bound.
    if (name == notGenerated) {
        GLuint marker = name;
        glGenVertexArrays(1, &name);
        glDeleteVertexArrays(1, &marker);
    }
}

void VertexArray::bind() {
    generateIfNeeded();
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
