/*
 * Tests a Rules value against one condition after another and describes the first that fails. The
 * ranges of shape and rotation come first, so cell() is asked only about a valid piece. Nothing is
 * changed, so a test can call it between frames.
 */
#include "support/RulesInvariants.h"

#include <algorithm>

static bool validPiece(const Piece& piece) {
    return piece.shape >= 0 && piece.shape < 16 && piece.rotation >= 0 && piece.rotation < 4;
}

std::string rulesInvariantViolation(const Rules& rules) {
    if (!validPiece(rules.currentPiece) || !validPiece(rules.heldPiece) ||
        !validPiece(rules.nextPiece)) {
        return "a piece names no picture of the catalogue";
    }
    if (rules.nextPiece.rotation != 0) {
        return "the next piece is turned";
    }
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            if (rules.currentPiece.cell(y, x) == 0) {
                continue;
            }
            const int column = rules.pieceColumn + x;
            const int row = rules.pieceRow + y;
            // Empty cells were skipped, so the 4 x 4 box may overhang the well. A negative row
            // passes: a piece may reach above the top.
            if (column < 0 || column >= boardColumns || row >= boardRows) {
                return "a cell of the falling piece lies outside the well at column " +
                       std::to_string(column) + ", row " + std::to_string(row);
            }
        }
    }
    for (std::size_t i = 0; i < rules.board.size(); ++i) {
        const int cell = rules.board[i];
        if (cell != 0 && (cell < 2 || cell > 8)) {
            return "board cell " + std::to_string(i) + " holds " + std::to_string(cell);
        }
    }
    if (rules.score < 0 || rules.losses < 0) {
        return "a negative score or loss count";
    }
    // Score 5 gives 50; from score 30 on the lower bound holds the interval at 1.
    if (rules.dropInterval != std::max(1, 60 - 2 * rules.score)) {
        return "drop interval " + std::to_string(rules.dropInterval) + " after " +
               std::to_string(rules.score) + " cleared rows";
    }
    if (rules.dropCountdown < 1 || rules.dropCountdown > 60) {
        return "drop countdown " + std::to_string(rules.dropCountdown) + " outside 1..60";
    }
    // Written as a negated range so that NaN fails as well.
    if (!(rules.fallCarry > -0.001 && rules.fallCarry < 1.0)) {
        return "fall carry " + std::to_string(rules.fallCarry) + " is not a fraction";
    }
    return {};
}
