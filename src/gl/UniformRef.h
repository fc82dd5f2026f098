#pragma once

#include <GL/glew.h>

struct Mat4;
class Texture;

// One uniform of one program, made by ShaderProgram::uniform and used on the spot.
// Both assignments leave currentProgram current again.
struct UniformRef {
    // Uploads one column-major matrix.
    UniformRef& operator=(const Mat4& m);
    // Gives the sampler the program's next free texture unit (a new one on every assignment),
    // binds the texture there, leaves that unit active, and keeps a copy in the program's list.
    UniformRef& operator=(const Texture& texture);

    GLuint program;
    GLint location;
};
