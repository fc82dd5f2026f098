#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "support/GameRun.h"
#include "support/ProbedGame.h"

namespace {

// openbox on an X server of its own. It must go before its server: a window manager that is
// gone leaves its properties on the root window, and GLFW 3.3.8 then aborts in
// glfwCreateWindow on that server. Members go in reverse order, so the manager goes first.
class OpenboxDesktop {
  public:
    OpenboxDesktop() {
        if (!display.started()) {
            return;
        }
        manager = std::make_unique<ChildProcess>(
            std::vector<std::string>{"openbox", "--sm-disable"}, sourceDir);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline && manager->running()) {
            if (shellOutput("wmctrl -m 2>/dev/null").find("Openbox") != std::string::npos) {
                managing = true;
                return;
            }
            sleepSeconds(0.05);
        }
    }

    bool started() const { return managing; }
    std::string failure() const {
        return display.started() ? "openbox did not take over (are openbox and wmctrl installed?)"
                                 : display.failure();
    }

  private:
    PrivateDisplay display;
    std::unique_ptr<ChildProcess> manager;
    bool managing = false;
};

} // namespace

TEST(WindowManagerTest, UnderOpenboxKeysReachTheGameMaximisingKeepsItsSizeAndCloseEndsIt) {
    const OpenboxDesktop desktop;
    ASSERT_TRUE(desktop.started()) << desktop.failure();
    ProbedGame game;
    const std::string window = findGameWindow(game.pid(), 20);
    ASSERT_FALSE(window.empty()) << "no window titled Skewblox appeared";
    const std::string first = game.firstDrawnPicture(1, 30);
    ASSERT_FALSE(first.empty()) << "no frame showed a drawn well";
    const auto ghost = readWell(first, 1).cellsWith(1);

    press(window, "Left");
    sleepSeconds(0.2);
    const auto moved = shifted(ghost, 0, -1);
    EXPECT_EQ(game.well(1).cellsWith(1), moved) << "Left did not reach the game";

    shellOutput("wmctrl -r Skewblox -b add,maximized_vert,maximized_horz");
    sleepSeconds(0.5);
    EXPECT_NE(shellOutput("xdotool getwindowgeometry " + window).find("Geometry: 800x600"),
              std::string::npos);
    const std::string maximised = game.settledPicture(10);
    ASSERT_FALSE(maximised.empty());
    EXPECT_EQ(pictureSize(maximised), std::make_pair(800, 600));
    EXPECT_EQ(readWell(maximised, 1).cellsWith(1), moved) << "not drawn as before";

    // wmctrl asks the window to close as the title bar's close button does.
    shellOutput("wmctrl -c Skewblox");
    const auto result = game.wait(10);
    ASSERT_TRUE(result.exited) << "the close request did not end the game";
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(game.glErrors(), "");
}
