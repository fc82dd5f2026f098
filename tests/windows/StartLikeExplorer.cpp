// Run under Wine by the Windows tests (run-windows-tests.sh): starts a program as Explorer and
// the Start menu do, with no console and no standard handles, in a working directory of the
// caller's choice. Where the program shows a message box, prints its title and text and
// presses its OK button; then prints the program's exit status.
// Prints "box <title>: <text>" for each box, then "status <code>"; exits 0 once the program has
// ended, 1 where it could not be started or did not end within 60 s.
// Usage: skewblox_start_like_explorer <program> <working directory>

#include <windows.h>

#include <iostream>
#include <string>

#include "WindowText.h"

namespace {

struct Box {
    DWORD process; // the program's process id
    HWND found;    // its message box, once there is one
};

BOOL CALLBACK findBox(HWND window, LPARAM parameter) {
    auto* box = reinterpret_cast<Box*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    if (owner == box->process && std::string(className) == "#32770" && IsWindowVisible(window)) {
        box->found = window;
        return FALSE;
    }
    return TRUE;
}

// A message box's text is its one static control with text; the icon is a static without.
BOOL CALLBACK printText(HWND child, LPARAM) {
    char className[64] = {};
    GetClassNameA(child, className, sizeof className);
    const std::string text = textOf(child);
    if (std::string(className) == "Static" && !text.empty()) {
        std::cout << text;
    }
    return TRUE;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: skewblox_start_like_explorer <program> <working directory>\n";
        return 1;
    }
    std::string commandLine = std::string("\"") + argv[1] + "\"";
    // Explorer has no console either, which the program could otherwise attach to as its
    // parent's.
    FreeConsole();
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (CreateProcessA(argv[1], commandLine.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS,
                       nullptr, argv[2], &startup, &started) == 0) {
        std::cerr << "cannot start " << argv[1] << ": error " << GetLastError() << "\n";
        return 1;
    }
    HWND answered = nullptr;
    for (int tick = 0; tick < 600; ++tick) {
        if (WaitForSingleObject(started.hProcess, 100) == WAIT_OBJECT_0) {
            DWORD status = 0;
            GetExitCodeProcess(started.hProcess, &status);
            std::cout << "status " << status << std::endl;
            return 0;
        }
        Box box{started.dwProcessId, nullptr};
        EnumWindows(findBox, reinterpret_cast<LPARAM>(&box));
        if (box.found != nullptr && box.found != answered) {
            answered = box.found;
            std::cout << "box " << textOf(box.found) << ": ";
            EnumChildWindows(box.found, printText, 0);
            std::cout << std::endl;
            PostMessageA(box.found, WM_COMMAND, IDOK, 0);
        }
    }
    std::cerr << argv[1] << " did not end within 60 s\n";
    TerminateProcess(started.hProcess, 124);
    return 1;
}
