#pragma once

#include <array>

#include "gl/Vec3.h"

// A 4 x 4 float matrix in the GL's own column-major layout, handed over untransposed.
struct Mat4 {
    explicit Mat4(float s); // s on the diagonal: Mat4(1) is the identity

    float& at(int column, int row) { return elements[4 * column + row]; }
    float at(int column, int row) const { return elements[4 * column + row]; }
    const float* data() const { return elements.data(); }

    std::array<float, 16> elements; // (column c, row r) at 4c + r; column 3 is the translation
};

// m with column 3 replaced by m[0]·v.x + m[1]·v.y + m[2]·v.z + m[3].
Mat4 translate(const Mat4& m, const Vec3& v);
// m with columns 0, 1, 2 multiplied by v.x, v.y, v.z.
Mat4 scale(const Mat4& m, const Vec3& v);
// Maps x in [left, right] and y in [bottom, top] to [-1, 1], depth in [zNear, zFar] to [-1, 1].
Mat4 ortho(float left, float right, float bottom, float top, float zNear, float zFar);
