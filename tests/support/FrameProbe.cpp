// Preloaded into the real game to look at its frames from inside, on any desktop (X11, Xwayland,
// Wayland): it wraps glfwSwapBuffers and, just before each present,
// - reads glGetError until it is clear and writes every error it finds, with the number of the
//   frame, to SKEWBLOX_PROBE_DIR/gl-errors (frame 1 also holds whatever the set-up left), and
// - after a SIGUSR1, reads the finished frame back at the framebuffer's full size and writes it
//   as SKEWBLOX_PROBE_DIR/frame-N.ppm (N counts the pictures from 1; each file appears whole).
//   A game at rest presents nothing, so at its next event poll the probe has the game draw its
//   frame again, as when the window system says the window's contents were lost (GLFW's
//   refresh callback, which the game set).
// Without SKEWBLOX_PROBE_DIR it only passes the swap on.
#include <GL/gl.h>
#include <GLFW/glfw3.h>
#include <dlfcn.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/WindowRedraw.h"

namespace {

using SwapBuffers = void (*)(GLFWwindow*);

volatile sig_atomic_t pictureAsked = 0;

void askForPicture(int) {
    pictureAsked = 1;
}

struct Probe {
    std::string dir;
    GLFWwindow* game = nullptr; // the game's window, from its first present on
    long frame = 0;
    int pictures = 0;

    Probe() {
        if (const char* set = std::getenv("SKEWBLOX_PROBE_DIR")) {
            dir = set;
            struct sigaction action{};
            action.sa_handler = askForPicture;
            sigaction(SIGUSR1, &action, nullptr);
        }
    }

    void recordErrors() const {
        std::FILE* log = nullptr;
        for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
            if (log == nullptr) {
                log = std::fopen((dir + "/gl-errors").c_str(), "a");
            }
            if (log != nullptr) {
                std::fprintf(log, "frame %ld error 0x%04x\n", frame, error);
            }
        }
        if (log != nullptr) {
            std::fclose(log);
        }
    }

    void writePicture(GLFWwindow* window) {
        int width = 0;
        int height = 0;
        glfwGetFramebufferSize(window, &width, &height);
        // RGBA rows are always 4-byte aligned, so the game's pack alignment stays untouched.
        std::vector<unsigned char> rgba(static_cast<std::size_t>(width) *
                                        static_cast<std::size_t>(height) * 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        const std::string part = dir + "/frame.part";
        std::FILE* out = std::fopen(part.c_str(), "wb");
        if (out == nullptr) {
            return;
        }
        std::fprintf(out, "P6\n%d %d\n255\n", width, height);
        // The GL hands rows over bottom-up; the picture runs top-down.
        for (int row = height - 1; row >= 0; --row) {
            const unsigned char* line =
                rgba.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width) * 4;
            for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
                std::fwrite(line + 4 * x, 1, 3, out);
            }
        }
        std::fclose(out);
        ++pictures;
        std::rename(part.c_str(), (dir + "/frame-" + std::to_string(pictures) + ".ppm").c_str());
    }
};

// Built when the library loads, so a SIGUSR1 that comes before the first frame is not fatal.
Probe probe;

} // namespace

extern "C" void glfwSwapBuffers(GLFWwindow* window) {
    static const auto real = reinterpret_cast<SwapBuffers>(dlsym(RTLD_NEXT, "glfwSwapBuffers"));
    if (!probe.dir.empty()) {
        probe.game = window;
        ++probe.frame;
        probe.recordErrors();
        if (pictureAsked != 0) {
            pictureAsked = 0;
            probe.writePicture(window);
        }
    }
    real(window);
}

extern "C" void glfwPollEvents() {
    static const auto real = reinterpret_cast<void (*)()>(dlsym(RTLD_NEXT, "glfwPollEvents"));
    real();
    if (pictureAsked != 0 && probe.game != nullptr) {
        askForRedraw(probe.game);
    }
}
