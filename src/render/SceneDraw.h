#pragma once

#include "gl/GpuBuffer.h"
#include "gl/ShaderProgram.h"
#include "gl/VertexArray.h"
#include "render/TextLabel.h"

// All tiles in one instanced draw. Leaves the tile program current and vertex array 0 bound.
void drawTiles(ShaderProgram& tileProgram, VertexArray& vertexArray, const GpuBuffer& indexBuffer);

// Both HUD lines. Leaves the text program current and the last label's vertex array bound.
void drawLabels(ShaderProgram& textProgram, TextLabel& first, TextLabel& second);
