#pragma once

#include <array>

#include "gl/Vec3.h"

// RGB of each cell value: 0 empty (white), 1 the ghost piece, 2 to 8 the pieces' colours.
// The icons of tools/atlas are painted from it too.
inline constexpr std::array<Vec3, 9> colorTable = {{
    {1.0f, 1.0f, 1.0f},
    {0.7f, 0.7f, 0.7f},
    {0.3f, 1.0f, 1.0f},
    {0.3f, 1.0f, 0.3f},
    {1.0f, 0.3f, 0.3f},
    {0.3f, 0.3f, 1.0f},
    {1.0f, 0.6f, 0.3f},
    {1.0f, 1.0f, 0.3f},
    {0.6f, 0.3f, 0.6f},
}};
