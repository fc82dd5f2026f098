#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/PressRecord.h"
#include "game/Rules.h"
#include "support/BoardRows.h"

// Rules handed scripted controls, with counted scene calls.
class ScriptedRules : public Rules {
  public:
    void rebuildScene() override { ++rebuilds; }
    void drawScene() override { ++draws; }

    // One update with exactly these actions held as it begins: what went down since the last
    // frame is pressed, in the order of the action list, as a pad's read would press it.
    void frame(ActionSet held, double dt = 0.0) {
        controls.follow(ControlSource::keys, held);
        update(dt, controls.take(), running);
    }

    // One update after these presses, in this order, each let go again before the frame.
    void tapFrame(const std::vector<Action>& taps, double dt = 0.0) {
        for (const Action action : taps) {
            controls.press(action, ControlSource::keys);
            controls.release(action, ControlSource::keys);
        }
        update(dt, controls.take(), running);
    }

    // Puts the falling piece there, untested, as entering or the hold may.
    void place(Piece piece, int column, int row) {
        currentPiece = piece;
        pieceColumn = column;
        pieceRow = row;
    }

    PressRecord controls; // what frame and tapFrame press
    bool running = true;  // the frame loop's flag
    int rebuilds = 0;
    int draws = 0;
};

// A board holding these rows, every other row empty.
Board boardWithRows(const BoardRows& rows);
// The rows of a board that hold any cell.
BoardRows filledRows(const Board& board);

// The board cells (column, row) under the filled cells of the falling piece.
std::set<std::pair<int, int>> pieceCells(const Rules& rules);
