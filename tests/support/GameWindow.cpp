/*
 * Finds and drives the game's window through shell tools, polling until a deadline. Running out of
 * time is reported by an empty id or an invalid shot, not by an exception, so callers must check.
 */
#include "support/GameWindow.h"

#include <chrono>
#include <thread>

#include "support/ChildProcess.h"

void sleepSeconds(double s) {
    std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

std::string findGameWindow(pid_t pid, double timeoutSeconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string ids = shellOutput("xdotool search --all --pid " + std::to_string(pid) +
                                            " --name '^Skewblox$' 2>/dev/null");
        if (!ids.empty()) {
            // Several windows may match, one id a line; the first is taken.
            return ids.substr(0, ids.find('\n'));
        }
        sleepSeconds(0.05);
    }
    return "";
}

void press(const std::string& window, const std::string& key) {
    // The 0.1 s hold spans about six frames at 60 Hz.
    shellOutput("xdotool windowfocus --sync " + window + " keydown " + key + " sleep 0.1 keyup " +
                key + " 2>/dev/null");
}

GameWindowShot firstDrawnShot(const std::string& window, double timeoutSeconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    GameWindowShot earlier;
    while (std::chrono::steady_clock::now() < deadline) {
        GameWindowShot shot = shootGameWindow(window);
        // Index 1 is the ghost. The first pass cannot succeed, because earlier starts out invalid.
        if (shot.valid && shot.cellsWith(1).size() == 4 && earlier.valid &&
            shot.cells == earlier.cells) {
            return shot;
        }
        earlier = shot;
        sleepSeconds(0.1);
    }
    return {};
}
