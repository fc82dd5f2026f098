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

    std::vector<double> calls;   // when each present was asked for (monotonic seconds)
    std::vector<long> ticks;     // on a waiting display: the tick each frame was shown at,
    std::vector<double> returns; // and when the present returned
    double tickTime(long tick) const;

    // On a waiting display, of the refreshes between two monotonic times: those that came after
    // a present had returned and before the next was asked for, each a frame shown twice; and
    // those that came while a present was still returning, which only a busy machine causes.
    long missedRefreshes(double from, double to) const;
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
void sleepUntil(double monotonic); // seconds on the monotonic clock

// The presents of this process: the pacing tests' binary and their control are linked with
// --wrap=glfwSwapBuffers, so that only the loops' own timing is measured (a real present under
// a busy Xvfb takes anything from 1 to 15 ms).
struct SwapStandIn {
    static PresentRecord presents;
};
