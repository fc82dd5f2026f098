#include "gl/GlNameRegistry.h"

#include "gl/ProgramTextureTable.h"
#include "gl/Texture.h"

// All five live in this one file so that their construction order is the order written here,
// and their destruction the reverse.
GlNameRegistry bufferRegistry;
GlNameRegistry shaderRegistry;
GlNameRegistry programRegistry;
ProgramTextureTable programTextureTable;
GlNameRegistry textureRegistry;

GLuint currentProgram = 0;
GLuint currentTexture = 0;
