#include <benchmark/benchmark.h>

#include "game/Rules.h"
#include "support/FramePeriod.h"

namespace {

// The rules with no action held and seams that do nothing: the cost of the rules themselves on a
// frame in which nothing moves.
class IdleRules : public Rules {
  public:
    void rebuildScene() override {}
    void drawScene() override {}
};

void idleUpdate(benchmark::State& state) {
    IdleRules rules;
    bool running = true;
    const int row = rules.pieceRow;
    for (auto _ : state) {
        // A real frame's dt runs the whole fall timer; refilling the countdown keeps the
        // piece from ever stepping, so every frame is the idle one.
        rules.dropCountdown = 60;
        rules.update(framePeriodSeconds, Controls{}, running);
        benchmark::ClobberMemory();
    }
    if (rules.pieceRow != row || !running) {
        state.SkipWithError("the idle frame moved the piece or stopped the game");
    }
}

} // namespace

BENCHMARK(idleUpdate)->Name("update/idle");
