#include "SceneBench.h"

#include <benchmark/benchmark.h>

#include <utility>

#include "app/Tumblox.h"
#include "render/SceneDraw.h"
#include "support/FramePeriod.h"

namespace {

// A frame of idle play: the countdown is refilled so no fall step (and no rebuild) happens.
void idleFrame(Tumblox& game) {
    game.dropCountdown = 60;
    game.update(framePeriodSeconds);
}

// As the frame loop runs it, without its sleep: the swap resolves the four samples per pixel
// and hands the picture to the X server.
void presentedFrame(Tumblox& game) {
    idleFrame(game);
    glfwSwapBuffers(game.window.handle);
    glfwPollEvents();
}

// The parts of a presented frame on their own, to see where its time goes.
void clearOnly(Tumblox&) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void clearAndTiles(Tumblox& game) {
    clearOnly(game);
    drawTiles(game.tileProgram, game.vertexArray, game.indexBuffer);
}

void clearAndLabels(Tumblox& game) {
    clearOnly(game);
    drawLabels(game.textProgram, game.scoreLabel, game.lossesLabel);
}

void swapOnly(Tumblox& game) {
    glfwSwapBuffers(game.window.handle);
}

// cppcheck-suppress constParameter ; the range-for over state is what runs it
void rebuildScene(benchmark::State& state, Tumblox& game) {
    for (auto _ : state) {
        game.rebuildScene();
    }
}

// Each iteration drawn to the end: glFinish waits for the rasteriser's threads.
// cppcheck-suppress constParameter ; the range-for over state is what runs it
void drawn(benchmark::State& state, Tumblox& game, void (*part)(Tumblox&)) {
    for (auto _ : state) {
        part(game);
        glFinish();
    }
}

} // namespace

void registerSceneBenchmarks(Tumblox& game) {
    // The rasteriser compiles its shader variants at the first draw; no later frame pays that.
    idleFrame(game);
    glFinish();

    benchmark::RegisterBenchmark("rebuildScene", [&game](benchmark::State& state) {
        rebuildScene(state, game);
    })->Unit(benchmark::kMicrosecond);
    const std::pair<const char*, void (*)(Tumblox&)> parts[] = {
        {"frame/update+drawScene+glFinish", idleFrame},
        {"frame/presented", presentedFrame},
        {"frame/part:clear", clearOnly},
        {"frame/part:clear+tiles", clearAndTiles},
        {"frame/part:clear+labels", clearAndLabels},
        {"frame/part:swap", swapOnly},
    };
    for (const auto& [name, part] : parts) {
        benchmark::RegisterBenchmark(
            name, [&game, draw = part](benchmark::State& state) { drawn(state, game, draw); })
            // The rasteriser works on threads of its own: wall time is what a frame takes, and
            // the CPU column counts every thread of the process.
            ->UseRealTime()
            ->MeasureProcessCPUTime()
            ->Unit(benchmark::kMillisecond);
    }
}
