#include <gtest/gtest.h>

#include "GameRun.h"
#include "ProbedGame.h"

TEST(Executable, WithoutADisplayReportsThatGlfwCannotStart) {
    const auto result = runToEnd({exe}, sourceDir, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, 20);
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.err, "Failed to initialize GLFW.\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.status, 1);
}

TEST(Executable, WithoutAnOpenGl31ContextReportsThatTheWindowCannotOpen) {
    ASSERT_TRUE(privateDisplay().started()) << privateDisplay().failure();
    const auto result = runToEnd({exe}, sourceDir, {{"MESA_GL_VERSION_OVERRIDE", "3.0"}}, 20);
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.err, "Failed to open GLFW window.\n");
    EXPECT_EQ(result.status, 1);
}

TEST(Executable, PlaysFromRealKeyPressesAndEndsOnEscape) {
    ASSERT_TRUE(privateDisplay().started()) << privateDisplay().failure();
    ProbedGame game;
    const std::string window = findGameWindow(game.pid(), 20);
    ASSERT_FALSE(window.empty()) << "no window titled Skewblox appeared";

    EXPECT_EQ(shellOutput("xdotool getwindowname " + window), "Skewblox\n");
    EXPECT_NE(shellOutput("xdotool getwindowgeometry " + window).find("Geometry: 800x600"),
              std::string::npos);
    const std::string hints = shellOutput("xprop -id " + window + " WM_NORMAL_HINTS");
    EXPECT_NE(hints.find("minimum size: 800 by 600"), std::string::npos) << hints;
    EXPECT_NE(hints.find("maximum size: 800 by 600"), std::string::npos) << hints;

    // Left: the ghost, which sits whole at the bottom, moves exactly one column.
    const GameWindowShot before = firstDrawnShot(window, 20);
    ASSERT_TRUE(before.valid) << "the window showed no drawn frame";
    const auto ghostBefore = before.cellsWith(1);
    ASSERT_EQ(ghostBefore.size(), 4u);
    EXPECT_EQ(before.pieceCells().size() + before.cellsWith(0).size() + 4, 200u)
        << "an empty well shows only white cells, the ghost and the falling piece";
    press(window, "Left");
    sleepSeconds(0.3);
    const GameWindowShot moved = shootGameWindow(window);
    EXPECT_EQ(moved.cellsWith(1), shifted(ghostBefore, 0, -1));

    // Space: the piece locks where its ghost was, in its own colour.
    const auto ghost = moved.cellsWith(1);
    const auto falling = moved.pieceCells();
    ASSERT_FALSE(falling.empty());
    const int colour = moved.cells[falling.begin()->first][falling.begin()->second];
    press(window, "space");
    sleepSeconds(0.3);
    const GameWindowShot dropped = shootGameWindow(window);
    for (const auto& [row, column] : ghost) {
        EXPECT_EQ(dropped.cells[row][column], colour) << "row " << row << " column " << column;
    }

    press(window, "Escape");
    const auto result = game.wait(10);
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    const auto out = lines(result.out);
    ASSERT_FALSE(out.empty());
    EXPECT_NE(out[0].find('.'), std::string::npos) << "the first line is the GL version: " << out[0];
    EXPECT_EQ(reportLines(result.out), startUpReports);
    EXPECT_EQ(game.glErrors(), "") << "GL errors in the compatibility context on X11";
}

