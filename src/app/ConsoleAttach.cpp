#include "app/ConsoleAttach.h"

// NUL is a character device that is no console; Wine hands a GUI program its console's own
// handles, which answer as consoles do.
StreamHandle streamHandle(bool valid, HandleType type, bool consoleMode) {
    if (!valid) {
        return StreamHandle::none;
    }
    switch (type) {
    case HandleType::disk:
    case HandleType::pipe:
        return StreamHandle::redirected;
    case HandleType::character:
        return consoleMode ? StreamHandle::console : StreamHandle::redirected;
    case HandleType::unknown:
        break;
    }
    return StreamHandle::none;
}

ConsoleAttach consoleAttach(StreamHandle output, StreamHandle error) {
    ConsoleAttach plan;
    plan.reopenOutput = output != StreamHandle::redirected;
    plan.reopenError = error != StreamHandle::redirected;
    plan.attach = plan.reopenOutput || plan.reopenError;
    return plan;
}
