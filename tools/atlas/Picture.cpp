/*
 * Keeps pixels in one flat array and writes them out as PNG through FreeImage. Reads and writes of
 * single pixels, savePng's own included, go through index, which checks the bounds and turns x and
 * y into an array position. Bad sizes, positions outside the picture and failed saves are reported
 * by exceptions.
 */
#include "Picture.h"

#include <FreeImage.h>

#include <stdexcept>

namespace {

std::size_t pixelCount(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("Picture size must be positive.");
    }
    // Widened before multiplying, since 65536 x 65536 would overflow a 32-bit int.
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

} // namespace

Picture::Picture(int width, int height)
    : pictureWidth(width), pictureHeight(height),
      pixels(pixelCount(width, height), Rgba{0, 0, 0, 0}) {}

Rgba Picture::pixel(int x, int y) const {
    return pixels[index(x, y)];
}

void Picture::setPixel(int x, int y, Rgba colour) {
    pixels[index(x, y)] = colour;
}

std::size_t Picture::index(int x, int y) const {
    if (x < 0 || x >= pictureWidth || y < 0 || y >= pictureHeight) {
        throw std::out_of_range("Pixel outside the picture.");
    }
    // In a picture 4 wide, x 1 and y 2 give 2 * 4 + 1 = 9.
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(pictureWidth) +
           static_cast<std::size_t>(x);
}

void Picture::savePng(const std::string& path) const {
    FIBITMAP* bitmap = FreeImage_Allocate(pictureWidth, pictureHeight, 32, FI_RGBA_RED_MASK,
                                          FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK);
    if (bitmap == nullptr) {
        throw std::runtime_error("Couldn't allocate image for: " + path);
    }
    for (int y = 0; y < pictureHeight; ++y) {
        // FreeImage's scan line 0 is the bottom row, so our top row goes last.
        BYTE* out = FreeImage_GetScanLine(bitmap, pictureHeight - 1 - y);
        for (int x = 0; x < pictureWidth; ++x, out += 4) {
            const Rgba colour = pixel(x, y);
            out[FI_RGBA_RED] = colour.r;
            out[FI_RGBA_GREEN] = colour.g;
            out[FI_RGBA_BLUE] = colour.b;
            out[FI_RGBA_ALPHA] = colour.a;
        }
    }
    const bool saved = FreeImage_Save(FIF_PNG, bitmap, path.c_str(), PNG_DEFAULT) != FALSE;
    // Freed before the result is checked, so a failed save that throws doesn't leak the bitmap.
    FreeImage_Unload(bitmap);
    if (!saved) {
        throw std::runtime_error("Couldn't save image: " + path);
    }
}
