#include "app/platform/ExitStatus.h"

#include <emscripten.h>

// The page learns that the game ended, and how, from this call: under Asyncify some emscripten
// versions (3.1.6) lose main's return value.
// clang-format off
EM_JS(void, tellPageGameEnded, (int status), {
    if (Module['gameEnded']) {
        Module['gameEnded'](status);
    }
});
// clang-format on

int reportExitStatus(int status) {
    tellPageGameEnded(status);
    return status;
}
