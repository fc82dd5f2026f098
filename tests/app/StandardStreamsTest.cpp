#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "support/GameRun.h"

namespace {

struct Streams {
    const char* name;
    const char* script;      // run by bash with the game as $0; it ends by becoming the game
    std::vector<int> closed; // the descriptors it closes: the game must find them on /dev/null
};

void PrintTo(const Streams& streams, std::ostream* out) {
    *out << streams.script;
}

class StandardStreamsTest : public testing::TestWithParam<Streams> {};

} // namespace

// Launchers and service managers may start the game with descriptors closed, or hand its
// output to a reader that goes away; either way it plays, and ends with 0 on Escape.
TEST_P(StandardStreamsTest, OpensItsWindowPlaysAndEndsWith0) {
    ASSERT_TRUE(privateDisplay().started()) << privateDisplay().failure();
    ChildProcess game({"bash", "-c", GetParam().script, exe}, sourceDir);
    const std::string window = findGameWindow(game.pid(), 20);
    ASSERT_FALSE(window.empty()) << "no window appeared";
    const GameWindowShot before = firstDrawnShot(window, 20);
    ASSERT_TRUE(before.valid) << "the game did not draw its well";
    for (const int descriptor : GetParam().closed) {
        const std::string link =
            "/proc/" + std::to_string(game.pid()) + "/fd/" + std::to_string(descriptor);
        std::error_code unread;
        EXPECT_EQ(std::filesystem::read_symlink(link, unread), "/dev/null")
            << "descriptor " << descriptor;
    }

    press(window, "Left");
    sleepSeconds(0.2);
    EXPECT_EQ(shootGameWindow(window).cellsWith(1), shifted(before.cellsWith(1), 0, -1))
        << "Left did not move the ghost";

    press(window, "Escape");
    const auto result = game.wait(10);
    ASSERT_TRUE(result.exited) << "the game did not end on Escape";
    EXPECT_EQ(result.status, 0);
}

namespace {

const Streams streams[] = {
    {"OutputClosed", "exec \"$0\" >&-", {1}},
    {"OutputAndErrorClosed", "exec \"$0\" >&- 2>&-", {1, 2}},
    // With input closed too, each must be opened in its own place: a descriptor left closed
    // goes to the X connection, and the game's output into it.
    {"InputAndOutputClosed", "exec \"$0\" <&- >&-", {0, 1}},
    {"AllThreeClosed", "exec \"$0\" <&- >&- 2>&-", {0, 1, 2}},
    // The reader has ended before the game writes its first line.
    {"ReaderGone", "exec > >(true); wait $!; exec \"$0\"", {}},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(EachStart, StandardStreamsTest, testing::ValuesIn(streams),
                         [](const testing::TestParamInfo<Streams>& param) {
                             return std::string(param.param.name);
                         });
