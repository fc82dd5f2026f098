/*
 * Checks the matrix type by comparing its elements with values worked out by hand, and ortho also
 * by carrying screen points through the projection. Comparisons are exact, so most inputs are
 * numbers a float holds without rounding. Two projection elements do round, and those are compared
 * by bit pattern through bitsOf.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "gl/Mat4.h"

namespace {

std::uint32_t bitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The column-major product m · (x, y, z, 1), as the vertex shader computes it.
Vec3 apply(const Mat4& m, float x, float y, float z) {
    float result[3];
    // The fourth component is left out and nothing is divided by it, so this suits matrices whose
    // bottom row is 0, 0, 0, 1.
    for (int row = 0; row < 3; ++row) {
        result[row] = m.at(0, row) * x + m.at(1, row) * y + m.at(2, row) * z + m.at(3, row);
    }
    return {result[0], result[1], result[2]};
}

} // namespace

TEST(Mat4Test, DiagonalFromFloatOrInteger) {
    const Mat4 two(2);
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            EXPECT_EQ(two.at(column, row), column == row ? 2.0f : 0.0f) << column << "," << row;
        }
    }
    EXPECT_EQ(Mat4(1).elements, Mat4(1.0f).elements);
}

TEST(Mat4Test, ColumnMajorLayout) {
    Mat4 m(1);
    m.at(3, 2) = 5.0f;
    EXPECT_EQ(m.data()[14], 5.0f) << "(column 3, row 2) is float number 4 * 3 + 2";
}

TEST(Mat4Test, TranslateSetsColumnThreeFromTheColumnsOfM) {
    const Mat4 moved = translate(Mat4(1), Vec3{3.0f, -4.5f, 0.25f});
    const float expected[4] = {3.0f, -4.5f, 0.25f, 1.0f};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(moved.at(3, row), expected[row]) << row;
    }
    EXPECT_EQ(moved.at(0, 0), 1.0f);

    // Translation happens in the scaled frame: m[0]·x + m[1]·y + m[2]·z + m[3].
    const Mat4 scaledThenMoved = translate(scale(Mat4(1), Vec3{2.0f, 3.0f, 4.0f}), Vec3{1, 1, 1});
    // Column 0 is (2, 0, 0, 0), so the x offset is 2 * 1 + 0 * 1 + 0 * 1 + 0 = 2.
    EXPECT_EQ(scaledThenMoved.at(3, 0), 2.0f);
    EXPECT_EQ(scaledThenMoved.at(3, 1), 3.0f);
    EXPECT_EQ(scaledThenMoved.at(3, 2), 4.0f);
    EXPECT_EQ(scaledThenMoved.at(3, 3), 1.0f);
}

TEST(Mat4Test, ScaleMultipliesThreeColumnsAndKeepsTheTranslation) {
    const Mat4 tile = scale(Mat4(1), Vec3{25.0f, 25.0f, 0.0f});
    const float diagonal[4] = {25.0f, 25.0f, 0.0f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tile.at(i, i), diagonal[i]) << i;
    }

    const Mat4 movedThenScaled = scale(translate(Mat4(1), Vec3{5, 6, 7}), Vec3{2, 2, 2});
    // Scaling afterwards must leave the offset at 5, not 10, because only columns 0 to 2 are
    // multiplied.
    EXPECT_EQ(movedThenScaled.at(3, 0), 5.0f);
    EXPECT_EQ(movedThenScaled.at(3, 1), 6.0f);
    EXPECT_EQ(movedThenScaled.at(3, 2), 7.0f);
    EXPECT_EQ(movedThenScaled.at(0, 0), 2.0f);
}

TEST(Mat4Test, ProjectionOfTheWindow) {
    // Bottom is 600 and top is 0, which turns y over: y = 0 lands at +1 and y = 600 at -1.
    const Mat4 p = ortho(0, 800, 600, 0, -0.1f, 100);
    EXPECT_EQ(bitsOf(p.at(2, 2)), 0xBCA3AD24u);
    EXPECT_EQ(bitsOf(p.at(3, 2)), 0xBF7F7D10u);

    const Vec3 topLeft = apply(p, 0, 0, 0);
    EXPECT_EQ(topLeft.x, -1.0f);
    EXPECT_EQ(topLeft.y, 1.0f);
    const Vec3 bottomRight = apply(p, 800, 600, 0);
    EXPECT_EQ(bottomRight.x, 1.0f);
    EXPECT_EQ(bottomRight.y, -1.0f);
    const Vec3 centre = apply(p, 400, 300, 0);
    EXPECT_EQ(centre.x, 0.0f);
    EXPECT_EQ(centre.y, 0.0f);
}
