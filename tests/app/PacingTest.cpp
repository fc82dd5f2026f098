#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "SwapStandIn.h"
#include "app/Game.h"
#include "support/RequireDisplay.h"

namespace {

// A game that only keeps time, for a given span from its first frame; one frame can be made
// slow, as a frame is when the system is busy.
class TimedGame : public Game {
  public:
    explicit TimedGame(double seconds_, std::size_t slowFrame_ = 0, double slowSeconds_ = 0)
        : Game("Skewblox", 3, 1), seconds(seconds_), slowFrame(slowFrame_),
          slowSeconds(slowSeconds_) {}

    void update(double) override {
        if (start < 0) {
            start = glfwGetTime();
        }
        if (++frames == slowFrame) {
            std::this_thread::sleep_for(std::chrono::duration<double>(slowSeconds));
        }
        if (glfwGetTime() - start >= seconds) {
            running = false;
        }
    }

    double seconds;
    std::size_t slowFrame; // 0: none
    double slowSeconds;
    double start = -1;
    std::size_t frames = 0;
};

// The period the game paces itself to: the display's, or 60 Hz where it reports none (Xvfb).
// GLFW must be initialised.
double displayPeriod() {
    const GLFWvidmode* mode = glfwGetVideoMode(glfwGetPrimaryMonitor());
    return 1.0 / (mode != nullptr && mode->refreshRate > 0 ? mode->refreshRate : 60);
}

} // namespace

// Where the swap waits for the refresh, a sleep of the loop's own that ends too late makes the
// swap miss the next refresh: a frame shown twice, a visible stutter. A refresh that comes
// before the previous swap has even returned is missed for the system's reasons (a busy
// machine wakes a waiting process late), not the loop's, and is only reported.
TEST(Pacing, WhereTheSwapWaitsForTheRefreshNoRefreshGoesWithoutANewFrame) {
    requireDisplay();
    TimedGame game(20);
    SwapStandIn::waitForRefresh(displayPeriod());
    game.run();
    const auto& ticks = SwapStandIn::ticks;
    ASSERT_GT(ticks.size(), 1000u);
    long missed = 0;
    long missedWhileSwapping = 0;
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        for (long tick = ticks[i - 1] + 1; tick < ticks[i]; ++tick) {
            if (SwapStandIn::tickTime(tick) > SwapStandIn::returns[i - 1]) {
                ++missed;
            } else {
                ++missedWhileSwapping;
            }
        }
    }
    EXPECT_EQ(missed, 0) << "refreshes without a new frame in " << ticks.size() << " frames, "
                         << "besides " << missedWhileSwapping << " before the swap returned";
}

// Where the swap returns at once, the loop alone keeps one frame a period: on average exactly
// that, and never sooner; a late frame is not made up for by a burst of frames after it.
TEST(Pacing, WhereTheSwapReturnsAtOnceFramesComeOnePeriodApart) {
    requireDisplay();
    constexpr std::size_t slowFrame = 60;
    TimedGame game(5, slowFrame, 2.5 / 60);
    const double period = displayPeriod();
    SwapStandIn::waitForRefresh(0);
    game.run();
    const auto& calls = SwapStandIn::calls;
    ASSERT_GT(calls.size(), 200u);

    const std::size_t settled = slowFrame + 2; // past the slow frame and the one after it
    const double mean =
        (calls.back() - calls[settled]) / static_cast<double>(calls.size() - 1 - settled);
    EXPECT_NEAR(mean, period, 0.005 * period) << "mean frame period";

    // A frame after a late one may follow at once, as a new deadline starts there; but never
    // does a frame come within one period of the frame before the previous one.
    std::vector<std::size_t> tooSoon;
    for (std::size_t k = 2; k < calls.size(); ++k) {
        if (calls[k] - calls[k - 2] < period) {
            tooSoon.push_back(k);
        }
    }
    EXPECT_TRUE(tooSoon.empty()) << tooSoon.size() << " frames came sooner than the period "
                                 << "allows, the first of them frame " << tooSoon.front();
}
