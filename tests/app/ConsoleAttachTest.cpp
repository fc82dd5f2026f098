/*
 * Checks two pure decisions by table, with no real console or handle involved. The first table
 * feeds streamHandle the facts about one handle and expects none, console or redirected. The
 * second feeds pairs of those results to consoleAttach and expects a plan: whether to attach, and
 * which of the two streams to reopen. Each row carries its own label into the failure message,
 * since the loops use EXPECT and go on after a mismatch.
 */
#include <gtest/gtest.h>

#include "app/ConsoleAttach.h"

// Which handles count as the player's own redirect, and which leave the stream to the console.
TEST(ConsoleAttachTest, TellsARedirectFromAConsoleAndFromNoHandle) {
    struct Case {
        const char* name;
        bool valid;
        HandleType type;
        bool consoleMode;
        StreamHandle expected;
    };
    // The first row pairs an invalid handle with the disk type, so validity must be decided before
    // the type: the same type with a valid handle is a redirect. NUL and a console are both
    // character handles, and only consoleMode separates them.
    const Case cases[] = {
        {"no handle", false, HandleType::disk, false, StreamHandle::none},
        {"a file", true, HandleType::disk, false, StreamHandle::redirected},
        {"a pipe", true, HandleType::pipe, false, StreamHandle::redirected},
        {"NUL", true, HandleType::character, false, StreamHandle::redirected},
        {"a console", true, HandleType::character, true, StreamHandle::console},
        {"a handle of no known kind", true, HandleType::unknown, false, StreamHandle::none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(streamHandle(c.valid, c.type, c.consoleMode), c.expected) << c.name;
    }
}

// `skewblox.exe 2> err.txt` from cmd: the errors stay in the file, the output goes to cmd's
// console; with both redirected there is nothing to join.
TEST(ConsoleAttachTest, JoinsTheConsoleForTheStreamsNotRedirectedOnly) {
    struct Case {
        StreamHandle output;
        StreamHandle error;
        bool attach;
        bool reopenOutput;
        bool reopenError;
    };
    constexpr StreamHandle none = StreamHandle::none;
    constexpr StreamHandle console = StreamHandle::console;
    constexpr StreamHandle redirected = StreamHandle::redirected;
    // All nine pairs of the three states. A stream is reopened exactly when it is not redirected,
    // and attach is false only when neither is reopened: {none, redirected} gives attach, output
    // reopened, error left alone.
    const Case cases[] = {
        {none, none, true, true, true},
        {none, console, true, true, true},
        {none, redirected, true, true, false},
        {console, none, true, true, true},
        {console, console, true, true, true},
        {console, redirected, true, true, false},
        {redirected, none, true, false, true},
        {redirected, console, true, false, true},
        {redirected, redirected, false, false, false},
    };
    for (const Case& c : cases) {
        const ConsoleAttach plan = consoleAttach(c.output, c.error);
        // The states appear in the message as the numeric values of the enum.
        const std::string streams = "output " + std::to_string(static_cast<int>(c.output)) +
                                    ", error " + std::to_string(static_cast<int>(c.error));
        EXPECT_EQ(plan.attach, c.attach) << streams;
        EXPECT_EQ(plan.reopenOutput, c.reopenOutput) << streams;
        EXPECT_EQ(plan.reopenError, c.reopenError) << streams;
    }
}
