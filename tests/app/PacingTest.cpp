#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "SwapStandIn.h"
#include "app/Game.h"
#include "support/ChildProcess.h"
#include "support/RequireDisplay.h"

// The loop's pacing is judged against a control run beside it in the same moment, on the same
// display and refresh clock (PacingControl.cpp). What a busy machine does to either is taken
// out of both counts: a refresh missed, or a frame late, only because the thread waited for a
// processor counts for neither. A busy machine holds the two processes up at different
// moments, so their other misses are compared, and only what the game does worse than its
// control counts against it.

namespace {

// A game that only keeps time, for a given span from its first frame, and records when each
// frame began. Where it changes, each frame changes the picture and is presented; where not,
// only its first frame is.
class TimedGame : public Game {
  public:
    explicit TimedGame(double seconds_, bool changes_ = true)
        : Game("Skewblox", 3, 1), seconds(seconds_), changes(changes_) {}

    void update(double) override {
        passes.push_back(monotonicSeconds());
        if (start < 0) {
            start = glfwGetTime();
        }
        if (glfwGetTime() - start >= seconds) {
            running = false;
        }
        if (changes) {
            window.redrawDue = true;
        }
        frameToDraw();
    }

    double seconds;
    bool changes;
    double start = -1;
    std::vector<double> passes; // monotonic seconds
};

struct Stall {
    std::size_t every = 0; // one stall in each span of that many periods; 0: none
    double periods = 0;
};

// The game's presents and frames and the control's presents, and the span in which the game
// ran and the control presented.
struct Beside {
    PresentRecord game;
    std::vector<double> gamePasses;
    PresentRecord control;
    double from = 0;
    double to = 0;
};

// The game played for its span with the control started beside it, for longer: its window
// takes a moment to open. Where waits, presents wait for the refresh.
Beside runBeside(TimedGame& game, bool waits, Stall gameStall, Stall controlStall) {
    SwapStandIn::presents.waitForRefresh(waits ? displayPeriod() : 0);
    SwapStandIn::presents.stallEvery(gameStall.every, gameStall.periods);
    ChildProcess control({SKEWBLOX_PACING_CONTROL, waits ? "1" : "0",
                          std::to_string(game.seconds + 2), std::to_string(controlStall.every),
                          std::to_string(controlStall.periods)},
                         ".");
    game.run();
    const auto result = control.wait(60);
    Beside beside{SwapStandIn::presents, game.passes, PresentRecord::fromText(result.out)};
    EXPECT_TRUE(result.exited && result.status == 0) << "the control failed: " << result.err;
    if (beside.control.calls.empty() || game.passes.empty()) {
        ADD_FAILURE() << "the control presented nothing, or the game ran no frame";
        return beside;
    }
    beside.from = std::max(game.passes.front(), beside.control.calls.front());
    beside.to = std::min(game.passes.back(), beside.control.calls.back());
    return beside;
}

// Refreshes the game missed by itself beyond those the control missed in the same span. In
// 68 runs of the two builds under loads of 16 to 54 on 15 cores (CPU spinners, or a parallel
// build with another suite beside), the game missed as many as its control in most, and at
// most 5 more (27 against 22, the control's own first stall, since dropped, left out), where
// its thread had waited for a processor most: over a hundred refreshes missed for that, and
// the run queue does not show every wait. A loop of its own that sleeps past the refresh
// misses more, the more often it does so.
constexpr long missedAllowance = 5;

std::string missedVerdict(const Beside& run) {
    const long missed = run.game.missedRefreshes(run.from, run.to);
    const long controlMissed = run.control.missedRefreshes(run.from, run.to);
    std::ostringstream said;
    said << missed << " refreshes without a new frame in " << run.to - run.from
         << " s, the control beside it " << controlMissed << "; besides, for a processor "
         << run.game.missedForAProcessor(run.from, run.to) << " and "
         << run.control.missedForAProcessor(run.from, run.to) << ", before the swap returned "
         << run.game.missedWhileReturning(run.from, run.to) << " and "
         << run.control.missedWhileReturning(run.from, run.to);
    std::cout << said.str() << std::endl;
    return missed <= controlMissed + missedAllowance ? "" : said.str();
}

// Late frames (more than one and a half periods after the one before) the game shows by
// itself beyond those of the control in the same span. Measured as for missedAllowance: the
// game never showed more than its control, counted so; counted without taking out the waits
// for a processor, up to 9 more.
constexpr long lateAllowance = 3;

// The presents of a record between two times, and of each but the first whether it came late,
// and whether it would have come late had the thread not waited for a processor since the one
// before.
struct Frames {
    std::vector<double> calls;
    std::vector<bool> late;
    std::vector<bool> lateByItself;
};

Frames framesBetween(const PresentRecord& record, double from, double to, double period) {
    Frames frames;
    for (std::size_t i = 0; i < record.calls.size(); ++i) {
        const double call = record.calls[i];
        if (call < from || call > to) {
            continue;
        }
        if (!frames.calls.empty()) {
            const double interval = call - frames.calls.back();
            const double queued = record.queuedAtCall[i] - record.queuedAtCall[i - 1];
            frames.late.push_back(interval > 1.5 * period);
            frames.lateByItself.push_back(interval - queued > 1.5 * period);
        }
        frames.calls.push_back(call);
    }
    return frames;
}

long count(const std::vector<bool>& flags) {
    return std::count(flags.begin(), flags.end(), true);
}

// The median period of the frames that came on time, and not right after a late one (a frame
// may follow a late one at once, as a new deadline starts there). The median, not the mean: a
// frame woken late for a processor is not late enough to leave out, and a busy machine makes
// many such.
double onTimeMedian(const Frames& frames) {
    std::vector<double> periods;
    for (std::size_t k = 1; k < frames.late.size(); ++k) {
        if (!frames.late[k] && !frames.late[k - 1]) {
            periods.push_back(frames.calls[k + 1] - frames.calls[k]);
        }
    }
    if (periods.empty()) {
        return 0;
    }
    std::nth_element(periods.begin(), periods.begin() + periods.size() / 2, periods.end());
    return periods[periods.size() / 2];
}

std::string lateVerdict(const Beside& run) {
    const double period = displayPeriod();
    const Frames game = framesBetween(run.game, run.from, run.to, period);
    const Frames control = framesBetween(run.control, run.from, run.to, period);
    const long late = count(game.lateByItself);
    const long controlLate = count(control.lateByItself);
    std::ostringstream said;
    said << late << " late frames in " << run.to - run.from << " s, the control beside it "
         << controlLate << "; besides, for a processor " << count(game.late) - late << " and "
         << count(control.late) - controlLate;
    std::cout << said.str() << std::endl;
    return late <= controlLate + lateAllowance ? "" : said.str();
}

// Of a list of times, those within a span.
long within(const std::vector<double>& times, double from, double to) {
    return std::count_if(times.begin(), times.end(),
                         [&](double at) { return at >= from && at <= to; });
}

// No more frames than refreshes: those the game ran (or presented) in the span against the
// control's presents there, one a refresh. The two ends of the span can each cut a frame off
// one count and not the other, and a frame may follow a late one at once (a new deadline starts
// there), where the control waits for the next refresh. A loop that lets two frames through in
// one refresh runs ahead of its control by far more: one whose deadline followed the end of each
// swap presented 578 frames in 5 s where 300 were due.
constexpr long framesAllowance = 2;

std::string framesVerdict(const std::vector<double>& gameFrames, const Beside& run,
                          const char* what) {
    const double period = displayPeriod();
    long frames = 0;
    long late = 0;
    double last = -1;
    for (const double at : gameFrames) {
        if (at < run.from || at > run.to) {
            continue;
        }
        ++frames;
        late += last >= 0 && at - last > 1.5 * period ? 1 : 0;
        last = at;
    }
    const long refreshes = within(run.control.calls, run.from, run.to);
    std::ostringstream said;
    said << frames << " frames " << what << " in " << run.to - run.from << " s, " << late
         << " of them late, the control presented " << refreshes;
    std::cout << said.str() << std::endl;
    return frames <= refreshes + late + framesAllowance ? "" : said.str();
}

} // namespace

// Where the swap waits for the refresh, a sleep of the loop's own that ends too late makes the
// swap miss the next refresh: a frame shown twice, a visible stutter. A refresh that comes
// before the previous swap has even returned is missed for the system's reasons, not the
// loop's, and is only reported. Both streams are stalled for two refreshes now and then, as a
// busy machine stalls them.
TEST(PacingTest, WhereTheSwapWaitsForTheRefreshNoRefreshGoesWithoutANewFrame) {
    requireDisplay();
    TimedGame game(20);
    const Stall stall{100, 2};
    const Beside run = runBeside(game, true, stall, stall);
    ASSERT_GT(run.to - run.from, 15);
    EXPECT_EQ(missedVerdict(run), "");
}

// Where the swap returns at once, the loop alone keeps one frame a period: exactly that, and
// never sooner; a late frame is not made up for by a burst of frames after it. Now
// and then both streams are held for two and a half periods.
TEST(PacingTest, WhereTheSwapReturnsAtOnceFramesComeOnePeriodApart) {
    requireDisplay();
    TimedGame game(5);
    const Stall stall{60, 2.5};
    const Beside run = runBeside(game, false, stall, stall);
    const double period = displayPeriod();
    const auto& calls = run.game.calls;
    ASSERT_GT(calls.size(), 200u);

    EXPECT_EQ(lateVerdict(run), "");
    EXPECT_EQ(framesVerdict(run.game.calls, run, "presented"), "");
    // One period apart, as the control's frames are, within half a percent.
    const double median = onTimeMedian(framesBetween(run.game, run.from, run.to, period));
    const double controlMedian = onTimeMedian(framesBetween(run.control, run.from, run.to, period));
    std::cout << "median periods " << median << " s, the control's " << controlMedian << " s"
              << std::endl;
    EXPECT_LE(std::abs(median - period), std::abs(controlMedian - period) + 0.005 * period)
        << "median frame period " << median << " s, the control's " << controlMedian << " s";

    // Never does a frame come within one period of the frame before the previous one. A busy
    // machine only makes frames later, but the stand-in may see a frame later than the loop
    // began it: by what the thread waited for a processor just before.
    const auto& queued = run.game.queuedAtCall;
    std::vector<std::size_t> tooSoon;
    for (std::size_t k = 3; k < calls.size(); ++k) {
        if (calls[k] - calls[k - 2] + (queued[k - 2] - queued[k - 3]) < period) {
            tooSoon.push_back(k);
        }
    }
    EXPECT_TRUE(tooSoon.empty()) << tooSoon.size() << " frames came sooner than the period "
                                 << "allows, the first of them frame " << tooSoon.front();
}

// The two checks above fail a game that alone is slowed, on either kind of display.
TEST(PacingTest, AGameStalledWhereItsControlIsNotFailsThePacingChecks) {
    requireDisplay();
    const Stall none{};
    {
        TimedGame game(4);
        EXPECT_NE(missedVerdict(runBeside(game, true, Stall{30, 2}, none)), "");
    }
    {
        TimedGame game(4);
        EXPECT_NE(lateVerdict(runBeside(game, false, Stall{30, 2}, none)), "");
    }
}

// Where nothing changes, nothing waits for the refresh: no frame but the first is presented, and
// the loop alone keeps to one frame a refresh, neither faster (a spinning loop) nor slower (a
// press would show a refresh late), on either kind of display.
TEST(PacingTest, WhereNothingChangesTheLoopRunsOneFrameARefreshAndPresentsNone) {
    requireDisplay();
    for (const bool waits : {true, false}) {
        SCOPED_TRACE(waits ? "swaps wait for the refresh" : "swaps return at once");
        TimedGame game(5, false);
        const Beside run = runBeside(game, waits, Stall{}, Stall{});
        ASSERT_GT(run.to - run.from, 3);
        EXPECT_EQ(run.game.calls.size(), 1u) << "frames presented";
        EXPECT_EQ(framesVerdict(run.gamePasses, run, "run"), "");
        const long frames = within(run.gamePasses, run.from, run.to);
        const long refreshes = within(run.control.calls, run.from, run.to);
        EXPECT_GE(frames, refreshes - framesAllowance)
            << frames << " frames run, the control presented " << refreshes;
    }
}
