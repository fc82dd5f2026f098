#include <gtest/gtest.h>

#include <vector>

#include "game/Actions.h"
#include "game/ShapeTable.h"
#include "support/ScriptedRules.h"

namespace {

// The presses since the last frame, in the order they came, each let go again before the frame:
// pressed, not held.
struct Frame {
    std::vector<Action> taps;
    // Seconds. With 0 no time passes, so a change in that frame comes from the taps.
    double dt;
};

struct Place {
    Piece piece;
    int column, row;
};

struct Case {
    const char* name;
    std::vector<Frame> frames;
    std::vector<Place> after; // the falling piece after each frame
};

} // namespace

// Every press acts once, in the order pressed: at most one move or turn a frame, and one step
// down, one hard drop and one hold, a press held back acting in the next frame.
TEST(RulesTapTest, EveryPressActsOnceInOrderAtTheFramesPace) {
    constexpr double oneStep = 1.0 / 60;
    const Piece falling(6, 0);
    const Piece held(4, 0);
    const Piece next(2, 0);
    const Place entered{next, 3, spawnRows[next.shape]};
    using A = Action;
    const Case cases[] = {
        {"moveLeft before each of three frames",
         {{{A::moveLeft}, 0}, {{A::moveLeft}, 0}, {{A::moveLeft}, 0}},
         {{falling, 2, 5}, {falling, 1, 5}, {falling, 0, 5}}},
        {"moveLeft and moveRight together, then moveRight again",
         {{{A::moveLeft, A::moveRight}, 0}, {{A::moveRight}, 0}, {{}, 0}},
         {{falling, 2, 5}, {falling, 3, 5}, {falling, 4, 5}}},
        {"moveRight and turnClockwise together, as two thumbs press them",
         {{{A::moveRight, A::turnClockwise}, 0}, {{}, 0}},
         {{falling, 4, 5}, {Piece(6, 1), 4, 5}}},
        {"turnClockwise, then moveLeft, in one frame: in that order",
         {{{A::turnClockwise, A::moveLeft}, 0}, {{}, 0}},
         {{Piece(6, 1), 3, 5}, {Piece(6, 1), 2, 5}}},
        {"a double tap of moveLeft within one frame",
         {{{A::moveLeft, A::moveLeft}, 0}, {{}, 0}, {{}, 0}},
         {{falling, 2, 5}, {falling, 1, 5}, {falling, 1, 5}}},
        {"more taps of one control than wait: the share acts, the rest is dropped",
         {{std::vector<Action>(pressesKeptPerAction + 2, A::turnClockwise), 0},
          {{}, 0},
          {{}, 0},
          {{}, 0},
          {{}, 0}},
         {{Piece(6, 1), 3, 5},
          {Piece(6, 2), 3, 5},
          {Piece(6, 3), 3, 5},
          {falling, 3, 5},
          {falling, 3, 5}}},
        {"moveLeft, then hold: the move, then the hold, in one frame",
         {{{A::moveLeft, A::hold}, 0}},
         {{held, 3, spawnRows[held.shape]}}},
        {"hold, then moveLeft: the move waits for the frame after the hold",
         {{{A::hold, A::moveLeft}, 0}, {{}, 0}},
         {{held, 3, spawnRows[held.shape]}, {held, 2, spawnRows[held.shape]}}},
        {"hardDrop, then turnClockwise: the turn is the next piece's",
         {{{A::hardDrop, A::turnClockwise}, 0}},
         {{Piece(2, 1), 3, spawnRows[next.shape]}}},
        {"turnClockwise, then hardDrop: the turned piece drops a frame later",
         {{{A::turnClockwise, A::hardDrop}, 0}, {{}, 0}},
         {{Piece(6, 1), 3, 5}, entered}},
        {"stepDown twice within one frame, then once in the frame the timer steps",
         {{{A::stepDown, A::stepDown}, 0}, {{A::stepDown}, oneStep}, {{}, 0}},
         {{falling, 3, 6}, {falling, 3, 7}, {falling, 3, 8}}},
        {"stepDown in the frame the timer steps is that one step",
         {{{A::stepDown}, oneStep}, {{}, 0}},
         {{falling, 3, 6}, {falling, 3, 6}}},
        {"hold twice within one frame: the second finds the hold used",
         {{{A::hold, A::hold}, 0}, {{}, 0}},
         {{held, 3, spawnRows[held.shape]}, {held, 3, spawnRows[held.shape]}}},
    };
    for (const Case& c : cases) {
        ScriptedRules rules;
        rules.resetBoard();
        rules.place(falling, 3, 5);
        rules.heldPiece = held;
        rules.nextPiece = next;
        ASSERT_EQ(c.frames.size(), c.after.size()) << c.name;
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            // The timer steps in the frames that last a step, and in no other.
            rules.dropCountdown = c.frames[f].dt > 0 ? 1 : 60;
            rules.tapFrame(c.frames[f].taps, c.frames[f].dt);
            const Place& want = c.after[f];
            EXPECT_EQ(rules.currentPiece, want.piece) << c.name << ", frame " << f + 1;
            EXPECT_EQ(rules.pieceColumn, want.column) << c.name << ", frame " << f + 1;
            EXPECT_EQ(rules.pieceRow, want.row) << c.name << ", frame " << f + 1;
        }
    }
}

// A held control never repeats, however many frames it stays down, also after a press of it
// that had to wait.
TEST(RulesTapTest, AHeldControlActsOnceEvenWhenItsPressWaited) {
    ScriptedRules rules;
    rules.resetBoard();
    rules.place(Piece(6, 0), 3, 5);
    rules.frame({Action::moveLeft, Action::turnClockwise});
    for (int frame = 0; frame < 5; ++frame) {
        rules.frame({Action::moveLeft, Action::turnClockwise});
    }
    EXPECT_EQ(rules.pieceColumn, 2);
    EXPECT_EQ(rules.currentPiece, Piece(6, 1));
    EXPECT_TRUE(rules.waiting.empty());
}
