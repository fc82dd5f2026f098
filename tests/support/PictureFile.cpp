/*
 * Builds FreeImage bitmaps from lists of pixels and saves them as PNG files. Each writer first
 * checks the length of its list, then allocates a bitmap of the depth it needs, fills it line by
 * line and passes it to savePng, which also frees it. A wrong length, a failed allocation and a
 * failed save all end in an exception.
 */
#include "support/PictureFile.h"

#include <FreeImage.h>

#include <stdexcept>

namespace {

void checkCount(std::size_t count, int width, int height) {
    // Both sides are widened before the product, so it is not computed in int. A 3 x 2 picture
    // needs exactly 6 values. Checking before the allocation keeps the later indexing inside the
    // list and leaves no bitmap to free on a mismatch.
    if (count != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw std::invalid_argument("writePictureFile: pixel count does not match the size");
    }
}

// Index of a pixel in a list held row by row.
std::size_t at(int row, int width, int column) {
    // With width 5, row 2 and column 3 give 2 * 5 + 3 = 13.
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(column);
}

// Saves the picture as PNG and frees it.
void savePng(FIBITMAP* picture, const std::string& path) {
    const BOOL saved = FreeImage_Save(FIF_PNG, picture, path.c_str(), 0);
    // Freed before the result is looked at, so the bitmap goes on the throwing path too.
    FreeImage_Unload(picture);
    if (saved == FALSE) {
        throw std::runtime_error("writePictureFile: cannot write " + path);
    }
}

FIBITMAP* allocated(FIBITMAP* picture) {
    if (picture == nullptr) {
        throw std::runtime_error("writePictureFile: cannot allocate the picture");
    }
    return picture;
}

// 0xRRGGBBAA pixels, top row first, as 3 or 4 bytes a pixel.
void writeColourPicture(const std::string& path, int width, int height,
                        const std::vector<std::uint32_t>& pixels, int bytesPerPixel) {
    checkCount(pixels.size(), width, height);
    FIBITMAP* picture = allocated(FreeImage_Allocate(width, height, 8 * bytesPerPixel));
    for (int row = 0; row < height; ++row) {
        // FreeImage numbers its scan lines from the bottom.
        BYTE* line = FreeImage_GetScanLine(picture, height - 1 - row);
        for (int column = 0; column < width; ++column) {
            const std::uint32_t rgba = pixels[at(row, width, column)];
            BYTE* pixel = line + bytesPerPixel * static_cast<std::ptrdiff_t>(column);
            // The FI_RGBA constants are the byte positions of the channels in FreeImage's own
            // order for the platform. Each cast keeps the low eight bits: 0x11223344 gives red
            // 0x11, green 0x22, blue 0x33 and, with four bytes, alpha 0x44.
            pixel[FI_RGBA_RED] = static_cast<BYTE>(rgba >> 24);
            pixel[FI_RGBA_GREEN] = static_cast<BYTE>(rgba >> 16);
            pixel[FI_RGBA_BLUE] = static_cast<BYTE>(rgba >> 8);
            if (bytesPerPixel == 4) {
                pixel[FI_RGBA_ALPHA] = static_cast<BYTE>(rgba);
            }
        }
    }
    savePng(picture, path);
}

} // namespace

void writePictureFile(const std::string& path, int width, int height,
                      const std::vector<std::uint32_t>& pixels) {
    writeColourPicture(path, width, height, pixels, 4);
}

void writeGreyPictureFile(const std::string& path, int width, int height, int bits,
                          const std::vector<std::uint16_t>& values) {
    checkCount(values.size(), width, height);
    // Any value of bits other than 16 gives an 8-bit picture.
    FIBITMAP* picture = allocated(bits == 16 ? FreeImage_AllocateT(FIT_UINT16, width, height)
                                             : FreeImage_Allocate(width, height, 8));
    if (bits != 16) {
        RGBQUAD* palette = FreeImage_GetPalette(picture);
        for (int i = 0; i < 256; ++i) {
            // Entry i is grey level i, so the index bytes stored below are the brightness itself.
            palette[i].rgbRed = palette[i].rgbGreen = palette[i].rgbBlue = static_cast<BYTE>(i);
        }
    }
    for (int row = 0; row < height; ++row) {
        BYTE* line = FreeImage_GetScanLine(picture, height - 1 - row);
        for (int column = 0; column < width; ++column) {
            const std::uint16_t value = values[at(row, width, column)];
            if (bits == 16) {
                // The cast makes column count in two-byte samples instead of bytes.
                reinterpret_cast<std::uint16_t*>(line)[column] = value;
            } else {
                // Only the low byte is kept: 255 stays 255, while 256 becomes 0.
                line[column] = static_cast<BYTE>(value);
            }
        }
    }
    savePng(picture, path);
}

void writePalettePictureFile(const std::string& path, int width, int height,
                             const std::vector<std::uint32_t>& palette,
                             const std::vector<std::uint8_t>& indices) {
    checkCount(indices.size(), width, height);
    FIBITMAP* picture = allocated(FreeImage_Allocate(width, height, 8));
    RGBQUAD* colours = FreeImage_GetPalette(picture);
    BYTE alpha[256];
    bool translucent = false;
    for (std::size_t i = 0; i < 256; ++i) {
        // Entries beyond the given palette become opaque black, so they never make the picture
        // translucent by themselves; colours after the 256th are ignored.
        const std::uint32_t rgba = i < palette.size() ? palette[i] : 0x000000FF;
        colours[i].rgbRed = static_cast<BYTE>(rgba >> 24);
        colours[i].rgbGreen = static_cast<BYTE>(rgba >> 16);
        colours[i].rgbBlue = static_cast<BYTE>(rgba >> 8);
        alpha[i] = static_cast<BYTE>(rgba);
        translucent = translucent || alpha[i] != 255;
    }
    // The table is attached only when some alpha differs from 255, so an opaque palette is saved
    // without one.
    if (translucent) {
        FreeImage_SetTransparencyTable(picture, alpha, 256);
    }
    for (int row = 0; row < height; ++row) {
        BYTE* line = FreeImage_GetScanLine(picture, height - 1 - row);
        for (int column = 0; column < width; ++column) {
            line[column] = indices[at(row, width, column)];
        }
    }
    savePng(picture, path);
}

void writeRgbPictureFile(const std::string& path, int width, int height,
                         const std::vector<std::uint32_t>& pixels) {
    writeColourPicture(path, width, height, pixels, 3);
}
