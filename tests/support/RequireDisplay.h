#pragma once

// What a windowed test says when there is no X display to open its window on.
inline constexpr const char* noDisplayMessage =
    "no X display: run the tests through tools/with-display.sh or xvfb-run";

// Fails the calling test at once, with that message, where DISPLAY is unset or empty.
void requireDisplay();
