// The per-frame cost of reading the pads (Gamepads::read, every GLFW slot), with none
// connected and with one connected and idle. Run with umockdev's preload in LD_PRELOAD: the
// pad is mocked in this process. Its reads cross a socket to the testbed's thread, dearer than
// a kernel's evdev read, so the connected figure errs high.
#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>

#include "MockPad.h"
#include "app/platform/Gamepads.h"
#include "support/FrameShareReporter.h"

namespace {

void readPads(benchmark::State& state, bool withPad) {
    std::unique_ptr<MockPad> pad;
    if (withPad) {
        pad = std::make_unique<MockPad>(0x045e, 0x028e, "Microsoft X-Box 360 pad");
    }
    Gamepads pads;
    // GLFW finds a pad plugged in while it polls its events.
    for (int tries = 0; tries < 200 && withPad && !pad->read(); ++tries) {
        glfwWaitEventsTimeout(0.01);
        pads.read();
    }
    if (withPad && (!pad->read() || glfwJoystickIsGamepad(GLFW_JOYSTICK_1) == GLFW_FALSE)) {
        state.SkipWithError("GLFW did not find the mocked pad");
    }
    for (auto _ : state) {
        pads.read();
        benchmark::DoNotOptimize(pads.held());
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    mockPadPreload(); // the testbed, before GLFW looks for pads
    if (glfwInit() == GLFW_FALSE) {
        std::cerr << "GLFW did not start" << std::endl;
        return 1;
    }
    benchmark::RegisterBenchmark("pads/read/none", readPads, false);
    benchmark::RegisterBenchmark("pads/read/one-idle", readPads, true);
    FrameShareReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    glfwTerminate();
    return reporter.anyFailed() ? 1 : 0;
}
