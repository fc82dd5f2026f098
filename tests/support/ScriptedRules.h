#pragma once

#include <set>
#include <string>
#include <utility>

#include "game/Rules.h"
#include "support/BoardRows.h"

// Rules handed scripted controls, with counted scene calls.
class ScriptedRules : public Rules {
  public:
    void rebuildScene() override { ++rebuilds; }
    void drawScene() override { ++draws; }

    // One update with exactly these actions held, since before the frame.
    void frame(ActionSet held, double dt = 0.0) { update(dt, Controls{held, held}, running); }

    // Puts the falling piece there, untested, as entering or the hold may.
    void place(Piece piece, int column, int row) {
        currentPiece = piece;
        pieceColumn = column;
        pieceRow = row;
    }

    bool running = true; // the frame loop's flag
    int rebuilds = 0;
    int draws = 0;
};

// A board holding these rows, every other row empty.
Board boardWithRows(const BoardRows& rows);
// The rows of a board that hold any cell.
BoardRows filledRows(const Board& board);

// The board cells (column, row) under the filled cells of the falling piece.
std::set<std::pair<int, int>> pieceCells(const Rules& rules);
