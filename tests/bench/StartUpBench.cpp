/*
 * Times whole program starts by handing the measured start-up to the library as manual time, so
 * the cost of launching and waiting stays out of the result. The peak memory shown is that of the
 * last successful start.
 */
#include <benchmark/benchmark.h>

#include <exception>
#include <string>

#include "ProgramRun.h"

namespace {

// The whole process, fork to first frame presented, one start per iteration.
void startUp(benchmark::State& state, const std::string& program) {
    long peakKiB = 0;
    for (auto _ : state) {
        try {
            const ProgramRun run = ProgramRun::measure(program, "", 0);
            state.SetIterationTime(run.startUpSeconds);
            peakKiB = run.peakKiB;
        } catch (const std::exception& failure) {
            state.SkipWithError(failure.what());
            // SkipWithError does not leave a range-for loop by itself, so the break is needed.
            break;
        }
    }
    state.counters["peakMiB"] = static_cast<double>(peakKiB) / 1024;
}

} // namespace

BENCHMARK_CAPTURE(startUp, game, std::string(SKEWBLOX_GAME))
    ->Name("startUp/game")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startUp, bareWindow, std::string(SKEWBLOX_BARE_WINDOW))
    ->Name("startUp/bareWindow")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
