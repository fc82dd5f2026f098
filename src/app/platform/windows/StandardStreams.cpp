#include "app/platform/StandardStreams.h"

#include <windows.h>

#include <cstdio>

#include "app/ConsoleAttach.h"

namespace {

HandleType handleType(DWORD type) {
    switch (type) {
    case FILE_TYPE_DISK:
        return HandleType::disk;
    case FILE_TYPE_PIPE:
        return HandleType::pipe;
    case FILE_TYPE_CHAR:
        return HandleType::character;
    default:
        return HandleType::unknown;
    }
}

StreamHandle standardHandle(DWORD stream) {
    HANDLE handle = GetStdHandle(stream);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return StreamHandle::none;
    }
    DWORD mode = 0;
    return streamHandle(true, handleType(GetFileType(handle)), GetConsoleMode(handle, &mode) != 0);
}

} // namespace

// The game is a Windows program, so Explorer and the Start menu open no console beside it.
// Started from cmd or PowerShell, it writes its lines to that console instead, on the streams
// the player did not redirect; started from anywhere else, the C runtime's descriptors without
// a handle fail their writes quietly. (Wine attaches a GUI program to its console at once and
// then refuses AttachConsole, which leaves the handles as they are.)
void reopenClosedStandardStreams() {
    const ConsoleAttach plan =
        consoleAttach(standardHandle(STD_OUTPUT_HANDLE), standardHandle(STD_ERROR_HANDLE));
    if (!plan.attach || AttachConsole(ATTACH_PARENT_PROCESS) == 0) {
        return;
    }
    if (plan.reopenOutput) {
        std::freopen("CONOUT$", "w", stdout);
    }
    if (plan.reopenError) {
        std::freopen("CONOUT$", "w", stderr);
    }
}

// A write to a pipe whose reader has gone fails without a signal.
void ignoreLostReaders() {}
