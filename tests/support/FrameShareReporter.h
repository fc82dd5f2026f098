#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// The console table as usual, then each benchmark's time again as a share of one 60 Hz frame:
// the time the benchmark reports (real or manual time where it asks for them, CPU time
// otherwise) and, beside it, its CPU time, which for the frames counts the rasteriser's threads
// too (over 100 %: more than one core at 60 Hz). With repetitions, the medians. Remembers whether
// any benchmark failed, since the library's own exit code does not say.
class FrameShareReporter : public benchmark::ConsoleReporter {
  public:
    FrameShareReporter() : benchmark::ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& reports) override;
    void Finalize() override;

    bool anyFailed() const { return failed; }

  private:
    struct Share {
        std::string name;
        std::string time;  // as the table shows it, with its unit
        double seconds;    // per iteration
        double cpuSeconds; // per iteration; negative where it is only the launcher's own
    };
    std::vector<Share> shares;
    bool failed = false;
};
