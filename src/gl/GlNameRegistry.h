#pragma once

#include <GL/glew.h>

#include "gl/NameRegistry.h"

using GlNameRegistry = NameRegistry<GLuint>;

// One registry per kind of GL object, for the whole run of the process. Destroying them deletes
// nothing: by then every wrapper is gone, and so is the context.
extern GlNameRegistry bufferRegistry;  // GpuBuffer
extern GlNameRegistry shaderRegistry;  // Shader, VertexShader, FragmentShader
extern GlNameRegistry programRegistry; // ShaderProgram
extern GlNameRegistry textureRegistry; // Texture

// The program last made current through ShaderProgram::use; a uniform upload switches back to it.
extern GLuint currentProgram;
// The texture last bound to GL_TEXTURE_2D through the wrappers; loading an image rebinds it.
extern GLuint currentTexture;
