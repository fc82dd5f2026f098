#include <gtest/gtest.h>

#include <type_traits>
#include <utility>
#include <vector>

#include "gl/GlNameRegistry.h"
#include "gl/GpuBuffer.h"
#include "support/GlCallCounter.h"
#include "support/GlWindowTest.h"

static_assert(std::is_default_constructible_v<GpuBuffer>);
static_assert(std::is_copy_constructible_v<GpuBuffer>);
static_assert(std::is_copy_assignable_v<GpuBuffer>);
static_assert(std::is_nothrow_move_constructible_v<GpuBuffer>);
static_assert(std::is_nothrow_move_assignable_v<GpuBuffer>);
static_assert(!std::is_convertible_v<std::vector<Vec3>, GpuBuffer>,
              "building a buffer is explicit");

namespace {

GLint bufferParameter(const GpuBuffer& buffer, GLenum parameter) {
    glBindBuffer(buffer.target, buffer.name);
    GLint value = -1;
    glGetBufferParameteriv(buffer.target, parameter, &value);
    return value;
}

GLint binding(GLenum query) {
    GLint value = -1;
    glGetIntegerv(query, &value);
    return value;
}

template <typename Element> std::vector<Element> contents(const GpuBuffer& buffer) {
    std::vector<Element> data(static_cast<std::size_t>(buffer.count));
    glBindBuffer(buffer.target, buffer.name);
    glGetBufferSubData(buffer.target, 0, static_cast<GLsizeiptr>(data.size() * sizeof(Element)),
                       data.data());
    return data;
}

const std::vector<Vec3> corners = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
const std::vector<Vec2> uvs = {{0, 0}, {1, 0}, {1, 1}};
const std::vector<GLuint> indices = {0, 1, 2, 2, 3, 0};

} // namespace

class GpuBufferTest : public GlWindowTest {};

TEST_F(GpuBufferTest, EmptyUploadCreatesTheBufferWithAnEmptyStore) {
    GpuBuffer buffer;
    buffer.upload(std::vector<Vec3>{}, GL_DYNAMIC_DRAW);
    EXPECT_NE(buffer.name, 0u);
    EXPECT_TRUE(glIsBuffer(buffer.name));
    EXPECT_EQ(bufferRegistry.count(buffer.name), 1);
    EXPECT_EQ(buffer.count, 0);
    EXPECT_EQ(bufferParameter(buffer, GL_BUFFER_SIZE), 0);
}

TEST_F(GpuBufferTest, EachFormSetsTargetCountSizeAndUsage) {
    GpuBuffer positions;
    positions.upload(corners, GL_DYNAMIC_DRAW);
    EXPECT_EQ(binding(GL_ARRAY_BUFFER_BINDING), static_cast<GLint>(positions.name))
        << "the buffer stays bound after an upload";
    EXPECT_EQ(positions.target, static_cast<GLenum>(GL_ARRAY_BUFFER));
    EXPECT_EQ(positions.count, 4);
    EXPECT_EQ(bufferParameter(positions, GL_BUFFER_SIZE), 4 * 12);
    EXPECT_EQ(bufferParameter(positions, GL_BUFFER_USAGE), GL_DYNAMIC_DRAW);
    EXPECT_EQ(contents<Vec3>(positions)[2].y, 1.0f);

    GpuBuffer coordinates;
    coordinates.upload(uvs);
    EXPECT_EQ(binding(GL_ARRAY_BUFFER_BINDING), static_cast<GLint>(coordinates.name));
    EXPECT_EQ(coordinates.target, static_cast<GLenum>(GL_ARRAY_BUFFER));
    EXPECT_EQ(coordinates.count, 3);
    EXPECT_EQ(bufferParameter(coordinates, GL_BUFFER_SIZE), 3 * 8);
    EXPECT_EQ(bufferParameter(coordinates, GL_BUFFER_USAGE), GL_STATIC_DRAW);
    EXPECT_EQ(contents<Vec2>(coordinates)[1].x, 1.0f);

    GpuBuffer elements;
    elements.upload(indices);
    EXPECT_EQ(binding(GL_ELEMENT_ARRAY_BUFFER_BINDING), static_cast<GLint>(elements.name));
    EXPECT_EQ(elements.target, static_cast<GLenum>(GL_ELEMENT_ARRAY_BUFFER));
    EXPECT_EQ(elements.count, 6);
    EXPECT_EQ(bufferParameter(elements, GL_BUFFER_SIZE), 6 * 4);
    EXPECT_EQ(bufferParameter(elements, GL_BUFFER_USAGE), GL_STATIC_DRAW);
    EXPECT_EQ(contents<GLuint>(elements), indices);
}

TEST_F(GpuBufferTest, DataConstructorsUploadStatically) {
    const GpuBuffer positions(corners);
    EXPECT_EQ(bufferRegistry.count(positions.name), 1);
    EXPECT_EQ(positions.count, 4);
    EXPECT_EQ(bufferParameter(positions, GL_BUFFER_USAGE), GL_STATIC_DRAW);

    const GpuBuffer coordinates(uvs);
    EXPECT_EQ(coordinates.target, static_cast<GLenum>(GL_ARRAY_BUFFER));
    EXPECT_EQ(coordinates.count, 3);

    const GpuBuffer elements(indices);
    EXPECT_EQ(elements.target, static_cast<GLenum>(GL_ELEMENT_ARRAY_BUFFER));
    EXPECT_EQ(bufferParameter(elements, GL_BUFFER_SIZE), 6 * 4);
}

TEST_F(GpuBufferTest, ReuploadKeepsTheBufferObject) {
    GpuBuffer buffer(corners);
    const GLuint first = buffer.name;
    const std::size_t buffers = bufferRegistry.size();
    {
        const GlCallCounter<&glGenBuffers> generated;
        buffer.upload(std::vector<Vec3>(232, Vec3{0.5f, 0.5f, 0.5f}), GL_DYNAMIC_DRAW);
        EXPECT_EQ(generated.count(), 0);
        EXPECT_EQ(buffer.count, 232);
        EXPECT_EQ(bufferParameter(buffer, GL_BUFFER_SIZE), 232 * 12);

        buffer.upload(indices);
        EXPECT_EQ(generated.count(), 0);
        EXPECT_EQ(buffer.target, static_cast<GLenum>(GL_ELEMENT_ARRAY_BUFFER))
            << "the target follows the last upload";
    }
    EXPECT_EQ(buffer.name, first);
    EXPECT_EQ(bufferRegistry.size(), buffers);
    EXPECT_EQ(bufferRegistry.count(first), 1);
}

TEST_F(GpuBufferTest, LastHolderDeletesTheBufferOnce) {
    GLuint name = 0;
    const GlCallCounter<&glDeleteBuffers> deleted;
    {
        GpuBuffer target;
        {
            const GpuBuffer source(indices);
            name = source.name;
            target = source;
            EXPECT_EQ(target.name, name);
            EXPECT_EQ(target.count, 6);
            EXPECT_EQ(target.target, static_cast<GLenum>(GL_ELEMENT_ARRAY_BUFFER));
            EXPECT_EQ(bufferRegistry.count(name), 2);
        }
        EXPECT_EQ(deleted.count(), 0);
        EXPECT_TRUE(glIsBuffer(name));
        EXPECT_EQ(bufferRegistry.count(name), 1);

        const GpuBuffer copy(target);
        EXPECT_EQ(copy.count, 6);
        EXPECT_EQ(bufferRegistry.count(name), 2);
    }
    EXPECT_EQ(deleted.count(), 1);
    EXPECT_FALSE(glIsBuffer(name));
    EXPECT_EQ(bufferRegistry.count(name), 0);
}

TEST_F(GpuBufferTest, AssigningOverABufferDeletesItsOldObject) {
    GpuBuffer a(corners);
    const GpuBuffer b(uvs);
    const GLuint x = a.name;
    a = b;
    EXPECT_FALSE(glIsBuffer(x));
    EXPECT_EQ(bufferRegistry.count(x), 0);
    EXPECT_EQ(bufferRegistry.count(b.name), 2);
    EXPECT_EQ(a.count, 3);
}

TEST_F(GpuBufferTest, SelfAssignmentAndTwoHoldersOfOneBuffer) {
    GpuBuffer a(corners);
    const auto& alias = a; // keeps the compiler quiet about a = a
    a = alias;
    EXPECT_EQ(bufferRegistry.count(a.name), 1);
    EXPECT_TRUE(glIsBuffer(a.name)) << "self-assignment of the only holder must not delete";
    GpuBuffer b = a;
    a = b;
    b = a;
    EXPECT_EQ(bufferRegistry.count(a.name), 2);
    EXPECT_TRUE(glIsBuffer(a.name));
    EXPECT_EQ(a.count, 4);
}

TEST_F(GpuBufferTest, MoveAssignmentExchangesFields) {
    GpuBuffer member;
    const GlCallCounter<&glDeleteBuffers> deleted;
    member = GpuBuffer(indices);
    EXPECT_EQ(deleted.count(), 0) << "the temporary went with the member's empty fields";
    const GLuint name = member.name;
    EXPECT_EQ(member.count, 6);
    EXPECT_EQ(member.target, static_cast<GLenum>(GL_ELEMENT_ARRAY_BUFFER));
    EXPECT_EQ(bufferRegistry.count(name), 1);

    member = GpuBuffer(uvs);
    EXPECT_EQ(deleted.count(), 1) << "the temporary released the member's former buffer";
    EXPECT_FALSE(glIsBuffer(name));
    EXPECT_EQ(member.count, 3);
    EXPECT_EQ(member.target, static_cast<GLenum>(GL_ARRAY_BUFFER));
    EXPECT_EQ(bufferRegistry.count(member.name), 1);
}

TEST_F(GpuBufferTest, EmptyBuffersMakeNoGlCall) {
    const std::size_t buffers = bufferRegistry.size();
    const GlCallCounter<&glGenBuffers> generated;
    const GlCallCounter<&glDeleteBuffers> deleted;
    const GlCallCounter<&glBindBuffer> bound;
    {
        GpuBuffer a;
        GpuBuffer b(a);
        a = b;
        b = std::move(a);
        GpuBuffer c(std::move(b));
        EXPECT_EQ(c.name, 0u);
    }
    EXPECT_EQ(generated.count() + deleted.count() + bound.count(), 0);
    EXPECT_EQ(bufferRegistry.size(), buffers);
}
