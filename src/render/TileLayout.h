#pragma once

#include <GL/glew.h>

#include <vector>

#include "gl/Mat4.h"
#include "gl/Vec2.h"
#include "gl/Vec3.h"
#include "render/TileGeometry.h"

// The unit square: corners, texture coordinates (top-left corner samples the image's top
// row) and the two triangles, counter-clockwise once the projection mirrors y.
std::vector<Vec3> quadPositions();
std::vector<Vec2> quadUvs();
std::vector<GLuint> quadIndices();

// One position per instance (TileGeometry.h counts them), in tile units: well cells at
// (column, row), then the held and the next preview from their left columns. They never
// change; only the colours do.
std::vector<Vec2> tilePositions();

// Maps tile units to pixels with the well centred in a window of the given size.
Mat4 tilePlacement(int width, int height);
