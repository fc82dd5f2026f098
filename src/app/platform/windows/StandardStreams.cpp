#include "app/platform/StandardStreams.h"

#include <windows.h>

#include <cstdio>

namespace {

// A handle the player gave the game for its output: a file or a pipe (`> out.txt`, `| more`),
// or a device such as NUL. A console handle does not count: Windows attaches a Windows program
// to the console it was started from only when it asks. (Wine attaches it at once, hands it
// that console's handles, and then refuses AttachConsole, which leaves them as they are.)
bool redirected(DWORD stream) {
    HANDLE handle = GetStdHandle(stream);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    const DWORD type = GetFileType(handle);
    DWORD mode = 0;
    return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE ||
           (type == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode) == 0);
}

} // namespace

// The game is a Windows program, so Explorer and the Start menu open no console beside it.
// Started from cmd or PowerShell, it writes its lines to that console instead, on the streams
// the player did not redirect; started from anywhere else, the C runtime's descriptors without
// a handle fail their writes quietly.
void reopenClosedStandardStreams() {
    const bool outputRedirected = redirected(STD_OUTPUT_HANDLE);
    const bool errorRedirected = redirected(STD_ERROR_HANDLE);
    if ((outputRedirected && errorRedirected) || AttachConsole(ATTACH_PARENT_PROCESS) == 0) {
        return;
    }
    if (!outputRedirected) {
        std::freopen("CONOUT$", "w", stdout);
    }
    if (!errorRedirected) {
        std::freopen("CONOUT$", "w", stderr);
    }
}

// A write to a pipe whose reader has gone fails without a signal.
void ignoreLostReaders() {}
