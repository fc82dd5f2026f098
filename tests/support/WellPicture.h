#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gl/Vec3.h"
#include "render/TileLayout.h"
#include "support/BoardRows.h"

// Tile colours written as one character a cell, so a test states a whole well at a glance:
// '.' white (empty), '1' the ghost grey, '2' to '8' the piece colours, and a letter for the
// same colorTable entry dimmed to 0.6 in a row the drop would complete ('a' the ghost, 'b' to
// 'h' colours 2 to 8). '?' is a colour that is none of these.
Vec3 colourOfCell(char cell);
char cellOfColour(const Vec3& colour, float tolerance); // tolerance per component, 0..1

// Where the well's top-left corner stands in the game's 800 x 600 window, in pixels.
constexpr int wellLeft = 275;
constexpr int wellTop = 50;

// The pixel, along one axis, at the centre of tile `index` of a grid of tiles that starts at
// `start`. The tile picture is white around its centre, so there a tile shows its colour as is.
constexpr int tileCentre(int start, int index) {
    return start + static_cast<int>(tilePixels) * index + static_cast<int>(tilePixels) / 2;
}

// The well's 20 rows with the given ones filled in; the rest are empty.
std::vector<std::string> wellPicture(const BoardRows& rows);

// What columns x rows tiles show, colourAt(column, row) giving each tile's colour.
std::vector<std::string> pictureOf(int columns, int rows,
                                   const std::function<Vec3(int, int)>& colourAt, float tolerance);
// The same for tiles stored row by row from colours[first] on, as the instance colours are.
std::vector<std::string> pictureOf(int columns, int rows, const std::vector<Vec3>& colours,
                                   std::size_t first, float tolerance);
