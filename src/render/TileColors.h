#pragma once

#include <vector>

#include "game/Rules.h"
#include "gl/Vec3.h"
#include "render/ColorTable.h"

// The row where a hard drop would land the piece: the lowest row it can reach from `row`
// straight down. Cells above the well always fit; columns are trusted to be inside the well.
int ghostRow(const Board& board, const Piece& piece, int column, int row);

// The colour of every tile instance for the state of play: locked cells, the ghost, the rows
// a drop would complete dimmed, the falling piece undimmed on top, then both previews.
std::vector<Vec3> tileColors(const Rules& rules);
