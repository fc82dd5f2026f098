/*
 * Checks that a VertexArray creates its GL object on first use, by bind() or setAttribute(), and
 * holds a marker value in place of a name until then. The class is a plain value: copies are not
 * counted, and the object is freed by calling destroy(). setAttribute() records a slot and leaves
 * no vertex array bound, so a test has to bind the layout again before reading its slots. The
 * remaining tests cover a GL that issues the marker as a real name, and attributes looked up by
 * name in a program.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "GlCallCounter.h"
#include "gl/FragmentShader.h"
#include "gl/GpuBuffer.h"
#include "gl/ShaderProgram.h"
#include "gl/VertexArray.h"
#include "gl/VertexShader.h"
#include "support/GlWindowTest.h"
#include "support/TemporaryDirectory.h"

static_assert(std::is_trivially_copyable_v<VertexArray>, "a plain value, copied without counting");
static_assert(std::is_nothrow_default_constructible_v<VertexArray>);

namespace {

// Reads the slot from the vertex array bound at the moment, so the layout in question has to be
// bound first.
GLint attribute(GLuint location, GLenum parameter) {
    GLint value = -1;
    glGetVertexAttribiv(location, parameter, &value);
    return value;
}

GLint boundVertexArray() {
    GLint value = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &value);
    return value;
}

} // namespace

class VertexArrayTest : public GlWindowTest {
  protected:
    // The buffers have the same shape but different names, so the buffer binding of a slot shows
    // which of them was recorded.
    const GpuBuffer positions{std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}};
    const GpuBuffer colours{std::vector<Vec3>{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
};

TEST_F(VertexArrayTest, GeneratedOnceOnFirstUse) {
    VertexArray byBind;
    // Taken before the first bind, while the name is still the marker.
    const VertexArray before = byBind;
    const GlCallCounter<&glGenVertexArrays> generated;
    byBind.bind();
    EXPECT_EQ(generated.count(), 1);
    EXPECT_NE(byBind.name, 34921u);
    EXPECT_TRUE(glIsVertexArray(byBind.name));
    EXPECT_EQ(boundVertexArray(), static_cast<GLint>(byBind.name));
    const GLuint name = byBind.name;
    byBind.bind();
    // The object exists already, so setting an attribute must reuse it and not generate another.
    byBind.setAttribute(0, positions, 3, GL_FLOAT, false, 0);
    EXPECT_EQ(generated.count(), 1);
    EXPECT_EQ(byBind.name, name);
    // Copies share nothing: generating through one does not update the others, so a copy taken
    // this early would create an object of its own.
    EXPECT_EQ(before.name, 34921u) << "a copy made before still holds the marker";
    byBind.unbind();
    EXPECT_EQ(boundVertexArray(), 0);

    VertexArray byAttribute;
    // Here the first use is setAttribute() itself, which must generate the name without a bind()
    // before it.
    byAttribute.setAttribute(1, positions, 3, GL_FLOAT, false, 0);
    EXPECT_EQ(generated.count(), 2);
    EXPECT_TRUE(glIsVertexArray(byAttribute.name));
    EXPECT_NE(byAttribute.name, name);
}

TEST_F(VertexArrayTest, NeverHoldsTheMarkerWhenTheGlIssuesItAsAName) {
    // Bring the GL to issue the marker next, as a long game's label rebuilds do: every name below
    // it is held, so the next one is the marker whether the GL counts up (Mesa 22) or hands out
    // the lowest free name again (Mesa 25).
    std::vector<GLuint> held;
    GLuint issued = 0;
    // The second condition stops the loop once the next name in order would be the marker: with a
    // marker of 34921 it ends after 34920 is issued. The first caps the number of names in case
    // the GL hands them out in another order.
    while (held.size() < VertexArray::notGenerated && issued + 1 < VertexArray::notGenerated) {
        glGenVertexArrays(1, &issued);
        held.push_back(issued);
    }
    // Without this the test could pass on a GL that never issued the marker. The held names are
    // raw GL names, kept so that none of them is free to be issued again.
    ASSERT_EQ(issued + 1, VertexArray::notGenerated) << "this GL does not hand out names in order";
    VertexArray array;
    // The GL issues the marker here. Keeping it would make the array look ungenerated, and the
    // next bind() would create a second object, so another name has to be taken and the marker's
    // object deleted.
    array.bind();
    EXPECT_NE(array.name, VertexArray::notGenerated);
    EXPECT_TRUE(glIsVertexArray(array.name));
    EXPECT_FALSE(glIsVertexArray(VertexArray::notGenerated)) << "the marker's object was kept";
    const GLuint name = array.name;
    array.bind();
    EXPECT_EQ(array.name, name);
    // After destroy() the name is the marker again, the same state as a new VertexArray.
    array.destroy();
    EXPECT_FALSE(glIsVertexArray(name));
    EXPECT_EQ(array.name, VertexArray::notGenerated);
    array.unbind();
    // No wrapper owns these names, so they are deleted by hand.
    glDeleteVertexArrays(static_cast<GLsizei>(held.size()), held.data());
}

TEST_F(VertexArrayTest, SetAttributeRecordsTheSlotAndUnbinds) {
    VertexArray layout;
    // The arguments after the buffer are components, type, normalized and divisor. A divisor of 1
    // advances the attribute once per instance, 0 once per vertex.
    layout.setAttribute(2, colours, 3, GL_FLOAT, false, 1);
    layout.setAttribute(3, positions, 2, GL_UNSIGNED_BYTE, true, 0);
    EXPECT_EQ(boundVertexArray(), 0);

    layout.bind();
    EXPECT_EQ(attribute(2, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_TRUE);
    EXPECT_EQ(attribute(2, GL_VERTEX_ATTRIB_ARRAY_SIZE), 3);
    EXPECT_EQ(attribute(2, GL_VERTEX_ATTRIB_ARRAY_TYPE), GL_FLOAT);
    EXPECT_EQ(attribute(2, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED), GL_FALSE);
    EXPECT_EQ(attribute(2, GL_VERTEX_ATTRIB_ARRAY_STRIDE), 0);
    EXPECT_EQ(attribute(2, GL_VERTEX_ATTRIB_ARRAY_DIVISOR), 1);
    EXPECT_EQ(attribute(2, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING),
              static_cast<GLint>(colours.name));
    // Starts as a non-null address, so the nullptr read back is known to come from the GL; it
    // means that the data starts at byte 0 of the buffer.
    void* offset = &layout;
    glGetVertexAttribPointerv(2, GL_VERTEX_ATTRIB_ARRAY_POINTER, &offset);
    EXPECT_EQ(offset, nullptr);

    EXPECT_EQ(attribute(3, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED), GL_TRUE);
    EXPECT_EQ(attribute(3, GL_VERTEX_ATTRIB_ARRAY_DIVISOR), 0);
    EXPECT_EQ(attribute(3, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING),
              static_cast<GLint>(positions.name));
    // Slot 0 was not set, so it must stay disabled.
    EXPECT_EQ(attribute(0, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_FALSE);
    layout.unbind();
}

TEST_F(VertexArrayTest, SettingASlotAgainReplacesIt) {
    VertexArray layout;
    layout.setAttribute(2, colours, 3, GL_FLOAT, false, 1);
    // Components, divisor and buffer all differ from the first call. The divisor of 0 has to be
    // written out too, or the slot would keep advancing per instance with the earlier 1.
    layout.setAttribute(2, positions, 2, GL_FLOAT, false, 0);
    layout.bind();
    EXPECT_EQ(attribute(2, GL_VERTEX_ATTRIB_ARRAY_SIZE), 2);
    EXPECT_EQ(attribute(2, GL_VERTEX_ATTRIB_ARRAY_DIVISOR), 0);
    EXPECT_EQ(attribute(2, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING),
              static_cast<GLint>(positions.name));
    layout.unbind();
}

TEST_F(VertexArrayTest, NamedAttributeUsesTheProgramsLocation) {
    const TemporaryDirectory files;
    const VertexShader vs(files.write("tile.vert", "#version 140\n"
                                                   "in vec3 vertexPosition;\n"
                                                   "in vec3 tileColor;\n"
                                                   "out vec3 colour;\n"
                                                   "void main() {\n"
                                                   "    colour = tileColor;\n"
                                                   "    gl_Position = vec4(vertexPosition, 1.0);\n"
                                                   "}\n"));
    const FragmentShader fs(files.write("tile.frag",
                                        "#version 140\n"
                                        "in vec3 colour;\n"
                                        "out vec4 pixel;\n"
                                        "void main() { pixel = vec4(colour, 1.0); }\n"));
    ShaderProgram program(vs, fs);
    // The linker chooses the location, so the test asks the program for it and assumes no number.
    const auto location = static_cast<GLuint>(program.attributeLocation("tileColor"));

    VertexArray layout;
    // This form takes a name and no divisor; the slot must end up with divisor 0, one value per
    // vertex.
    layout.setAttribute(program, colours, 3, GL_FLOAT, false, "tileColor");
    layout.bind();
    EXPECT_EQ(attribute(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_TRUE);
    EXPECT_EQ(attribute(location, GL_VERTEX_ATTRIB_ARRAY_DIVISOR), 0);
    EXPECT_EQ(attribute(location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING),
              static_cast<GLint>(colours.name));
    layout.unbind();

    VertexArray untouched;
    const GlCallCounter<&glGenVertexArrays> generated;
    const GlCallCounter<&glEnableVertexAttribArray> enabled;
    try {
        // The vertex shader declares no such input, so the lookup throws. It has to run before the
        // vertex array is generated, or a failed call would leave an object behind.
        untouched.setAttribute(program, colours, 3, GL_FLOAT, false, "tilePosition");
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Attribute not defined by shader: tilePosition");
    }
    // Counts cannot be negative, so a sum of 0 means that neither function was called.
    EXPECT_EQ(generated.count() + enabled.count(), 0) << "thrown before any GL state changed";
    EXPECT_EQ(untouched.name, 34921u);
}
