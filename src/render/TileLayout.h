#pragma once

#include <GL/glew.h>

#include <vector>

#include "gl/Mat4.h"
#include "gl/Vec2.h"
#include "gl/Vec3.h"

// Where the 232 tile instances stand: the well's 200 cells, then the held and the next
// piece previews of 16 cells each. The positions never change; only colours do.
constexpr int wellTiles = 200;
constexpr int heldPreviewFirst = 200; // first instance of the held-piece preview
constexpr int nextPreviewFirst = 216; // first instance of the next-piece preview
constexpr int tileCount = 232;
constexpr float tilePixels = 25.0f;

// The unit square: corners, texture coordinates (top-left corner samples the image's top
// row) and the two triangles, counter-clockwise once the projection mirrors y.
std::vector<Vec3> quadPositions();
std::vector<Vec2> quadUvs();
std::vector<GLuint> quadIndices();

// One position per instance, in tile units: well cells at (column, row), the held preview
// six tiles left of the well, the next preview one tile right of it.
std::vector<Vec2> tilePositions();

// Maps tile units to pixels with the well centred in a window of the given size.
Mat4 tilePlacement(int width, int height);
