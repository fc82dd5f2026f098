#include "TilePicture.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace {

constexpr std::uint8_t edgeGrey = 120;  // outer line; two of them meet between tiles
constexpr std::uint8_t shadeGrey = 205; // inner line along the lower and right edges
constexpr std::uint8_t faceGrey = 255;  // must stay pure white: white cells are drawn with it

Rgba grey(std::uint8_t level) {
    return {level, level, level, 255};
}

} // namespace

Picture drawTile(int size) {
    if (size < 4) {
        throw std::invalid_argument("A tile needs at least 4 pixels for its edge and face.");
    }
    Picture tile(size, size);
    const int last = size - 1;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool edge = std::min({x, y, last - x, last - y}) == 0;
            const bool shade = x == last - 1 || y == last - 1;
            tile.setPixel(x, y, grey(edge ? edgeGrey : shade ? shadeGrey : faceGrey));
        }
    }
    return tile;
}
