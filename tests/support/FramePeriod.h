#pragma once

// One frame at 60 Hz: the frame time the benchmarks feed the game and the budget every figure
// is held against.
constexpr double framePeriodSeconds = 1.0 / 60;
