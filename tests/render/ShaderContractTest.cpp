/*
 * Links each pair of shader files from res/ and compares what GL reports about the linked program
 * with a table of expected names and types. Each ProgramContract row becomes one run of the single
 * parameterised test, which reads the program's active inputs and uniforms through activeNames. GL
 * calls need a current context, so the fixture builds on GlWindowTest. The check goes one way:
 * each listed name must be active with its type, while an active name that no row lists passes
 * unnoticed.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "gl/FragmentShader.h"
#include "gl/ShaderProgram.h"
#include "gl/VertexShader.h"
#include "support/GlWindowTest.h"

namespace {

// Name -> GL type of every active input (GL_ACTIVE_ATTRIBUTES) or uniform of a linked program.
std::map<std::string, GLenum> activeNames(GLuint program, GLenum which) {
    GLint count = 0;
    GLint longest = 0;
    glGetProgramiv(program, which, &count);
    glGetProgramiv(program,
                   which == GL_ACTIVE_ATTRIBUTES ? GL_ACTIVE_ATTRIBUTE_MAX_LENGTH
                                                 : GL_ACTIVE_UNIFORM_MAX_LENGTH,
                   &longest);
    std::map<std::string, GLenum> names;
    // GL's longest length already counts the terminating null, and is 0 when the program has no
    // active names. The extra byte keeps the buffer non-empty even then.
    std::vector<char> name(static_cast<std::size_t>(longest) + 1);
    for (GLint i = 0; i < count; ++i) {
        GLint size = 0;
        GLenum type = 0;
        GLsizei length = 0;
        const auto index = static_cast<GLuint>(i);
        if (which == GL_ACTIVE_ATTRIBUTES) {
            glGetActiveAttrib(program, index, longest + 1, &length, &size, &type, name.data());
        } else {
            glGetActiveUniform(program, index, longest + 1, &length, &size, &type, name.data());
        }
        // The length GL hands back leaves out the null, so the key holds the bare name and not the
        // unused rest of the buffer, which may still carry the tail of a longer earlier name.
        names[std::string(name.data(), static_cast<std::size_t>(length))] = type;
    }
    return names;
}

struct ProgramContract {
    const char* vertexFile;
    const char* fragmentFile;
    std::map<std::string, GLenum> inputs;
    std::map<std::string, GLenum> uniforms;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ProgramContract.
void PrintTo(const ProgramContract& c, std::ostream* out) {
    *out << c.vertexFile << " + " << c.fragmentFile;
}

class ShaderContractTest : public GlWindowTest,
                           public testing::WithParamInterface<ProgramContract> {};

// Every name the game looks up must survive linking: the GLSL compiler drops what a shader
// never reads, and the game's lookup of a dropped name stops it at start-up.
TEST_P(ShaderContractTest, EveryNameTheGameLooksUpIsActiveWithItsType) {
    const ProgramContract& c = GetParam();
    const ShaderProgram program{VertexShader(c.vertexFile), FragmentShader(c.fragmentFile)};
    GLint linked = GL_FALSE;
    glGetProgramiv(program.program, GL_LINK_STATUS, &linked);
    // Stops here because an unlinked program has no dependable list of active names, and the
    // checks below would then blame the names.
    ASSERT_EQ(linked, GL_TRUE);

    const std::map<std::string, GLenum> inputs = activeNames(program.program, GL_ACTIVE_ATTRIBUTES);
    for (const auto& [name, type] : c.inputs) {
        // Must be an ASSERT: at() on the next line throws for a name that is absent.
        ASSERT_EQ(inputs.count(name), 1u) << "input " << name;
        EXPECT_EQ(inputs.at(name), type) << "input " << name;
    }
    const std::map<std::string, GLenum> uniforms = activeNames(program.program, GL_ACTIVE_UNIFORMS);
    for (const auto& [name, type] : c.uniforms) {
        ASSERT_EQ(uniforms.count(name), 1u) << "uniform " << name;
        EXPECT_EQ(uniforms.at(name), type) << "uniform " << name;
    }
}

const std::map<std::string, GLenum> placement = {
    {"P", GL_FLOAT_MAT4}, {"V", GL_FLOAT_MAT4}, {"M", GL_FLOAT_MAT4}, {"tex", GL_SAMPLER_2D}};

INSTANTIATE_TEST_SUITE_P(ResFiles, ShaderContractTest,
                         testing::Values(ProgramContract{"res/texture.vert",
                                                         "res/texture.frag",
                                                         {{"vertexPosition", GL_FLOAT_VEC3},
                                                          {"vertexUV", GL_FLOAT_VEC2},
                                                          {"tilePosition", GL_FLOAT_VEC2},
                                                          {"tileColor", GL_FLOAT_VEC3}},
                                                         placement},
                                         ProgramContract{"res/text.vert",
                                                         "res/text.frag",
                                                         {{"vertexPosition", GL_FLOAT_VEC3},
                                                          {"vertexUV", GL_FLOAT_VEC2}},
                                                         placement}),
                         [](const testing::TestParamInfo<ProgramContract>& param) {
                             // Test names must be unique within the suite. Every index but 0 gives
                             // TextProgram, so a third contract needs a name of its own here.
                             return param.index == 0 ? std::string("TileProgram")
                                                     : std::string("TextProgram");
                         });

} // namespace
