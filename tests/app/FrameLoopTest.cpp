#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "OfferedSamples.h"
#include "app/Game.h"
#include "app/Tumblox.h"
#include "support/RequireDisplay.h"
#include "support/WindowRedraw.h"

// The loop's presents and event polls, counted by wrapping the GLFW calls at link time.
namespace {
int swaps = 0;
int polls = 0;
} // namespace

// The linker's --wrap names these; they cannot be spelled otherwise.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {
void __real_glfwSwapBuffers(GLFWwindow* window);
void __real_glfwPollEvents();
void __wrap_glfwSwapBuffers(GLFWwindow* window) {
    ++swaps;
    __real_glfwSwapBuffers(window);
}
void __wrap_glfwPollEvents() {
    ++polls;
    __real_glfwPollEvents();
}
}
// NOLINTEND(bugprone-reserved-identifier)

namespace {

// A game whose frame is whatever the test says, so the loop itself can be observed. Each frame
// changes the picture and draws it.
class ScriptedGame : public Game {
  public:
    explicit ScriptedGame(std::function<void(ScriptedGame&)> frame_)
        : Game("Skewblox", 3, 1), frame(std::move(frame_)) {}
    void update(double dt) override {
        dts.push_back(dt);
        frame(*this);
        window.redrawDue = true;
        frameToDraw();
    }
    std::function<void(ScriptedGame&)> frame;
    std::vector<double> dts;
};

} // namespace

TEST(FrameLoopTest, OpensTheGameWindowWithItsInitialState) {
    requireDisplay();
    testing::internal::CaptureStdout();
    ScriptedGame game([](ScriptedGame&) {});
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(out, std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + "\n");
    EXPECT_EQ(game.window.width, 800);
    EXPECT_EQ(game.window.height, 600);
    EXPECT_FALSE(game.window.fullscreen);
    EXPECT_EQ(game.window.title, "Skewblox");
    int w = 0;
    int h = 0;
    glfwGetWindowSize(game.window.handle, &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_EQ(glfwGetWindowAttrib(game.window.handle, GLFW_RESIZABLE), GLFW_FALSE);
    EXPECT_EQ(currentWindow, game.window.handle);
    EXPECT_EQ(glfwGetCurrentContext(), game.window.handle);
    EXPECT_EQ(windowRegistry.count(game.window.handle), 1);
    EXPECT_TRUE(game.running);
    EXPECT_EQ(game.lastTime, 0.0);

    // The game asks for four samples and plays with what it gets: without multisampling where
    // the driver offers none (Mesa 25 under Xvfb), only the edges are not smoothed.
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    EXPECT_EQ(samples, xServerOffersFourSamples() ? 4 : 0);
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    EXPECT_EQ(viewport, (std::array<GLint, 4>{0, 0, 800, 600}));
    std::array<GLfloat, 4> clear{};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear.data());
    EXPECT_EQ(clear, (std::array<GLfloat, 4>{0.39215687f, 0.58431375f, 0.92941177f, 0.0f}));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLint depthFunc = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    EXPECT_EQ(depthFunc, GL_LESS);
    EXPECT_TRUE(glIsEnabled(GL_MULTISAMPLE));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLint src = 0;
    GLint dst = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &src);
    glGetIntegerv(GL_BLEND_DST_RGB, &dst);
    EXPECT_EQ(src, GL_SRC_ALPHA);
    EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
    GLint shadeModel = 0;
    glGetIntegerv(GL_SHADE_MODEL, &shadeModel);
    EXPECT_EQ(shadeModel, GL_SMOOTH);
}

TEST(FrameLoopTest, ForgetsTheHandleWhenTheGameIsGone) {
    requireDisplay();
    {
        ScriptedGame game([](ScriptedGame&) {});
        ASSERT_EQ(windowRegistry.size(), 1u);
    }
    EXPECT_EQ(windowRegistry.size(), 0u);
    EXPECT_EQ(currentWindow, nullptr);
}

TEST(FrameLoopTest, AFrameThatClearsRunningIsStillPresentedAndIsTheLast) {
    requireDisplay();
    ScriptedGame game([](ScriptedGame& g) { g.running = false; });
    swaps = 0;
    polls = 0;
    game.run();
    EXPECT_EQ(game.dts.size(), 1u);
    EXPECT_EQ(swaps, 1);
    // One poll before the first frame, for the keys pressed while the game loaded.
    EXPECT_EQ(polls, 2);
}

TEST(FrameLoopTest, ACloseRequestEndsTheLoopBeforeTheNextUpdate) {
    requireDisplay();
    ScriptedGame game([](ScriptedGame& g) {
        if (g.dts.size() == 3) {
            glfwSetWindowShouldClose(g.window.handle, GLFW_TRUE);
        }
    });
    swaps = 0;
    game.run();
    EXPECT_EQ(game.dts.size(), 3u);
    EXPECT_EQ(swaps, 3);
    EXPECT_TRUE(game.running);
}

TEST(FrameLoopTest, FirstDtSpansStartUpAndLaterOnesAreFrameLengths) {
    requireDisplay();
    ScriptedGame game([](ScriptedGame& g) {
        if (g.dts.size() == 5) {
            g.running = false;
        }
    });
    const double builtAt = glfwGetTime();
    game.run();
    ASSERT_EQ(game.dts.size(), 5u);
    EXPECT_GE(game.dts[0], builtAt);
    double sum = 0.0;
    for (const double dt : game.dts) {
        EXPECT_GT(dt, 0.0);
        sum += dt;
    }
    EXPECT_NEAR(sum, game.lastTime, 1e-9);
}

namespace {

// The real game, each run of its loop one frame of the rules with no controls and the frame
// time the test gives: the rules' own scene calls decide what is drawn and presented.
class OneFrameGame : public Tumblox {
  public:
    void update(double) override {
        Rules::update(frameSeconds, Controls{}, running);
        running = false;
    }
    double frameSeconds = 0;
};

// Hands the game a call of one of its window's callbacks, as GLFW makes it.
void framebufferResized(GLFWwindow* handle, int width, int height) {
    const GLFWframebuffersizefun fit = glfwSetFramebufferSizeCallback(handle, nullptr);
    glfwSetFramebufferSizeCallback(handle, fit);
    ASSERT_NE(fit, nullptr) << "the window follows no framebuffer size";
    fit(handle, width, height);
}
void contentsLost(GLFWwindow* handle) {
    ASSERT_TRUE(askForRedraw(handle)) << "the window answers no refresh request";
}

} // namespace

// A frame is presented when its picture differs from the one presented last, once however many
// changes it made, and never in a frame that ends in a loss, which draws nothing: the swap would
// show a buffer no one drew. The kinds of frame in the order played, each after the one above.
TEST(FrameLoopTest, OnlyAFrameThatChangedThePictureIsPresented) {
    requireDisplay();
    testing::internal::CaptureStdout();
    OneFrameGame game;
    testing::internal::GetCapturedStdout();
    // The first frame draws the new window; the X server may still send it its first expose.
    for (int frame = 0; frame < 100; ++frame) {
        swaps = 0;
        game.running = true;
        game.run();
        if (frame > 0 && swaps == 0) {
            break;
        }
    }
    ASSERT_EQ(swaps, 0) << "the game at rest presents every frame";

    struct Kind {
        const char* name;
        std::function<void()> before; // what happens between the frame before and this one
        double seconds;               // the frame's time
        int presents;
    };
    const std::vector<Kind> kinds = {
        {"a frame that changes nothing", [] {}, 0.0, 0},
        {"a move", [&] { game.moveLeft(); }, 0.0, 1},
        {"a step of the fall timer", [] {}, 1.0, 1},
        {"a turn, a move and a step",
         [&] {
             game.rotateClockwise();
             game.moveRight();
         },
         1.0, 1},
        {"a hold", [&] { game.holdPiece(); }, 0.0, 1},
        {"a frame that changes nothing after them", [] {}, 0.0, 0},
        {"a framebuffer resized", [&] { framebufferResized(game.window.handle, 1000, 500); }, 0.0,
         1},
        {"a framebuffer back at its size",
         [&] { framebufferResized(game.window.handle, 800, 600); }, 0.0, 1},
        {"a window whose contents were lost", [&] { contentsLost(game.window.handle); }, 0.0, 1},
        // A full well and the piece above it, as low as it fits (whatever its shape): the step
        // is blocked and the lock is a loss.
        {"a loss",
         [&] {
             game.board.fill(1);
             game.pieceRow = -4;
             while (game.fits(game.currentPiece, game.pieceColumn, game.pieceRow + 1)) {
                 ++game.pieceRow;
             }
             game.lastMoveSucceeded = false;
         },
         1.0, 0},
        {"the frame after a loss, showing the emptied well", [] {}, 0.0, 1},
        {"a frame that changes nothing after a loss", [] {}, 0.0, 0},
    };
    const int lossesBefore = game.losses;
    for (const Kind& kind : kinds) {
        kind.before();
        game.frameSeconds = kind.seconds;
        game.running = true;
        swaps = 0;
        game.run();
        EXPECT_EQ(swaps, kind.presents) << kind.name;
    }
    EXPECT_EQ(game.losses, lossesBefore + 1) << "the loss frame was no loss";
}
