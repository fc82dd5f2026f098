#pragma once

#include <string>

#include "gl/Shader.h"

// A fragment shader compiled from a GLSL file at construction.
class FragmentShader final : public Shader {
  public:
    explicit FragmentShader(const std::string& path);
};
