/*
 * Links a vertex and a fragment shader into a GL program, finds its inputs by name and makes it
 * current. Handles of one program share its count in programRegistry and one texture list, while
 * location caches belong to the single handle. Copying retains, moving transfers, and giving up a
 * program goes through releaseProgram, which deletes it with its last handle. use also records
 * what it bound in currentProgram and currentTexture, which other GL wrappers rely on.
 */
#include "gl/ShaderProgram.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <utility>

#include "gl/GlNameRegistry.h"
#include "gl/ProgramTextureTable.h"

ShaderProgram::ShaderProgram(const VertexShader& vs, const FragmentShader& fs) {
    std::cout << "Linking program\n" << std::flush;
    // cppcheck-suppress useInitializationList ; the report line comes first
    program = glCreateProgram();
    programRegistry.registerName(program);
    // The program keeps what it needs of both shaders: GL puts off deleting an attached shader, so
    // vs and fs may be destroyed after this.
    glAttachShader(program, vs.name);
    glAttachShader(program, fs.name);
    glLinkProgram(program);

    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte, so an empty log still prints as an empty string.
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    std::cout << log.data() << '\n' << std::flush;

    textures = std::make_shared<std::vector<Texture>>();
    // The table and this handle hold the same vector, so textures added through either are seen by
    // use.
    programTextureTable[program] = textures;
}

// The caches are left out on purpose of correctness, not speed: the copy asks the GL again and
// gets the same locations.
ShaderProgram::ShaderProgram(const ShaderProgram& other)
    : program(other.program), textures(other.textures) {
    programRegistry.retain(program);
}

// The source keeps program 0 and a null list, so its destructor releases nothing and its use binds
// no textures.
ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept
    : program(std::exchange(other.program, 0)), uniformLocations(std::move(other.uniformLocations)),
      attributeLocations(std::move(other.attributeLocations)), textures(std::move(other.textures)) {
}

// Retaining first keeps self-assignment and two handles of one program harmless.
// NOLINTNEXTLINE(bugprone-unhandled-self-assignment)
ShaderProgram& ShaderProgram::operator=(const ShaderProgram& other) {
    programRegistry.retain(other.program);
    // Leaves the program field as it was, even when the program has been deleted, and the
    // comparison below needs that old value.
    releaseProgram();
    // Locations belong to a program: a handle that changes program must not keep the old ones.
    if (program != other.program) {
        uniformLocations.clear();
        attributeLocations.clear();
    }
    program = other.program;
    textures = other.textures;
    return *this;
}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    // Between handles of one program each keeps its own cache; otherwise the caches travel with
    // the programs they were filled from, so no handle keeps locations of another program.
    if (program != other.program) {
        // If this handle has program 3 and the other program 5, each cache follows its number to
        // the other side.
        std::swap(uniformLocations, other.uniformLocations);
        std::swap(attributeLocations, other.attributeLocations);
    }
    std::swap(program, other.program);
    std::swap(textures, other.textures);
    return *this;
}

ShaderProgram::~ShaderProgram() {
    releaseProgram();
}

void ShaderProgram::releaseProgram() {
    if (programRegistry.release(program)) {
        glDeleteProgram(program);
        // Drops only the table's share of the list. A handle still holding it keeps the textures
        // until its own pointer is replaced or destroyed.
        programTextureTable.erase(program);
    }
}

GLint ShaderProgram::uniformLocation(std::string name) {
    const auto cached = uniformLocations.find(name);
    if (cached != uniformLocations.end()) {
        return cached->second;
    }
    const GLint location = glGetUniformLocation(program, name.c_str());
    // Thrown before anything is stored, so a failed name is asked for again next time. The GL also
    // answers -1 for a uniform the linker removed as unused.
    if (location == -1) {
        throw std::runtime_error("Uniform not defined by shader: " + name);
    }
    uniformLocations.emplace(std::move(name), location);
    return location;
}

GLint ShaderProgram::attributeLocation(std::string name) {
    const auto cached = attributeLocations.find(name);
    if (cached != attributeLocations.end()) {
        return cached->second;
    }
    const GLint location = glGetAttribLocation(program, name.c_str());
    if (location == -1) {
        throw std::runtime_error("Attribute not defined by shader: " + name);
    }
    attributeLocations.emplace(std::move(name), location);
    return location;
}

UniformRef ShaderProgram::uniform(std::string name) {
    // The program goes along with the location, since a location has meaning only within its own
    // program.
    return UniformRef{program, uniformLocation(std::move(name))};
}

void ShaderProgram::use() {
    glUseProgram(program);
    // An empty or moved-from handle has no list. With a null or empty list the active unit, its
    // binding and currentTexture stay as they were.
    if (textures) {
        for (std::size_t unit = 0; unit < textures->size(); ++unit) {
            const GLuint texture = (*textures)[unit].name;
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            // Overwritten on each pass, so it ends as the texture on the last unit, which is also
            // the one left active.
            currentTexture = texture;
            glBindTexture(GL_TEXTURE_2D, texture);
        }
    }
    currentProgram = program;
}
