#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GameRun.h"
#include "support/TemporaryDirectory.h"

// xdotool key sends each press and its release back to back, far quicker than a frame. Each
// present here takes 100 ms longer, as on a slow software rasteriser, so every tap falls
// between two frames.

namespace {

constexpr const char* slowPresent = "0.1";

// The game with slowed presents and, if holdSeconds is set, a pause once its window shows.
class SlowGame {
  public:
    explicit SlowGame(const std::string& holdSeconds = "0")
        : process({exe}, sourceDir,
                  {{"LD_PRELOAD", slowFrames},
                   {"SKEWBLOX_SLOW_DIR", folder.path.string()},
                   {"SKEWBLOX_SWAP_SECONDS", slowPresent},
                   {"SKEWBLOX_HOLD_SECONDS", holdSeconds}}) {}

    bool held(double timeoutSeconds) const {
        for (double waited = 0; waited < timeoutSeconds; waited += 0.01) {
            if (std::filesystem::exists(folder.pathOf("held"))) {
                return true;
            }
            sleepSeconds(0.01);
        }
        return false;
    }

    long presents() const {
        std::ifstream in(folder.pathOf("presents"));
        long count = -1;
        in >> count;
        return count;
    }

    TemporaryDirectory folder; // first: it must exist when the game starts
    ChildProcess process;
};

// Each key pressed and released 6 ms apart (xdotool's default), and two frames presented before
// the next (or the game ended; 30 s only guard against a hang): two taps between the same two
// frames would read as one, the keys being polled once a frame, however slow a sanitized game
// on a busy machine is.
void tap(SlowGame& game, const std::string& window, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        const long before = game.presents();
        shellOutput("xdotool windowfocus --sync " + window + " key " + key + " 2>/dev/null");
        for (int waited = 0;
             waited < 3000 && game.presents() < before + 2 && game.process.running(); ++waited) {
            sleepSeconds(0.01);
        }
    }
}

} // namespace

TEST(ExecutableTap, ThreeTapsOfLeftMoveThePieceThreeColumns) {
    ASSERT_TRUE(privateDisplay().started()) << privateDisplay().failure();
    SlowGame game;
    const std::string window = findGameWindow(game.process.pid(), 20);
    ASSERT_FALSE(window.empty()) << "no window appeared: " << game.process.outputSoFar();
    const GameWindowShot before = firstDrawnShot(window, 20);
    ASSERT_TRUE(before.valid) << "the game did not draw its well";

    tap(game, window, {"Left", "Left", "Left"});
    // The piece enters at column 3, so three columns left always fit in the empty well; its
    // ghost, on the floor, moves with it whatever the piece did meanwhile. The last frames
    // may still be on their way.
    const auto expected = shifted(before.cellsWith(1), 0, -3);
    std::set<std::pair<int, int>> ghost;
    for (int shot = 0; shot < 30 && ghost != expected; ++shot) {
        sleepSeconds(0.1);
        ghost = shootGameWindow(window).cellsWith(1);
    }
    EXPECT_EQ(ghost, expected);

    tap(game, window, {"Escape"});
    EXPECT_TRUE(game.process.wait(10).exited);
}

TEST(ExecutableTap, ATapOfSpaceDropsThePieceWhereItsGhostWas) {
    ASSERT_TRUE(privateDisplay().started()) << privateDisplay().failure();
    SlowGame game;
    const std::string window = findGameWindow(game.process.pid(), 20);
    ASSERT_FALSE(window.empty()) << "no window appeared: " << game.process.outputSoFar();
    const GameWindowShot before = firstDrawnShot(window, 20);
    ASSERT_TRUE(before.valid) << "the game did not draw its well";
    const auto ghost = before.cellsWith(1);
    const auto falling = before.pieceCells();
    ASSERT_FALSE(falling.empty());
    const int colour = before.cells[falling.begin()->first][falling.begin()->second];

    tap(game, window, {"space"});
    const auto locked = [&](const GameWindowShot& shot) {
        return std::all_of(ghost.begin(), ghost.end(), [&](const std::pair<int, int>& cell) {
            return shot.cells[cell.first][cell.second] == colour;
        });
    };
    bool dropped = false;
    for (int shot = 0; shot < 30 && !dropped; ++shot) {
        sleepSeconds(0.1);
        dropped = locked(shootGameWindow(window));
    }
    EXPECT_TRUE(dropped) << "the piece did not lock where its ghost was";

    tap(game, window, {"Escape"});
    EXPECT_TRUE(game.process.wait(10).exited);
}

TEST(ExecutableTap, OneTapOfEscapeEndsTheGameEveryTime) {
    ASSERT_TRUE(privateDisplay().started()) << privateDisplay().failure();
    for (int run = 1; run <= 10; ++run) {
        SlowGame game;
        const std::string window = findGameWindow(game.process.pid(), 20);
        ASSERT_FALSE(window.empty()) << "run " << run << ": no window appeared";
        ASSERT_TRUE(firstDrawnShot(window, 20).valid) << "run " << run << ": no drawn well";
        tap(game, window, {"Escape"});
        const auto result = game.process.wait(5);
        ASSERT_TRUE(result.exited) << "run " << run << ": the tap of Escape did not end the game";
        EXPECT_EQ(result.status, 0) << "run " << run;
    }
}

TEST(ExecutableTap, ATapBeforeTheFirstFrameActsInTheFirstFrame) {
    ASSERT_TRUE(privateDisplay().started()) << privateDisplay().failure();
    SlowGame game("1");
    ASSERT_TRUE(game.held(20)) << "the game did not reach its window: "
                               << game.process.outputSoFar();
    const std::string window = findGameWindow(game.process.pid(), 5);
    ASSERT_FALSE(window.empty()) << "no window while the start-up was held";
    tap(game, window, {"Escape"});
    const auto result = game.process.wait(10);
    ASSERT_TRUE(result.exited) << "the tap of Escape during the start-up did not end the game";
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(game.presents(), 1) << "Escape must end the game in its first frame";
}
