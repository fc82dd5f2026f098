#pragma once

#include <string>

// Where the build put SlowFrames.cpp's preload (SKEWBLOX_SLOW_FRAMES, set by tests/app's
// CMakeLists.txt for each test program that preloads it).
inline const std::string slowFrames = SKEWBLOX_SLOW_FRAMES;
