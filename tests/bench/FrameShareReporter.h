#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// The console table as usual, then each benchmark's time again as a share of one 60 Hz frame.
// The time is the one the benchmark reports: real or manual time where it asks for them, CPU
// time otherwise; with repetitions, the median. Remembers whether any benchmark failed, since
// the library's own exit code does not say.
class FrameShareReporter : public benchmark::ConsoleReporter {
  public:
    FrameShareReporter() : benchmark::ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& reports) override;
    void Finalize() override;

    bool anyFailed() const { return failed; }

  private:
    struct Share {
        std::string name;
        double seconds; // per iteration
        std::string time; // as the table shows it, with its unit
    };
    std::vector<Share> shares;
    bool failed = false;
};
