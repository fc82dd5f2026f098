/*
 * Checks the operations of Rules one at a time, on boards and pieces set up by hand rather than
 * reached by play. The usual path is to write a board, place a piece, call one operation, and
 * compare the board, the piece, the score and the number of rebuilds asked for. Tests that loop
 * over cases reuse one Rules object, so they set again whatever an earlier case may have changed.
 * No time passes here: the fall timer is not run.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/ShapeTable.h"
#include "support/BoardRows.h"
#include "support/ScriptedClock.h"
#include "support/ScriptedRules.h"

class RulesTest : public ::testing::Test {
  protected:
    // Puts the piece there without testing whether it fits, and asks for no rebuild. Tests rely on
    // both, to start from blocked positions and to count rebuilds from 0.
    void place(Piece piece, int column, int row) { rules.place(piece, column, row); }

    // Declared before rules, so that it is installed when their constructor draws pieces and is
    // still there when they are destroyed.
    ScriptedClock clock;
    ScriptedRules rules;
};

TEST_F(RulesTest, FitsMeetsWallsFloorAndLockedCellsButNothingAboveTheWell) {
    rules.board = boardWithRows({{0, "2........."}, {19, "5........."}});
    struct Case {
        Piece piece;
        int column;
        int row;
        bool fits;
    };
    // At row 16 its cells are therefore in board row 19, the floor.
    const Piece flat(0, 0);    // fills picture row 3
    // At column -3 its cells are in board column 0, and at column 6 in column 9. From row -4 they
    // cover rows -4 to -1, all above the well; from row -3 the lowest reaches row 0.
    const Piece upright(0, 1); // fills picture column 3
    const Case cases[] = {
        {flat, 1, 16, true},      {flat, 0, 16, false},    // on a locked cell
        {flat, 6, 16, true},      {flat, 7, 16, false},    // beyond the right wall
        {flat, 1, 17, false},                              // below row 19
        {upright, -3, 1, true},   {upright, -4, 1, false}, // a box may hang over the left wall
        {upright, -3, -4, true},                           // above a locked cell of row 0
        {upright, -3, -3, false},                          // and onto it
        {upright, 6, -10, true},  {upright, 7, -10, false}, {upright, -4, -10, false},
    };
    // fits is a const query, so the cases can share one board in any order.
    for (const Case& c : cases) {
        EXPECT_EQ(rules.fits(c.piece, c.column, c.row), c.fits)
            << "rotation " << c.piece.rotation << " at " << c.column << ", " << c.row;
    }
}

TEST_F(RulesTest, AStraightPieceBlockedOnEntryLocksIntoRowZeroOverWhatWasThere) {
    rules.board = boardWithRows({{0, "3..55....."}, {1, "......2..."}});
    place(Piece(0, 0), 3, spawnRows[0]);
    // Blocked by the 2 in row 1, which lies under the piece's right end in column 6.
    EXPECT_FALSE(rules.stepDown());
    EXPECT_EQ(rules.rebuilds, 0);
    // False means no loss: all four cells are inside the well, in row 0. They overwrite the two 5s
    // in columns 3 and 4 instead of being refused.
    EXPECT_FALSE(rules.lockPiece());
    EXPECT_EQ(rules.losses, 0);
    EXPECT_EQ(filledRows(rules.board), (BoardRows{{0, "3..2222..."}, {1, "......2..."}}));
}

TEST_F(RulesTest, ALockAboveTheWellIsALossThatEmptiesTheWellAndKeepsTheHold) {
    rules.board = boardWithRows({{1, "....555..."}, {19, "5555.55555"}});
    place(Piece(3, 0), 3, spawnRows[3]);
    rules.score = 7;
    // Matches the score of 7: 60 less 2 for each row. Both must differ from their starting values
    // for the reset to show.
    rules.dropInterval = 46;
    rules.heldPiece = Piece(4, 2);
    rules.holdUsed = true;
    rules.nextPiece = Piece(6, 0);
    EXPECT_FALSE(rules.stepDown());
    // True reports the loss. By then the well has been emptied and the next piece has entered.
    EXPECT_TRUE(rules.lockPiece());
    EXPECT_EQ(rules.losses, 1);
    EXPECT_EQ(filledRows(rules.board), BoardRows{});
    EXPECT_EQ(rules.score, 0);
    EXPECT_EQ(rules.dropInterval, 60);
    EXPECT_EQ(rules.currentPiece, Piece(6, 0));
    EXPECT_EQ(rules.pieceColumn, 3);
    EXPECT_EQ(rules.pieceRow, -2);
    EXPECT_EQ(rules.heldPiece, Piece(4, 2));
    // A loss leaves the hold used up, unlike an ordinary lock, after which the next piece may be
    // held.
    EXPECT_TRUE(rules.holdUsed);
    EXPECT_EQ(rules.rebuilds, 1);
}

TEST_F(RulesTest, EachClearedRowScoresOneAndSpeedsTheFallDownToEveryFrame) {
    struct Case {
        int score;
        int dropInterval;
        int rows; // full but for column 9, which an upright straight piece fills
        int scoreAfter;
        int dropIntervalAfter;
    };
    // Each row takes 2 off the interval, down to a floor of 1. From 60, four rows give 52; from 2,
    // one row would give 0 and stays at 1; from 4, four rows also end at 1.
    const Case cases[] = {
        {0, 60, 1, 1, 58}, {0, 60, 4, 4, 52}, {29, 2, 1, 30, 1},
        {30, 1, 1, 31, 1}, {28, 4, 4, 32, 1},
    };
    for (const Case& c : cases) {
        BoardRows rows;
        for (int row = 20 - c.rows; row < 20; ++row) {
            rows[row] = "555555555.";
        }
        rules.board = boardWithRows(rows);
        rules.score = c.score;
        rules.dropInterval = c.dropInterval;
        // From column 6 the upright piece falls down column 9 to rows 16 to 19, completing the
        // c.rows lowest rows.
        place(Piece(0, 1), 6, spawnRows[0]);
        EXPECT_FALSE(rules.hardDrop());
        EXPECT_EQ(rules.score, c.scoreAfter) << c.rows << " rows from score " << c.score;
        EXPECT_EQ(rules.dropInterval, c.dropIntervalAfter)
            << c.rows << " rows from score " << c.score;
        BoardRows left; // what is left of the piece once its full rows have gone
        // With one row cleared, three cells of the piece remain and have moved down to rows 17 to
        // 19. With four cleared, the loop adds nothing and the well must be empty.
        for (int row = 20 - (4 - c.rows); row < 20; ++row) {
            left[row] = ".........2";
        }
        EXPECT_EQ(filledRows(rules.board), left) << c.rows << " rows";
    }
}

TEST_F(RulesTest, AFullRowZeroGoesWithTheFirstRowClearedBelowIt) {
    rules.board = boardWithRows({{0, "4444444444"}, {19, "555555...."}});
    // Fills columns 6 to 9 of row 19, the gap left there.
    place(Piece(0, 0), 6, 16);
    EXPECT_FALSE(rules.lockPiece());
    // Two rows count, 19 and the full row 0, so the interval falls from 60 to 56.
    EXPECT_EQ(rules.score, 2);
    EXPECT_EQ(rules.dropInterval, 56);
    EXPECT_EQ(filledRows(rules.board), BoardRows{});
}

TEST_F(RulesTest, HardDropLandsOnTheStackAndShowsOnlyTheNextPiece) {
    rules.board = boardWithRows({{19, "...2......"}});
    rules.nextPiece = Piece(5, 0);
    place(Piece(0, 0), 0, spawnRows[0]);
    EXPECT_FALSE(rules.hardDrop());
    EXPECT_EQ(filledRows(rules.board), (BoardRows{{18, "2222......"}, {19, "...2......"}}));
    // One rebuild for the whole drop: the rows passed on the way are not shown one by one.
    EXPECT_EQ(rules.rebuilds, 1);
    EXPECT_EQ(rules.currentPiece, Piece(5, 0));

    // A piece that cannot move down at all locks where it stands.
    place(Piece(0, 0), 0, 14);
    EXPECT_FALSE(rules.hardDrop());
    EXPECT_EQ(filledRows(rules.board).at(17), "2222......");
}

TEST_F(RulesTest, MovesAndTurnsThatDoNotFitChangeNothingAndTryNoOtherPlace) {
    using Move = bool (Rules::*)();
    struct Case {
        const char* what;
        Piece piece;
        int column;
        int row;
        Move move;
    };
    // The locked cell at column 5, row 13 is the obstacle in the cases that name one; walls and
    // floor stop the others. A refused turn is not retried one column over or one row up.
    const Case cases[] = {
        {"turn past the left wall", Piece(0, 1), -3, 5, &Rules::rotateClockwise},
        {"turn below the floor", Piece(6, 0), 3, 17, &Rules::rotateClockwise},
        {"turn back below the floor", Piece(6, 0), 3, 17, &Rules::rotateCounterClockwise},
        {"turn onto a locked cell", Piece(6, 0), 3, 10, &Rules::rotateClockwise},
        {"step onto a locked cell", Piece(6, 0), 3, 10, &Rules::stepDown},
        {"step below the floor", Piece(0, 0), 3, 16, &Rules::stepDown},
        {"move past the left wall", Piece(0, 0), 0, 5, &Rules::moveLeft},
        {"move past the right wall", Piece(0, 0), 6, 5, &Rules::moveRight},
        {"move onto a locked cell", Piece(6, 0), 1, 11, &Rules::moveRight},
    };
    for (const Case& c : cases) {
        rules.board = boardWithRows({{13, ".....2...."}});
        place(c.piece, c.column, c.row);
        // Cleared after the set-up, so that a case is charged with its own rebuilds alone.
        rules.rebuilds = 0;
        // The outer parentheses are needed, because a call binds tighter than the .* operator.
        EXPECT_FALSE((rules.*c.move)()) << c.what;
        EXPECT_EQ(rules.currentPiece, c.piece) << c.what;
        EXPECT_EQ(rules.pieceColumn, c.column) << c.what;
        EXPECT_EQ(rules.pieceRow, c.row) << c.what;
        EXPECT_EQ(rules.rebuilds, 0) << c.what;
    }
}

TEST_F(RulesTest, TurnsFollowWhereEachRotationSitsInItsBox) {
    place(Piece(0, 1), 3, 5);
    const Cells upright = pieceCells(rules);
    // Pairs of column and row: picture column 3 of a box at column 3 is board column 6.
    EXPECT_EQ(upright, (Cells{{6, 5}, {6, 6}, {6, 7}, {6, 8}}));
    EXPECT_TRUE(rules.rotateClockwise());
    EXPECT_TRUE(rules.rotateClockwise());
    EXPECT_EQ(rules.currentPiece, Piece(0, 3));
    // Two turns leave the box where it was, but rotation 3 fills picture column 0 instead of 3, so
    // the cells end three columns further left.
    EXPECT_EQ(pieceCells(rules), shifted(upright, -3, 0));
    EXPECT_EQ(rules.rebuilds, 2);
    EXPECT_TRUE(rules.rotateClockwise());
    EXPECT_EQ(rules.currentPiece, Piece(0, 0));
    EXPECT_TRUE(rules.rotateCounterClockwise());
    EXPECT_EQ(rules.currentPiece, Piece(0, 3));

    place(Piece(1, 0), 3, 5);
    const Cells s = pieceCells(rules);
    EXPECT_TRUE(rules.rotateCounterClockwise());
    EXPECT_TRUE(rules.rotateCounterClockwise());
    // Two turns back also change where the picture sits in its box, here by one column.
    EXPECT_EQ(pieceCells(rules), shifted(s, -1, 0));
}

TEST_F(RulesTest, APiecePartlyAboveTheWellKeepsItsHiddenCellsBetweenTheWalls) {
    // Rotation 1 of the lifted J: its widest row is above the well on entry.
    place(Piece(7, 1), 3, spawnRows[7]);
    int moves = 0;
    // Runs until a move is refused, so the piece ends against the wall.
    while (rules.moveRight()) {
        ++moves;
    }
    EXPECT_EQ(moves, 3);
    // The cell at column 9 is in row -2, above the well, and still stops the piece. The cell it
    // shows in row 0 is only in column 7.
    EXPECT_EQ(pieceCells(rules), (Cells{{7, -2}, {9, -2}, {7, -1}, {7, 0}}));
    while (rules.moveLeft()) {
    }
    // The leftmost cells are in picture column 1, so at -1 they touch the left wall in column 0.
    EXPECT_EQ(rules.pieceColumn, -1);
}

TEST_F(RulesTest, HoldSwapsOncePerPieceAndKeepsEachPiecesRotation) {
    rules.board = boardWithRows({{0, ".....3...."}});
    rules.heldPiece = Piece(6, 2);
    place(Piece(0, 1), 5, 10);
    rules.holdPiece();
    // Swapped in untested: its cell in row 0 covers the locked one.
    EXPECT_EQ(rules.currentPiece, Piece(6, 2));
    EXPECT_EQ(rules.heldPiece, Piece(0, 1));
    EXPECT_EQ(rules.pieceColumn, 3);
    EXPECT_EQ(rules.pieceRow, spawnRows[6]);
    EXPECT_TRUE(rules.holdUsed);
    EXPECT_EQ(rules.rebuilds, 1);

    // Moved away from its entry row, so that a second hold would show by putting the piece back
    // there.
    rules.pieceRow = 4;
    rules.holdPiece();
    EXPECT_EQ(rules.currentPiece, Piece(6, 2));
    EXPECT_EQ(rules.pieceRow, 4);
    EXPECT_EQ(rules.rebuilds, 1);

    // The lock brings in the next piece and frees the hold again.
    EXPECT_FALSE(rules.hardDrop());
    EXPECT_FALSE(rules.holdUsed);
    rules.holdPiece();
    // The straight piece returns still upright, with the rotation it had when it was put away.
    EXPECT_EQ(rules.currentPiece, Piece(0, 1));
    EXPECT_EQ(rules.pieceRow, spawnRows[0]);
}

TEST_F(RulesTest, EveryChangeThatShowsAsksForOneRebuildAndAFailureForNone) {
    struct Case {
        const char* what;
        BoardRows board;
        Piece piece;
        int column;
        int row;
        bool holdUsed;
        // Takes any callable and drops its result, so operations that return bool and those that
        // return nothing fit one table.
        std::function<void(Rules&)> operation;
        int rebuilds;
    };
    const BoardRows floorGap = {{18, "22222222.."}, {19, "22222222.."}}; // a square fills both
    // A lock that clears rows and brings in the next piece counts once, not once per change, and
    // so does a loss. Operations that are refused count zero.
    const Case cases[] = {
        {"entering", {}, Piece(0, 0), 3, 5, false, [](Rules& r) { r.spawnNextPiece(); }, 1},
        {"a step down", {}, Piece(0, 0), 3, 5, false, [](Rules& r) { r.stepDown(); }, 1},
        {"a move left", {}, Piece(0, 0), 3, 5, false, [](Rules& r) { r.moveLeft(); }, 1},
        {"a move right", {}, Piece(0, 0), 3, 5, false, [](Rules& r) { r.moveRight(); }, 1},
        {"a turn", {}, Piece(6, 0), 3, 5, false, [](Rules& r) { r.rotateClockwise(); }, 1},
        {"a turn back",
         {},
         Piece(6, 0),
         3,
         5,
         false,
         [](Rules& r) { r.rotateCounterClockwise(); },
         1},
        {"a hold", {}, Piece(0, 0), 3, 5, false, [](Rules& r) { r.holdPiece(); }, 1},
        {"a lock", {}, Piece(0, 0), 3, 16, false, [](Rules& r) { r.lockPiece(); }, 1},
        {"a lock clearing two rows", floorGap, Piece(5, 0), 6, 16, false,
         [](Rules& r) { r.lockPiece(); }, 1},
        {"a hard drop from the top", floorGap, Piece(5, 0), 6, -2, false,
         [](Rules& r) { r.hardDrop(); }, 1},
        {"a loss", {}, Piece(3, 0), 3, -3, false, [](Rules& r) { r.lockPiece(); }, 1},
        {"a reset", {}, Piece(0, 0), 3, 5, false, [](Rules& r) { r.resetBoard(); }, 1},
        {"a blocked step", {}, Piece(0, 0), 3, 16, false, [](Rules& r) { r.stepDown(); }, 0},
        {"a blocked move", {}, Piece(0, 0), 0, 5, false, [](Rules& r) { r.moveLeft(); }, 0},
        {"a blocked turn",
         {},
         Piece(0, 1),
         -3,
         5,
         false,
         [](Rules& r) { r.rotateCounterClockwise(); },
         0},
        {"a second hold", {}, Piece(0, 0), 3, 5, true, [](Rules& r) { r.holdPiece(); }, 0},
    };
    for (const Case& c : cases) {
        rules.board = boardWithRows(c.board);
        place(c.piece, c.column, c.row);
        // Set for every case, as an earlier hold in the table leaves it true.
        rules.holdUsed = c.holdUsed;
        rules.rebuilds = 0;
        c.operation(rules);
        EXPECT_EQ(rules.rebuilds, c.rebuilds) << c.what;
    }
}
