#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A stand-in for a present on a display, and what one stream of presents showed there. On a
// display that waits for its refresh, a present blocks until the next tick of a clock of that
// period (whole multiples of it on the monotonic clock, shared by every stream), as a swap with
// vsync does; on one that does not, it returns at once.
class PresentRecord {
  public:
    // A display that waits for the refresh (period > 0), or one that does not (period 0).
    void waitForRefresh(double period);
    // The first present in each span of n periods, once it has returned, holds its caller for
    // that many periods, as a busy machine holds a process that has just presented. The spans
    // lie on the monotonic clock, so processes stalled alike are stalled in the same moments.
    // 0: never.
    void stallEvery(std::size_t n, double periods);

    void present();

    // Each present: when it was asked for (monotonic seconds), and how long the calling thread
    // had waited, runnable, for a processor by then (the kernel's run_delay: what a busy
    // machine holds it up by).
    std::vector<double> calls;
    std::vector<double> queuedAtCall;
    // On a waiting display: the tick each frame was shown at, when the present returned, and
    // the thread's wait for a processor by then.
    std::vector<long> ticks;
    std::vector<double> returns;
    std::vector<double> queuedAtReturn;
    double tickTime(long tick) const;

    // On a waiting display, of the refreshes between two monotonic times that came after a
    // present had returned and before the next was asked for, each a frame shown twice: those
    // the caller missed by itself, and those it would have met but for its wait for a
    // processor. Besides, those that came while a present was still returning, which only a
    // busy machine causes.
    long missedRefreshes(double from, double to) const;
    long missedForAProcessor(double from, double to) const;
    long missedWhileReturning(double from, double to) const;

    // The record as text, one present a line, and read back from it.
    std::string text() const;
    static PresentRecord fromText(const std::string& text);

  private:
    double period = 0;
    std::size_t stallN = 0;
    double stallPeriods = 0;
    long stallSpan = -1; // the span of the latest stall
};

// The period the game paces itself to: the display's, or 60 Hz where it reports none (Xvfb).
// GLFW must be initialised.
double displayPeriod();

double monotonicSeconds();
// How long the calling thread has waited, runnable, for a processor since it started.
double runQueueSeconds();
void sleepUntil(double monotonic); // seconds on the monotonic clock

// The presents of this process: the pacing tests' binary and their control are linked with
// --wrap=glfwSwapBuffers, so that only the loops' own timing is measured (a real present under
// a busy Xvfb takes anything from 1 to 15 ms).
struct SwapStandIn {
    static PresentRecord presents;
};
