#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>

#include <map>
#include <string>
#include <vector>

#include "support/TemporaryDirectory.h"

// A program started in the background with its output captured in files, so a test can
// drive it (key presses, screenshots) while it runs and then read what it printed.
class ChildProcess {
  public:
    struct Result {
        bool exited = false; // ended by itself before the deadline
        int status = -1;     // exit status when exited
        std::string out;     // all of standard output
        std::string err;     // all of standard error
        int signal = 0;      // the signal that ended it, when one did before the deadline
        long peakKiB = 0;    // its largest resident set size
    };

    // env: variables to set ("" as value unsets the variable). cwd: the working directory.
    ChildProcess(const std::vector<std::string>& argv, const std::string& cwd,
                 const std::map<std::string, std::string>& env = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return child; }
    // Taken just before the fork, on the clock of CLOCK_MONOTONIC.
    std::chrono::steady_clock::time_point started() const { return forked; }
    bool running();
    std::string outputSoFar() const;

    // Waits up to timeoutSeconds for the end; a child still running then is killed.
    Result wait(double timeoutSeconds);

  private:
    // The files come first: they must exist before the fork, for both sides to share them.
    TemporaryDirectory files;
    std::string outPath;
    std::string errPath;
    std::chrono::steady_clock::time_point forked;
    pid_t child = -1;
    bool reaped = false;
    int rawStatus = 0;
    rusage usage{};
};

// Runs a program to its end (or kills it after timeoutSeconds) and returns what it printed.
ChildProcess::Result runToEnd(const std::vector<std::string>& argv, const std::string& cwd,
                              const std::map<std::string, std::string>& env, double timeoutSeconds);

// The output of a shell command, for tools such as xdotool; empty when it fails.
std::string shellOutput(const std::string& command);
