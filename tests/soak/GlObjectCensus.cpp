/*
 * Counts live GL objects from two sides, so that censuses taken at different times can be compared
 * and printed. The registries give their sizes, while buffers and vertex arrays are also counted
 * by asking the GL about each name up to a bound.
 */
#include "GlObjectCensus.h"

#include "app/Window.h"
#include "gl/GlNameRegistry.h"
#include "gl/ProgramTextureTable.h"

namespace {

template <typename IsName> int liveNames(IsName isName, GLuint highest) {
    int live = 0;
    // The GL never gives 0 to an object, so the scan starts at 1; a highest of 0 gives a count of
    // 0.
    for (GLuint name = 1; name <= highest; ++name) {
        live += isName(name) == GL_TRUE ? 1 : 0;
    }
    return live;
}

} // namespace

bool GlObjectCensus::operator==(const GlObjectCensus& other) const {
    return buffers == other.buffers && shaders == other.shaders && programs == other.programs &&
           textures == other.textures && programTextures == other.programTextures &&
           windows == other.windows && liveBuffers == other.liveBuffers &&
           liveVertexArrays == other.liveVertexArrays;
}

GlObjectCensus takeGlObjectCensus(GLuint highestBuffer, GLuint highestVertexArray) {
    // These values fill the struct by position, so their order must follow the order of its
    // fields.
    return {bufferRegistry.size(),
            shaderRegistry.size(),
            programRegistry.size(),
            textureRegistry.size(),
            programTextureTable.size(),
            windowRegistry.size(),
            liveNames(glIsBuffer, highestBuffer),
            liveNames(glIsVertexArray, highestVertexArray)};
}

std::ostream& operator<<(std::ostream& out, const GlObjectCensus& census) {
    return out << "buffers " << census.buffers << ", shaders " << census.shaders << ", programs "
               << census.programs << ", textures " << census.textures << ", program textures "
               << census.programTextures << ", windows " << census.windows << ", GL buffers "
               << census.liveBuffers << ", GL vertex arrays " << census.liveVertexArrays;
}
