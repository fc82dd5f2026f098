/*
 * Links programs from two small shaders written to temporary files and checks the wrapper against
 * the GL's own state. Handles of one program share a texture list, found through
 * programTextureTable, while each handle keeps its own cache of uniform and attribute locations.
 * Assigning a texture to a uniform appends it to that list and gives it the next unit; use() binds
 * the list again in the same order. The globals currentProgram and currentTexture mirror the GL's
 * bindings, so a test that changes bindings with raw GL calls may have to set them by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "GlCallCounter.h"
#include "GlInfoLog.h"
#include "gl/GlNameRegistry.h"
#include "gl/Mat4.h"
#include "gl/ProgramTextureTable.h"
#include "gl/ShaderProgram.h"
#include "support/GlWindowTest.h"
#include "support/PictureFile.h"
#include "support/TemporaryDirectory.h"

static_assert(std::is_default_constructible_v<ShaderProgram>);
static_assert(std::is_copy_constructible_v<ShaderProgram>);
static_assert(std::is_copy_assignable_v<ShaderProgram>);
static_assert(std::is_nothrow_move_constructible_v<ShaderProgram>);
static_assert(std::is_nothrow_move_assignable_v<ShaderProgram>);
static_assert(std::is_trivially_copyable_v<UniformRef>, "a plain value, made and dropped");

namespace {

// P and M both feed gl_Position. A uniform that is not read could be dropped by the compiler, and
// looking it up would then throw.
const char* const vertexSource = "#version 140\n"
                                 "in vec3 vertexPosition;\n"
                                 "in vec2 vertexUV;\n"
                                 "uniform mat4 P;\n"
                                 "uniform mat4 M;\n"
                                 "out vec2 uv;\n"
                                 "void main() {\n"
                                 "    uv = vertexUV;\n"
                                 "    gl_Position = P * M * vec4(vertexPosition, 1.0);\n"
                                 "}\n";

// "unused" is declared and never read, so the compiler drops it.
const char* const fragmentSource =
    "#version 140\n"
    "in vec2 uv;\n"
    "uniform sampler2D tex;\n"
    "uniform sampler2D overlay;\n"
    "uniform float unused;\n"
    "out vec4 pixel;\n"
    "void main() { pixel = texture(tex, uv) * texture(overlay, uv); }\n";

GLint integer(GLenum query) {
    GLint value = -1;
    glGetIntegerv(query, &value);
    return value;
}

// Leaves the given unit active, so a check of the active unit has to come before this call.
GLint boundTextureOnUnit(GLenum unit) {
    glActiveTexture(unit);
    return integer(GL_TEXTURE_BINDING_2D);
}

} // namespace

// The members are initialised in the order they are declared: the directory, then the two files in
// it, then the shaders compiled from those files. Moving a shader above its path would compile
// from a string not yet constructed. The compiling also needs a current GL context by the time the
// base class has been constructed.
class ShaderProgramTest : public GlWindowTest {
  protected:
    // Each call links a new program from the same two shaders, so two results have different names
    // but the same uniforms.
    ShaderProgram link() { return ShaderProgram(vs, fs); }

    // The path is the same on each call, so a texture must not need its file again once it has
    // been constructed. The pictures are one pixel each and are told apart by their texture names.
    Texture picture(std::uint32_t rgba) {
        const std::string path = files.pathOf("picture.png");
        writePictureFile(path, 1, 1, {rgba});
        return Texture(path, GL_NEAREST, GL_NEAREST);
    }

    const TemporaryDirectory files;
    const std::string vertexPath = files.write("program.vert", vertexSource);
    const std::string fragmentPath = files.write("program.frag", fragmentSource);
    const VertexShader vs{vertexPath};
    const FragmentShader fs{fragmentPath};
};

TEST_F(ShaderProgramTest, ReportsCompileAndLinkOnStandardOutput) {
    testing::internal::CaptureStdout();
    const VertexShader vertex(vertexPath);
    const FragmentShader fragment(fragmentPath);
    const ShaderProgram program(vertex, fragment);
    const VertexShader missing(files.pathOf("absent.vert"));
    const ShaderProgram broken(missing, fragment);
    // The capture ends before the logs are read and compared, so the output holds just the reports
    // of the five constructors above.
    const std::string output = testing::internal::GetCapturedStdout();

    const std::string brokenLog = programLog(broken.program);
    EXPECT_NE(brokenLog, "") << "the linker explains why it failed";
    // Each report ends with a line feed even when its log is empty: a silent link gives "Linking
    // program\n\n". The logs are read from the GL at run time because their wording depends on the
    // driver.
    EXPECT_EQ(output, "Compiling shader : " + vertexPath + "\n" + shaderLog(vertex.name) + "\n" +
                          "Compiling shader : " + fragmentPath + "\n" + shaderLog(fragment.name) +
                          "\n" + "Linking program\n" + programLog(program.program) + "\n" +
                          "Compiling shader : " + files.pathOf("absent.vert") + "\n" +
                          shaderLog(missing.name) + "\n" + "Linking program\n" + brokenLog + "\n");
}

TEST_F(ShaderProgramTest, LinkRegistersTheProgramAndItsList) {
    const ShaderProgram program = link();
    GLint linked = GL_FALSE;
    glGetProgramiv(program.program, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
    EXPECT_EQ(programRegistry.count(program.program), 1);
    // Fatal on failure, because the next check dereferences the pointer.
    ASSERT_NE(program.textures, nullptr);
    EXPECT_TRUE(program.textures->empty());
    EXPECT_EQ(programTextureTable.at(program.program), program.textures) << "one shared list";
    // The one holder is the fixture's own handle; linking must not add another.
    EXPECT_EQ(shaderRegistry.count(vs.name), 1) << "the shaders are not kept by the program";
}

TEST_F(ShaderProgramTest, EachNameIsAskedOncePerHandle) {
    ShaderProgram program = link();
    const GlCallCounter<&glGetUniformLocation> uniformQueries;
    const GlCallCounter<&glGetAttribLocation> attributeQueries;

    // P is looked up four times, twice by uniformLocation() and twice by uniform(), with a single
    // query to the GL, so both methods share one cache.
    const GLint p = program.uniformLocation("P");
    EXPECT_EQ(program.uniformLocation("P"), p);
    EXPECT_EQ(program.uniform("P").location, p);
    EXPECT_EQ(program.uniform("P").program, program.program);
    const GLint uv = program.attributeLocation("vertexUV");
    EXPECT_EQ(program.attributeLocation("vertexUV"), uv);
    EXPECT_EQ(uniformQueries.count(), 1);
    EXPECT_EQ(attributeQueries.count(), 1);

    // The copy starts with empty caches although the original's are filled. Its first lookup of
    // each name therefore adds one query, taking both counters from 1 to 2, and its second lookup
    // of P adds none.
    ShaderProgram copy(program);
    EXPECT_TRUE(copy.uniformLocations.empty());
    EXPECT_TRUE(copy.attributeLocations.empty());
    EXPECT_EQ(copy.uniformLocation("P"), p);
    EXPECT_EQ(copy.uniformLocation("P"), p);
    EXPECT_EQ(copy.attributeLocation("vertexUV"), uv);
    EXPECT_EQ(uniformQueries.count(), 2) << "the copy asks once for itself";
    EXPECT_EQ(attributeQueries.count(), 2);
}

TEST_F(ShaderProgramTest, UndefinedNamesThrowEveryTimeAndAreNotCached) {
    ShaderProgram program = link();
    const GlCallCounter<&glGetUniformLocation> uniformQueries;
    const GlCallCounter<&glGetAttribLocation> attributeQueries;
    // One name was never declared and the other was dropped by the compiler; the GL answers -1 for
    // both. Neither is an attribute, so the third lookup throws as well.
    for (const char* name : {"absent", "unused"}) {
        // The second attempt is the one that would find a failed lookup kept in the cache.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                program.uniformLocation(name);
                ADD_FAILURE() << "uniform " << name;
            } catch (const std::runtime_error& error) {
                EXPECT_EQ(error.what(), "Uniform not defined by shader: " + std::string(name));
            }
            try {
                program.uniform(name);
                ADD_FAILURE() << "uniform() " << name;
            } catch (const std::runtime_error& error) {
                EXPECT_EQ(error.what(), "Uniform not defined by shader: " + std::string(name));
            }
            try {
                program.attributeLocation(name);
                ADD_FAILURE() << "attribute " << name;
            } catch (const std::runtime_error& error) {
                EXPECT_EQ(error.what(), "Attribute not defined by shader: " + std::string(name));
            }
        }
    }
    // Two names, two attempts and two ways to ask make 2 * 2 * 2 = 8 uniform queries; attributes
    // have one way to ask, so 4. Caching a failure would lower these counts.
    EXPECT_EQ(uniformQueries.count(), 8);
    EXPECT_EQ(attributeQueries.count(), 4);
    EXPECT_TRUE(program.uniformLocations.empty());
    EXPECT_TRUE(program.attributeLocations.empty());
}

TEST_F(ShaderProgramTest, UnlinkedProgramDefinesNothing) {
    testing::internal::CaptureStdout();
    // Linking without a usable vertex shader fails but does not throw; the error shows up at the
    // first lookup. The capture takes up the compile and link reports, which are not compared
    // here.
    ShaderProgram broken(VertexShader(files.pathOf("absent.vert")), fs);
    testing::internal::GetCapturedStdout();
    EXPECT_THROW(broken.uniformLocation("P"), std::runtime_error);
    EXPECT_THROW(broken.attributeLocation("vertexPosition"), std::runtime_error);
}

TEST_F(ShaderProgramTest, TexturesTakeUnitsInTheOrderGiven) {
    ShaderProgram program = link();
    const Texture red = picture(0xFF0000FF);
    const Texture blue = picture(0x0000FFFF);
    {
        // Counts the program switches of the two assignments only; the use() further down falls
        // outside this scope.
        const GlCallCounter<&glUseProgram> switches;
        program.uniform("tex") = red;
        EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
        program.uniform("overlay") = blue;
        EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE1) << "left on the unit just given";
        EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(blue.name));
        using Switch = std::tuple<GLuint>;
        // Setting a uniform needs its program to be current, so each assignment switches to it and
        // then back to currentProgram, which is still 0 because use() has not run.
        EXPECT_EQ(switches.calls(),
                  (std::vector<Switch>{{program.program}, {0}, {program.program}, {0}}));
    }
    EXPECT_EQ(currentTexture, blue.name);
    GLint unit = -1;
    glGetUniformiv(program.program, program.uniformLocation("tex"), &unit);
    EXPECT_EQ(unit, 0);
    glGetUniformiv(program.program, program.uniformLocation("overlay"), &unit);
    EXPECT_EQ(unit, 1);
    // Fatal on failure, because the elements are read by index below.
    ASSERT_EQ(program.textures->size(), 2u);
    EXPECT_EQ((*program.textures)[0].name, red.name);
    EXPECT_EQ((*program.textures)[1].name, blue.name);
    // One holder is the local handle red and the other is the entry in the list.
    EXPECT_EQ(textureRegistry.count(red.name), 2) << "the list holds a copy";

    // Empties both units, makes an unrelated unit active and clears the tracked texture, so that
    // the checks below pass only if use() binds both textures itself.
    for (GLenum each : {GL_TEXTURE0, GL_TEXTURE1}) {
        glActiveTexture(each);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glActiveTexture(GL_TEXTURE5);
    // The raw calls above do not update this global. Left at blue's name, it would no longer match
    // the GL, and the check after use() would prove nothing.
    currentTexture = 0;
    {
        const GlCallCounter<&glActiveTexture> units;
        program.use();
        using Unit = std::tuple<GLenum>;
        // The list index gives the unit: red at 0 is bound on GL_TEXTURE0, then blue at 1 on
        // GL_TEXTURE1.
        EXPECT_EQ(units.calls(), (std::vector<Unit>{{GL_TEXTURE0}, {GL_TEXTURE1}}));
    }
    EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE1) << "the last unit bound stays active";
    EXPECT_EQ(integer(GL_CURRENT_PROGRAM), static_cast<GLint>(program.program));
    EXPECT_EQ(currentProgram, program.program);
    EXPECT_EQ(currentTexture, blue.name) << "bound last";
    // These two calls change the active unit themselves, so they come after the check that
    // GL_TEXTURE1 was left active.
    EXPECT_EQ(boundTextureOnUnit(GL_TEXTURE0), static_cast<GLint>(red.name));
    EXPECT_EQ(boundTextureOnUnit(GL_TEXTURE1), static_cast<GLint>(blue.name));

    // Red is already in the list on unit 0, but the list is not searched: with two entries present
    // the new one gets unit 2, and the old entry stays.
    program.uniform("tex") = red;
    glGetUniformiv(program.program, program.uniformLocation("tex"), &unit);
    EXPECT_EQ(unit, 2) << "every assignment takes a new unit";
    EXPECT_EQ(program.textures->size(), 3u);
    EXPECT_EQ(integer(GL_CURRENT_PROGRAM), static_cast<GLint>(program.program))
        << "switched back to the current program";
}

TEST_F(ShaderProgramTest, UseWithoutTexturesLeavesTheActiveUnit) {
    ShaderProgram program = link();
    // A unit other than the default 0, so that a reset to GL_TEXTURE0 would be seen.
    glActiveTexture(GL_TEXTURE3);
    const GlCallCounter<&glActiveTexture> units;
    program.use();
    EXPECT_EQ(units.count(), 0);
    EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE3);
    EXPECT_EQ(currentProgram, program.program);
}

TEST_F(ShaderProgramTest, MatrixUploadSwitchesBackToTheCurrentProgram) {
    ShaderProgram program = link();
    ShaderProgram other = link();
    const Mat4 projection = ortho(0, 800, 600, 0, -0.1f, 100);
    {
        const GlCallCounter<&glUseProgram> switches;
        program.uniform("P") = projection;
        using Switch = std::tuple<GLuint>;
        EXPECT_EQ(switches.calls(), (std::vector<Switch>{{program.program}, {0}}))
            << "before any use() the program to return to is 0";
    }
    float uploaded[16] = {};
    glGetUniformfv(program.program, program.uniformLocation("P"), uploaded);
    // Compared in storage order, so a matrix uploaded transposed would fail as well.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(uploaded[i], projection.elements[static_cast<std::size_t>(i)]) << i;
    }

    // With another program current, the upload has to return to that one rather than to 0 as
    // above.
    other.use();
    program.uniform("M") = scale(Mat4(1), Vec3{25, 25, 0});
    EXPECT_EQ(integer(GL_CURRENT_PROGRAM), static_cast<GLint>(other.program));
    glGetUniformfv(program.program, program.uniformLocation("M"), uploaded);
    // Elements 0 and 10 are the x and z scales on the diagonal. The z scale of 0 must arrive as
    // given and not be replaced by the identity's 1.
    EXPECT_EQ(uploaded[0], 25.0f);
    EXPECT_EQ(uploaded[10], 0.0f);
}

TEST_F(ShaderProgramTest, LastHandleTakesTheTableEntryAndTheTexturesWithIt) {
    const Texture kept = picture(0x00FF00FF);
    GLuint listedOnly = 0;
    GLuint name = 0;
    // Held by pointer so that this handle can be destroyed midway while the copy lives on.
    auto first = std::make_unique<ShaderProgram>(link());
    name = first->program;
    {
        // The local texture handle ends with this block, leaving the list's copy as the one thing
        // that keeps the texture alive.
        const Texture temporary = picture(0xFFFFFFFF);
        listedOnly = temporary.name;
        first->uniform("tex") = temporary;
    }
    first->uniform("overlay") = kept;
    EXPECT_EQ(textureRegistry.count(listedOnly), 1) << "now held by the list alone";
    {
        const ShaderProgram copy(*first);
        EXPECT_EQ(copy.textures, first->textures);
        // The copy still holds the program, so the program, its table entry and the listed texture
        // must all outlive the first handle.
        first.reset();
        EXPECT_TRUE(glIsProgram(name));
        EXPECT_EQ(programTextureTable.count(name), 1u);
        EXPECT_TRUE(glIsTexture(listedOnly));
    }
    // The last handle is gone. The program is not current, since each uniform assignment switched
    // back to 0, so the GL deletes it at once; a current program would only be marked for deletion
    // and would still count as a program.
    EXPECT_FALSE(glIsProgram(name));
    EXPECT_EQ(programRegistry.count(name), 0);
    EXPECT_EQ(programTextureTable.count(name), 0u);
    EXPECT_FALSE(glIsTexture(listedOnly));
    EXPECT_EQ(textureRegistry.count(listedOnly), 0);
    // The list also held this texture, but the local handle remains, so its count falls from 2 to
    // 1 and the texture stays.
    EXPECT_TRUE(glIsTexture(kept.name));
    EXPECT_EQ(textureRegistry.count(kept.name), 1);
}

// What a handle keeps beside the program: the texture list it shares and its own cache of
// locations (the lifetime of the program itself is checked for every wrapper in
// WrapperLifetimeTest.cpp).
TEST_F(ShaderProgramTest, AssignmentsKeepTheCacheOfTheSameProgramAndDropAnother) {
    ShaderProgram a = link();
    a.uniformLocation("P");
    const auto& alias = a; // keeps the compiler quiet about a = a
    // With a single holder, releasing the old program before taking the new one would delete the
    // very program being assigned.
    a = alias;
    // From here two handles share the program, and the assignments go both ways between them. None
    // may clear the cache, which has held P since the first lookup.
    ShaderProgram b = a;
    a = b;
    b = a;
    {
        const GlCallCounter<&glGetUniformLocation> queries;
        a.uniformLocation("P");
        EXPECT_EQ(queries.count(), 0) << "a handle of the same program keeps its cache";
    }

    const ShaderProgram other = link();
    const GLuint x = a.program;
    // b gives up the old program first, then a, its last holder, so the table entry must go with
    // the second assignment.
    b = other;
    a = other;
    EXPECT_EQ(programTextureTable.count(x), 0u);
    EXPECT_EQ(a.textures, other.textures);
    // Locations belong to one program; an old one used with another program could set the wrong
    // uniform.
    EXPECT_TRUE(a.uniformLocations.empty()) << "no location of the deleted program is kept";
}

TEST_F(ShaderProgramTest, MoveAssignmentExchangesProgramAndList) {
    ShaderProgram member;
    // The target starts as a default-constructed handle, so the program and its list both have to
    // come from the temporary.
    member = link();
    EXPECT_EQ(programTextureTable.at(member.program), member.textures);

    const GLuint first = member.program;
    // Fills the cache so that the empty check at the end has something to detect.
    member.uniformLocation("P");
    // By the end of this statement the temporary is destroyed, and the replaced program must have
    // lost its last handle and its table entry.
    member = link();
    EXPECT_EQ(programTextureTable.count(first), 0u);
    EXPECT_EQ(programTextureTable.at(member.program), member.textures);
    EXPECT_TRUE(member.uniformLocations.empty()) << "the old program's locations went with it";
}
