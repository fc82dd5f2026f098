#pragma once

#include <set>

#include "game/Piece.h"
#include "support/GameWindowShot.h"

// What a frame of the well tells of the falling piece, for judging play from drawn frames.
// Cells are (row, column).

// The ghost the piece casts from its entry at column 3 onto the well's floor over these
// locked cells, the well being otherwise empty.
Cells entryGhost(const Piece& piece, const Cells& locked = {});

// The shapes whose entering piece casts this ghost over these locked cells.
std::set<int> shapesCasting(const Cells& ghost, const Cells& locked = {});

// The lowest row of the falling piece, read from the cells above the well's bottom four rows
// (the locked ones lie there in these tests); -1 when none shows yet.
int fallingBottom(const GameWindowShot& shot);

// The locked cells: the piece colours in the well's bottom four rows.
Cells lockedCells(const GameWindowShot& shot);
