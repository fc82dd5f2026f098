// The benchmarks of the game. Run from the project root: the game reads res/ from there.
#include <benchmark/benchmark.h>

#include <exception>
#include <iostream>
#include <memory>
#include <sstream>

#include "SceneBench.h"
#include "app/Tumblox.h"
#include "support/FrameShareReporter.h"

namespace {

// The game's shader reports would land in the middle of the results table.
std::unique_ptr<Tumblox> quietGame() {
    std::ostringstream reports;
    std::streambuf* console = std::cout.rdbuf(reports.rdbuf());
    try {
        auto game = std::make_unique<Tumblox>();
        std::cout.rdbuf(console);
        return game;
    } catch (...) {
        std::cout.rdbuf(console);
        std::cerr << reports.str();
        throw;
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    try {
        // Built before the run and destroyed after it, while GLFW and the registries live.
        const std::unique_ptr<Tumblox> game = quietGame();
        registerSceneBenchmarks(*game);
        FrameShareReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        if (reporter.anyFailed()) {
            return 1;
        }
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << std::endl;
        return 1;
    }
    return 0;
}
