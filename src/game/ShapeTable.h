#pragma once

#include <array>

constexpr int shapeCount = 16;
constexpr int pictureSide = 4; // a shape's picture is pictureSide x pictureSide cells

// One rotation of a shape: [picture row, top to bottom][picture column, left to right],
// each cell 0 (empty) or the shape's colour index (2..8).
using ShapePicture = std::array<std::array<int, pictureSide>, pictureSide>;
// [shape 0..15][rotation 0..3]; rotation r + 1 is rotation r turned a quarter clockwise.
using ShapeTable = std::array<std::array<ShapePicture, 4>, shapeCount>;

// Shapes 0..6 are the seven ordinary pieces, 7..15 the broken ones. Every picture has four cells.
extern const ShapeTable shapeTable;
// Board row given to picture row 0 when a piece of each shape enters: its lowest cells land in
// row 0 and the rest lie above the well.
extern const std::array<int, shapeCount> spawnRows;
