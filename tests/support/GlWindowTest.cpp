/*
 * Opens one window with its GL context and shares it between the suites of the fixture.
 * SetUpTestSuite leads to a single attempt; a failure is kept as text, and SetUp then fails the
 * test with it before any GL call. Otherwise SetUp makes the context current and resets the
 * bindings. The window closes when the last suite to run is torn down, or else in the static
 * object's destructor.
 */
#include "support/GlWindowTest.h"

#include <cstdlib>
#include <string>

#include "gl/GlNameRegistry.h"
#include "support/RequireDisplay.h"

namespace {

std::string glfwReason() {
    // glfwGetError sets the description to null when no error is pending; the suffix is then
    // empty.
    const char* description = nullptr;
    glfwGetError(&description);
    return description != nullptr ? std::string(" (") + description + ")" : std::string();
}

// Suites run one after another, in the order UnitTest lists them (shuffled or not).
bool isLastSuiteToRun() {
    const testing::UnitTest& run = *testing::UnitTest::GetInstance();
    // Walks back past suites that a filter leaves with nothing to run.
    for (int i = run.total_test_suite_count() - 1; i >= 0; --i) {
        const testing::TestSuite* suite = run.GetTestSuite(i);
        if (suite->should_run()) {
            return suite == run.current_test_suite();
        }
    }
    return true;
}

class SharedWindow {
  public:
    ~SharedWindow() { close(); }

    void open() {
        // Later suites come here again: an open window is kept, and a failed attempt is not
        // repeated.
        if (handle != nullptr || !failure.empty()) {
            return;
        }
        if (glfwInit() == GLFW_FALSE) {
            const char* display = std::getenv("DISPLAY");
            failure = display == nullptr || *display == '\0'
                          ? noDisplayMessage
                          : "glfwInit failed on display " + std::string(display) + glfwReason();
            return;
        }
        // Set before the window is tried, so close() still ends GLFW when there is no window.
        initialised = true;
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
        glfwWindowHint(GLFW_RESIZABLE, 0);
        glfwWindowHint(GLFW_SAMPLES, 4);
        handle = glfwCreateWindow(800, 600, "Skewblox tests", nullptr, nullptr);
        if (handle == nullptr) {
            failure = "no window with an OpenGL 3.1 context and 4 samples" + glfwReason();
            return;
        }
        glfwMakeContextCurrent(handle);
        glewExperimental = GL_TRUE;
        // GLEW loads its functions through the current context, so this follows
        // glfwMakeContextCurrent.
        const GLenum status = glewInit();
        if (status != GLEW_OK) {
            failure = std::string("glewInit failed: ") +
                      reinterpret_cast<const char*>(glewGetErrorString(status));
        }
    }

    void close() {
        if (handle != nullptr) {
            glfwDestroyWindow(handle);
            handle = nullptr;
        }
        if (initialised) {
            glfwTerminate();
            initialised = false;
        }
    }

    GLFWwindow* handle = nullptr;
    std::string failure; // why there is no window; empty while it is open or not yet tried

  private:
    bool initialised = false;
};

SharedWindow shared;

} // namespace

void GlWindowTest::SetUpTestSuite() {
    shared.open();
}

void GlWindowTest::TearDownTestSuite() {
    if (isLastSuiteToRun()) {
        shared.close();
    }
}

GLFWwindow* GlWindowTest::window() {
    return shared.handle;
}

void GlWindowTest::SetUp() {
    if (!shared.failure.empty()) {
        FAIL() << shared.failure;
    }
    glfwMakeContextCurrent(shared.handle);
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    currentProgram = 0;
    currentTexture = 0;
}
