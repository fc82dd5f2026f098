#pragma once

#include <windows.h>

#include <string>

// The text of a window: a top-level window's title, or a control's label.
inline std::string textOf(HWND window) {
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}
