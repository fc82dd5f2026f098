#include "game/Board.h"

#include <algorithm>

static bool rowIsFull(const Board& board, int row) {
    for (int x = 0; x < boardColumns; ++x) {
        if (board[row * boardColumns + x] == 0) {
            return false;
        }
    }
    return true;
}

int clearFullRows(Board& board, int lowestRow) {
    int cleared = 0;
    int row = std::min(lowestRow, boardRows - 1);
    while (row >= 1) {
        if (!rowIsFull(board, row)) {
            --row;
            continue;
        }
        // Bottom up, so each row is copied before it is overwritten.
        for (int k = row; k >= 1; --k) {
            for (int x = 0; x < boardColumns; ++x) {
                board[k * boardColumns + x] = board[(k - 1) * boardColumns + x];
            }
        }
        // Left in place, a full row 0 would refill row 1 after every clear of it.
        if (rowIsFull(board, 0)) {
            std::fill_n(board.begin(), boardColumns, 0);
        }
        ++cleared;
        // The same row is examined again: the row above has moved into it.
    }
    return cleared;
}
