// The game side by side with a bare GLFW window of the same four context hints, which clears and
// presents every frame: start-up to the first frame presented, peak resident memory, CPU time
// over a span of frames at rest (the game presents only what changed, a step of the fall a
// second), and over a span in which the game draws and presents every frame, as while its
// picture changes every frame. Medians of a few runs each; game and bare runs alternate so a
// drift in the machine's load falls on both. Prints the figures against their targets and exits
// 0 whether they are met or not: the exit code only says the measurement itself worked.
//
// usage: skewblox_compare [--starts N] [--seconds S] [--idle-runs M]
// Run from the project root (the game reads res/ from there) with an X server.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace {

constexpr double framePeriodMs = 1000.0 / 60;

// The targets: the game at rest costs at most a quarter of the bare window's CPU, and starts up
// within 15 % of its time.
constexpr double restCpuTarget = 0.25;
constexpr double startUpTarget = 1.15;

struct Options {
    int starts = 5;      // start-ups of each program
    double seconds = 10; // span of each CPU run
    int idleRuns = 3;    // CPU runs of each program, at rest and changing
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        char* end = nullptr;
        const double value = std::strtod(argv[i + 1], &end);
        if (*end != '\0' || value <= 0) {
            return false;
        }
        if (std::strcmp(argv[i], "--starts") == 0) {
            options.starts = static_cast<int>(value);
        } else if (std::strcmp(argv[i], "--seconds") == 0) {
            options.seconds = value;
        } else if (std::strcmp(argv[i], "--idle-runs") == 0) {
            options.idleRuns = static_cast<int>(value);
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && options.starts > 0 && options.idleRuns > 0;
}

struct Figures {
    std::vector<double> startUpMs;
    std::vector<double> startPeakMiB; // peak of a run that ends at its first frame
    std::vector<double> idleCpuSeconds;
    std::vector<double> idleFrames;
    std::vector<double> idlePeakMiB;
    std::vector<double> changingCpuSeconds;
    std::vector<double> changingFrames;
};

const char* verdict(bool met) {
    return met ? "met" : "MISSED";
}

// One figure of both programs: the label, then value and unit for game, bare window and their
// difference, each in a column 14 wide.
void row(const char* what, double game, double bare, int decimals, const char* unit,
         const std::string& difference = "", const std::string& target = "") {
    std::printf("%-26s %9.*f %-4s %9.*f %-4s %14s  %s\n", what, decimals, game, unit, decimals,
                bare, unit, difference.c_str(), target.c_str());
}

std::string signedFigure(double value, const char* unit) {
    char text[32];
    std::snprintf(text, sizeof text, "%+.1f %s", value, unit);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::cerr << "usage: " << argv[0] << " [--starts N] [--seconds S] [--idle-runs M]"
                  << std::endl;
        return 2;
    }
    const std::string programs[2] = {SKEWBLOX_GAME, SKEWBLOX_BARE_WINDOW};
    // The bare window runs paced for longer than the span; the shim ends both at the span.
    const std::string pacedArgs[2] = {"", "--paced " + std::to_string(options.seconds + 5)};
    Figures figures[2];
    try {
        for (int i = 0; i < options.starts; ++i) {
            for (int p = 0; p < 2; ++p) {
                const ProgramRun run = ProgramRun::measure(programs[p], "", 0);
                figures[p].startUpMs.push_back(run.startUpSeconds * 1000);
                figures[p].startPeakMiB.push_back(static_cast<double>(run.peakKiB) / 1024);
            }
        }
        for (int i = 0; i < options.idleRuns; ++i) {
            for (int p = 0; p < 2; ++p) {
                const ProgramRun run =
                    ProgramRun::measure(programs[p], pacedArgs[p], options.seconds);
                figures[p].idleCpuSeconds.push_back(run.cpuSeconds);
                figures[p].idleFrames.push_back(static_cast<double>(run.frames));
                figures[p].idlePeakMiB.push_back(static_cast<double>(run.peakKiB) / 1024);
            }
        }
        for (int i = 0; i < options.idleRuns; ++i) {
            for (int p = 0; p < 2; ++p) {
                const ProgramRun run =
                    ProgramRun::measure(programs[p], pacedArgs[p], options.seconds, true);
                figures[p].changingCpuSeconds.push_back(run.cpuSeconds);
                figures[p].changingFrames.push_back(static_cast<double>(run.frames));
            }
        }
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << std::endl;
        return 1;
    }

    const Figures& game = figures[0];
    const Figures& bare = figures[1];
    const double startGame = median(game.startUpMs);
    const double startBare = median(bare.startUpMs);
    const double peakGame = median(game.startPeakMiB);
    const double peakBare = median(bare.startPeakMiB);
    const double idlePeakGame = median(game.idlePeakMiB);
    const double idlePeakBare = median(bare.idlePeakMiB);
    const double cpuGame = median(game.idleCpuSeconds);
    const double cpuBare = median(bare.idleCpuSeconds);
    const double changingGame = median(game.changingCpuSeconds);
    const double changingBare = median(bare.changingCpuSeconds);
    const auto ratio = [](double a, double b) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2fx", b > 0 ? a / b : 0);
        return std::string(text);
    };
    const auto within = [](const char* what, double limit, bool met) {
        char text[64];
        std::snprintf(text, sizeof text, "%s %.2fx: %s", what, limit, verdict(met));
        return std::string(text);
    };

    std::printf("medians of %d start-ups and %d runs of %.1f s each at rest and changing\n",
                options.starts, options.idleRuns, options.seconds);
    std::printf("%-26s %14s %14s %14s  %s\n", "", "game", "bare window", "difference", "target");
    row("start-up to first frame", startGame, startBare, 1, "ms", ratio(startGame, startBare),
        within("at most", startUpTarget, startGame <= startBare * startUpTarget));
    row("  in 60 Hz frames", startGame / framePeriodMs, startBare / framePeriodMs, 1, "");
    row("peak memory, first frame", peakGame, peakBare, 1, "MiB",
        signedFigure(peakGame - peakBare, "MiB"));
    row("peak memory, at rest", idlePeakGame, idlePeakBare, 1, "MiB",
        signedFigure(idlePeakGame - idlePeakBare, "MiB"));
    row("CPU at rest", cpuGame, cpuBare, 2, "s", ratio(cpuGame, cpuBare),
        within("at most", restCpuTarget, cpuGame <= cpuBare * restCpuTarget));
    row("  as cores", cpuGame / options.seconds, cpuBare / options.seconds, 2, "");
    row("  frames presented", median(game.idleFrames), median(bare.idleFrames), 0, "");
    row("CPU changing every frame", changingGame, changingBare, 2, "s",
        ratio(changingGame, changingBare));
    row("  as cores", changingGame / options.seconds, changingBare / options.seconds, 2, "");
    row("  frames presented", median(game.changingFrames), median(bare.changingFrames), 0, "");
    return 0;
}
