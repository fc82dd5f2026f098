/*
 * Pins the state of freshly built rules and what the first resetBoard makes of it, with clock
 * readings scripted so that each draw gives a known shape. The clock is set up before the rules
 * because construction already draws from it.
 */
#include <gtest/gtest.h>

#include "game/ShapeTable.h"
#include "support/BoardRows.h"
#include "support/ScriptedClock.h"
#include "support/ScriptedRules.h"

TEST(RulesConstructionTest, DrawsThreePiecesAndTheThirdIsTheFirstToFall) {
    ScriptedClock clock(
        {readingForShape(3), readingForShape(9), readingForShape(0), readingForShape(12)});
    ScriptedRules rules;
    EXPECT_EQ(rules.currentPiece, Piece(3, 0));
    EXPECT_EQ(rules.heldPiece, Piece(9, 0));
    EXPECT_EQ(rules.nextPiece, Piece(0, 0));
    EXPECT_EQ(rules.pieceColumn, 3);
    EXPECT_EQ(rules.pieceRow, spawnRows[3]);
    EXPECT_EQ(filledRows(rules.board), BoardRows{});
    EXPECT_EQ(rules.board.size(), 200U);
    EXPECT_EQ(rules.dropInterval, 60);
    EXPECT_EQ(rules.dropCountdown, 60);
    EXPECT_EQ(rules.fallCarry, 0.0);
    EXPECT_EQ(rules.score, 0);
    EXPECT_EQ(rules.losses, 0);
    EXPECT_TRUE(rules.waiting.empty());
    EXPECT_FALSE(rules.lastMoveSucceeded || rules.holdUsed);
    // The scene does not exist yet while Rules is built.
    EXPECT_EQ(rules.rebuilds, 0);
    EXPECT_EQ(ScriptedClock::draws(), 3);

    // The reset brings in the waiting shape 0 and takes the fourth reading, 12, as the next piece.
    // Shape 3 is replaced before it falls, and the held 9 stays.
    rules.resetBoard();
    EXPECT_EQ(rules.currentPiece, Piece(0, 0));
    EXPECT_EQ(rules.nextPiece, Piece(12, 0));
    EXPECT_EQ(rules.heldPiece, Piece(9, 0));
    EXPECT_EQ(rules.pieceRow, spawnRows[0]);
    EXPECT_EQ(rules.rebuilds, 1);
}
