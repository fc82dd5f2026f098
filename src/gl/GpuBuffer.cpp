/*
 * Keeps typed arrays in GL buffer objects whose lifetime follows the holder count in
 * bufferRegistry. The upload overloads all end in store, which makes the object if needed, fills
 * it and notes its target and size. Copies share the GL object and so its contents, but each
 * handle has its own count and target, set by its own uploads or taken over from another handle.
 */
#include "gl/GpuBuffer.h"

#include <utility>

#include "gl/GlNameRegistry.h"

GpuBuffer::GpuBuffer(const std::vector<Vec3>& data) {
    glGenBuffers(1, &name);
    bufferRegistry.registerName(name);
    upload(data, GL_STATIC_DRAW);
}

GpuBuffer::GpuBuffer(const std::vector<Vec2>& data) {
    glGenBuffers(1, &name);
    bufferRegistry.registerName(name);
    upload(data);
}

GpuBuffer::GpuBuffer(const std::vector<GLuint>& data) {
    glGenBuffers(1, &name);
    bufferRegistry.registerName(name);
    upload(data);
}

GpuBuffer::GpuBuffer(const GpuBuffer& other)
    : name(other.name), count(other.count), target(other.target) {
    bufferRegistry.retain(name);
}

// The holder moves without a count change: the source is left with name 0, which the registry does
// not know, so its destructor deletes nothing.
GpuBuffer::GpuBuffer(GpuBuffer&& other) noexcept
    : name(std::exchange(other.name, 0)), count(std::exchange(other.count, 0)),
      target(std::exchange(other.target, 0)) {}

GpuBuffer& GpuBuffer::operator=(const GpuBuffer& other) {
    // Retaining first keeps self-assignment and two holders of one buffer harmless.
    bufferRegistry.retain(other.name);
    if (bufferRegistry.release(name)) {
        glDeleteBuffers(1, &name);
    }
    name = other.name;
    count = other.count;
    target = other.target;
    return *this;
}

// The old buffer passes to the other handle, which gives up that hold when it is destroyed or
// reassigned.
GpuBuffer& GpuBuffer::operator=(GpuBuffer&& other) noexcept {
    std::swap(name, other.name);
    std::swap(count, other.count);
    std::swap(target, other.target);
    return *this;
}

GpuBuffer::~GpuBuffer() {
    if (bufferRegistry.release(name)) {
        glDeleteBuffers(1, &name);
    }
}

void GpuBuffer::upload(const std::vector<Vec3>& data, GLenum usage) {
    store(GL_ARRAY_BUFFER, data.data(), data.size(), sizeof(Vec3), usage);
}

void GpuBuffer::upload(const std::vector<Vec2>& data) {
    store(GL_ARRAY_BUFFER, data.data(), data.size(), sizeof(Vec2), GL_STATIC_DRAW);
}

void GpuBuffer::upload(const std::vector<GLuint>& data) {
    store(GL_ELEMENT_ARRAY_BUFFER, data.data(), data.size(), sizeof(GLuint), GL_STATIC_DRAW);
}

void GpuBuffer::store(GLenum newTarget, const void* data, std::size_t elements,
                      std::size_t elementSize, GLenum usage) {
    // A default-constructed or moved-from handle arrives here with name 0; the constructors have
    // already made and registered theirs.
    if (name == 0) {
        glGenBuffers(1, &name);
        bufferRegistry.registerName(name);
    }
    // Binding an index buffer also records it in the vertex array object bound at that moment.
    glBindBuffer(newTarget, name);
    glBufferData(newTarget, static_cast<GLsizeiptr>(elements * elementSize), data, usage);
    target = newTarget;
    count = static_cast<std::int32_t>(elements);
}
