#include "gl/Shader.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <utility>
#include <vector>

#include "gl/GlNameRegistry.h"
#include "gl/RegularFile.h"

Shader::Shader(const Shader& other) : name(other.name) {
    shaderRegistry.retain(name);
}

Shader::Shader(Shader&& other) noexcept : name(std::exchange(other.name, 0)) {}

Shader& Shader::operator=(const Shader& other) {
    // Retaining first keeps self-assignment and two holders of one shader harmless.
    shaderRegistry.retain(other.name);
    if (shaderRegistry.release(name)) {
        glDeleteShader(name);
    }
    name = other.name;
    return *this;
}

Shader& Shader::operator=(Shader&& other) noexcept {
    std::swap(name, other.name);
    return *this;
}

Shader::~Shader() {
    if (shaderRegistry.release(name)) {
        glDeleteShader(name);
    }
}

std::string Shader::loadSource(const std::string& path) {
    std::string source;
    // Read as bytes on every system: in text mode Windows would drop the carriage return of a
    // CRLF and stop at a Ctrl-Z, so one file would give another source there than here.
    std::ifstream file;
    if (isRegularFile(path)) {
        file.open(path, std::ios::binary);
    }
    std::string line;
    // getline reads a last line without a line feed like any other, so both forms of a file
    // give the same source. Each line keeps a line feed after it, none before: WebGL 2 wants
    // #version on the very first line.
    while (std::getline(file, line)) {
        source += line;
        source += '\n';
    }
    return source;
}

void Shader::compile(const std::string& path) {
    const std::string source = loadSource(path);
    std::cout << "Compiling shader : " << path << std::endl;
    const char* text = source.c_str();
    glShaderSource(name, 1, &text, nullptr);
    glCompileShader(name);

    GLint length = 0;
    glGetShaderiv(name, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(name, length, nullptr, log.data());
    // Flushed so the log keeps its place between the lines around it, whoever else writes.
    std::cout << log.data() << '\n' << std::flush;
}
