#pragma once

#include <GL/glew.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gl/Vec2.h"
#include "gl/Vec3.h"

// A GL buffer object shared between copies through bufferRegistry. It remembers the element
// count and the target of its last upload, which the draw calls and VertexArray read.
class GpuBuffer {
  public:
    GpuBuffer() = default;                             // empty {0, 0, 0}: makes no GL call
    explicit GpuBuffer(const std::vector<Vec3>& data); // GL_STATIC_DRAW
    explicit GpuBuffer(const std::vector<Vec2>& data);
    explicit GpuBuffer(const std::vector<GLuint>& data);
    GpuBuffer(const GpuBuffer& other);
    GpuBuffer(GpuBuffer&& other) noexcept;
    GpuBuffer& operator=(const GpuBuffer& other);
    GpuBuffer& operator=(GpuBuffer&& other) noexcept; // exchanges all three fields
    ~GpuBuffer();

    // Each upload replaces the whole data store, creating the buffer object on the first one
    // and reusing it after that; the buffer stays bound to its target.
    void upload(const std::vector<Vec3>& data, GLenum usage); // GL_ARRAY_BUFFER
    void upload(const std::vector<Vec2>& data);               // GL_ARRAY_BUFFER, GL_STATIC_DRAW
    void upload(const std::vector<GLuint>& data); // GL_ELEMENT_ARRAY_BUFFER, GL_STATIC_DRAW

    GLuint name = 0;        // the GL buffer object; 0 until the first upload
    std::int32_t count = 0; // elements of the last upload: vertices, instances or indices
    GLenum target = 0;      // GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER after an upload

  private:
    void store(GLenum newTarget, const void* data, std::size_t elements, std::size_t elementSize,
               GLenum usage);
};
