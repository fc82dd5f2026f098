#pragma once

#include <GL/glew.h>

#include <map>
#include <memory>
#include <vector>

class Texture;

// Program name -> the textures given to its samplers, element i on texture unit i. Every handle
// of the program shares the one list; the entry goes when the program is deleted.
using ProgramTextureTable = std::map<GLuint, std::shared_ptr<std::vector<Texture>>>;

extern ProgramTextureTable programTextureTable;
