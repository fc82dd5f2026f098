#pragma once

// Three floats, uploaded tightly packed (12 bytes each).
struct Vec3 {
    float x;
    float y;
    float z;
};

static_assert(sizeof(Vec3) == 12, "Vec3 arrays are uploaded as packed floats");
