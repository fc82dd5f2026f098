#include <gtest/gtest.h>

#include "app/PadActions.h"
#include "game/PressRecord.h"
#include "game/Rules.h"

namespace {

// Rules played by pads alone, a frame at a time.
struct PadRules : Rules {
    void rebuildScene() override {}
    void drawScene() override {}

    // One frame with these pads connected in these states.
    void frame() {
        pads.read(connected, states);
        bool running = true;
        presses.follow(ControlSource::pads, pads.held());
        update(0.0, presses.take(), running);
        quit = quit || !running;
    }

    PadActions pads;
    PressRecord presses;
    std::array<bool, padSlots> connected{};
    std::array<PadState, padSlots> states{};
    bool quit = false;
};

} // namespace

TEST(PadActionsTest, StickPushedPastHalfWayPushesAndOnlyBackWithinAQuarterReleases) {
    struct Case {
        bool wasPushed;
        float travel;
        bool pushed;
    };
    const Case cases[] = {
        {false, 0.0f, false}, {false, 0.3f, false}, {false, 0.5f, false}, {false, 0.51f, true},
        {false, 1.0f, true},  {true, 1.0f, true},   {true, 0.3f, true},   {true, 0.26f, true},
        {true, 0.25f, false}, {true, 0.0f, false},  {true, -1.0f, false}, {false, -1.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stickPushed(c.wasPushed, c.travel), c.pushed)
            << "was pushed " << c.wasPushed << ", travel " << c.travel;
    }
}

TEST(PadActionsTest, EachButtonOfTheMappingHoldsItsAction) {
    struct Case {
        int button;
        Action action;
    };
    const Case cases[] = {
        {padButtonDpadLeft, Action::moveLeft}, {padButtonDpadRight, Action::moveRight},
        {padButtonA, Action::turnClockwise},   {padButtonB, Action::turnCounterClockwise},
        {padButtonDpadDown, Action::stepDown}, {padButtonDpadUp, Action::hardDrop},
        {padButtonLeftBumper, Action::hold},   {padButtonRightBumper, Action::hold},
        {padButtonBack, Action::quit},
    };
    for (const Case& c : cases) {
        std::array<bool, padSlots> connected{};
        std::array<PadState, padSlots> states{};
        connected[3] = true;
        states[3].buttons[c.button] = 1;
        PadActions pads;
        pads.read(connected, states);
        EXPECT_EQ(pads.held(), ActionSet{c.action}) << "button " << c.button;
    }
    // X, Y, Start, the guide button, the stick clicks: nothing.
    std::array<bool, padSlots> connected{};
    std::array<PadState, padSlots> states{};
    connected[0] = true;
    for (const int button : {padButtonX, padButtonY, padButtonStart, padButtonGuide,
                             padButtonLeftThumb, padButtonRightThumb}) {
        states[0].buttons[button] = 1;
    }
    states[0].axes[padAxisLeftY] = -1.0f; // the stick pushed up
    states[0].axes[padAxisRightX] = 1.0f;
    states[0].axes[padAxisRightY] = 1.0f;
    states[0].axes[padAxisLeftTrigger] = 1.0f;
    states[0].axes[padAxisRightTrigger] = 1.0f;
    PadActions pads;
    pads.read(connected, states);
    EXPECT_EQ(pads.held(), ActionSet{});
}

TEST(PadActionsTest, EachPushOfTheStickActsOnceAndNotWhileNearTheMark) {
    struct Case {
        const char* push;
        int axis;
        float sign; // of the axis's travel that way
    };
    const Case cases[] = {
        {"left", padAxisLeftX, -1.0f},
        {"right", padAxisLeftX, 1.0f},
        {"down", padAxisLeftY, 1.0f},
    };
    // Wobbling about the push mark, never back within a quarter, makes one step; back near
    // rest and out again, another. Each push acts on the frame it crosses the mark.
    const float travels[] = {0.3f, 0.45f, 0.2f,  0.5f, 0.6f, 0.4f, 0.55f,
                             0.3f, 0.7f,  0.26f, 0.2f, 0.6f, 0.1f};
    const int steps[] = {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 2, 2};
    for (const Case& c : cases) {
        PadRules rules;
        rules.connected[0] = true;
        const int column = rules.pieceColumn;
        const int row = rules.pieceRow;
        for (std::size_t frame = 0; frame < std::size(travels); ++frame) {
            rules.states[0].axes[c.axis] = c.sign * travels[frame];
            rules.frame();
            const int moved = c.axis == padAxisLeftY
                                  ? rules.pieceRow - row
                                  : (rules.pieceColumn - column) * static_cast<int>(c.sign);
            EXPECT_EQ(moved, steps[frame]) << c.push << ", frame " << frame;
        }
    }
}

TEST(PadActionsTest, AnActionIsDownWhileAnyPadHoldsItAndActsOnlyWhenNoneDid) {
    PadRules rules;
    rules.connected[0] = true;
    rules.connected[5] = true;
    rules.states[0].buttons[padButtonDpadLeft] = 1;
    rules.frame();
    ASSERT_EQ(rules.pieceColumn, 2);
    rules.states[5].buttons[padButtonDpadLeft] = 1; // a second pad joins the held press
    rules.frame();
    rules.states[0].buttons[padButtonDpadLeft] = 0; // the first lets go, the second holds
    rules.frame();
    EXPECT_EQ(rules.pieceColumn, 2) << "a press held on one pad or the other is one press";
    rules.states[5].buttons[padButtonDpadLeft] = 0;
    rules.frame();
    rules.states[0].buttons[padButtonDpadLeft] = 1;
    rules.frame();
    EXPECT_EQ(rules.pieceColumn, 1);
}

TEST(PadActionsTest, APadThatGoesAwayHoldsNothingAndComesBackAtRest) {
    PadRules rules;
    rules.connected[2] = true;
    rules.states[2].buttons[padButtonDpadDown] = 1;
    rules.states[2].axes[padAxisLeftX] = 0.6f;
    rules.frame();
    ASSERT_EQ(rules.pieceColumn, 4);
    rules.connected[2] = false; // its last state stays in the slot, as GLFW's does not
    rules.frame();
    EXPECT_EQ(rules.pads.held(), ActionSet{});
    // Plugged in again with the stick at 0.4: a fresh pad, not one pushed a moment ago.
    rules.states[2].buttons[padButtonDpadDown] = 0;
    rules.states[2].axes[padAxisLeftX] = 0.4f;
    rules.connected[2] = true;
    rules.frame();
    EXPECT_EQ(rules.pieceColumn, 4);
    rules.states[2].axes[padAxisLeftX] = 0.6f;
    rules.frame();
    EXPECT_EQ(rules.pieceColumn, 5);
}

TEST(PadActionsTest, BackQuits) {
    PadRules rules;
    rules.connected[15] = true;
    rules.states[15].buttons[padButtonBack] = 1;
    rules.frame();
    EXPECT_TRUE(rules.quit);
}
