#pragma once

#include <sys/types.h>

#include <map>
#include <string>

#include "support/PrivateDisplay.h"
#include "support/TemporaryDirectory.h"

// A Wayland desktop of the test's own: weston on its X11 back-end, drawing into a window of a
// private Xvfb, with a runtime folder of its own. Keys typed into that X window (xdotool on the
// Xvfb, which is the process's DISPLAY) reach the Wayland client that has the keyboard focus.
// Weston's headless back-end presents no frame of a GL client, so it is of no use here.
class NestedWeston {
  public:
    // scale: the output's scale factor. xwayland: also serve X11 clients through Xwayland.
    NestedWeston(int scale, bool xwayland);
    ~NestedWeston(); // stops weston and everything it started, then the Xvfb
    NestedWeston(const NestedWeston&) = delete;
    NestedWeston& operator=(const NestedWeston&) = delete;

    bool started() const { return why.empty(); }
    const std::string& failure() const { return why; }

    // What a native Wayland client needs; DISPLAY unset, so it cannot fall back to X11.
    std::map<std::string, std::string> waylandClient() const;
    // What an X11 client needs to run under Xwayland.
    std::map<std::string, std::string> xwaylandClient() const;

    // Holds the key down for a few frames in weston's window, which passes it to the client
    // that has its keyboard focus.
    void press(const std::string& key) const;

  private:
    PrivateDisplay outer;
    TemporaryDirectory runtime;
    pid_t weston = -1;
    std::string outputWindow; // weston's X window on the Xvfb
    std::string xDisplay;     // ":N" of the Xwayland server
    std::string why;
};
