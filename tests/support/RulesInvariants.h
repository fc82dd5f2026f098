#pragma once

#include <string>

#include "game/Rules.h"

// What holds between any two frames of play. Returns an empty string when all of it holds,
// else a description of the first thing that does not.
std::string rulesInvariantViolation(const Rules& rules);
