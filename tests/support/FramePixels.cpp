/*
 * Takes one copy of the GL back buffer when constructed and answers later questions from that
 * memory, so drawing done afterwards does not change the answers. Lookups by screen position, the
 * background test and the tile reading go through the same bounds-checked read, while the PNG
 * writer walks the raw bytes directly. Colour comparisons share one tolerance for rounding.
 */
#include "support/FramePixels.h"

#include "support/WellPicture.h"

#include <FreeImage.h>
#include <GL/glew.h>

#include <cmath>
#include <stdexcept>

namespace {

// Eight bits a component and rounding on the way: 2 levels off at most.
constexpr float tileTolerance = 2.5f / 255.0f;

} // namespace

FramePixels::FramePixels(int width_, int height_)
    : width(width_), height(height_),
      rgb(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3) {
    // Rows are packed with no padding, as the size of rgb assumes: a 25-pixel row is 75 bytes,
    // which the GL's default alignment of 4 would stretch to 76, writing past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
}

Vec3 FramePixels::at(int x, int y) const {
    if (x < 0 || x >= width || y < 0 || y >= height) {
        throw std::out_of_range("pixel outside the frame");
    }
    // The GL's rows run bottom-up.
    const std::size_t first =
        (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
         static_cast<std::size_t>(x)) *
        3;
    return {rgb[first] / 255.0f, rgb[first + 1] / 255.0f, rgb[first + 2] / 255.0f};
}

bool FramePixels::isBackground(int x, int y) const {
    return sameColour(at(x, y), backgroundGrey);
}

void FramePixels::savePng(const std::string& path) const {
    FIBITMAP* picture = FreeImage_Allocate(width, height, 24);
    if (picture == nullptr) {
        throw std::runtime_error("cannot make a picture of the frame");
    }
    // FreeImage's scan lines run bottom-up too, so row r of the frame goes to scan line r.
    for (int row = 0; row < height; ++row) {
        // FreeImage may pad its lines to 4 bytes, so each line's address is asked for rather than
        // computed.
        BYTE* line = FreeImage_GetScanLine(picture, row);
        const std::uint8_t* source =
            rgb.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width) * 3;
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
            // The FI_RGBA constants hold the platform's byte order, often blue first.
            line[3 * x + FI_RGBA_RED] = source[3 * x];
            line[3 * x + FI_RGBA_GREEN] = source[3 * x + 1];
            line[3 * x + FI_RGBA_BLUE] = source[3 * x + 2];
        }
    }
    const BOOL saved = FreeImage_Save(FIF_PNG, picture, path.c_str(), PNG_Z_BEST_COMPRESSION);
    // Released before the result is checked, so the throw leaks nothing.
    FreeImage_Unload(picture);
    if (saved == FALSE) {
        throw std::runtime_error("cannot write " + path);
    }
}

std::vector<std::string> tilesShown(const FramePixels& frame, int left, int top, int columns,
                                    int rows) {
    return pictureOf(
        columns, rows,
        [&](int column, int row) {
            return frame.at(tileCentre(left, column), tileCentre(top, row));
        },
        tileTolerance);
}

bool sameColour(const Vec3& shown, const Vec3& expected) {
    // For the grey 0.2, which is level 51, the levels 49 to 53 pass.
    return std::fabs(shown.x - expected.x) <= tileTolerance &&
           std::fabs(shown.y - expected.y) <= tileTolerance &&
           std::fabs(shown.z - expected.z) <= tileTolerance;
}
