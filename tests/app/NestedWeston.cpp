#include "NestedWeston.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"
#include "support/FileBytes.h"

namespace {

const char* const socketName = "wayland-skewblox";

// Polls until ready() holds or the time is up; returns whether it held.
template <typename Ready> bool waitFor(double seconds, Ready ready) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!ready()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

} // namespace

NestedWeston::NestedWeston(int scale, bool xwayland) {
    if (!outer.started()) {
        why = outer.failure();
        return;
    }
    chmod(runtime.path.c_str(), 0700); // the Wayland libraries insist on a private folder
    const std::string log = runtime.pathOf("weston.log");
    weston = fork();
    if (weston == 0) {
        // A group of its own, so the shell, the keyboard helper and Xwayland that weston
        // starts go with it, even when weston itself hangs.
        setpgid(0, 0);
        const int none = open("/dev/null", O_RDONLY);
        const int out = open(runtime.pathOf("weston.out").c_str(), O_WRONLY | O_CREAT, 0600);
        if (none < 0 || out < 0 || dup2(none, 0) < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0) {
            _exit(127);
        }
        setenv("XDG_RUNTIME_DIR", runtime.path.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        // Room for the 800 x 600 window with its title bar beside the shell's panel.
        std::vector<std::string> args = {"weston",        "--backend=x11-backend.so",
                                         "--use-pixman",  "--no-config",
                                         "--idle-time=0", "--width=1000",
                                         "--height=760",  "--scale=" + std::to_string(scale),
                                         "--log=" + log,  std::string("--socket=") + socketName};
        if (xwayland) {
            args.emplace_back("--xwayland");
        }
        std::vector<char*> argv(args.size() + 1, nullptr);
        std::transform(args.begin(), args.end(), argv.begin(),
                       [](std::string& arg) { return arg.data(); });
        execvp(argv[0], argv.data());
        _exit(127);
    }
    if (weston < 0) {
        why = "fork failed";
        return;
    }
    setpgid(weston, weston);
    const bool listening = waitFor(20, [&] {
        outputWindow = shellOutput("xdotool search --class '^Weston Compositor$' 2>/dev/null");
        return std::filesystem::exists(runtime.path / socketName) && !outputWindow.empty() &&
               (!xwayland ||
                fileBytes(log).find("xserver listening on display :") != std::string::npos);
    });
    if (!listening) {
        why =
            "weston did not start (is the weston package installed?); its log:\n" + fileBytes(log);
        return;
    }
    outputWindow.erase(outputWindow.find('\n'));
    // The X focus goes to weston's window once, before any client, and stays there: weston
    // takes the keyboard focus from its client when its window loses the X focus, and on a
    // busy machine it did not always give it back when the focus returned (its protocol log
    // showed the leave and no enter).
    shellOutput("xdotool windowfocus --sync " + outputWindow + " 2>/dev/null");
    if (xwayland) {
        const std::string text = fileBytes(log);
        const std::size_t at = text.find("xserver listening on display :") + 29;
        xDisplay = text.substr(at, text.find_first_of(" \n", at) - at);
    }
}

NestedWeston::~NestedWeston() {
    if (weston > 0) {
        kill(-weston, SIGTERM);
        const bool ended = waitFor(5, [&] { return waitpid(weston, nullptr, WNOHANG) == weston; });
        kill(-weston, SIGKILL);
        if (!ended) {
            waitpid(weston, nullptr, 0);
        }
    }
}

std::map<std::string, std::string> NestedWeston::waylandClient() const {
    return {{"DISPLAY", ""},
            {"WAYLAND_DISPLAY", socketName},
            {"XDG_RUNTIME_DIR", runtime.path.string()}};
}

std::map<std::string, std::string> NestedWeston::xwaylandClient() const {
    return {{"DISPLAY", xDisplay}, {"WAYLAND_DISPLAY", ""}};
}

void NestedWeston::press(const std::string& key) const {
    shellOutput("xdotool keydown " + key + " sleep 0.1 keyup " + key + " 2>/dev/null");
}
