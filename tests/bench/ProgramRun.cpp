#include "ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

// Start-up under a loaded X server can take seconds; a run that takes this long past its span
// is stuck, not slow.
constexpr double graceSeconds = 60;

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::string temporaryFile(const char* tag) {
    std::string path = std::string("/tmp/skewblox-bench-") + tag + "-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd < 0) {
        throw std::runtime_error("mkstemp failed");
    }
    close(fd);
    return path;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Removes the run's files however the measurement ends.
struct RunFiles {
    std::string report = temporaryFile("report");
    std::string err = temporaryFile("err");
    RunFiles() = default;
    RunFiles(const RunFiles&) = delete;
    RunFiles& operator=(const RunFiles&) = delete;
    ~RunFiles() {
        unlink(report.c_str());
        unlink(err.c_str());
    }
};

[[noreturn]] void execUnderShim(const std::string& program, const std::string& args,
                                double spanSeconds, const RunFiles& files) {
    const int none = open("/dev/null", O_RDWR);
    const int err = open(files.err.c_str(), O_WRONLY | O_TRUNC);
    // The game's console reports go nowhere: writing them is part of its start-up, reading
    // them is not.
    if (none < 0 || err < 0 || dup2(none, 0) < 0 || dup2(none, 1) < 0 || dup2(err, 2) < 0) {
        _exit(127);
    }
    setenv("LD_PRELOAD", SKEWBLOX_FIRST_FRAME_SHIM, 1);
    setenv("SKEWBLOX_BENCH_REPORT", files.report.c_str(), 1);
    setenv("SKEWBLOX_BENCH_SECONDS", std::to_string(spanSeconds).c_str(), 1);
    std::vector<std::string> words{program};
    std::istringstream split(args);
    for (std::string word; split >> word;) {
        words.push_back(word);
    }
    std::vector<char*> argv(words.size() + 1, nullptr);
    std::transform(words.begin(), words.end(), argv.begin(),
                   [](std::string& word) { return word.data(); });
    execv(program.c_str(), argv.data());
    _exit(127);
}

} // namespace

ProgramRun ProgramRun::measure(const std::string& program, const std::string& args,
                               double spanSeconds) {
    const RunFiles files;
    const long long forkNs = monotonicNs();
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        execUnderShim(program, args, spanSeconds, files);
    }

    // Polled rather than waited for, so a program stuck before its first frame is ended. The
    // figures come from the child itself and from the kernel, not from this loop's timing.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration<double>(spanSeconds + graceSeconds);
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, WNOHANG, &usage) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            wait4(child, &status, 0, &usage);
            throw std::runtime_error(program + " was still running after " +
                                     std::to_string(spanSeconds + graceSeconds) + " s");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    std::istringstream report(fileText(files.report));
    ProgramRun run;
    long long firstFrameNs = -1;
    for (std::string name; report >> name;) {
        if (name == "firstFrameNs") {
            report >> firstFrameNs;
        } else if (name == "frames") {
            report >> run.frames;
        } else if (name == "cpuSeconds") {
            report >> run.cpuSeconds;
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || firstFrameNs < 0) {
        // 127: the program could not be started at all.
        const std::string how = WIFEXITED(status)
                                    ? "exit status " + std::to_string(WEXITSTATUS(status))
                                    : "signal " + std::to_string(WTERMSIG(status));
        throw std::runtime_error(program + " ended before the end of its measured span (" + how +
                                 "): " + fileText(files.err));
    }
    run.startUpSeconds = static_cast<double>(firstFrameNs - forkNs) * 1e-9;
    run.peakKiB = usage.ru_maxrss;
    return run;
}

double median(std::vector<double> figures) {
    if (figures.empty()) {
        return 0;
    }
    std::sort(figures.begin(), figures.end());
    const std::size_t middle = figures.size() / 2;
    return figures.size() % 2 == 1 ? figures[middle] : (figures[middle - 1] + figures[middle]) / 2;
}
