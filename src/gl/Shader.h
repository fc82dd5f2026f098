#pragma once

#include <GL/glew.h>

#include <string>

// A GL shader object shared between copies through shaderRegistry. Built by VertexShader and
// FragmentShader; a plain Shader is empty (name 0) and makes no GL call.
// Copies and destruction are deliberately non-virtual: a shader is always held by its own type,
// and the two kinds are final, so nothing derived from them can be destroyed as one.
class Shader {
  public:
    Shader() = default;
    Shader(const Shader& other);
    Shader(Shader&& other) noexcept;
    Shader& operator=(const Shader& other);
    Shader& operator=(Shader&& other) noexcept; // exchanges names, no count changes
    ~Shader();

    // The file's lines, each followed by a line feed; "" when the file cannot be opened.
    virtual std::string loadSource(const std::string& path);

    GLuint name = 0; // the GL shader object

  protected:
    // Loads, compiles and prints "Compiling shader : " + path and the compiler's log.
    // A failed compile is not reported otherwise.
    void compile(const std::string& path);
};
