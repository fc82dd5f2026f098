/*
 * Runs a program once as a child with the shim preloaded, turns the shim's report into a
 * ProgramRun, and takes medians of figures. The shim writes the report just before it ends the
 * process, so the file is read only after the wait. Start-up time joins two sources: the fork time
 * noted here and the first-frame time from the report.
 */
#include "ProgramRun.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/ChildProcess.h"
#include "support/TemporaryDirectory.h"

namespace {

// Start-up under a loaded X server can take seconds; a run that takes this long past its span
// is stuck, not slow.
constexpr double graceSeconds = 60;

} // namespace

ProgramRun ProgramRun::measure(const std::string& program, const std::string& args,
                               double spanSeconds, bool redrawn) {
    const TemporaryDirectory folder;
    const std::string reportPath = folder.pathOf("report");
    std::vector<std::string> argv{program};
    // Split at whitespace with no quoting, so an argument cannot itself contain a space.
    std::istringstream split(args);
    for (std::string word; split >> word;) {
        argv.push_back(word);
    }
    // The figures come from the child itself and from the kernel, not from the polling of wait.
    ChildProcess child(argv, ".",
                       {{"LD_PRELOAD", SKEWBLOX_FIRST_FRAME_SHIM},
                        {"SKEWBLOX_BENCH_REPORT", reportPath},
                        {"SKEWBLOX_BENCH_SECONDS", std::to_string(spanSeconds)},
                        {"SKEWBLOX_BENCH_REDRAW", redrawn ? "1" : ""}});
    const ChildProcess::Result ended = child.wait(spanSeconds + graceSeconds);
    // Neither an exit nor a signal means the wait ran out: a span of 5 s allows 65 s in all.
    if (!ended.exited && ended.signal == 0) {
        throw std::runtime_error(program + " was still running after " +
                                 std::to_string(spanSeconds + graceSeconds) + " s");
    }

    ProgramRun run;
    // Stays -1 without a report, so a program that exits by itself with status 0 still fails the
    // check below.
    long long firstFrameNs = -1;
    std::ifstream reported(reportPath);
    for (std::string name; reported >> name;) {
        if (name == "firstFrameNs") {
            reported >> firstFrameNs;
        } else if (name == "frames") {
            reported >> run.frames;
        } else if (name == "cpuSeconds") {
            reported >> run.cpuSeconds;
        }
    }
    if (!ended.exited || ended.status != 0 || firstFrameNs < 0) {
        // 127: the program could not be started at all.
        const std::string how = ended.exited ? "exit status " + std::to_string(ended.status)
                                             : "signal " + std::to_string(ended.signal);
        throw std::runtime_error(program + " ended before the end of its measured span (" + how +
                                 "): " + ended.err);
    }
    // Must be on the shim's clock, CLOCK_MONOTONIC, or the difference below means nothing.
    const long long forkNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(child.started().time_since_epoch())
            .count();
    run.startUpSeconds = static_cast<double>(firstFrameNs - forkNs) * 1e-9;
    run.peakKiB = ended.peakKiB;
    return run;
}

double median(std::vector<double> figures) {
    if (figures.empty()) {
        return 0;
    }
    // Sorts its own copy: 4, 1, 3, 2 becomes 1, 2, 3, 4 with middle 2, giving (2 + 3) / 2 = 2.5.
    std::sort(figures.begin(), figures.end());
    const std::size_t middle = figures.size() / 2;
    return figures.size() % 2 == 1 ? figures[middle] : (figures[middle - 1] + figures[middle]) / 2;
}
