#pragma once

#include <vector>

// Stands in for glfwSwapBuffers in the pacing tests (the binary is linked with
// --wrap=glfwSwapBuffers), so that only the loop's own timing is measured: a real present
// under a busy Xvfb takes anything from 1 to 15 ms. On a display that waits for its refresh
// the call blocks until the next tick of a clock of that period, as a swap with vsync does;
// on one that does not, it returns at once.
struct SwapStandIn {
    // A display that waits for the refresh (period > 0), or one that does not (period 0).
    static void waitForRefresh(double period);

    static std::vector<double> calls;   // glfwGetTime when each swap was asked for
    static std::vector<long> ticks;     // on a waiting display: the tick each frame was shown at,
    static std::vector<double> returns; // and when the call returned, on the clock of the ticks
    static double tickTime(long tick);  // when that tick came
};
