#pragma once

// Hands the game's exit status to whatever started it, and returns it for main to return. On
// the desktop main's return is the process's exit status, and there is nothing else to do.
#ifdef __EMSCRIPTEN__
int reportExitStatus(int status);
#else
inline int reportExitStatus(int status) {
    return status;
}
#endif
