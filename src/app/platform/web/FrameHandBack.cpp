#include "app/platform/FrameHandBack.h"

#include <emscripten.h>

#include "app/platform/web/CanvasBox.h"

// The page shows a frame, and hands the game its keys, only while the game's code is not running.
// Asyncify lets the loop wait here for the next animation frame and go on where it stopped, so
// the frame loop, the game's teardown and main's return stay those of the desktop. The browser
// calls animation frames at the display's refresh, so no pacing of the game's own is needed.
// The page may have resized the canvas meanwhile; the next frame is drawn at its new size.
// clang-format off
EM_ASYNC_JS(void, waitForAnimationFrame, (), {
    await new Promise(resolve => requestAnimationFrame(resolve));
});
// clang-format on

// Terminating GLFW shrinks its canvas to one pixel, which would wipe the frame off the page; it
// shrinks a stand-in instead. Nothing after the last frame draws, so the canvas keeps showing it.
// clang-format off
EM_JS(void, leaveCanvasToPage, (), {
    Module['canvas'] = document.createElement('canvas');
});
// clang-format on

void keepLastFrameShown() {
    leaveCanvasToPage();
}

void handFrameBack(FramePace&, double, double) {
    waitForAnimationFrame();
    followCanvasBox();
}
