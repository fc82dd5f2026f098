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
    // Where the swap interval is not honoured (X servers without vsync, hidden windows) the
    // swap returns at once and the loop would spin, so it sleeps until a deadline that moves
    // on by one period a frame: one frame per refresh, with no drift from the sleeps' own
    // overshoot. A swap that ends at or past the deadline (it waited for the refresh, or the
    // frame was late) starts a new deadline one period after that swap began. Where swaps wait,
    // every swap ends a period or more after the one before began, so each starts a new
    // deadline and the loop never sleeps: it cannot make a swap miss the next refresh.
    double deadline = 0.0;
    // Keys pressed while the game was loading act in the first frame, not the second.
    glfwPollEvents();
    while (running && !glfwWindowShouldClose(window.handle)) {
        const double now = glfwGetTime();
        const double dt = now - lastTime;
        lastTime = now;
        update(dt);
        const double swapBegan = glfwGetTime();
        glfwSwapBuffers(window.handle);
        const double swapped = glfwGetTime();
        if (swapped < deadline) {
            std::this_thread::sleep_for(std::chrono::duration<double>(deadline - swapped));
            deadline += period;
        } else {
            deadline = swapBegan + period;
        }
        glfwPollEvents();
    }
}
