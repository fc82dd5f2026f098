/*
 * Checks what a GpuBuffer records and what the GL holds after uploads, reuploads, copies and
 * moves. Expected values come from three small data sets with different element counts, and the GL
 * side is read back through helpers that bind the buffer to its own target first. Since those
 * helpers change the binding, a check of what an upload itself left bound has to run before them.
 * The GL name's holders are counted in bufferRegistry, and GlCallCounter shows whether new names
 * were generated.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "GlCallCounter.h"
#include "gl/GlNameRegistry.h"
#include "gl/GpuBuffer.h"
#include "support/GlWindowTest.h"

static_assert(std::is_default_constructible_v<GpuBuffer>);
static_assert(std::is_copy_constructible_v<GpuBuffer>);
static_assert(std::is_copy_assignable_v<GpuBuffer>);
// A move that cannot throw lets std::vector move its elements when it grows; otherwise it would
// copy them.
static_assert(std::is_nothrow_move_constructible_v<GpuBuffer>);
static_assert(std::is_nothrow_move_assignable_v<GpuBuffer>);
static_assert(!std::is_convertible_v<std::vector<Vec3>, GpuBuffer>,
              "building a buffer is explicit");

namespace {

// The GL query reads whatever is bound to the target, so the buffer is bound first and stays bound
// afterwards. The -1 survives if the GL rejects the query, and no expected size or usage equals
// it.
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

// The sets hold 4, 3 and 6 elements of 12, 8 and 4 bytes, so a count or size taken from the wrong
// set does not match.
const std::vector<Vec3> corners = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
const std::vector<Vec2> uvs = {{0, 0}, {1, 0}, {1, 1}};
const std::vector<GLuint> indices = {0, 1, 2, 2, 3, 0};

} // namespace

class GpuBufferTest : public GlWindowTest {};

// An empty vector must not skip the upload: the name is still generated and registered with one
// holder. glIsBuffer is true only once a generated name has been bound, so it shows that the bind
// happened too.
TEST_F(GpuBufferTest, EmptyUploadCreatesTheBufferWithAnEmptyStore) {
    GpuBuffer buffer;
    buffer.upload(std::vector<Vec3>{}, GL_DYNAMIC_DRAW);
    EXPECT_NE(buffer.name, 0u);
    EXPECT_TRUE(glIsBuffer(buffer.name));
    EXPECT_EQ(bufferRegistry.count(buffer.name), 1);
    EXPECT_EQ(buffer.count, 0);
    EXPECT_EQ(bufferParameter(buffer, GL_BUFFER_SIZE), 0);
}

// Each form of upload: the target it binds, what it stores and the usage it asks for.
struct UploadForm {
    const char* name;
    std::function<void(GpuBuffer&)> upload;
    GLenum target;
    // The glGetIntegerv query that tells which buffer is bound to the target above.
    GLenum binding;
    int count;
    GLint bytes;
    GLint usage;
    // Kept as raw bytes so that forms with different element types fit in one table.
    std::vector<std::uint8_t> stored;
};

// Copies the elements' memory as it lies, without conversion: the four corners give 4 * 12 = 48
// bytes.
template <typename Element> std::vector<std::uint8_t> bytesOf(const std::vector<Element>& data) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(data.data());
    return {first, first + data.size() * sizeof(Element)};
}

// The size query also binds the buffer, and the read below depends on that binding. The size comes
// from the GL, not from buffer.count, so a store of the wrong length shows up in the comparison.
std::vector<std::uint8_t> storedBytes(const GpuBuffer& buffer) {
    std::vector<std::uint8_t> data(
        static_cast<std::size_t>(bufferParameter(buffer, GL_BUFFER_SIZE)));
    glGetBufferSubData(buffer.target, 0, static_cast<GLsizeiptr>(data.size()), data.data());
    return data;
}

TEST_F(GpuBufferTest, EachFormSetsTargetCountSizeAndUsage) {
    // clang-format off
    const UploadForm forms[] = {
        {"positions", [](GpuBuffer& b) { b.upload(corners, GL_DYNAMIC_DRAW); },
         GL_ARRAY_BUFFER,         GL_ARRAY_BUFFER_BINDING,         4, 4 * 12, GL_DYNAMIC_DRAW, bytesOf(corners)},
        {"coordinates", [](GpuBuffer& b) { b.upload(uvs); },
         GL_ARRAY_BUFFER,         GL_ARRAY_BUFFER_BINDING,         3, 3 * 8,  GL_STATIC_DRAW,  bytesOf(uvs)},
        {"indices", [](GpuBuffer& b) { b.upload(indices); },
         GL_ELEMENT_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER_BINDING, 6, 6 * 4,  GL_STATIC_DRAW,  bytesOf(indices)},
    };
    // clang-format on
    for (const UploadForm& form : forms) {
        SCOPED_TRACE(form.name);
        // A fresh buffer for each form, so no target or count is carried over from the form
        // before.
        GpuBuffer buffer;
        form.upload(buffer);
        // This has to come before the bufferParameter calls: they bind the buffer themselves and
        // would hide an upload that left something else bound.
        EXPECT_EQ(binding(form.binding), static_cast<GLint>(buffer.name))
            << "the buffer stays bound after an upload";
        EXPECT_EQ(buffer.target, form.target);
        EXPECT_EQ(buffer.count, form.count);
        EXPECT_EQ(bufferParameter(buffer, GL_BUFFER_SIZE), form.bytes);
        EXPECT_EQ(bufferParameter(buffer, GL_BUFFER_USAGE), form.usage);
        EXPECT_EQ(storedBytes(buffer), form.stored);
    }
}

// The constructors take no usage, so the result must be GL_STATIC_DRAW, and the target must follow
// the element type just as it does for upload().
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
    // The registry size is compared with this later, so a second name registered along the way
    // would be noticed even if the buffer kept its first one.
    const std::size_t buffers = bufferRegistry.size();
    {
        const GlCallCounter<&glGenBuffers> generated;
        // The store grows from 4 * 12 = 48 to 232 * 12 = 2784 bytes, yet it must stay under the
        // same name.
        buffer.upload(std::vector<Vec3>(232, Vec3{0.5f, 0.5f, 0.5f}), GL_DYNAMIC_DRAW);
        EXPECT_EQ(generated.count(), 0);
        EXPECT_EQ(buffer.count, 232);
        EXPECT_EQ(bufferParameter(buffer, GL_BUFFER_SIZE), 232 * 12);

        // Indices go to the other target, so the same object changes from a vertex buffer to an
        // element buffer.
        buffer.upload(indices);
        EXPECT_EQ(generated.count(), 0);
        EXPECT_EQ(buffer.target, static_cast<GLenum>(GL_ELEMENT_ARRAY_BUFFER))
            << "the target follows the last upload";
    }
    EXPECT_EQ(buffer.name, first);
    EXPECT_EQ(bufferRegistry.size(), buffers);
    EXPECT_EQ(bufferRegistry.count(first), 1);
}

// The count and the target travel with the name (the lifetime of the name itself is checked for
// every wrapper in WrapperLifetimeTest.cpp).
TEST_F(GpuBufferTest, CopiesAndMovesCarryCountAndTarget) {
    const GpuBuffer elements(indices);
    GpuBuffer assigned;
    assigned = elements;
    const GpuBuffer copied(elements);
    // Pairing each copy with a label lets one loop check both and still say which one failed.
    const std::pair<const char*, const GpuBuffer*> copies[] = {{"assigned", &assigned},
                                                               {"copied", &copied}};
    for (const auto& [how, copy] : copies) {
        EXPECT_EQ(copy->count, 6) << how;
        EXPECT_EQ(copy->target, static_cast<GLenum>(GL_ELEMENT_ARRAY_BUFFER)) << how;
    }

    GpuBuffer member;
    member = GpuBuffer(indices);
    EXPECT_EQ(member.count, 6);
    EXPECT_EQ(member.target, static_cast<GLenum>(GL_ELEMENT_ARRAY_BUFFER));
    // The member already holds six indices here, so both count and target have to change: 6 to 3,
    // and element buffer to array buffer.
    member = GpuBuffer(uvs);
    EXPECT_EQ(member.count, 3);
    EXPECT_EQ(member.target, static_cast<GLenum>(GL_ARRAY_BUFFER));
    assigned = member;
    EXPECT_EQ(assigned.count, 3) << "assigning over a buffer takes the other's fields";
}
