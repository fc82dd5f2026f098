#pragma once

#include <set>
#include <string>
#include <utility>

#include "game/Rules.h"
#include "support/BoardRows.h"

// Rules with a scripted keyboard and counted scene calls.
class ScriptedRules : public Rules {
  public:
    bool actionDown(Action key) override { return keysDown.count(key) != 0; }
    void rebuildScene() override { ++rebuilds; }
    void drawScene() override { ++draws; }

    // One update with exactly these keys down.
    void frame(std::set<Action> keys, double dt = 0.0) {
        keysDown = std::move(keys);
        update(dt, running);
    }

    // Puts the falling piece there, untested, as entering or the hold may.
    void place(Piece piece, int column, int row) {
        currentPiece = piece;
        pieceColumn = column;
        pieceRow = row;
    }

    std::set<Action> keysDown;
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
