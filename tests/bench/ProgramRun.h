#pragma once

#include <string>
#include <vector>

// One run of a program with the first-frame shim preloaded, measured from outside: from the
// fork to its first frame presented, then over a span of frames if one is asked for.
// Throws std::runtime_error when the program does not get to the end of the span by itself.
struct ProgramRun {
    double startUpSeconds = 0; // fork to the first frame presented (the X server has it)
    double cpuSeconds = 0;     // user + system time of all its threads within the span
    long frames = 0;           // frames presented within the span, after the first
    long peakKiB = 0;          // maximum resident set size over the whole run

    // spanSeconds 0: the program ends at its first frame. args are appended to the program.
    // redrawn: the program is asked to draw every frame again (FirstFrameShim.cpp).
    static ProgramRun measure(const std::string& program, const std::string& args,
                              double spanSeconds, bool redrawn = false);
};

// The median of a few figures; the mean of the middle two for an even count.
double median(std::vector<double> figures);
