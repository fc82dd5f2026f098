/*
 * Checks the rules one update at a time: a test sets piece, board, hold and timer by hand, passes
 * frame() the actions held down and a frame time, and compares the state that results. Within a
 * frame the order is fixed: step down, hard drop, one move or turn, hold. An action counts only
 * when newly pressed, so cases that share one rules object put an empty frame between them to
 * release the keys. lastMoveSucceeded carries the lock delay across frames and even across pieces,
 * so a test that expects a lock has to know its value.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "game/Actions.h"
#include "game/ShapeTable.h"
#include "support/ScriptedClock.h"
#include "support/ScriptedRules.h"

// A T standing clear of everything in an empty well, nothing held down, the timer far off.
class UpdateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rules.resetBoard();
        place(Piece(6, 0), 3, 5);
        // Replaces the shape drawn at construction, so that a hold brings out a known piece.
        rules.heldPiece = Piece(0, 0);
        rules.rebuilds = 0;
    }

    void place(Piece piece, int column, int row) { rules.place(piece, column, row); }

    // Declared before rules, and so constructed before it: the constructor of rules already draws
    // three shapes.
    ScriptedClock clock;
    ScriptedRules rules;
};

TEST_F(UpdateTest, AnActionActsOncePerPressHoweverLongItIsHeld) {
    struct Case {
        Action action;
        int column, row, rotation;    // after the first press, held for five frames
        int column2, row2, rotation2; // after releasing and pressing again
    };
    const Case cases[] = {
        {Action::moveLeft, 2, 5, 0, 1, 5, 0},      {Action::moveRight, 4, 5, 0, 5, 5, 0},
        {Action::turnClockwise, 3, 5, 1, 3, 5, 2}, {Action::turnCounterClockwise, 3, 5, 3, 3, 5, 2},
        {Action::stepDown, 3, 6, 0, 3, 7, 0},
    };
    for (const Case& c : cases) {
        place(Piece(6, 0), 3, 5);
        for (int frame = 0; frame < 5; ++frame) {
            rules.frame({c.action});
        }
        EXPECT_EQ(rules.pieceColumn, c.column) << c.action;
        EXPECT_EQ(rules.pieceRow, c.row) << c.action;
        EXPECT_EQ(rules.currentPiece.rotation, c.rotation) << c.action;
        // Without this frame the action would still count as held, and the frame after it would
        // not be a second press.
        rules.frame({});
        rules.frame({c.action});
        EXPECT_EQ(rules.pieceColumn, c.column2) << c.action;
        EXPECT_EQ(rules.pieceRow, c.row2) << c.action;
        EXPECT_EQ(rules.currentPiece.rotation, c.rotation2) << c.action;
        rules.frame({});
    }
    // Eight frames for each of the five cases: five held, one released, one pressed again, one
    // released. A frame is drawn once even when nothing in it moved.
    EXPECT_EQ(rules.draws, 5 * 8);
}

TEST_F(UpdateTest, MovesAndTurnsPressedTogetherActOneAFrameInTheFramesOrder) {
    struct Case {
        // All of these go down in the first frame, and those that cannot act yet wait. In the
        // first case column 3 goes to 2 and back to 3, then rotation 0 goes to 1 and back to 0;
        // the fifth frame shows that nothing is left over.
        ActionSet actions;
        std::vector<std::pair<int, int>> after; // column and rotation after each frame
    };
    const Case cases[] = {
        {{Action::moveLeft, Action::moveRight, Action::turnClockwise, Action::turnCounterClockwise},
         {{2, 0}, {3, 0}, {3, 1}, {3, 0}, {3, 0}}},
        {{Action::moveRight, Action::turnClockwise, Action::turnCounterClockwise},
         {{4, 0}, {4, 1}, {4, 0}, {4, 0}}},
        {{Action::turnClockwise, Action::turnCounterClockwise}, {{3, 1}, {3, 0}, {3, 0}}},
        {{Action::turnCounterClockwise}, {{3, 3}, {3, 3}}},
    };
    for (const Case& c : cases) {
        place(Piece(6, 0), 3, 5);
        // Releases what the case before still held, so that a control shared by both cases counts
        // as newly pressed.
        rules.frame({});
        // Held from the first frame on: each press acts once, none repeats.
        for (std::size_t frame = 0; frame < c.after.size(); ++frame) {
            rules.frame(c.actions);
            EXPECT_EQ(rules.pieceColumn, c.after[frame].first)
                << c.actions << ", frame " << frame + 1;
            EXPECT_EQ(rules.currentPiece.rotation, c.after[frame].second)
                << c.actions << ", frame " << frame + 1;
        }
    }
}

TEST_F(UpdateTest, AHardDropComesBeforeATurnSoTheTurnIsTheNextPieces) {
    rules.nextPiece = Piece(2, 0);
    rules.frame({Action::hardDrop, Action::turnClockwise});
    // A locked cell shows as its shape number plus two, so the T, shape 6, leaves 8s. It stands
    // upright, which proves that the turn did not reach it before the drop.
    EXPECT_EQ(filledRows(rules.board), (BoardRows{{18, ".....8...."}, {19, "....888..."}}));
    EXPECT_EQ(rules.currentPiece, Piece(2, 1));
    EXPECT_EQ(rules.draws, 1);
}

// Frames of a script: the actions held and the frame time; a frame of a second always steps.
struct Frame {
    ActionSet actions;
    // At 0 the timer stands still, and only the actions can move the piece.
    double dt = 0.0;
};
const Frame fall{{}, 1.0};

// A successful move or turn sets lastMoveSucceeded and a failed one clears it. A blocked step that
// finds it set clears it and leaves the piece in place; one that finds it clear locks. From row
// 14, a move in frame 0 is followed by falls to rows 15 and 16, a blocked step in frame 3 that
// spends the delay, and the lock in frame 4.
TEST_F(UpdateTest, ASuccessfulMoveOrTurnDelaysTheNextLockByOneBlockedStep) {
    struct Case {
        const char* what;
        BoardRows board;
        Piece piece;
        int column;
        int row;
        bool lastMoveSucceeded;
        std::vector<Frame> frames;
        std::vector<int> lockFrames; // the frames in which a piece locked
    };
    // Row 1 blocks a straight piece entering at column 3, so it rests on entry.
    const BoardRows lowCeiling = {{1, "...4444..."}};
    // clang-format off
    const Case cases[] = {
        // what                                                  board       piece        col row  moved  frames                                                     locks
        {"no move: the first blocked step locks",               {},         Piece(0, 0), 3, 16, false, {{{Action::stepDown}}},                                        {0}},
        {"a move, then the next blocked step only spends it",   {},         Piece(0, 0), 3, 16, false, {{{Action::moveLeft}}, {{Action::stepDown}}, {}, {{Action::stepDown}}}, {3}},
        {"a failed move takes the delay away",                  {},         Piece(0, 0), 0, 16, true,  {{{Action::moveLeft}}, {{Action::stepDown}}},                      {1}},
        {"the delay lasts through free falls",                  {},         Piece(0, 0), 3, 14, false, {{{Action::moveLeft}}, fall, fall, fall, fall},                {4}},
        {"a turn delays as a move does",                        {},         Piece(0, 0), 3, 14, false, {{{Action::turnClockwise}}, fall, fall, fall, fall},                  {4}},
        {"each further move renews the delay",                  {},         Piece(0, 0), 3, 16, false, {{{Action::moveLeft}}, fall, {{Action::moveRight}}, fall, fall},   {4}},
        {"the piece out of the hold inherits the delay",        lowCeiling, Piece(0, 0), 3, 5,  false, {{{Action::moveLeft}}, {{Action::hold}}, fall, fall},          {3}},
        {"a hold alone gives no delay",                         lowCeiling, Piece(0, 0), 3, 5,  false, {{{Action::hold}}, fall},                                  {1}},
        {"the piece entering after a hard drop inherits it",    lowCeiling, Piece(0, 0), 3, 5,  false, {{{Action::moveLeft}}, {{Action::hardDrop}}, fall, fall},              {1, 3}},
    };
    // clang-format on
    for (const Case& c : cases) {
        rules.resetBoard();
        // Has to follow resetBoard, which empties the board.
        rules.board = boardWithRows(c.board);
        place(c.piece, c.column, c.row);
        rules.heldPiece = Piece(0, 0);
        rules.nextPiece = Piece(0, 0);
        rules.holdUsed = false;
        rules.lastMoveSucceeded = c.lastMoveSucceeded;
        rules.frame({});
        std::vector<int> lockFrames;
        for (std::size_t frame = 0; frame < c.frames.size(); ++frame) {
            // This counts the shapes taken from the clock, while rules.draws counts the frames
            // drawn.
            const int draws = ScriptedClock::draws();
            rules.frame(c.frames[frame].actions, c.frames[frame].dt);
            // A lock shows as a new draw, because the next piece enters and its place is filled
            // from the clock. A hold here swaps with a piece already held and draws nothing, so it
            // is not mistaken for a lock.
            if (ScriptedClock::draws() != draws) {
                lockFrames.push_back(static_cast<int>(frame));
                // The lock has just put a drawn shape here. Setting the straight piece again keeps
                // the piece that enters at a later lock known.
                rules.nextPiece = Piece(0, 0);
            }
        }
        EXPECT_EQ(lockFrames, c.lockFrames) << c.what;
        EXPECT_EQ(rules.losses, 0) << c.what;
    }
}

// Step 3 (down), 4 (hard drop), 5 (move or turn) and 6 (hold), in that order, within a frame.
TEST_F(UpdateTest, TwoActionsInOneFrameActInTheOrderOfTheSteps) {
    struct Case {
        const char* what;
        ActionSet actions;
        int row; // of the T, which stands at column 3 in an empty well
        Piece current;
        int column;
        // The row after the frame, unlike row above, which is where the T starts. A value from
        // spawnRows shows that another piece has come in.
        int pieceRow;
        Piece held;
        BoardRows board;
    };
    const BoardRows tOnTheFloor = {{18, ".....8...."}, {19, "....888..."}};
    // clang-format off
    const Case cases[] = {
        // what                                                               actions                      row current      col pieceRow     held         board
        {"the move is the old piece's; the held one comes out at the entry", {Action::hold, Action::moveLeft}, 5,  Piece(0, 0), 3, spawnRows[0], Piece(6, 0), {}},
        {"the turned piece goes into the hold",                              {Action::hold, Action::turnClockwise},   5,  Piece(0, 0), 3, spawnRows[0], Piece(6, 1), {}},
        {"the hard drop frees the hold for the next piece",                  {Action::hold, Action::hardDrop},     5,  Piece(0, 0), 3, spawnRows[0], Piece(5, 0), tOnTheFloor},
        {"the hard drop comes before the move",                              {Action::hardDrop, Action::moveLeft},     5,  Piece(5, 0), 2, spawnRows[5], Piece(0, 0), tOnTheFloor},
        {"the blocked step locks before the move",                           {Action::stepDown, Action::moveLeft}, 17, Piece(5, 0), 2, spawnRows[5], Piece(0, 0), tOnTheFloor},
    };
    // clang-format on
    for (const Case& c : cases) {
        rules.resetBoard();
        place(Piece(6, 0), 3, c.row);
        rules.heldPiece = Piece(0, 0);
        rules.nextPiece = Piece(5, 0);
        rules.holdUsed = false;
        // With the delay set, the blocked step from row 17 would only spend it, and the last case
        // would not lock the T.
        rules.lastMoveSucceeded = false;
        rules.frame({});
        rules.frame(c.actions);
        EXPECT_EQ(rules.currentPiece, c.current) << c.what;
        EXPECT_EQ(rules.pieceColumn, c.column) << c.what;
        EXPECT_EQ(rules.pieceRow, c.pieceRow) << c.what;
        EXPECT_EQ(rules.heldPiece, c.held) << c.what;
        EXPECT_EQ(filledRows(rules.board), c.board) << c.what;
    }
}

TEST_F(UpdateTest, TheDelayOutlivesAHardDropAndAppliesToTheTimerToo) {
    rules.frame({Action::moveLeft});
    rules.frame({Action::hardDrop});
    EXPECT_TRUE(rules.lastMoveSucceeded);

    // Moved to column 2 before its drop, the T has its top cell at row 18, column 4. The straight
    // piece fills the fourth row of its box, here row 17, columns 3 to 6, so that cell blocks it.
    place(Piece(0, 0), 3, 14); // resting on the T
    // The countdown runs in sixtieths of a second, so a frame of 1.0 / 60 uses up the last one and
    // makes the timer step.
    rules.dropCountdown = 1;
    rules.frame({}, 1.0 / 60);
    EXPECT_FALSE(rules.lastMoveSucceeded);
    EXPECT_EQ(rules.pieceRow, 14);
    EXPECT_EQ(rules.currentPiece, Piece(0, 0));
    // The interval starts again even though the step was blocked and only spent the delay.
    EXPECT_EQ(rules.dropCountdown, 60);
}

TEST_F(UpdateTest, TheTimerCanLockOnePieceAndAHardDropTheNextInOneFrame) {
    place(Piece(0, 0), 3, 16);
    rules.nextPiece = Piece(5, 0);
    rules.dropCountdown = 1;
    rules.frame({Action::hardDrop, Action::stepDown}, 1.0 / 60);
    // The step locks the straight piece on row 19, shape 5 enters, and the hard drop, which comes
    // later in the same frame, lands it on rows 17 and 18.
    EXPECT_EQ(filledRows(rules.board),
              (BoardRows{{17, ".....77..."}, {18, ".....77..."}, {19, "...2222..."}}));
    EXPECT_EQ(rules.dropCountdown, 60);
    EXPECT_EQ(rules.draws, 1);
}

TEST_F(UpdateTest, ALossFrameIsNotDrawnAndWhatItsPressesHeldBackIsDropped) {
    struct Case {
        Action action;      // the action that locks the blocked piece
        int countdownAfter; // the interval before the loss, or the untouched countdown
    };
    const Case cases[] = {{Action::stepDown, 30}, {Action::hardDrop, 45}};
    for (const Case& c : cases) {
        rules.resetBoard();
        rules.board = boardWithRows({{1, "....555..."}});
        place(Piece(3, 0), 3, spawnRows[3]);
        rules.nextPiece = Piece(1, 0);
        rules.heldPiece = Piece(0, 0);
        rules.holdUsed = false;
        rules.score = 15;
        // Interval and countdown differ on purpose: 30 afterwards means that the step down
        // restarted the timer, 45 that the hard drop left it alone.
        rules.dropInterval = 30;
        rules.dropCountdown = 45;
        rules.draws = 0;
        // Compared with the count before the frame, so a loss in the case before does not matter.
        const int losses = rules.losses;
        rules.frame({c.action, Action::moveLeft, Action::hold, Action::turnClockwise});
        EXPECT_EQ(rules.losses, losses + 1);
        EXPECT_EQ(rules.draws, 0);
        EXPECT_EQ(rules.currentPiece, Piece(1, 0));
        EXPECT_EQ(rules.pieceColumn, 3);
        EXPECT_EQ(rules.heldPiece, Piece(0, 0));
        EXPECT_EQ(rules.dropCountdown, c.countdownAfter);
        EXPECT_TRUE(rules.waiting.empty());

        // The same keys are still down. The presses dropped with the loss must not come back as
        // new ones, so the new piece stays at its entry column and row.
        rules.frame({c.action, Action::moveLeft, Action::hold, Action::turnClockwise});
        EXPECT_EQ(rules.currentPiece, Piece(1, 0));
        EXPECT_EQ(rules.pieceColumn, 3);
        EXPECT_EQ(rules.pieceRow, spawnRows[1]);
        EXPECT_EQ(rules.draws, 1);
        rules.frame({});
    }
}

TEST_F(UpdateTest, TheHoldActsOncePerPiece) {
    rules.frame({Action::hold});
    EXPECT_EQ(rules.currentPiece, Piece(0, 0));
    rules.frame({});
    rules.frame({Action::hold});
    EXPECT_EQ(rules.currentPiece, Piece(0, 0));
    // Locking the piece frees the hold again. The hold key is up in this frame, so the next frame
    // sees a new press, and the T from the first hold comes out whatever shape has just entered.
    rules.frame({Action::hardDrop});
    rules.frame({Action::hold});
    EXPECT_EQ(rules.currentPiece, Piece(6, 0));
}

TEST_F(UpdateTest, QuitEndsTheGameAfterAFrameThatStillPlaysAndDraws) {
    rules.frame({Action::quit, Action::moveLeft});
    EXPECT_FALSE(rules.running);
    EXPECT_EQ(rules.pieceColumn, 2);
    EXPECT_EQ(rules.draws, 1);
    // A later frame without quit must not set running again.
    rules.frame({});
    EXPECT_FALSE(rules.running);
}

TEST_F(UpdateTest, APieceFallsOneRowASecondAtAnyFrameRate) {
    for (int framesPerSecond : {30, 60, 75, 144, 165, 600}) {
        place(Piece(6, 0), 3, 0);
        rules.dropCountdown = 60;
        // Time left over from the rate before would shift the first step of this one.
        rules.fallCarry = 0.0;
        const double dt = 1.0 / framesPerSecond;
        // Ten seconds take the T from row 0 to row 10, well above the floor, where it rests at row
        // 17.
        for (int frame = 1; frame <= 10 * framesPerSecond; ++frame) {
            rules.frame({}, dt);
            // The step has to come in exactly the frame that completes a second. At 144 frames a
            // second one frame is worth 60 / 144, about 0.42 of a count, so fractions must carry
            // over from frame to frame, and their rounding must not delay the step.
            ASSERT_EQ(rules.pieceRow, frame / framesPerSecond)
                << framesPerSecond << " frames a second, frame " << frame;
        }
    }
}

TEST_F(UpdateTest, ALongFrameStepsAtOnceAndTheSoftDropRestartsTheTimer) {
    // Two and a half intervals pass, yet the T goes down one row, from 5 to 6. The other 1.5
    // seconds are dropped: the countdown is full again and nothing is carried over.
    rules.frame({}, 2.5);
    EXPECT_EQ(rules.pieceRow, 6);
    EXPECT_EQ(rules.dropCountdown, 60);
    EXPECT_DOUBLE_EQ(rules.fallCarry, 0.0);

    rules.frame({}, 0.5);
    EXPECT_EQ(rules.dropCountdown, 30);
    // Half the interval was already used, and the step by hand sets it back to the full 60, so the
    // timer does not follow closely behind.
    rules.frame({Action::stepDown}, 0.0);
    EXPECT_EQ(rules.pieceRow, 7);
    EXPECT_EQ(rules.dropCountdown, 60);

    // Down and the timer together make one step.
    rules.frame({});
    rules.dropCountdown = 1;
    rules.frame({Action::stepDown}, 1.0 / 60);
    // From row 7, two separate steps would have ended at row 9.
    EXPECT_EQ(rules.pieceRow, 8);
}
