#include <gtest/gtest.h>

#include <benchmark/benchmark.h>

#include "support/RunOutcome.h"

namespace {

// The two shapes a run has had, with the fields the reporter reads.
struct RunBefore18 {
    bool error_occurred = false;
};

struct RunSince18 {
    enum Skipped : unsigned { NotSkipped = 0, SkippedWithMessage, SkippedWithError };
    Skipped skipped = NotSkipped;
};

} // namespace

TEST(RunOutcomeTest, ErrorBefore18) {
    RunBefore18 run;
    EXPECT_FALSE(runFailed(run));
    EXPECT_FALSE(runSkipped(run));
    run.error_occurred = true;
    EXPECT_TRUE(runFailed(run));
    EXPECT_TRUE(runSkipped(run));
}

TEST(RunOutcomeTest, SkippedSince18) {
    struct Case {
        RunSince18::Skipped skipped;
        bool failed;
        bool skippedRun;
    };
    const Case cases[] = {
        {RunSince18::NotSkipped, false, false},
        {RunSince18::SkippedWithMessage, false, true},
        {RunSince18::SkippedWithError, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skipped);
        RunSince18 run;
        run.skipped = c.skipped;
        EXPECT_EQ(runFailed(run), c.failed);
        EXPECT_EQ(runSkipped(run), c.skippedRun);
    }
}

// The library this build uses has one of the two shapes, and a fresh run is a good one.
TEST(RunOutcomeTest, InstalledLibrary) {
    const benchmark::BenchmarkReporter::Run run;
    EXPECT_FALSE(runFailed(run));
    EXPECT_FALSE(runSkipped(run));
}
