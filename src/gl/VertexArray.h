#pragma once

#include <GL/glew.h>

#include <string>

class GpuBuffer;
class ShaderProgram;

// A vertex array object, generated on first use. A plain value: copies share the name without
// counting, so the object lives until its one owner calls destroy or the context ends.
class VertexArray {
  public:
    static constexpr GLuint notGenerated = 34921; // 0x8869; 0 is not used for this

    void bind(); // generates the object first if needed
    void unbind();
    // Deletes the object, if one was generated, and goes back to not generated. Only for an
    // owner that knows no copy of the name is still in use.
    void destroy();

    // Attaches buffer (bound to its own target) to slot location: tightly packed from offset 0,
    // divisor 0 per vertex, 1 per instance. Leaves vertex array 0 bound.
    void setAttribute(GLuint location, const GpuBuffer& buffer, GLint size, GLenum type,
                      bool normalized, GLuint divisor);
    // The same with divisor 0 on the program's attribute of that name; throws
    // "Attribute not defined by shader: " + name before touching any GL state.
    void setAttribute(ShaderProgram& program, const GpuBuffer& buffer, GLint size, GLenum type,
                      bool normalized, std::string attributeName);

    GLuint name = notGenerated; // the GL vertex array object once generated

  private:
    void generateIfNeeded();
};
