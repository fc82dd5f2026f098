#pragma once

#include <GL/glew.h>

#include <string>

// The GL's own compile and link logs, to compare with what the wrappers print.
std::string shaderLog(GLuint shader);
std::string programLog(GLuint program);
