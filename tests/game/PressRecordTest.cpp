/*
 * Checks how a PressRecord merges several control sources into one list of presses and one held
 * set, and how it limits repeated taps between two takes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/PressRecord.h"

namespace {

std::vector<Action> presses(const Controls& controls) {
    return {controls.presses.begin(), controls.presses.end()};
}

} // namespace

TEST(PressRecordTest, AnActionHeldOnOneSourceIsNotPressedAgainFromAnother) {
    PressRecord record;
    record.press(Action::moveLeft, ControlSource::keys);
    // The keys already hold moveLeft, so the pad adds only hold as a new press.
    record.follow(ControlSource::pads, {Action::moveLeft, Action::hold});
    EXPECT_EQ(presses(record.take()), (std::vector<Action>{Action::moveLeft, Action::hold}));

    // Held on the pad still, the key's release and press again are no new press.
    record.release(Action::moveLeft, ControlSource::keys);
    record.press(Action::moveLeft, ControlSource::keys);
    Controls controls = record.take();
    EXPECT_EQ(presses(controls), std::vector<Action>{});
    EXPECT_EQ(controls.held, (ActionSet{Action::moveLeft, Action::hold}));

    // An empty set lets go of all the pads held; with the key released too, no source holds
    // moveLeft and the touch below is a new press.
    record.follow(ControlSource::pads, {});
    record.release(Action::moveLeft, ControlSource::keys);
    controls = record.take();
    EXPECT_EQ(controls.held, ActionSet{});
    record.press(Action::moveLeft, ControlSource::touch);
    EXPECT_EQ(presses(record.take()), std::vector<Action>{Action::moveLeft});
}

TEST(PressRecordTest, TapsBeyondTheShareOfAnActionAreDroppedAndOthersKept) {
    PressRecord record;
    for (int tap = 0; tap < pressesKeptPerAction + 3; ++tap) {
        record.press(Action::moveRight, ControlSource::touch);
        // Without the release, the later taps would be one long hold and never reach the limit.
        record.release(Action::moveRight, ControlSource::touch);
    }
    record.press(Action::hardDrop, ControlSource::keys);
    const Controls controls = record.take();
    EXPECT_EQ(controls.presses.countOf(Action::moveRight), pressesKeptPerAction);
    // The limit counts each action apart, so hardDrop still gets in, last in order, after
    // moveRight has used up its share.
    EXPECT_EQ(controls.presses[controls.presses.size() - 1], Action::hardDrop);
    EXPECT_EQ(presses(record.take()), std::vector<Action>{}) << "a take empties the record";
}
