#pragma once

#include <GL/glew.h>

#include <string>

// A 2D GL texture loaded from an image file; copies share it through textureRegistry.
class Texture {
  public:
    Texture() = default; // empty: name 0, never registered, makes no GL call
    // Throws std::runtime_error "Couldn't load image: " + path when the file gives no image.
    explicit Texture(const std::string& path, GLint magFilter, GLint minFilter);
    Texture(const Texture& other);
    Texture(Texture&& other) noexcept;
    Texture& operator=(const Texture& other);
    Texture& operator=(Texture&& other) noexcept; // exchanges names, no count changes
    ~Texture();

    GLuint name = 0; // the GL texture; level 0 only, t = 0 is the picture's bottom row
};
