/*
 * Supplies the tiles' shared quad, the position of each instance and the matrix that places them
 * in the window. Positions must come in the same order as the colours of tileColors, because both
 * are matched by instance number.
 */
#include "render/TileLayout.h"

std::vector<Vec3> quadPositions() {
    return {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
}

std::vector<Vec2> quadUvs() {
    // In the corner order of quadPositions. The top corners, y = 0, take v = 1, where the image's
    // top row lies.
    return {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
}

std::vector<GLuint> quadIndices() {
    return {0, 1, 2, 2, 3, 0};
}

std::vector<Vec2> tilePositions() {
    std::vector<Vec2> positions;
    positions.reserve(tileCount);
    for (int row = 0; row < boardRows; ++row) {
        for (int column = 0; column < boardColumns; ++column) {
            positions.push_back({static_cast<float>(column), static_cast<float>(row)});
        }
    }
    // Held before next, matching heldPreviewFirst and nextPreviewFirst.
    for (const int left : {heldPreviewColumn, nextPreviewColumn}) {
        for (int row = 0; row < pictureSide; ++row) {
            for (int column = 0; column < pictureSide; ++column) {
                positions.push_back({static_cast<float>(left + column), static_cast<float>(row)});
            }
        }
    }
    return positions;
}

Mat4 tilePlacement(int width, int height) {
    // Halved in integers first, so an odd window size still puts tiles on whole pixels.
    const int tx = width / 2 - wellHalfWidthPixels;
    const int ty = height / 2 - wellHalfHeightPixels;
    const auto tile = static_cast<float>(tilePixels);
    return scale(translate(Mat4(1), {static_cast<float>(tx), static_cast<float>(ty), 0.0f}),
                 {tile, tile, 0.0f});
}
