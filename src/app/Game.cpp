#include "app/Game.h"

#include <chrono>
#include <thread>
#include <utility>

namespace {

// One refresh period of the primary monitor, in seconds; 60 Hz where it reports none.
double refreshPeriod() {
    int hz = 0;
    if (GLFWmonitor* monitor = glfwGetPrimaryMonitor()) {
        if (const GLFWvidmode* mode = glfwGetVideoMode(monitor)) {
            hz = mode->refreshRate;
        }
    }
    return 1.0 / (hz > 0 ? hz : 60);
}

} // namespace

Game::Game(std::string title, int glMajor, int glMinor)
    : running(false), window(std::move(title), glMajor, glMinor) {
    running = true;
}

Game::~Game() {
    // Terminating first destroys the window with its context; the window member's own
    // release afterwards finds nothing left to do.
    glfwTerminate();
}

void Game::run() {
    const double period = refreshPeriod();
    double lastSwap = glfwGetTime();
    while (running && !glfwWindowShouldClose(window.handle)) {
        const double now = glfwGetTime();
        const double dt = now - lastTime;
        lastTime = now;
        update(dt);
        glfwSwapBuffers(window.handle);
        // Where the swap interval is not honoured (X servers without vsync, hidden windows)
        // the swap returns at once and the loop would spin; sleep out the rest of the
        // refresh period so one frame is presented per refresh at most.
        const double sinceSwap = glfwGetTime() - lastSwap;
        if (sinceSwap < period) {
            std::this_thread::sleep_for(std::chrono::duration<double>(period - sinceSwap));
        }
        lastSwap = glfwGetTime();
        glfwPollEvents();
    }
}
