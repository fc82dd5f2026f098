/*
 * Runs the built game as a separate process and judges it from outside, by its exit status, its
 * printed text and its window. Two tests make the start-up fail and compare the exact error line
 * and status 1. The last one finds the window on the private display, checks its title and size,
 * waits for a drawn well and only then plays with key presses.
 */
#include <gtest/gtest.h>

#include "support/GameRun.h"
#include "support/ProbedGame.h"

TEST(ExecutableTest, WithoutADisplayReportsThatGlfwCannotStart) {
    const auto result = runToEnd({exe}, sourceDir, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, 20);
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.err, "Failed to initialize GLFW.\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.status, 1);
}

TEST(ExecutableTest, WithoutAnOpenGl31ContextReportsThatTheWindowCannotOpen) {
    ASSERT_TRUE(privateDisplay().started()) << privateDisplay().failure();
    // Mesa reads this variable and reports the given version, so a request for a 3.1 context fails
    // although the display works.
    const auto result = runToEnd({exe}, sourceDir, {{"MESA_GL_VERSION_OVERRIDE", "3.0"}}, 20);
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.err, "Failed to open GLFW window.\n");
    EXPECT_EQ(result.status, 1);
}

TEST(ExecutableTest, PlaysFromRealKeyPressesAndEndsOnEscape) {
    ASSERT_TRUE(privateDisplay().started()) << privateDisplay().failure();
    ProbedGame game;
    const std::string window = findGameWindow(game.pid(), 20);
    ASSERT_FALSE(window.empty()) << "no window titled Skewblox appeared";

    EXPECT_EQ(shellOutput("xdotool getwindowname " + window), "Skewblox\n");
    EXPECT_NE(shellOutput("xdotool getwindowgeometry " + window).find("Geometry: 800x600"),
              std::string::npos);
    // Equal minimum and maximum sizes are how an X11 window tells the window manager that it
    // cannot be resized.
    const std::string hints = shellOutput("xprop -id " + window + " WM_NORMAL_HINTS");
    EXPECT_NE(hints.find("minimum size: 800 by 600"), std::string::npos) << hints;
    EXPECT_NE(hints.find("maximum size: 800 by 600"), std::string::npos) << hints;

    // What the X server shows, not only what the game drew.
    const GameWindowShot shown = firstDrawnShot(window, 20);
    ASSERT_TRUE(shown.valid) << "the window showed no drawn frame";

    playLeftSpaceEscape(game, 1, [&](const std::string& key) { press(window, key); });
}
