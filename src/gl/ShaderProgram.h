#pragma once

#include <GL/glew.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gl/FragmentShader.h"
#include "gl/Texture.h"
#include "gl/UniformRef.h"
#include "gl/VertexShader.h"

// A handle to one linked GL program, shared between copies through programRegistry.
// Inputs are addressed by name; each handle asks the GL once per name and keeps the answer.
class ShaderProgram {
  public:
    ShaderProgram() = default; // empty: program 0, no texture list, makes no GL call
    // Links and prints "Linking program" and the linker's log; a failed link is not reported
    // otherwise (every later lookup on it throws).
    explicit ShaderProgram(const VertexShader& vs, const FragmentShader& fs);
    ShaderProgram(const ShaderProgram& other); // shares program and list; caches start empty
    ShaderProgram(ShaderProgram&& other) noexcept;
    // Both assignments keep the target's caches between handles of one program; a handle that
    // changes program drops them (copy) or exchanges them along with the program (move).
    ShaderProgram& operator=(const ShaderProgram& other);
    ShaderProgram& operator=(ShaderProgram&& other) noexcept; // exchanges program and list
    ~ShaderProgram(); // the last handle deletes the program and its programTextureTable entry

    // Throw std::runtime_error "Uniform not defined by shader: " + name (respectively
    // "Attribute not defined by shader: " + name) when the GL answers -1; that is not cached.
    GLint uniformLocation(std::string name);
    GLint attributeLocation(std::string name);
    UniformRef uniform(std::string name);

    // Makes the program current and binds its textures on units 0, 1, ... in order, leaving the
    // last of those units active.
    void use();

    GLuint program = 0;
    std::map<std::string, GLint> uniformLocations;   // this handle's cache
    std::map<std::string, GLint> attributeLocations; // this handle's cache
    std::shared_ptr<std::vector<Texture>> textures;  // element i on unit i; shared with the table

  private:
    void releaseProgram(); // at zero: glDeleteProgram and the table entry goes
};
