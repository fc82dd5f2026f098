/*
 * Passes FreeImage's pixels straight to the GL, naming their order GL_BGRA.
 */
#include "gl/TextureUpload.h"

void uploadTexturePixels(GLsizei width, GLsizei height, const unsigned char* pixels) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
}
