#include "support/GlWindowTest.h"

#include <cstdlib>

#include "gl/GlNameRegistry.h"

GLFWwindow* GlWindowTest::window = nullptr;
std::string GlWindowTest::failure;

namespace {

std::string glfwReason() {
    const char* description = nullptr;
    glfwGetError(&description);
    return description != nullptr ? std::string(" (") + description + ")" : std::string();
}

// Suites run one after another, in the order UnitTest lists them (shuffled or not).
bool isLastSuiteToRun() {
    const testing::UnitTest& run = *testing::UnitTest::GetInstance();
    for (int i = run.total_test_suite_count() - 1; i >= 0; --i) {
        const testing::TestSuite* suite = run.GetTestSuite(i);
        if (suite->should_run()) {
            return suite == run.current_test_suite();
        }
    }
    return true;
}

} // namespace

void GlWindowTest::SetUpTestSuite() {
    if (window != nullptr || !failure.empty()) {
        return;
    }
    if (glfwInit() == GLFW_FALSE) {
        const char* display = std::getenv("DISPLAY");
        failure = display == nullptr || *display == '\0'
                      ? "no X display: run the tests through tools/with-display.sh or xvfb-run"
                      : "glfwInit failed on display " + std::string(display) + glfwReason();
        return;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
    glfwWindowHint(GLFW_RESIZABLE, 0);
    glfwWindowHint(GLFW_SAMPLES, 4);
    window = glfwCreateWindow(800, 600, "Skewblox tests", nullptr, nullptr);
    if (window == nullptr) {
        failure = "no window with an OpenGL 3.1 context and 4 samples" + glfwReason();
        return;
    }
    glfwMakeContextCurrent(window);
    glewExperimental = GL_TRUE;
    const GLenum status = glewInit();
    if (status != GLEW_OK) {
        failure = std::string("glewInit failed: ") +
                  reinterpret_cast<const char*>(glewGetErrorString(status));
    }
}

void GlWindowTest::TearDownTestSuite() {
    if (!isLastSuiteToRun()) {
        return;
    }
    if (window != nullptr) {
        glfwDestroyWindow(window);
        window = nullptr;
    }
    glfwTerminate();
}

void GlWindowTest::SetUp() {
    if (!failure.empty()) {
        FAIL() << failure;
    }
    glfwMakeContextCurrent(window);
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    currentProgram = 0;
    currentTexture = 0;
}
