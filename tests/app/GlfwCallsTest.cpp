#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/Tumblox.h"
#include "gl/GlNameRegistry.h"
#include "support/RequireDisplay.h"

// What the game asks of GLFW at the start and the end, recorded by wrapping the calls at link
// time.
namespace {

struct SwapIntervalCall {
    int interval;
    GLFWwindow* context; // current when it was asked for
};
std::vector<SwapIntervalCall> swapIntervals;

// What was still alive when GLFW was terminated.
struct TerminateCall {
    std::size_t buffers;
    std::size_t programs;
    std::size_t textures;
};
std::vector<TerminateCall> terminations;

} // namespace

// The linker's --wrap names these; they cannot be spelled otherwise.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {
void __real_glfwSwapInterval(int interval);
void __real_glfwTerminate();
void __wrap_glfwSwapInterval(int interval) {
    swapIntervals.push_back({interval, glfwGetCurrentContext()});
    __real_glfwSwapInterval(interval);
}
void __wrap_glfwTerminate() {
    terminations.push_back({bufferRegistry.size(), programRegistry.size(), textureRegistry.size()});
    __real_glfwTerminate();
}
}
// NOLINTEND(bugprone-reserved-identifier)

namespace {

// The game for one frame of play.
class OneFrameTumblox : public Tumblox {
  public:
    void update(double dt) override {
        Tumblox::update(dt);
        running = false;
    }
};

} // namespace

TEST(GlfwCallsTest, TheGameAsksForOneFramePerRefreshAndEndsGlfwAfterItsObjectsAreGone) {
    requireDisplay();
    GLFWwindow* window = nullptr;
    testing::internal::CaptureStdout();
    try {
        const auto game = std::make_unique<OneFrameTumblox>();
        window = game->window.handle;
        game->run();
        EXPECT_TRUE(terminations.empty()) << "GLFW ended while the game was still there";
        EXPECT_GT(bufferRegistry.size(), 0u);
    } catch (const std::exception& failure) {
        ADD_FAILURE() << "the game did not start: " << failure.what();
    }
    testing::internal::GetCapturedStdout();

    // Wherever the game asks, it asks for 1 and for its own context.
    ASSERT_FALSE(swapIntervals.empty());
    for (const SwapIntervalCall& call : swapIntervals) {
        EXPECT_EQ(call.interval, 1);
        EXPECT_EQ(call.context, window) << "asked for with the game's context current";
    }
    ASSERT_EQ(terminations.size(), 1u);
    EXPECT_EQ(terminations[0].buffers, 0u);
    EXPECT_EQ(terminations[0].programs, 0u);
    EXPECT_EQ(terminations[0].textures, 0u);
}
