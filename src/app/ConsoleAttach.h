#pragma once

#include <cstdint>

// What a Windows program's standard output or error holds when it starts: no handle (Explorer,
// the Start menu), the console of the program that started it, or what the player gave it
// instead (a file, a pipe, a device such as NUL).
enum class StreamHandle : std::uint8_t { none, console, redirected };

// The kinds of handle Windows tells apart (GetFileType), and whether the handle answers as a
// console does (GetConsoleMode succeeds).
enum class HandleType : std::uint8_t { disk, pipe, character, unknown };

StreamHandle streamHandle(bool valid, HandleType type, bool consoleMode);

// Whether to join the console of the program that started the game, and which streams to open
// on it once joined. A stream the player redirected keeps its place; a console handle counts as
// none, since Windows attaches a Windows program to that console only when it asks.
struct ConsoleAttach {
    bool attach = false;       // AttachConsole(ATTACH_PARENT_PROCESS)
    bool reopenOutput = false; // stdout on CONOUT$, once attached
    bool reopenError = false;  // stderr on CONOUT$, once attached
};

ConsoleAttach consoleAttach(StreamHandle output, StreamHandle error);
