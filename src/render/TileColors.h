#pragma once

#include <array>
#include <vector>

#include "game/Rules.h"
#include "gl/Vec3.h"

// RGB of each cell value: 0 empty (white), 1 the ghost piece, 2 to 8 the pieces' colours.
extern const std::array<Vec3, 9> colorTable;

// The row where a hard drop would land the piece: the lowest row it can reach from `row`
// straight down. Cells above the well always fit; columns are trusted to be inside the well.
int ghostRow(const Board& board, const Piece& piece, int column, int row);

// The colour of every tile instance for the state of play: locked cells, the ghost, the rows
// a drop would complete dimmed, the falling piece undimmed on top, then both previews.
std::vector<Vec3> tileColors(const Rules& rules);
