/*
 * Decodes an image file through FreeImage and copies it into a plain vector, so no bitmap is kept
 * once the constructor is done. pixel() then answers from that vector alone.
 */
#include "LoadedPicture.h"

#include <FreeImage.h>

#include <stdexcept>

LoadedPicture::LoadedPicture(const std::string& path) {
    const FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
    FIBITMAP* loaded = FreeImage_Load(format, path.c_str(), 0);
    if (loaded == nullptr) {
        throw std::runtime_error("Couldn't load image: " + path);
    }
    // The conversion yields a separate bitmap, so the first is freed at once, ahead of the null
    // check that may throw.
    FIBITMAP* converted = FreeImage_ConvertTo32Bits(loaded);
    FreeImage_Unload(loaded);
    if (converted == nullptr) {
        throw std::runtime_error("Couldn't convert image: " + path);
    }
    pictureWidth = static_cast<int>(FreeImage_GetWidth(converted));
    pictureHeight = static_cast<int>(FreeImage_GetHeight(converted));
    pixels.reserve(static_cast<std::size_t>(pictureWidth) *
                   static_cast<std::size_t>(pictureHeight));
    for (int y = 0; y < pictureHeight; ++y) {
        // FreeImage keeps the bottom row first.
        const BYTE* in = FreeImage_GetScanLine(converted, pictureHeight - 1 - y);
        for (int x = 0; x < pictureWidth; ++x, in += 4) {
            pixels.push_back(
                {in[FI_RGBA_RED], in[FI_RGBA_GREEN], in[FI_RGBA_BLUE], in[FI_RGBA_ALPHA]});
        }
    }
    FreeImage_Unload(converted);
}

Texel LoadedPicture::pixel(int x, int y) const {
    // With a width of 4, pixel(1, 2) is element 2 * 4 + 1 = 9; at() throws std::out_of_range
    // beyond the last element.
    return pixels.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(pictureWidth) +
                     static_cast<std::size_t>(x));
}
