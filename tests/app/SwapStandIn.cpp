#include "SwapStandIn.h"

#include <GLFW/glfw3.h>
#include <time.h>

#include <cmath>

std::vector<double> SwapStandIn::calls;
std::vector<long> SwapStandIn::ticks;
std::vector<double> SwapStandIn::returns;

namespace {

double refreshPeriod = 0.0;

double monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace

void SwapStandIn::waitForRefresh(double period) {
    refreshPeriod = period;
    calls.clear();
    ticks.clear();
    returns.clear();
}

double SwapStandIn::tickTime(long tick) {
    return static_cast<double>(tick) * refreshPeriod;
}

// The linker's --wrap names it; it cannot be spelled otherwise.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {
void __wrap_glfwSwapBuffers(GLFWwindow*) {
    SwapStandIn::calls.push_back(glfwGetTime());
    if (refreshPeriod > 0.0) {
        // The refresh ticks at whole multiples of the period on the monotonic clock.
        const long tick = static_cast<long>(std::floor(monotonicSeconds() / refreshPeriod)) + 1;
        const double at = SwapStandIn::tickTime(tick);
        timespec until{};
        until.tv_sec = static_cast<time_t>(at);
        until.tv_nsec = static_cast<long>((at - static_cast<double>(until.tv_sec)) * 1e9);
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) != 0) {
        }
        SwapStandIn::ticks.push_back(tick);
        SwapStandIn::returns.push_back(monotonicSeconds());
    }
}
}
// NOLINTEND(bugprone-reserved-identifier)
