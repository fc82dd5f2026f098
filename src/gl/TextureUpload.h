#pragma once

#include <GL/glew.h>

// Fills the bound GL_TEXTURE_2D's level 0 with a picture of FreeImage's 32-bit pixels, as
// FreeImage stores them (blue first on a little-endian machine), rows bottom-up.
void uploadTexturePixels(GLsizei width, GLsizei height, const unsigned char* pixels);
