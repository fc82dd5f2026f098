#pragma once

#include <GL/glew.h>

#include <cstddef>
#include <ostream>

class Tumblox;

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

// The highest buffer and vertex array names a game has held, noted as often as the caller likes.
struct HighestNames {
    GLuint buffer = 0;
    GLuint vertexArray = 0;

    void note(const Tumblox& game);
};

// A census up to a little above the highest names held: names the GL issued for objects that
// leaked lie below the highest it ever handed out, or a little above the names held when it
// hands out the lowest free ones.
GlObjectCensus takeGlObjectCensus(const HighestNames& highest);

std::ostream& operator<<(std::ostream& out, const GlObjectCensus& census);
