#include "IconPicture.h"

#include "TilePicture.h"
#include "render/ColorTable.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace {

// Cell values top row first, '.' for no tile: a piece coming down on the gap in a stack.
constexpr std::array<const char*, 4> layout = {
    "888.",
    ".8..",
    "4.72",
    "4472",
};

std::uint8_t tint(std::uint8_t level, float factor) {
    return static_cast<std::uint8_t>(std::lround(static_cast<float>(level) * factor));
}

} // namespace

Picture drawIcon(int size) {
    if (size < 16 || size > 1024) {
        throw std::invalid_argument("Icon size must be 16 to 1024 pixels.");
    }
    const int cell = size / 4;
    // A size that 4 does not divide leaves a transparent margin, split evenly.
    const int margin = (size - 4 * cell) / 2;
    const Picture tile = drawTile(cell);
    Picture icon(size, size);
    for (int row = 0; row < 4; ++row) {
        const std::string_view values = layout.at(static_cast<std::size_t>(row));
        for (int column = 0; column < 4; ++column) {
            const char value = values.at(static_cast<std::size_t>(column));
            if (value == '.') {
                continue;
            }
            // Painted in the game's own colours; cell values 0 and 1 (empty, ghost) never appear.
            const Vec3 colour = colorTable.at(static_cast<std::size_t>(value - '0'));
            for (int y = 0; y < cell; ++y) {
                for (int x = 0; x < cell; ++x) {
                    const Rgba texel = tile.pixel(x, y);
                    icon.setPixel(margin + column * cell + x, margin + row * cell + y,
                                  {tint(texel.r, colour.x), tint(texel.g, colour.y),
                                   tint(texel.b, colour.z), texel.a});
                }
            }
        }
    }
    return icon;
}
