#include "app/platform/FrameHandBack.h"

#include <chrono>
#include <thread>

void keepLastFrameShown() {}

void handFrameBack(FramePace& pace, double swapBegan, double swapped) {
    // Where the swap interval is not honoured (X servers without vsync, hidden windows) the
    // swap returns at once, and a frame that changed nothing has no swap at all; the loop would
    // spin, so it sleeps until a deadline that moves on by one period a frame: one frame per
    // refresh, with no drift from the sleeps' own overshoot. A swap that ends at or past the
    // deadline (it waited for the refresh, or the frame was late) starts a new deadline one
    // period after that swap began. Where swaps wait, every swap ends a period or more after the
    // one before began, so each starts a new deadline and the loop never sleeps between two
    // presented frames: it cannot make a swap miss the next refresh. Frames without a swap
    // between them keep to the same deadlines.
    if (swapped < pace.deadline) {
        std::this_thread::sleep_for(std::chrono::duration<double>(pace.deadline - swapped));
        pace.deadline += pace.period;
    } else {
        pace.deadline = swapBegan + pace.period;
    }
}
