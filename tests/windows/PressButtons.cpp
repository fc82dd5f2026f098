// Run under Wine by the Windows tests (run-windows-tests.sh): plays a player's part in a
// program's dialog, such as the installer's pages. Waits for a visible window whose title
// begins with <title>, then takes the buttons one after another: waits up to 10 s for a visible
// button of that text and presses it; a text given as =<text> is only looked at, and printed
// with its state ("<text>: checked" or "<text>: unchecked"), as for a check box.
// Exits 0 once all are taken, 1 at the first that does not show ("no <text>").
// Usage: skewblox_press_buttons <title> [<button> | =<button>]...

#include <windows.h>

#include <iostream>
#include <string>

#include "WindowText.h"

namespace {

struct Search {
    std::string text; // a window's title's beginning, or a button's whole text
    HWND found;
};

BOOL CALLBACK findWindow(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<Search*>(parameter);
    if (IsWindowVisible(window) && textOf(window).rfind(search->text, 0) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK findButton(HWND child, LPARAM parameter) {
    auto* search = reinterpret_cast<Search*>(parameter);
    char className[64] = {};
    GetClassNameA(child, className, sizeof className);
    if (IsWindowVisible(child) && std::string(className) == "Button" &&
        textOf(child) == search->text) {
        search->found = child;
        return FALSE;
    }
    return TRUE;
}

// Looks every 0.1 s for up to 10 s; null when nothing showed.
template <typename Look> HWND await(Look look) {
    for (int tick = 0; tick < 100; ++tick) {
        if (HWND found = look()) {
            return found;
        }
        Sleep(100);
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: skewblox_press_buttons <title> [<button> | =<button>]...\n";
        return 1;
    }
    Search dialog{argv[1], nullptr};
    const HWND window = await([&] {
        EnumWindows(findWindow, reinterpret_cast<LPARAM>(&dialog));
        return dialog.found;
    });
    if (window == nullptr) {
        std::cout << "no window " << argv[1] << std::endl;
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        const std::string wanted = argv[i];
        const bool onlyLook = wanted.rfind('=', 0) == 0;
        Search button{onlyLook ? wanted.substr(1) : wanted, nullptr};
        const HWND found = await([&] {
            EnumChildWindows(window, findButton, reinterpret_cast<LPARAM>(&button));
            return button.found;
        });
        if (found == nullptr) {
            std::cout << "no " << button.text << std::endl;
            return 1;
        }
        if (onlyLook) {
            const bool checked = SendMessageA(found, BM_GETCHECK, 0, 0) == BST_CHECKED;
            std::cout << button.text << ": " << (checked ? "checked" : "unchecked") << std::endl;
        } else {
            SendMessageA(found, BM_CLICK, 0, 0);
        }
    }
    return 0;
}
