#include "app/platform/FrameHandBack.h"

#include <GLFW/glfw3.h>
#include <emscripten.h>

#include "app/platform/web/CanvasBox.h"

// The page shows a frame, and hands the game its keys, only while the game's code is not running.
// Asyncify lets the loop wait here for the next animation frame and go on where it stopped, so
// the frame loop, the game's teardown and main's return stay those of the desktop. The browser
// calls animation frames at the display's refresh, so no pacing of the game's own is needed.
// A frame in which nothing was drawn leaves the canvas as the browser last showed it.
//
// A hidden page is a paused game: browsers give it no animation frames (Chromium) or one now
// and then (Firefox), so the wait goes on until the page is shown again, and the time it was
// hidden is kept out of the game's clock, so that play goes on where it was. The time is counted
// on the clock the game reads (performance.now, through GLFW). Returns it, in seconds, or -1
// where the page was not hidden since the last frame.
// clang-format off
EM_ASYNC_JS(double, waitForShownAnimationFrame, (), {
    if (!Module['hiddenTime']) {
        const hidden = { since: document.hidden ? performance.now() : null, ms: 0, shown: false };
        Module['hiddenTime'] = hidden;
        document.addEventListener('visibilitychange', () => {
            if (document.hidden) {
                hidden.since = performance.now();
            } else if (hidden.since !== null) {
                hidden.ms += performance.now() - hidden.since;
                hidden.since = null;
                hidden.shown = true;
            }
        });
    }
    const hidden = Module['hiddenTime'];
    await new Promise(resolve => requestAnimationFrame(resolve));
    while (document.hidden) {
        await new Promise(resolve => {
            const shown = () => {
                if (!document.hidden) {
                    document.removeEventListener('visibilitychange', shown);
                    resolve();
                }
            };
            document.addEventListener('visibilitychange', shown);
        });
        await new Promise(resolve => requestAnimationFrame(resolve));
    }
    const seconds = hidden.shown ? hidden.ms / 1000 : -1;
    hidden.ms = 0;
    hidden.shown = false;
    return seconds;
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

// The page may have resized the canvas meanwhile; the next frame is drawn at its new size. A page
// shown again may have lost what its canvas showed while it was hidden; it is drawn again.
void handFrameBack(FramePace&, double, double) {
    const double hidden = waitForShownAnimationFrame();
    if (hidden >= 0.0) {
        glfwSetTime(glfwGetTime() - hidden);
        redrawCanvas();
    }
    followCanvasBox();
}
