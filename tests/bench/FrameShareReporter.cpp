/*
 * Passes results through to the library's own table and keeps a time in seconds for the runs that
 * count. ReportRuns only appends to the shares, so they pile up over its calls until Finalize
 * prints each against the 60 Hz frame. A failed run leaves no share but sets the flag that
 * anyFailed returns.
 */
#include "FrameShareReporter.h"

#include <cstdio>
#include <ostream>

#include "FramePeriod.h"

void FrameShareReporter::ReportRuns(const std::vector<Run>& reports) {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
        const bool repeated = run.repetitions > 1;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        failed = failed || run.error_occurred;
        // Repeated runs count only through their median aggregate, unrepeated ones through their
        // iteration run, so five repetitions add one share and not one for each repetition and
        // statistic.
        if (run.error_occurred || (repeated ? !median : run.run_type != Run::RT_Iteration)) {
            continue;
        }
        const bool wallClock = run.run_name.time_type.find("real_time") != std::string::npos ||
                               run.run_name.time_type.find("manual_time") != std::string::npos;
        const double inUnit = wallClock ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
        char time[32];
        std::snprintf(time, sizeof time, "%.4g %s", inUnit,
                      benchmark::GetTimeUnitString(run.time_unit));
        // The multiplier is units per second: 8 ms is stored as 8 / 1000 = 0.008 s, about 48 % of
        // a frame.
        shares.push_back({run.run_name.function_name,
                          inUnit / benchmark::GetTimeUnitMultiplier(run.time_unit), time});
    }
}

void FrameShareReporter::Finalize() {
    std::ostream& out = GetOutputStream();
    out << "\nShare of one 60 Hz frame (16.7 ms)\n";
    for (const Share& share : shares) {
        const double percent = share.seconds / framePeriodSeconds * 100;
        // Two significant digits for the small shares, whole per cents for start-ups.
        const char* format = percent >= 100 ? "%-40s %12s %10.0f %%\n"
                             : percent >= 1 ? "%-40s %12s %10.1f %%\n"
                                            : "%-40s %12s %10.2g %%\n";
        char line[160];
        std::snprintf(line, sizeof line, format, share.name.c_str(), share.time.c_str(), percent);
        out << line;
    }
    ConsoleReporter::Finalize();
}
