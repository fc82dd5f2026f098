#include "gl/Texture.h"

#include <FreeImage.h>

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "gl/GlNameRegistry.h"
#include "gl/RegularFile.h"

namespace {

struct BitmapDeleter {
    void operator()(FIBITMAP* bitmap) const { FreeImage_Unload(bitmap); }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapDeleter>;

// Each step's bitmap is owned at once, so a failure at any later step frees what was made.
Bitmap load32Bits(const std::string& path) {
    // FreeImage opens the file to learn its format, and would wait there on a FIFO.
    if (!isRegularFile(path)) {
        return nullptr;
    }
    const FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
    if (format == FIF_UNKNOWN) {
        return nullptr;
    }
    // A PNG's pixels come up as stored: FreeImage would otherwise bend the tones of every file
    // with a gamma chunk towards its own idea of the screen, unlike other decoders.
    const int flags = format == FIF_PNG ? PNG_IGNOREGAMMA : 0;
    Bitmap picture(FreeImage_Load(format, path.c_str(), flags));
    if (!picture) {
        return nullptr;
    }
    // 16-bit greyscale arrives as a pixel type that FreeImage_ConvertTo32Bits refuses. Each value
    // keeps its tone by keeping its high byte; stretching the picture's own darkest-to-lightest
    // range, as ConvertToStandardType does, would turn a flat mid grey white. Other one-channel
    // types (from TIFF and the like) are still stretched to 0..255. 16-bit RGB and RGBA, and
    // grey with alpha, which FreeImage reads as RGBA, go to ConvertTo32Bits, which keeps their
    // high bytes too.
    const FREE_IMAGE_TYPE type = FreeImage_GetImageType(picture.get());
    if (type == FIT_UINT16) {
        picture.reset(FreeImage_ConvertTo8Bits(picture.get()));
    } else if (type != FIT_BITMAP && type != FIT_RGB16 && type != FIT_RGBA16) {
        picture.reset(FreeImage_ConvertToStandardType(picture.get(), TRUE));
    }
    if (!picture) {
        return nullptr;
    }
    return Bitmap(FreeImage_ConvertTo32Bits(picture.get()));
}

// FreeImage's 32-bit pixels in RGBA order. FreeImage stores a pixel's channels in the machine's
// order (blue first on a little-endian machine) and names their places; WebGL 2 takes no
// GL_BGRA, so every platform uploads RGBA.
std::vector<unsigned char> rgbaPixels(const BYTE* pixels, unsigned width, unsigned height) {
    const std::size_t count = static_cast<std::size_t>(width) * height;
    std::vector<unsigned char> rgba(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        const BYTE* pixel = pixels + i * 4;
        rgba[i * 4 + 0] = pixel[FI_RGBA_RED];
        rgba[i * 4 + 1] = pixel[FI_RGBA_GREEN];
        rgba[i * 4 + 2] = pixel[FI_RGBA_BLUE];
        rgba[i * 4 + 3] = pixel[FI_RGBA_ALPHA];
    }
    return rgba;
}

} // namespace

Texture::Texture(const std::string& path, GLint magFilter, GLint minFilter) {
    const Bitmap picture = load32Bits(path);
    const unsigned width = picture ? FreeImage_GetWidth(picture.get()) : 0;
    const unsigned height = picture ? FreeImage_GetHeight(picture.get()) : 0;
    // Checked before any GL call, so a bad file leaves no texture name behind.
    if (width == 0 || height == 0) {
        throw std::runtime_error("Couldn't load image: " + path);
    }
    const std::vector<unsigned char> pixels =
        rgbaPixels(FreeImage_GetBits(picture.get()), width, height);

    glGenTextures(1, &name);
    textureRegistry.registerName(name);
    glBindTexture(GL_TEXTURE_2D, name);
    // FreeImage's rows run bottom-up and go up unchanged, so t = 0 is the bottom row.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(width),
                 static_cast<GLsizei>(height), 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    // Loading must not disturb what the wrappers bound last.
    glBindTexture(GL_TEXTURE_2D, currentTexture);
}

Texture::Texture(const Texture& other) : name(other.name) {
    textureRegistry.retain(name);
}

Texture::Texture(Texture&& other) noexcept : name(std::exchange(other.name, 0)) {}

Texture& Texture::operator=(const Texture& other) {
    // Retaining first keeps self-assignment and two holders of one texture harmless.
    textureRegistry.retain(other.name);
    if (textureRegistry.release(name)) {
        glDeleteTextures(1, &name);
    }
    name = other.name;
    return *this;
}

Texture& Texture::operator=(Texture&& other) noexcept {
    std::swap(name, other.name);
    return *this;
}

Texture::~Texture() {
    if (textureRegistry.release(name)) {
        glDeleteTextures(1, &name);
    }
}
