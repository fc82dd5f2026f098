#include "support/PictureFile.h"

#include <FreeImage.h>

#include <stdexcept>

void writePictureFile(const std::string& path, int width, int height,
                      const std::vector<std::uint32_t>& pixels) {
    if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw std::invalid_argument("writePictureFile: pixel count does not match the size");
    }
    FIBITMAP* picture = FreeImage_Allocate(width, height, 32);
    if (picture == nullptr) {
        throw std::runtime_error("writePictureFile: cannot allocate the picture");
    }
    for (int row = 0; row < height; ++row) {
        // FreeImage numbers its scan lines from the bottom.
        BYTE* line = FreeImage_GetScanLine(picture, height - 1 - row);
        for (int column = 0; column < width; ++column) {
            const std::uint32_t rgba =
                pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(column)];
            BYTE* pixel = line + 4 * static_cast<std::ptrdiff_t>(column);
            pixel[FI_RGBA_RED] = static_cast<BYTE>(rgba >> 24);
            pixel[FI_RGBA_GREEN] = static_cast<BYTE>(rgba >> 16);
            pixel[FI_RGBA_BLUE] = static_cast<BYTE>(rgba >> 8);
            pixel[FI_RGBA_ALPHA] = static_cast<BYTE>(rgba);
        }
    }
    const BOOL saved = FreeImage_Save(FIF_PNG, picture, path.c_str(), 0);
    FreeImage_Unload(picture);
    if (saved == FALSE) {
        throw std::runtime_error("writePictureFile: cannot write " + path);
    }
}
