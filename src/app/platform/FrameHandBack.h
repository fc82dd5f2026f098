#pragma once

// How often the loop may run a frame, and when the next may begin.
struct FramePace {
    double period;         // seconds between two refreshes of the display
    double deadline = 0.0; // glfwGetTime before which the next frame should not end
};

// Ends a frame once it is presented (swapBegan and swapped: glfwGetTime around the swap), or
// once it has run where nothing was drawn (both the time it ended). On the desktop it keeps to
// one frame per refresh where nothing waits for the refresh: swaps that return at once, and
// frames without a swap; in a browser it gives the page its control back until the next
// animation frame, without which nothing is shown.
void handFrameBack(FramePace& pace, double swapBegan, double swapped);

// As the game ends, before GLFW is terminated: in a browser the page goes on showing the frame
// last shown (with the final score) once the game is gone; a desktop window simply closes.
void keepLastFrameShown();
