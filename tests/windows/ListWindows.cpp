// Run under Wine by the Windows tests (run-windows-tests.sh) where a program's window does not
// show on the X server: prints each top-level window of the programs whose file name is
// <program>, hidden ones too, as Windows sees it, with the X window Wine made for it, if any.
// One line a window: handle, process, class, title, visible or hidden, minimized, position and
// size, style, and "X window 0x..." or "no X window". "none" where there is no such window.
// Usage: skewblox_list_windows <program>

#include <windows.h>

#include <cstdio>
#include <string>

#include "WindowText.h"

namespace {

std::string programOf(DWORD process) {
    const HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
    if (handle == nullptr) {
        return {};
    }
    char path[MAX_PATH] = {};
    DWORD size = sizeof path;
    const BOOL named = QueryFullProcessImageNameA(handle, 0, path, &size);
    CloseHandle(handle);
    if (!named) {
        return {};
    }
    const std::string whole = path;
    return whole.substr(whole.find_last_of("\\/") + 1);
}

struct Listing {
    std::string program;
    int shown;
};

BOOL CALLBACK listWindow(HWND window, LPARAM parameter) {
    auto* listing = reinterpret_cast<Listing*>(parameter);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (lstrcmpiA(programOf(process).c_str(), listing->program.c_str()) != 0) {
        return TRUE;
    }
    char className[256] = {};
    GetClassNameA(window, className, sizeof className);
    RECT box{};
    GetWindowRect(window, &box);
    // Wine's X11 driver keeps the X window it made for a top-level window in this property.
    const auto xWindow = reinterpret_cast<UINT_PTR>(GetPropA(window, "__wine_x11_whole_window"));
    std::printf("%p process %lu class \"%s\" title \"%s\" %s%s at %ld,%ld %ldx%ld style 0x%08lx %s",
                static_cast<void*>(window), process, className, textOf(window).c_str(),
                IsWindowVisible(window) ? "visible" : "hidden",
                IsIconic(window) ? " minimized" : "", box.left, box.top, box.right - box.left,
                box.bottom - box.top, static_cast<unsigned long>(GetWindowLongA(window, GWL_STYLE)),
                xWindow != 0 ? "X window " : "no X window");
    if (xWindow != 0) {
        std::printf("0x%llx", static_cast<unsigned long long>(xWindow));
    }
    std::printf("\n");
    ++listing->shown;
    return TRUE;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: skewblox_list_windows <program>\n");
        return 1;
    }
    Listing listing{argv[1], 0};
    EnumWindows(listWindow, reinterpret_cast<LPARAM>(&listing));
    if (listing.shown == 0) {
        std::printf("none\n");
    }
    return 0;
}
