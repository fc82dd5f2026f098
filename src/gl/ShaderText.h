#pragma once

#include <string>

// The text of a loaded shader source (Shader::loadSource) as this platform's GL compiler takes it.
const char* compilerText(const std::string& source);
