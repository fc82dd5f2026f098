#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "MockPad.h"
#include "PadShots.h"
#include "support/GameRun.h"
#include "support/ProbedGame.h"

// The real game played through a mocked pad, judged from the frames it draws.

namespace {

constexpr std::uint16_t microsoft = 0x045e;
constexpr std::uint16_t xbox360Pad = 0x028e; // GLFW's "X360 Controller"
constexpr std::uint16_t unknownPad = 0x7e57; // in no mapping database
constexpr const char* padName = "Microsoft X-Box 360 pad";
constexpr int scale = 1;
constexpr int squareShape = 5; // turns leave it as it was
// A few frames, even on the slowed clock; the looks wait for frames besides.
constexpr double settle = 0.2;
constexpr double holding = 0.4;

enum class Clock { real, slow };

// The game with this process's mocked pads in view, these mappings in SDL_GAMECONTROLLERCONFIG
// (none when empty), and its clock slowed (SlowClock.cpp) where the test counts rows.
class PadGame {
  public:
    explicit PadGame(Clock clock = Clock::real, const std::string& mappings = "")
        : display(privateDisplay()),
          game({{"LD_PRELOAD",
                 mockPadPreload() + (clock == Clock::slow ? " " SKEWBLOX_SLOW_CLOCK : "")},
                {"SDL_GAMECONTROLLERCONFIG", mappings}}) {}

    // Its first drawn well, or an invalid shot.
    GameWindowShot start() {
        const std::string first = game.firstDrawnPicture(scale, 30);
        return first.empty() ? GameWindowShot{} : readWell(first, scale);
    }
    GameWindowShot now() { return game.well(scale); }
    // The well once what was just done has acted: the second frame drawn after a pause began
    // after the change, whatever the machine's load.
    GameWindowShot settled() {
        sleepSeconds(settle);
        now();
        return now();
    }
    // The well after the controls have been held a while longer.
    GameWindowShot held() {
        sleepSeconds(holding);
        return now();
    }
    ChildProcess::Result end(MockPad& pad) {
        pad.press(BTN_SELECT);
        return game.wait(10);
    }

    const PrivateDisplay& display; // first: the game opens its window there
    ProbedGame game;
};

bool readByGame(const MockPad& pad) {
    for (int tries = 0; tries < 500 && !pad.read(); ++tries) {
        sleepSeconds(0.02);
    }
    return pad.read();
}

// One of the pad's controls, put down or let up.
struct Control {
    const char* name;
    std::function<void(MockPad&, bool)> set;
};

Control hat(const char* name, int axis, int value) {
    return {name, [axis, value](MockPad& pad, bool down) { pad.hat(axis, down ? value : 0); }};
}

Control stick(const char* name, int axis, double travel) {
    return {name, [axis, travel](MockPad& pad, bool down) { pad.tilt(axis, down ? travel : 0.0); }};
}

// A mapping in SDL's format for the pad, its controls where the Xbox 360 pad has them.
std::string unknownPadMapping(const MockPad& pad) {
    return pad.guid() +
           ",Unknown pad,a:b0,b:b1,back:b6,dpdown:h0.4,dpleft:h0.8,dpright:h0.2,dpup:h0.1,"
           "leftshoulder:b4,rightshoulder:b5,leftx:a0,lefty:a1,platform:Linux,";
}

const Control dpadLeft = hat("d-pad left", ABS_HAT0X, -1);
const Control dpadRight = hat("d-pad right", ABS_HAT0X, 1);
const Control dpadDown = hat("d-pad down", ABS_HAT0Y, 1);
const Control dpadUp = hat("d-pad up", ABS_HAT0Y, -1);

// Whether the game started with the pad in has drawn its well and read the pad.
::testing::AssertionResult started(PadGame& play, const MockPad& pad) {
    if (!play.display.started()) {
        return ::testing::AssertionFailure() << play.display.failure();
    }
    if (!play.start().valid) {
        return ::testing::AssertionFailure() << "no frame showed a drawn well";
    }
    if (!readByGame(pad)) {
        return ::testing::AssertionFailure() << "the game never read the pad";
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(PadPlayTest, EachMoveActsOncePerPushAndHoldingNeverRepeats) {
    MockPad pad(microsoft, xbox360Pad, padName);
    PadGame play;
    ASSERT_TRUE(started(play, pad));

    const std::pair<Control, int> moves[] = {
        {dpadLeft, -1},
        {dpadRight, 1},
        {stick("stick left", ABS_X, -1.0), -1},
        {stick("stick right", ABS_X, 1.0), 1},
    };
    for (const auto& [move, columns] : moves) {
        const Cells before = play.now().cellsWith(1);
        move.set(pad, true);
        const Cells pushed = play.settled().cellsWith(1);
        EXPECT_EQ(pushed, shifted(before, 0, columns)) << move.name << " pushed";
        EXPECT_EQ(play.held().cellsWith(1), pushed) << move.name << " held";
        move.set(pad, false);
        EXPECT_EQ(play.settled().cellsWith(1), pushed) << move.name << " let go";
    }

    const auto result = play.end(pad);
    ASSERT_TRUE(result.exited) << "Back did not end the game";
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
}

TEST(PadPlayTest, EachStepActsOncePerPushAndHoldingNeverRepeats) {
    MockPad pad(microsoft, xbox360Pad, padName);
    PadGame play(Clock::slow);
    ASSERT_TRUE(started(play, pad));

    // A step restarts the fall timer, four seconds on the slowed clock: the first push makes
    // the row count the pad's alone until the looks are done.
    for (const Control& step : {dpadDown, stick("stick down", ABS_Y, 1.0)}) {
        step.set(pad, true);
        const int first = fallingBottom(play.settled());
        step.set(pad, false);
        play.settled();
        step.set(pad, true);
        EXPECT_EQ(fallingBottom(play.settled()), first + 1) << step.name << " pushed";
        EXPECT_EQ(fallingBottom(play.held()), first + 1) << step.name << " held";
        step.set(pad, false);
        play.settled();
    }
    const auto result = play.end(pad);
    ASSERT_TRUE(result.exited) << "Back did not end the game";
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
}

TEST(PadPlayTest, ATurnsClockwiseAndBCounterClockwiseOncePerPress) {
    ASSERT_TRUE(privateDisplay().started()) << privateDisplay().failure();
    // Turning the square shows nothing: the game starts anew until a piece (the entering one
    // or, taken by the bumper, the held one) is another.
    for (int run = 0; run < 4; ++run) {
        MockPad pad(microsoft, xbox360Pad, padName);
        PadGame play;
        ASSERT_TRUE(started(play, pad));
        Cells ghost = play.now().cellsWith(1);
        std::set<int> shapes = shapesCasting(ghost);
        if (shapes.count(squareShape) != 0) {
            pad.press(BTN_TL);
            ghost = play.settled().cellsWith(1);
            shapes = shapesCasting(ghost);
            pad.release(BTN_TL);
        }
        ASSERT_EQ(shapes.size(), 1u) << "the ghost is no entering piece's";
        const int shape = *shapes.begin();
        if (shape == squareShape) {
            play.end(pad);
            continue;
        }
        pad.press(BTN_A);
        EXPECT_EQ(play.settled().cellsWith(1), entryGhost(Piece(shape, 1))) << "A pressed";
        EXPECT_EQ(play.held().cellsWith(1), entryGhost(Piece(shape, 1))) << "A held";
        pad.release(BTN_A);
        pad.press(BTN_B);
        EXPECT_EQ(play.settled().cellsWith(1), ghost) << "B pressed";
        EXPECT_EQ(play.held().cellsWith(1), ghost) << "B held";
        pad.release(BTN_B);
        play.settled(); // a release and a press within one frame read as neither
        pad.press(BTN_B);
        EXPECT_EQ(play.settled().cellsWith(1), entryGhost(Piece(shape, 3))) << "B again";
        pad.release(BTN_B);
        EXPECT_EQ(play.end(pad).status, 0);
        return;
    }
    ADD_FAILURE() << "four games began with two squares each";
}

TEST(PadPlayTest, UpDropsOncePerPressAndEitherBumperHolds) {
    MockPad pad(microsoft, xbox360Pad, padName);
    PadGame play(Clock::slow);
    ASSERT_TRUE(started(play, pad));
    const auto stepThreeRows = [&] {
        for (int step = 0; step < 3; ++step) {
            dpadDown.set(pad, true);
            play.settled();
            dpadDown.set(pad, false);
            play.settled();
        }
    };

    // A hold brings the held piece in at the entry, where a piece's bottom row is row 0.
    stepThreeRows();
    EXPECT_GE(fallingBottom(play.now()), 3);
    pad.press(BTN_TL);
    EXPECT_EQ(fallingBottom(play.settled()), 0) << "the left bumper did not hold";
    pad.release(BTN_TL);

    const Cells ghost = play.now().cellsWith(1);
    dpadUp.set(pad, true);
    EXPECT_EQ(lockedCells(play.settled()), ghost) << "the piece locks where its ghost was";
    EXPECT_EQ(lockedCells(play.held()), ghost) << "d-pad up held dropped the next piece too";
    dpadUp.set(pad, false);

    // The lock frees the hold for the next piece.
    stepThreeRows();
    EXPECT_GE(fallingBottom(play.now()), 3);
    pad.press(BTN_TR);
    EXPECT_EQ(fallingBottom(play.settled()), 0) << "the right bumper did not hold";
    pad.release(BTN_TR);
    EXPECT_EQ(play.end(pad).status, 0);
}

TEST(PadPlayTest, TheStickMovesOncePerPushPastHalfWayAndNeverNearRest) {
    MockPad pad(microsoft, xbox360Pad, padName);
    PadGame play;
    ASSERT_TRUE(started(play, pad));
    const Cells start = play.now().cellsWith(1);

    pad.tilt(ABS_X, -0.3);
    EXPECT_EQ(play.held().cellsWith(1), start) << "held at 0.3";
    for (int wobble = 0; wobble < 6; ++wobble) {
        pad.tilt(ABS_X, wobble % 2 == 0 ? -0.2 : -0.35);
        sleepSeconds(0.05);
    }
    EXPECT_EQ(play.settled().cellsWith(1), start) << "wobbling between 0.2 and 0.35";

    // Past half-way, then wobbling about it: one move, for the stick is not back near rest.
    for (int wobble = 0; wobble < 6; ++wobble) {
        pad.tilt(ABS_X, wobble % 2 == 0 ? -0.6 : -0.4);
        sleepSeconds(0.05);
    }
    EXPECT_EQ(play.settled().cellsWith(1), shifted(start, 0, -1)) << "wobbling about 0.5";

    pad.tilt(ABS_X, 0.1);
    play.settled();
    pad.tilt(ABS_X, -0.6);
    EXPECT_EQ(play.settled().cellsWith(1), shifted(start, 0, -2)) << "pushed again from rest";
    pad.tilt(ABS_X, 0.0);
    EXPECT_EQ(play.end(pad).status, 0);
}

TEST(PadPlayTest, PadsPluggedInDuringPlayWorkAtOnceAndEachCounts) {
    PadGame play;
    ASSERT_TRUE(play.display.started()) << play.display.failure();
    const GameWindowShot first = play.start();
    ASSERT_TRUE(first.valid) << "no frame showed a drawn well";
    play.settled();

    MockPad pad(microsoft, xbox360Pad, padName);
    ASSERT_TRUE(readByGame(pad)) << "the game never read the pad plugged in";
    dpadRight.set(pad, true);
    EXPECT_EQ(play.settled().cellsWith(1), shifted(first.cellsWith(1), 0, 1)) << "the first pad";
    dpadRight.set(pad, false);

    // The second takes GLFW's next slot.
    MockPad second(microsoft, xbox360Pad, padName);
    ASSERT_TRUE(readByGame(second)) << "the game never read the second pad";
    dpadRight.set(second, true);
    EXPECT_EQ(play.settled().cellsWith(1), shifted(first.cellsWith(1), 0, 2)) << "the second";
    dpadRight.set(second, false);
    EXPECT_EQ(play.end(second).status, 0);
}

TEST(PadPlayTest, APadPulledOutWhileHeldLeavesNothingHeld) {
    auto pad = std::make_unique<MockPad>(microsoft, xbox360Pad, padName);
    PadGame play;
    ASSERT_TRUE(started(play, *pad));
    const std::string window = findGameWindow(play.game.pid(), 10);
    ASSERT_FALSE(window.empty());
    const Cells start = play.now().cellsWith(1);

    dpadLeft.set(*pad, true);
    EXPECT_EQ(play.settled().cellsWith(1), shifted(start, 0, -1));
    pad.reset();
    play.settled();
    // Left still counted as held would make the key's press no new press.
    press(window, "Left");
    EXPECT_EQ(play.settled().cellsWith(1), shifted(start, 0, -2)) << "the key after the pad";

    pad = std::make_unique<MockPad>(microsoft, xbox360Pad, padName);
    ASSERT_TRUE(readByGame(*pad)) << "the game never read the pad plugged in again";
    dpadLeft.set(*pad, true);
    EXPECT_EQ(play.settled().cellsWith(1), shifted(start, 0, -3)) << "the pad plugged in again";
    EXPECT_EQ(play.end(*pad).status, 0);
}

TEST(PadPlayTest, AnUnknownPadIsIgnoredUntilSdlGameControllerConfigMapsIt) {
    MockPad pad(microsoft, unknownPad, "Unknown pad");
    {
        PadGame play;
        ASSERT_TRUE(started(play, pad));
        const Cells start = play.now().cellsWith(1);
        dpadLeft.set(pad, true);
        pad.press(BTN_SELECT);
        EXPECT_EQ(play.held().cellsWith(1), start) << "an unmapped joystick moved the piece";
        dpadLeft.set(pad, false);
        pad.release(BTN_SELECT);
        sleepSeconds(settle);
        const std::string window = findGameWindow(play.game.pid(), 10);
        press(window, "Escape");
        EXPECT_TRUE(play.game.wait(10).exited);
    }
    PadGame play(Clock::real, unknownPadMapping(pad));
    ASSERT_TRUE(started(play, pad));
    const Cells start = play.now().cellsWith(1);
    dpadLeft.set(pad, true);
    EXPECT_EQ(play.settled().cellsWith(1), shifted(start, 0, -1)) << "the mapped pad";
    dpadLeft.set(pad, false);
    const auto result = play.end(pad);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
}

TEST(PadPlayTest, AMalformedSdlGameControllerConfigIsReportedOnceAndTheGamePlays) {
    MockPad pad(microsoft, unknownPad, "Unknown pad");
    // A line GLFW reports (a name too long for it); lines it passes over without a word.
    const std::string tooLong = pad.guid() + "," + std::string(200, 'x') + ",a:b0,\n";
    const std::string unread = "not a mapping\n0300,short,a:b0\n";
    // Each beside the mapping that makes the unknown pad a gamepad, which is still taken.
    for (const std::string& malformed : {tooLong, unread, unread + tooLong}) {
        PadGame play(Clock::real, malformed + unknownPadMapping(pad));
        ASSERT_TRUE(started(play, pad));
        const Cells start = play.now().cellsWith(1);
        dpadLeft.set(pad, true);
        EXPECT_EQ(play.settled().cellsWith(1), shifted(start, 0, -1)) << malformed;
        dpadLeft.set(pad, false);
        const auto result = play.end(pad);
        pad.release(BTN_SELECT);
        EXPECT_EQ(result.status, 0) << malformed;
        EXPECT_EQ(result.err,
                  "SDL_GAMECONTROLLERCONFIG: what is not a gamepad mapping is ignored\n")
            << malformed;
    }
}
