#pragma once

#include <sys/types.h>

#include <string>

// An Xvfb of this test binary's own, made the DISPLAY of the process and its children, on a
// display of SKEWBLOX_TEST_DISPLAYS where that is set.
// Screenshots of a window are only trustworthy on a server where no other test's window can
// cover it: without a window manager every window opens at the same corner, and covered
// parts of a window read back black.
class PrivateDisplay {
  public:
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    bool started() const { return !name.empty(); }
    const std::string& display() const { return name; } // ":N", empty when Xvfb did not start
    const std::string& failure() const { return why; }

  private:
    bool start(); // false where no further try can help

    pid_t server = -1;
    std::string name;
    std::string why;
};
