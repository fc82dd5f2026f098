// Preloaded into the real game to slow it down where a test needs time between its events:
// - SKEWBLOX_FRAME_SECONDS: every frame of the loop takes that much longer, at its event poll,
//   whether it presents or not (a frame that changed nothing presents nothing);
// - SKEWBLOX_HOLD_SECONDS: the start-up stops that long once the window is shown, between the
//   version line and the loading of the shaders, after writing SKEWBLOX_SLOW_DIR/held;
// - SKEWBLOX_SLOW_DIR/frames and /presents: the number of the loop's event polls (the one before
//   the first frame, then one a frame) and of the frames presented, written after each.
#include <GLFW/glfw3.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

double secondsFrom(const char* variable) {
    const char* set = std::getenv(variable);
    return set == nullptr ? 0.0 : std::atof(set);
}

void sleepFor(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void writeFile(const std::string& name, const std::string& text) {
    const char* dir = std::getenv("SKEWBLOX_SLOW_DIR");
    if (dir == nullptr) {
        return;
    }
    const std::string path = std::string(dir) + "/" + name;
    if (std::FILE* out = std::fopen((path + ".part").c_str(), "w")) {
        std::fputs(text.c_str(), out);
        std::fclose(out);
        std::rename((path + ".part").c_str(), path.c_str());
    }
}

template <typename Function> Function realFunction(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" void glfwSwapBuffers(GLFWwindow* window) {
    static const auto real = realFunction<void (*)(GLFWwindow*)>("glfwSwapBuffers");
    static long presents = 0;
    real(window);
    writeFile("presents", std::to_string(++presents) + "\n");
}

extern "C" void glfwPollEvents() {
    static const auto real = realFunction<void (*)()>("glfwPollEvents");
    static const double extra = secondsFrom("SKEWBLOX_FRAME_SECONDS");
    static long frames = 0;
    sleepFor(extra);
    real();
    writeFile("frames", std::to_string(++frames) + "\n");
}

// The game sets its framebuffer size callback once, when its window has just been shown.
extern "C" GLFWframebuffersizefun glfwSetFramebufferSizeCallback(GLFWwindow* window,
                                                                 GLFWframebuffersizefun callback) {
    static const auto real =
        realFunction<GLFWframebuffersizefun (*)(GLFWwindow*, GLFWframebuffersizefun)>(
            "glfwSetFramebufferSizeCallback");
    const double hold = secondsFrom("SKEWBLOX_HOLD_SECONDS");
    if (hold > 0.0) {
        writeFile("held", "");
        sleepFor(hold);
    }
    return real(window, callback);
}
