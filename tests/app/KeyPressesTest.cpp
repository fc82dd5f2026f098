/*
 * Runs a table of key event sequences through recordKey and checks what a single take() then
 * returns. Each case is judged on two results: the presses, compared in order and with duplicates,
 * and the actions still held. No window is needed, since the events are plain key codes with a
 * down flag.
 */
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <vector>

#include "app/KeyPresses.h"

namespace {

struct KeyEvent {
    int key;
    bool down;
};

} // namespace

// What GLFW's key callback hands over between two frames, and what the frame then takes.
TEST(KeyPressesTest, EachPressOfABoundKeyCountsInOrderAndARepeatedDownDoesNot) {
    struct Case {
        const char* what;
        std::vector<KeyEvent> events;
        std::vector<Action> presses;
        // What is still down after the last event: a double tap of Left gives two presses but
        // leaves this empty.
        ActionSet held;
    };
    const Case cases[] = {
        {"Left and Up together",
         {{GLFW_KEY_LEFT, true}, {GLFW_KEY_UP, true}},
         {Action::moveLeft, Action::turnClockwise},
         {Action::moveLeft, Action::turnClockwise}},
        {"Up, then Left",
         {{GLFW_KEY_UP, true}, {GLFW_KEY_LEFT, true}},
         {Action::turnClockwise, Action::moveLeft},
         {Action::moveLeft, Action::turnClockwise}},
        {"a double tap of Left",
         {{GLFW_KEY_LEFT, true},
          {GLFW_KEY_LEFT, false},
          {GLFW_KEY_LEFT, true},
          {GLFW_KEY_LEFT, false}},
         {Action::moveLeft, Action::moveLeft},
         {}},
        {"Left down twice with no release",
         {{GLFW_KEY_LEFT, true}, {GLFW_KEY_LEFT, true}},
         {Action::moveLeft},
         {Action::moveLeft}},
        {"the key right of L",
         {{GLFW_KEY_SEMICOLON, true}},
         {Action::turnCounterClockwise},
         {Action::turnCounterClockwise}},
        {"right Shift and unbound keys",
         {{GLFW_KEY_RIGHT_SHIFT, true}, {GLFW_KEY_A, true}},
         {},
         {}},
        {"a release with no press", {{GLFW_KEY_SPACE, false}}, {}, {}},
    };
    for (const Case& c : cases) {
        // A fresh record per case: Left and Up stay down at the end of the first, so in a shared
        // record the second's downs would count as repeats.
        PressRecord record;
        for (const KeyEvent& event : c.events) {
            recordKey(record, event.key, event.down);
        }
        // Taken only after all events, so a key already released must still show up as a press.
        const Controls controls = record.take();
        EXPECT_EQ(std::vector<Action>(controls.presses.begin(), controls.presses.end()), c.presses)
            << c.what;
        EXPECT_EQ(controls.held, c.held) << c.what;
    }
}
