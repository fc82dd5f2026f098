#include "support/PrivateDisplay.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string>

PrivateDisplay::PrivateDisplay() {
    std::array<int, 2> ends{};
    if (pipe(ends.data()) != 0) {
        why = "pipe failed";
        return;
    }
    server = fork();
    if (server == 0) {
        close(ends[0]);
        const std::string fd = std::to_string(ends[1]);
        // The shell tests' own library holds the server's options, so every X server of the
        // tests is alike; bash hands over to Xvfb with exec, so this child is the server.
        execlp("bash", "bash", "-c",
               ". \"$0\" && exec Xvfb -displayfd \"$1\" \"${xvfb_options[@]}\"",
               SKEWBLOX_DISPLAY_LIBRARY, fd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ends[1]);
    if (server < 0) {
        why = "fork failed";
        close(ends[0]);
        return;
    }
    // Xvfb writes its display number once it accepts connections.
    std::string number;
    pollfd wait{ends[0], POLLIN, 0};
    while (poll(&wait, 1, 10000) > 0) {
        char ch = 0;
        if (read(ends[0], &ch, 1) != 1 || ch == '\n') {
            break;
        }
        number += ch;
    }
    close(ends[0]);
    if (number.empty()) {
        why = "Xvfb did not start (is the xvfb package installed?)";
        return;
    }
    name = ":" + number;
    setenv("DISPLAY", name.c_str(), 1);
    unsetenv("XAUTHORITY");
}

PrivateDisplay::~PrivateDisplay() {
    if (server > 0) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }
}
