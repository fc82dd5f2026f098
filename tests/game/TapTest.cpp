#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "ScriptedRules.h"
#include "game/Actions.h"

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
    int column, row; // of the piece after the last frame
};

} // namespace

TEST(Taps, EveryTapBetweenTwoFramesActsOnce) {
    constexpr double oneStep = 1.0 / 60;
    const Case cases[] = {
        {"Left before each of three frames",
         {{{Action::moveLeft}, 0}, {{Action::moveLeft}, 0}, {{Action::moveLeft}, 0}},
         0,
         5},
        {"Left and Right together, then Right again",
         {{{Action::moveLeft, Action::moveRight}, 0}, {{Action::moveRight}, 0}},
         3,
         5},
        {"Down in the frame the timer steps, then Down again",
         {{{Action::stepDown}, oneStep}, {{Action::stepDown}, 0}},
         3,
         7},
        {"Left, a frame without keys, Left",
         {{{Action::moveLeft}, 0}, {{}, 0}, {{Action::moveLeft}, 0}},
         1,
         5},
    };
    for (const Case& c : cases) {
        TappedRules rules;
        rules.resetBoard();
        rules.place(Piece(6, 0), 3, 5);
        rules.dropCountdown = 1;
        for (const Frame& f : c.frames) {
            rules.frameAfterTaps(f.taps, f.dt);
        }
        EXPECT_EQ(rules.pieceColumn, c.column) << c.name;
        EXPECT_EQ(rules.pieceRow, c.row) << c.name;
    }
}
