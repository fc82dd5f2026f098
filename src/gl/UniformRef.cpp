/*
 * Sets one uniform by making its program current, since glUniform calls act on the current
 * program, then making currentProgram current again.
 */
#include "gl/UniformRef.h"

#include "gl/GlNameRegistry.h"
#include "gl/Mat4.h"
#include "gl/ProgramTextureTable.h"
#include "gl/Texture.h"

UniformRef& UniformRef::operator=(const Mat4& m) {
    glUseProgram(program);
    glUniformMatrix4fv(location, 1, GL_FALSE, m.data());
    glUseProgram(currentProgram);
    return *this;
}

UniformRef& UniformRef::operator=(const Texture& texture) {
    glUseProgram(program);
    const auto entry = programTextureTable.find(program);
    if (entry != programTextureTable.end()) {
        std::vector<Texture>& list = *entry->second;
        // The list's length is the next unit: with two textures listed, this one gets unit 2, and
        // the push_back below makes the next one 3.
        const auto unit = static_cast<GLint>(list.size());
        glUniform1i(location, unit);
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        currentTexture = texture.name;
        glBindTexture(GL_TEXTURE_2D, texture.name);
        list.push_back(texture);
    }
    glUseProgram(currentProgram);
    return *this;
}
