// The control the pacing tests run beside the game, on the same display in the same moment: a
// window of its own whose loop does what the game's does each frame but pace itself (it polls
// its events and presents through the same stand-in), so that what slows the machine, the X
// server or the process slows both. Where presents wait for the refresh it presents again at
// once; where they do not it sleeps until each whole period, and after waking a period or more
// late, until the next whole period after that. Prints its presents when its span is over.
// Usage: skewblox_pacing_control <waits: 0|1> <seconds> <stall every> <stall periods>
#include <GLFW/glfw3.h>

#include <cmath>
#include <cstdlib>
#include <iostream>

#include "SwapStandIn.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: " << argv[0] << " <waits: 0|1> <seconds> <stall every> <stall periods>"
                  << std::endl;
        return 2;
    }
    const bool waits = std::atoi(argv[1]) != 0;
    const double seconds = std::atof(argv[2]);
    if (glfwInit() == GLFW_FALSE) {
        std::cerr << "Failed to initialize GLFW." << std::endl;
        return 1;
    }
    GLFWwindow* window = glfwCreateWindow(800, 600, "Skewblox pacing control", nullptr, nullptr);
    if (window == nullptr) {
        std::cerr << "Failed to open GLFW window." << std::endl;
        glfwTerminate();
        return 1;
    }
    const double period = displayPeriod();
    PresentRecord& record = SwapStandIn::presents;
    record.waitForRefresh(waits ? period : 0);
    record.stallEvery(static_cast<std::size_t>(std::atol(argv[3])), std::atof(argv[4]));

    const double end = monotonicSeconds() + seconds;
    double target = std::ceil(monotonicSeconds() / period) * period;
    while (monotonicSeconds() < end) {
        if (!waits) {
            sleepUntil(target);
            target += period;
            const double now = monotonicSeconds();
            if (now > target) {
                target = std::ceil(now / period) * period;
            }
        }
        glfwSwapBuffers(window);
        glfwPollEvents();
    }
    glfwTerminate();
    std::cout << record.text();
    return 0;
}
