#include "support/PrivateDisplay.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string>

namespace {

// Tries as tests/lib/display.sh's display_start does: a server whose display another took
// between the choice and the start ends at once, and the next try takes the next free one.
constexpr int displayTries = 5;

} // namespace

PrivateDisplay::PrivateDisplay() {
    for (int attempt = 0; attempt < displayTries && name.empty(); ++attempt) {
        if (!start()) {
            return;
        }
    }
    if (name.empty()) {
        return;
    }
    setenv("DISPLAY", name.c_str(), 1);
    unsetenv("XAUTHORITY");
}

bool PrivateDisplay::start() {
    std::array<int, 2> ends{};
    if (pipe(ends.data()) != 0) {
        why = "pipe failed";
        return false;
    }
    server = fork();
    if (server == 0) {
        close(ends[0]);
        const std::string fd = std::to_string(ends[1]);
        // The shell tests' own library chooses the display (SKEWBLOX_TEST_DISPLAYS) and holds
        // the server's options, so every X server of the tests is alike; display_exec hands
        // over to Xvfb with exec, so this child is the server.
        execlp("bash", "bash", "-c", ". \"$0\" && display_exec \"$1\"", SKEWBLOX_DISPLAY_LIBRARY,
               fd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ends[1]);
    if (server < 0) {
        why = "fork failed";
        close(ends[0]);
        return false;
    }
    // Xvfb writes its display number once it accepts connections.
    std::string number;
    bool ended = false; // the server closed its end, ending without a number
    pollfd wait{ends[0], POLLIN, 0};
    while (poll(&wait, 1, 10000) > 0) {
        char ch = 0;
        if (read(ends[0], &ch, 1) != 1) {
            ended = number.empty();
            break;
        }
        if (ch == '\n') {
            break;
        }
        number += ch;
    }
    close(ends[0]);
    if (!number.empty()) {
        name = ":" + number;
        return true;
    }
    // What display_candidate found wrong with SKEWBLOX_TEST_DISPLAYS is on standard error.
    why = "Xvfb did not start (is the xvfb package installed, and a display of "
          "SKEWBLOX_TEST_DISPLAYS free where that is set?)";
    // A server that ended at once is tried again; one that hangs is not.
    if (!ended) {
        kill(server, SIGTERM);
    }
    waitpid(server, nullptr, 0);
    server = -1;
    return ended;
}

PrivateDisplay::~PrivateDisplay() {
    if (server > 0) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }
}
