#pragma once

#include <array>

constexpr int boardColumns = 10;
constexpr int boardRows = 20;
constexpr int boardCells = boardColumns * boardRows;

// The locked cells of the well, row-major (row y, column x at y * 10 + x), row 0 at the top.
// A cell is 0 when empty, else the colour index 2..8 of the piece that locked there.
using Board = std::array<int, boardCells>;

// Clears every full row from lowestRow (at most 19) up to row 1, moving the rows above each
// cleared one down a row; returns how many rows went. Row 0 is never examined: a shift copies
// it into row 1 and leaves it in place, except that a full row 0 is emptied by the shift, so it
// is cleared once, as row 1, and the clearing ends.
int clearFullRows(Board& board, int lowestRow);
