/*
 * Compiles shaders from temporary files and checks their kind, their registration and the report
 * printed while compiling, with the GL's own logs as the reference. A missing file or broken
 * source does not throw: the constructor still yields a shader object whose log can be read. The
 * loading tests call loadSource() on a plain Shader and fix exactly which bytes come back for each
 * kind of line ending.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "GlCallCounter.h"
#include "GlInfoLog.h"
#include "gl/FragmentShader.h"
#include "gl/GlNameRegistry.h"
#include "gl/VertexShader.h"
#include "support/GlWindowTest.h"
#include "support/TemporaryDirectory.h"

static_assert(std::is_default_constructible_v<Shader>);
static_assert(std::is_copy_constructible_v<VertexShader>);
static_assert(std::is_copy_assignable_v<VertexShader>);
static_assert(std::is_nothrow_move_constructible_v<VertexShader>);
static_assert(std::is_nothrow_move_assignable_v<VertexShader>);
static_assert(!std::is_convertible_v<std::string, VertexShader>, "compiling is explicit");
static_assert(!std::is_convertible_v<std::string, FragmentShader>, "compiling is explicit");
static_assert(std::is_polymorphic_v<Shader> && !std::has_virtual_destructor_v<Shader>);
static_assert(std::is_final_v<VertexShader> && std::is_final_v<FragmentShader>,
              "destroyed without a virtual destructor, so nothing may derive from them");

namespace {

const char* const vertexSource = "#version 140\n"
                                 "in vec3 vertexPosition;\n"
                                 "void main() { gl_Position = vec4(vertexPosition, 1.0); }\n";

} // namespace

// The directory is declared before the path because members are initialised in that order and the
// path comes from a file written into it.
class ShaderTest : public GlWindowTest {
  protected:
    const TemporaryDirectory files;
    const std::string vertexPath = files.write("shader.vert", vertexSource);
};

TEST_F(ShaderTest, ConstructorsCreateTheirKindAndRegisterIt) {
    const VertexShader vs(vertexPath);
    const FragmentShader fs(files.write("shader.frag", "#version 140\nvoid main() {}\n"));
    GLint type = 0;
    glGetShaderiv(vs.name, GL_SHADER_TYPE, &type);
    EXPECT_EQ(type, GL_VERTEX_SHADER);
    glGetShaderiv(fs.name, GL_SHADER_TYPE, &type);
    EXPECT_EQ(type, GL_FRAGMENT_SHADER);
    GLint compiled = GL_FALSE;
    glGetShaderiv(vs.name, GL_COMPILE_STATUS, &compiled);
    EXPECT_EQ(compiled, GL_TRUE);
    // One holder each: the local handle.
    EXPECT_EQ(shaderRegistry.count(vs.name), 1);
    EXPECT_EQ(shaderRegistry.count(fs.name), 1);
}

TEST_F(ShaderTest, CompileReportIsThePathThenTheLog) {
    // The closing brace is left out on purpose, so that compiling fails and the log has something
    // to say.
    const std::string brokenPath = files.write("broken.frag", "#version 140\nvoid main() {\n");
    testing::internal::CaptureStdout();
    const VertexShader good(vertexPath);
    const FragmentShader broken(brokenPath);
    const FragmentShader missing(files.pathOf("absent.frag"));
    const std::string output = testing::internal::GetCapturedStdout();

    const std::string brokenLog = shaderLog(broken.name);
    EXPECT_NE(brokenLog, "") << "the GL explains the syntax error";
    // Each report is the path line, the log and a line feed, whatever the outcome. An empty log
    // therefore leaves a blank line after the path.
    EXPECT_EQ(output, "Compiling shader : " + vertexPath + "\n" + shaderLog(good.name) + "\n" +
                          "Compiling shader : " + brokenPath + "\n" + brokenLog + "\n" +
                          "Compiling shader : " + files.pathOf("absent.frag") + "\n" +
                          shaderLog(missing.name) + "\n");
}

// A line feed is added only after a last line that lacks one: "a\nb" becomes "a\nb\n", while
// "a\nb\n" is unchanged. An empty file has no line and stays empty.
TEST_F(ShaderTest, LoadSourceEndsEveryLineWithALineFeed) {
    struct Case {
        const char* file;
        const char* source;
    };
    const Case cases[] = {
        {"a\nb\n", "a\nb\n"},
        {"a\nb", "a\nb\n"}, // a last line without a line feed
        {"", ""},
        {"\n", "\n"},
        {"a\n\n\nb\n", "a\n\n\nb\n"},
        {"#version 140\r\n", "#version 140\r\n"},
        {"a\r\nb\r\n", "a\r\nb\r\n"}, // CRLF lines keep their carriage returns everywhere
        {"a\x1a"
         "b\n",
         "a\x1a"
         "b\n"}, // Ctrl-Z is a byte like any other, not the end of the file
    };
    for (const Case& c : cases) {
        // PrintToString writes control characters as escapes, so the case can be recognised in a
        // failure message.
        SCOPED_TRACE(testing::PrintToString(std::string(c.file)));
        // Each case writes the same file name again, so loadSource() must read the file anew on
        // each call.
        EXPECT_EQ(Shader().loadSource(files.write("shader.glsl", c.file)), c.source);
    }
}

// The result is the same as for an empty file, so a caller cannot tell the two apart from the
// string.
TEST_F(ShaderTest, LoadSourceOfAMissingFileIsTheEmptyString) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(Shader().loadSource(files.pathOf("absent.vert")), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "a missing file prints nothing";
}
