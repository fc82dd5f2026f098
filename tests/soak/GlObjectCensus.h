#pragma once

#include <GL/glew.h>

#include <cstddef>
#include <ostream>

// How many GL objects of each kind are alive: the registries' counts of held names, and what
// the GL itself reports for names up to a bound (a leaked object keeps a name that the GL
// issued, so below the highest name it ever handed out).
struct GlObjectCensus {
    std::size_t buffers;         // bufferRegistry
    std::size_t shaders;         // shaderRegistry
    std::size_t programs;        // programRegistry
    std::size_t textures;        // textureRegistry
    std::size_t programTextures; // programTextureTable entries
    std::size_t windows;         // windowRegistry
    int liveBuffers;             // glIsBuffer, names 1..highestBuffer
    int liveVertexArrays;        // glIsVertexArray, names 1..highestVertexArray

    bool operator==(const GlObjectCensus& other) const;
};

// The context that issued the names must be current.
GlObjectCensus takeGlObjectCensus(GLuint highestBuffer, GLuint highestVertexArray);

std::ostream& operator<<(std::ostream& out, const GlObjectCensus& census);
