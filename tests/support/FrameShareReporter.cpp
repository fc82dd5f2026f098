/*
 * Prints the usual console table while runs arrive and keeps one row per benchmark for a second
 * table at the end. ReportRuns filters the runs and turns their times into seconds; Finalize then
 * prints those seconds as per cents of a frame. The failure flag is gathered on the same pass.
 */
#include "support/FrameShareReporter.h"

#include <cstdio>
#include <ostream>

#include "support/FramePeriod.h"
#include "support/RunOutcome.h"

void FrameShareReporter::ReportRuns(const std::vector<Run>& reports) {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
        const bool repeated = run.repetitions > 1;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        // Comes before the filter, so a failed run counts even when it gets no row, and once set
        // the flag stays set.
        failed = failed || runFailed(run);
        // With repetitions only the median aggregate passes; without them, only plain iteration
        // runs do.
        if (runSkipped(run) || (repeated ? !median : run.run_type != Run::RT_Iteration)) {
            continue;
        }
        const std::string& timeType = run.run_name.time_type;
        const bool manual = timeType.find("manual_time") != std::string::npos;
        const bool wallClock = manual || timeType.find("real_time") != std::string::npos;
        const double inUnit = wallClock ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
        // Units in one second: 8 ms is 8 / 1000 = 0.008 s, later shown as 48 % of a frame.
        const double unitsPerSecond = benchmark::GetTimeUnitMultiplier(run.time_unit);
        char time[32];
        std::snprintf(time, sizeof time, "%.4g %s", inUnit,
                      benchmark::GetTimeUnitString(run.time_unit));
        // The -1 marks manual timing, and Finalize prints it as a dash.
        shares.push_back({run.run_name.function_name, time, inUnit / unitsPerSecond,
                          manual ? -1 : run.GetAdjustedCPUTime() / unitsPerSecond});
    }
}

namespace {

// Two significant digits for the small shares, whole per cents for start-ups.
std::string percentText(double seconds) {
    // 20 ms gives "120 %", 0.5 ms gives "3.0 %".
    const double percent = seconds / framePeriodSeconds * 100;
    const char* format = "%.2g %%";
    if (percent >= 100) {
        format = "%.0f %%";
    } else if (percent >= 1) {
        format = "%.1f %%";
    }
    char text[32];
    std::snprintf(text, sizeof text, format, percent);
    return text;
}

} // namespace

void FrameShareReporter::Finalize() {
    std::ostream& out = GetOutputStream();
    char line[200];
    std::snprintf(line, sizeof line, "\n%-40s %12s %14s %14s\n",
                  "Share of one 60 Hz frame (16.7 ms)", "time", "of the frame", "CPU");
    out << line;
    for (const Share& share : shares) {
        const std::string cpu = share.cpuSeconds < 0 ? "-" : percentText(share.cpuSeconds);
        std::snprintf(line, sizeof line, "%-40s %12s %14s %14s\n", share.name.c_str(),
                      share.time.c_str(), percentText(share.seconds).c_str(), cpu.c_str());
        out << line;
    }
    ConsoleReporter::Finalize();
}
