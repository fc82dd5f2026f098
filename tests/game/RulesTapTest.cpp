#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/Actions.h"
#include "game/ShapeTable.h"
#include "support/ScriptedRules.h"

namespace {

// The keyboard as the game's window reads it: a key pressed and released since the last read
// of it reads down once, then up, as GLFW's sticky keys answer.
class TappedRules : public ScriptedRules {
  public:
    bool actionDown(Action key) override {
        return tapped.erase(key) != 0 || keysDown.count(key) != 0;
    }

    // One update after these keys were pressed and released since the last one.
    void frameAfterTaps(std::set<Action> taps, double dt) {
        tapped = std::move(taps);
        frame({}, dt);
    }

    std::set<Action> tapped;
};

struct Frame {
    std::set<Action> taps;
    double dt;
};

struct Case {
    const char* name;
    std::vector<Frame> frames;
    Piece piece;     // falling after the last frame,
    int column, row; // there
};

} // namespace

TEST(RulesTap, EveryTapBetweenTwoFramesActsOnce) {
    constexpr double oneStep = 1.0 / 60;
    const Piece falling(6, 0);
    const Piece held(4, 0);
    const Piece next(2, 0);
    const Case cases[] = {
        {"Left before each of three frames",
         {{{Action::moveLeft}, 0}, {{Action::moveLeft}, 0}, {{Action::moveLeft}, 0}},
         falling,
         0,
         5},
        {"Left and Right together, then Right again",
         {{{Action::moveLeft, Action::moveRight}, 0}, {{Action::moveRight}, 0}},
         falling,
         3,
         5},
        {"Down in the frame the timer steps, then Down again",
         {{{Action::stepDown}, oneStep}, {{Action::stepDown}, 0}},
         falling,
         3,
         7},
        {"Left, a frame without keys, Left",
         {{{Action::moveLeft}, 0}, {{}, 0}, {{Action::moveLeft}, 0}},
         falling,
         1,
         5},
        {"Up before each of two frames",
         {{{Action::turnClockwise}, 0}, {{Action::turnClockwise}, 0}},
         Piece(6, 2),
         3,
         5},
        {"; before a frame", {{{Action::turnCounterClockwise}, 0}}, Piece(6, 3), 3, 5},
        {"Space before a frame: the piece locks, the next enters",
         {{{Action::hardDrop}, 0}},
         next,
         3,
         spawnRows[next.shape]},
        {"left Shift before a frame: the held piece enters",
         {{{Action::hold}, 0}},
         held,
         3,
         spawnRows[held.shape]},
    };
    for (const Case& c : cases) {
        TappedRules rules;
        rules.resetBoard();
        rules.place(falling, 3, 5);
        rules.heldPiece = held;
        rules.nextPiece = next;
        rules.dropCountdown = 1;
        for (const Frame& f : c.frames) {
            rules.frameAfterTaps(f.taps, f.dt);
        }
        EXPECT_EQ(rules.currentPiece, c.piece) << c.name;
        EXPECT_EQ(rules.pieceColumn, c.column) << c.name;
        EXPECT_EQ(rules.pieceRow, c.row) << c.name;
    }
}
