#pragma once

// Two floats, uploaded tightly packed (8 bytes each).
struct Vec2 {
    float x;
    float y;
};

static_assert(sizeof(Vec2) == 8, "Vec2 arrays are uploaded as packed floats");
