/*
 * Feeds short runs of frames to Rules::update with actions that are pressed but no longer held,
 * and checks where the falling piece ends up. Each case starts from new rules with the same
 * falling, held and next piece, and its frames run in order on that one state. Just the position
 * after the last frame is compared.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/Actions.h"
#include "game/ShapeTable.h"
#include "support/ScriptedRules.h"

namespace {

// Actions tapped, pressed and let go again, since the last frame: pressed, not held.
struct Frame {
    ActionSet taps;
    // Seconds. With 0 no time passes, so a change in that frame comes from the taps.
    double dt;
};

struct Case {
    const char* name;
    std::vector<Frame> frames;
    Piece piece;     // falling after the last frame,
    int column, row; // there
};

} // namespace

TEST(RulesTapTest, EveryTapBetweenTwoFramesActsOnce) {
    // Enough time for one timed step down, given the countdown of 1 set below.
    constexpr double oneStep = 1.0 / 60;
    const Piece falling(6, 0);
    const Piece held(4, 0);
    const Piece next(2, 0);
    // Positions count from column 3, row 5: three left taps end in column 0. Two stepDown taps and
    // a timed step come to two rows in all, from 5 to 7. Turning back from rotation 0 wraps round
    // to 3.
    const Case cases[] = {
        {"moveLeft before each of three frames",
         {{{Action::moveLeft}, 0}, {{Action::moveLeft}, 0}, {{Action::moveLeft}, 0}},
         falling,
         0,
         5},
        {"moveLeft and moveRight together, then moveRight again",
         {{{Action::moveLeft, Action::moveRight}, 0}, {{Action::moveRight}, 0}},
         falling,
         3,
         5},
        {"stepDown in the frame the timer steps, then stepDown again",
         {{{Action::stepDown}, oneStep}, {{Action::stepDown}, 0}},
         falling,
         3,
         7},
        {"moveLeft, a frame without taps, moveLeft",
         {{{Action::moveLeft}, 0}, {{}, 0}, {{Action::moveLeft}, 0}},
         falling,
         1,
         5},
        {"turnClockwise before each of two frames",
         {{{Action::turnClockwise}, 0}, {{Action::turnClockwise}, 0}},
         Piece(6, 2),
         3,
         5},
        {"turnCounterClockwise before a frame",
         {{{Action::turnCounterClockwise}, 0}},
         Piece(6, 3),
         3,
         5},
        {"hardDrop before a frame: the piece locks, the next enters",
         {{{Action::hardDrop}, 0}},
         next,
         3,
         spawnRows[next.shape]},
        {"hold before a frame: the held piece enters",
         {{{Action::hold}, 0}},
         held,
         3,
         spawnRows[held.shape]},
    };
    for (const Case& c : cases) {
        ScriptedRules rules;
        rules.resetBoard();
        // The pieces drawn so far are all replaced, so the outcome does not hang on the clock.
        rules.place(falling, 3, 5);
        rules.heldPiece = held;
        rules.nextPiece = next;
        rules.dropCountdown = 1;
        for (const Frame& f : c.frames) {
            // The empty second set says that nothing is still down when the frame runs.
            rules.update(f.dt, Controls{f.taps, {}}, rules.running);
        }
        EXPECT_EQ(rules.currentPiece, c.piece) << c.name;
        EXPECT_EQ(rules.pieceColumn, c.column) << c.name;
        EXPECT_EQ(rules.pieceRow, c.row) << c.name;
    }
}
