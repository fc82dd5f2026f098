#include "app/Game.h"

#include <utility>

#include "app/platform/FrameHandBack.h"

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
    keepLastFrameShown();
    glfwTerminate();
}

void Game::run() {
    FramePace pace{refreshPeriod()};
    // Keys pressed while the game was loading act in the first frame, not the second.
    glfwPollEvents();
    while (running && !glfwWindowShouldClose(window.handle)) {
        const double now = glfwGetTime();
        const double dt = now - lastTime;
        lastTime = now;
        update(dt);
        if (presentDue) {
            presentDue = false;
            const double swapBegan = glfwGetTime();
            glfwSwapBuffers(window.handle);
            handFrameBack(pace, swapBegan, glfwGetTime());
        } else {
            // Nothing drawn, nothing to swap: the frame ends as one whose swap returned at once.
            const double ended = glfwGetTime();
            handFrameBack(pace, ended, ended);
        }
        glfwPollEvents();
    }
}

bool Game::frameToDraw() {
    if (!window.redrawDue) {
        return false;
    }
    window.redrawDue = false;
    presentDue = true;
    return true;
}
