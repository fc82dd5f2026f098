/*
 * Counts the live GL objects and windows in two ways, from the sizes of the program's own
 * registries and by asking the GL about names, so that two counts can be compared for leaks.
 * HighestNames sets how far the GL is asked. The GL queries need a current context.
 */
#include "support/GlObjectCensus.h"

#include <algorithm>

#include "app/Tumblox.h"
#include "app/Window.h"
#include "gl/GlNameRegistry.h"
#include "gl/ProgramTextureTable.h"

namespace {

// Starts at 1 because 0 never names an object. The GL confirms a buffer or vertex array only once
// it has been bound, so names merely generated are not counted.
template <typename IsName> int liveNames(IsName isName, GLuint highest) {
    int live = 0;
    for (GLuint name = 1; name <= highest; ++name) {
        live += isName(name) == GL_TRUE ? 1 : 0;
    }
    return live;
}

// Searches beyond the highest name noted, so objects created a little later are still found: a
// highest name of 40 is searched up to 296.
constexpr GLuint nameMargin = 256;

} // namespace

// The old value takes part in each maximum, so noting several games in turn can only raise the
// limits.
void HighestNames::note(const Tumblox& game) {
    buffer = std::max({buffer, game.indexBuffer.name, game.quadUvBuffer.name,
                       game.quadPositionBuffer.name, game.tilePositionBuffer.name,
                       game.tileColorBuffer.name, game.scoreLabel.positionBuffer.name,
                       game.scoreLabel.uvBuffer.name, game.lossesLabel.positionBuffer.name,
                       game.lossesLabel.uvBuffer.name});
    vertexArray = std::max({vertexArray, game.vertexArray.name, game.scoreLabel.vertexArray.name,
                            game.lossesLabel.vertexArray.name});
}

GlObjectCensus takeGlObjectCensus(const HighestNames& highest) {
    return takeGlObjectCensus(highest.buffer + nameMargin, highest.vertexArray + nameMargin);
}

// Every count must match, so a leak in one kind is not hidden by the others.
bool GlObjectCensus::operator==(const GlObjectCensus& other) const {
    return buffers == other.buffers && shaders == other.shaders && programs == other.programs &&
           textures == other.textures && programTextures == other.programTextures &&
           windows == other.windows && liveBuffers == other.liveBuffers &&
           liveVertexArrays == other.liveVertexArrays;
}

GlObjectCensus takeGlObjectCensus(GLuint highestBuffer, GLuint highestVertexArray) {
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
