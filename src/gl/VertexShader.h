#pragma once

#include <string>

#include "gl/Shader.h"

// A vertex shader compiled from a GLSL file at construction.
class VertexShader final : public Shader {
  public:
    explicit VertexShader(const std::string& path);
};
