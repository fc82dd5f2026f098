/*
 * Forks and executes a program whose output goes to two files, which the parent can read at any
 * moment without draining a pipe. running() polls for the end and stores the exit status and
 * resource usage; wait() repeats that poll until the end or the deadline, then builds the result
 * from what was stored. The reaped flag ties these together: once it is set, the process id is not
 * signalled or waited for again.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "support/FileBytes.h"

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& cwd,
                           const std::map<std::string, std::string>& env)
    : outPath(files.write("out", "")), errPath(files.write("err", "")),
      forked(std::chrono::steady_clock::now()), child(fork()) {
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    // Only the child enters here, and it must not return into the caller's code. It leaves by
    // _exit, which skips the exit handlers and stdio buffers copied from the parent.
    if (child == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_TRUNC);
        const int err = open(errPath.c_str(), O_WRONLY | O_TRUNC);
        const int none = open("/dev/null", O_RDONLY);
        if (out < 0 || err < 0 || none < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 ||
            dup2(none, 0) < 0 || chdir(cwd.c_str()) != 0) {
            _exit(127);
        }
        for (const auto& [name, value] : env) {
            if (value.empty()) {
                unsetenv(name.c_str());
            } else {
                setenv(name.c_str(), value.c_str(), 1);
            }
        }
        std::vector<char*> args;
        args.reserve(argv.size() + 1);
        for (const std::string& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        // execvp needs a null pointer after the last argument, hence the one extra element
        // reserved.
        args.push_back(nullptr);
        // This returns only on failure; the parent then sees status 127, as for a failed
        // redirection or chdir.
        execvp(args[0], args.data());
        _exit(127);
    }
}

ChildProcess::~ChildProcess() {
    // After reaping, the system may give the same id to another process, so the kill must be
    // skipped.
    if (!reaped && child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
}

bool ChildProcess::running() {
    if (reaped) {
        return false;
    }
    // With WNOHANG, wait4 returns 0 while the child still runs, and its id once it has ended and
    // been reaped.
    if (wait4(child, &rawStatus, WNOHANG, &usage) == child) {
        reaped = true;
    }
    return !reaped;
}

std::string ChildProcess::outputSoFar() const {
    return fileBytes(outPath);
}

ChildProcess::Result ChildProcess::wait(double timeoutSeconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    bool killed = false;
    while (running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            // SIGKILL cannot be caught, so this blocking wait is short; it also fills usage for
            // the peak memory.
            wait4(child, &rawStatus, 0, &usage);
            reaped = true;
            killed = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Result result;
    // An exit with 3 gives exited true, status 3, signal 0; a crash by signal 11 gives false, -1,
    // 11. A kill at the deadline leaves signal at 0, which tells it from a crash.
    result.exited = !killed && WIFEXITED(rawStatus);
    result.status = WIFEXITED(rawStatus) ? WEXITSTATUS(rawStatus) : -1;
    result.signal = WIFSIGNALED(rawStatus) && !killed ? WTERMSIG(rawStatus) : 0;
    result.out = fileBytes(outPath);
    result.err = fileBytes(errPath);
    result.peakKiB = usage.ru_maxrss;
    return result;
}

ChildProcess::Result runToEnd(const std::vector<std::string>& argv, const std::string& cwd,
                              const std::map<std::string, std::string>& env,
                              double timeoutSeconds) {
    ChildProcess process(argv, cwd, env);
    return process.wait(timeoutSeconds);
}

std::string shellOutput(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    std::array<char, 256> chunk{};
    // fgets takes at most 255 characters a call, so a longer line is joined from several chunks.
    while (fgets(chunk.data(), static_cast<int>(chunk.size()), pipe) != nullptr) {
        output += chunk.data();
    }
    pclose(pipe);
    return output;
}
