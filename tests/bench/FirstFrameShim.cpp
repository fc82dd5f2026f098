// Preloaded into a program to measure it from outside without changing what it does up to its
// first frame: it wraps glfwSwapBuffers, notes when the first frame has reached the X server,
// and ends the process either there or at the first swap or event poll a given span of seconds
// later (a game at rest presents only what changed, once a second).
//
// SKEWBLOX_BENCH_REPORT  file to write the figures to; without it the shim does nothing.
// SKEWBLOX_BENCH_SECONDS span after the first frame; 0 or unset: end at the first frame.
// SKEWBLOX_BENCH_REDRAW  1: at each event poll the window's refresh callback is called, as when
//                        the window system lost its contents, so a game that draws only a
//                        changed picture draws and presents every frame, as while it changes.
//
// The report, one "name value" a line:
//   firstFrameNs  CLOCK_MONOTONIC at the first frame presented, nanoseconds
//   frames        frames presented after the first, within the span
//   cpuSeconds    user + system time of all threads within the span
#include <GL/glx.h>
#include <GLFW/glfw3.h>
#include <dlfcn.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "support/WindowRedraw.h"

namespace {

using SwapBuffers = void (*)(GLFWwindow*);

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Span {
    const char* reportPath = std::getenv("SKEWBLOX_BENCH_REPORT");
    const char* redraw = std::getenv("SKEWBLOX_BENCH_REDRAW");
    GLFWwindow* window = nullptr; // the program's, from its first frame on
    long long lengthNs = 0;
    long long firstFrameNs = -1; // -1 until the first frame is presented
    double firstFrameCpu = 0;
    long frames = 0;

    Span() {
        if (const char* seconds = std::getenv("SKEWBLOX_BENCH_SECONDS")) {
            lengthNs = static_cast<long long>(std::strtod(seconds, nullptr) * 1e9);
        }
    }

    // _exit, not exit: the program's teardown is not part of what is measured, and the
    // figures must not depend on it.
    [[noreturn]] void end(double cpu) const {
        if (std::FILE* report = std::fopen(reportPath, "w")) {
            std::fprintf(report, "firstFrameNs %lld\nframes %ld\ncpuSeconds %.6f\n", firstFrameNs,
                         frames, cpu - firstFrameCpu);
            std::fclose(report);
        }
        _exit(0);
    }

    void endIfOver() const {
        if (firstFrameNs >= 0 && monotonicNs() - firstFrameNs >= lengthNs) {
            end(cpuSeconds());
        }
    }
};

Span span;

} // namespace

extern "C" void glfwPollEvents() {
    static const auto real = reinterpret_cast<void (*)()>(dlsym(RTLD_NEXT, "glfwPollEvents"));
    real();
    if (span.reportPath == nullptr) {
        return;
    }
    span.endIfOver();
    if (span.redraw != nullptr && span.window != nullptr) {
        askForRedraw(span.window);
    }
}

extern "C" void glfwSwapBuffers(GLFWwindow* window) {
    static const auto real = reinterpret_cast<SwapBuffers>(dlsym(RTLD_NEXT, "glfwSwapBuffers"));
    real(window);
    if (span.reportPath == nullptr) {
        return;
    }
    span.window = window;
    if (span.firstFrameNs < 0) {
        // The swap only sends the picture; the round trip waits until the server has taken
        // it. Only the first frame needs that: later frames run as the program runs them.
        // The swapped window's context is current in both programs measured here.
        if (Display* display = glXGetCurrentDisplay()) {
            XSync(display, False);
        }
        span.firstFrameNs = monotonicNs();
        span.firstFrameCpu = cpuSeconds();
    } else {
        ++span.frames;
    }
    span.endIfOver();
}
