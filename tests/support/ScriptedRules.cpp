/*
 * Converts between the flat board and rows of text, and lists the cells of the falling piece, so
 * positions can be written and compared in readable form.
 */
#include "support/ScriptedRules.h"

#include <stdexcept>

Board boardWithRows(const BoardRows& rows) {
    Board board{};
    for (const auto& [row, text] : rows) {
        if (row < 0 || row >= boardRows || text.size() != boardColumns) {
            throw std::invalid_argument("not a row of the well: " + text);
        }
        for (int x = 0; x < boardColumns; ++x) {
            // In row 2, a '5' at x = 3 puts 5 at index 2 * boardColumns + 3.
            board[row * boardColumns + x] = text[x] == '.' ? 0 : text[x] - '0';
        }
    }
    return board;
}

BoardRows filledRows(const Board& board) {
    BoardRows rows;
    for (int row = 0; row < boardRows; ++row) {
        std::string text;
        for (int x = 0; x < boardColumns; ++x) {
            const int cell = board[row * boardColumns + x];
            text += cell == 0 ? '.' : static_cast<char>('0' + cell);
        }
        // Empty rows are left out, just as boardWithRows leaves rows it is not given empty.
        if (text != std::string(boardColumns, '.')) {
            rows[row] = text;
        }
    }
    return rows;
}

std::set<std::pair<int, int>> pieceCells(const Rules& rules) {
    std::set<std::pair<int, int>> cells;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            if (rules.currentPiece.cell(y, x) != 0) {
                // Column first, then row, unlike cell(y, x).
                cells.emplace(rules.pieceColumn + x, rules.pieceRow + y);
            }
        }
    }
    return cells;
}
