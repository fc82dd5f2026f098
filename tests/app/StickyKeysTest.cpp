#include <gtest/gtest.h>

#include <set>

#include "app/StickyKeys.h"

namespace {

// Keys as GLFW's sticky keys answer them: a key pressed and released since it was last read
// reads down once, then up.
struct StickyKeyboard {
    bool read(int key) { return tapped.erase(key) != 0 || down.count(key) != 0; }

    std::set<int> down;   // held now
    std::set<int> tapped; // pressed and let go since the last read
};

Controls readAll(StickyKeyboard& keys) {
    return stickyKeyControls([&keys](int key) { return keys.read(key); });
}

} // namespace

TEST(StickyKeysTest, ATapIsPressedOnceAndNeverHeldAHeldKeyIsBoth) {
    struct Case {
        const char* what;
        std::set<int> down;
        std::set<int> tapped;
        ActionSet pressed;
        ActionSet held;
    };
    const Case cases[] = {
        {"Left tapped", {}, {GLFW_KEY_LEFT}, {Action::moveLeft}, {}},
        {"Space held", {GLFW_KEY_SPACE}, {}, {Action::hardDrop}, {Action::hardDrop}},
        {"Up tapped and pressed again",
         {GLFW_KEY_UP},
         {GLFW_KEY_UP},
         {Action::turnClockwise},
         {Action::turnClockwise}},
        {"right Shift held", {GLFW_KEY_RIGHT_SHIFT}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        StickyKeyboard keys{c.down, c.tapped};
        const Controls first = readAll(keys);
        EXPECT_EQ(first.pressed, c.pressed) << c.what;
        EXPECT_EQ(first.held, c.held) << c.what;
        const Controls second = readAll(keys);
        EXPECT_EQ(second.pressed, c.held) << c.what << ": the next frame";
        EXPECT_EQ(second.held, c.held) << c.what << ": the next frame";
    }
}
