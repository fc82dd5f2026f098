/*
 * Reorders the picture's channels in a temporary buffer and uploads that, leaving the caller's
 * pixels unchanged.
 */
#include "gl/TextureUpload.h"

#include <FreeImage.h>

#include <cstddef>
#include <vector>

void uploadTexturePixels(GLsizei width, GLsizei height, const unsigned char* pixels) {
    // WebGL 2 takes no GL_BGRA: the channels go up in RGBA order.
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<unsigned char> rgba(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* pixel = pixels + i * 4;
        // FI_RGBA_RED is red's byte offset in a FreeImage pixel: with blue stored first it is 2,
        // so byte 2 moves to byte 0.
        rgba[i * 4 + 0] = pixel[FI_RGBA_RED];
        rgba[i * 4 + 1] = pixel[FI_RGBA_GREEN];
        rgba[i * 4 + 2] = pixel[FI_RGBA_BLUE];
        rgba[i * 4 + 3] = pixel[FI_RGBA_ALPHA];
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
}
