/*
 * Builds the column-major matrices for placing, sizing and projecting. translate and scale
 * multiply on the right of m, so the transform added last acts on a point first.
 */
#include "gl/Mat4.h"

Mat4::Mat4(float s) : elements{} {
    for (int i = 0; i < 4; ++i) {
        at(i, i) = s;
    }
}

Mat4 translate(const Mat4& m, const Vec3& v) {
    Mat4 result = m;
    for (int row = 0; row < 4; ++row) {
        // Reads m, not result, so no term sees a changed column. From the identity, v = (2, 3, 0)
        // gives column 3 = (2, 3, 0, 1).
        result.at(3, row) =
            m.at(0, row) * v.x + m.at(1, row) * v.y + m.at(2, row) * v.z + m.at(3, row);
    }
    return result;
}

Mat4 scale(const Mat4& m, const Vec3& v) {
    Mat4 result = m;
    const float factors[3] = {v.x, v.y, v.z};
    // Column 3 is left out, so scaling after a translate keeps the position.
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 4; ++row) {
            result.at(column, row) = m.at(column, row) * factors[column];
        }
    }
    return result;
}

// Every step stays in float: the projection's depth terms are pinned to their float bits.
Mat4 ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Mat4 result(1.0f);
    // With left 0 and right 10 the factor is 0.2 and the offset below is -1, so x = 10 lands on 1.
    // Equal bounds would divide by zero.
    result.at(0, 0) = 2.0f / (right - left);
    result.at(1, 1) = 2.0f / (top - bottom);
    // Negative because the view looks down -z: z = -zNear gives -1 and z = -zFar gives 1.
    result.at(2, 2) = -2.0f / (zFar - zNear);
    result.at(3, 0) = -(right + left) / (right - left);
    result.at(3, 1) = -(top + bottom) / (top - bottom);
    result.at(3, 2) = -(zFar + zNear) / (zFar - zNear);
    return result;
}
