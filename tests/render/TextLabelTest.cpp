#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "gl/FragmentShader.h"
#include "gl/GpuBuffer.h"
#include "gl/ShaderProgram.h"
#include "gl/VertexShader.h"
#include "render/Hud.h"
#include "render/TextLabel.h"
#include "support/GlDeletedNames.h"
#include "support/GlWindowTest.h"

namespace {

template <typename T> std::vector<T> readBack(const GpuBuffer& buffer) {
    std::vector<T> data(static_cast<std::size_t>(buffer.count));
    glBindBuffer(GL_ARRAY_BUFFER, buffer.name);
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(data.size() * sizeof(T)),
                       data.data());
    return data;
}

void expectCorner(const Vec3& corner, float x, float y) {
    EXPECT_FLOAT_EQ(corner.x, x);
    EXPECT_FLOAT_EQ(corner.y, y);
    EXPECT_EQ(corner.z, 0.0f);
}

struct GlyphCase {
    char ch;
    int column; // atlas cell
    int row;    // 0 lower case, 1 capitals, 2 digits and "-"
};

void PrintTo(const GlyphCase& c, std::ostream* out) {
    *out << "byte " << static_cast<int>(static_cast<unsigned char>(c.ch));
}

} // namespace

// Its glyph cases are the parameters of the tests that take one.
class TextLabelTest : public GlWindowTest, public testing::WithParamInterface<GlyphCase> {
  protected:
    void SetUp() override {
        GlWindowTest::SetUp();
        if (HasFatalFailure()) {
            return; // no window: there is nothing to link against
        }
        program = ShaderProgram(VertexShader("res/text.vert"), FragmentShader("res/text.frag"));
        program.use();
    }

    // Triangles that drawing the label sends down the pipeline.
    GLuint trianglesDrawn(TextLabel& label) {
        GLuint query = 0;
        glGenQueries(1, &query);
        glBeginQuery(GL_PRIMITIVES_GENERATED, query);
        label.draw();
        glEndQuery(GL_PRIMITIVES_GENERATED);
        GLuint triangles = 0;
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &triangles);
        glDeleteQueries(1, &query);
        return triangles;
    }

    ShaderProgram program;
};

TEST_F(TextLabelTest, ScoreLineHasOneQuadPerCharacterEachAGlyphWideAndTall) {
    TextLabel label(program, "Score - 0", 3, 3, 20);

    EXPECT_EQ(label.positionBuffer.count, 54);
    EXPECT_EQ(label.uvBuffer.count, 54);
    const std::vector<Vec3> positions = readBack<Vec3>(label.positionBuffer);
    ASSERT_EQ(positions.size(), 54u);
    const float bottom = 3 + 20.0f * 10 / 6; // 36.33
    // Bottom-left, bottom-right, top-right, top-right, top-left, bottom-left: counter-clockwise
    // once the projection turns y up, so culling keeps them.
    const float corners[6][2] = {{0, bottom}, {1, bottom}, {1, 3}, {1, 3}, {0, 3}, {0, bottom}};
    for (std::size_t glyph = 0; glyph < 9; ++glyph) {
        SCOPED_TRACE("glyph " + std::to_string(glyph));
        const float left = 3 + 20.0f * static_cast<float>(glyph);
        for (std::size_t v = 0; v < 6; ++v) {
            expectCorner(positions[glyph * 6 + v], left + 20 * corners[v][0], corners[v][1]);
        }
    }
    EXPECT_EQ(trianglesDrawn(label), 18u);
}

TEST_P(TextLabelTest, SamplesItsAtlasCellCornerForCorner) {
    const GlyphCase& c = GetParam();
    TextLabel label(program, std::string(1, c.ch), 0, 0, 6);

    const std::vector<Vec2> uvs = readBack<Vec2>(label.uvBuffer);
    ASSERT_EQ(uvs.size(), 6u);
    const float u0 = static_cast<float>(c.column) / 28;
    const float u1 = static_cast<float>(c.column + 1) / 28;
    const float vTop = 1 - static_cast<float>(c.row) / 3;
    const float vBottom = 1 - static_cast<float>(c.row + 1) / 3;
    const Vec2 expected[6] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop},
                              {u1, vTop},    {u0, vTop},    {u0, vBottom}};
    for (std::size_t v = 0; v < 6; ++v) {
        SCOPED_TRACE("vertex " + std::to_string(v));
        EXPECT_NEAR(uvs[v].x, expected[v].x, 1e-6);
        EXPECT_NEAR(uvs[v].y, expected[v].y, 1e-6);
    }
}

// The ends of each range, the dash, and bytes just outside the ranges or above 127, which all
// show the blank cell at the end of the top row.
INSTANTIATE_TEST_SUITE_P(
    Characters, TextLabelTest,
    testing::Values(GlyphCase{'a', 0, 0}, GlyphCase{'z', 25, 0}, GlyphCase{'A', 0, 1},
                    GlyphCase{'Z', 25, 1}, GlyphCase{'0', 0, 2}, GlyphCase{'9', 9, 2},
                    GlyphCase{'-', 17, 2}, GlyphCase{' ', 27, 0}, GlyphCase{':', 27, 0},
                    GlyphCase{'`', 27, 0}, GlyphCase{'{', 27, 0}, GlyphCase{'@', 27, 0},
                    GlyphCase{'[', 27, 0}, GlyphCase{'/', 27, 0}, GlyphCase{'\x80', 27, 0},
                    GlyphCase{'\xff', 27, 0}),
    [](const testing::TestParamInfo<GlyphCase>& param) {
        return "byte" + std::to_string(static_cast<unsigned char>(param.param.ch));
    });

TEST_F(TextLabelTest, EmptyTextAndDefaultLabelsDrawNothing) {
    TextLabel empty(program, "", 3, 3, 20);
    EXPECT_EQ(empty.positionBuffer.count, 0);
    EXPECT_EQ(empty.uvBuffer.count, 0);
    EXPECT_TRUE(glIsVertexArray(empty.vertexArray.name));
    EXPECT_EQ(trianglesDrawn(empty), 0u);

    TextLabel unbuilt;
    EXPECT_EQ(unbuilt.vertexArray.name, VertexArray::notGenerated);
    EXPECT_EQ(trianglesDrawn(unbuilt), 0u);
    EXPECT_TRUE(glIsVertexArray(unbuilt.vertexArray.name)) << "drawing generates it";
}

TEST_F(TextLabelTest, ReplacementDeletesOnlyTheVertexArrayGivenUp) {
    TextLabel other(program, "other", 0, 0, 20);
    TextLabel label(program, "first", 0, 0, 20);
    const GLuint givenUp = label.vertexArray.name;
    const GLuint oldPositions = label.positionBuffer.name;
    GLuint handedOver = 0;
    {
        TextLabel built(program, "second", 0, 40, 20);
        handedOver = built.vertexArray.name;
        {
            const GlDeletedNames<&glDeleteVertexArrays> deletedArrays;
            label = std::move(built);
            EXPECT_EQ(deletedArrays.names(), std::vector<GLuint>{givenUp});
        }
        // The donor is a label like any other: replacing it must not take the array it gave,
        // and the buffers it was handed in the exchange go with it.
        const GlDeletedNames<&glDeleteVertexArrays> deletedArrays;
        const GlDeletedNames<&glDeleteBuffers> deletedBuffers;
        built = TextLabel(program, "third", 0, 80, 20);
        EXPECT_EQ(deletedArrays.times(handedOver), 0);
        EXPECT_EQ(deletedBuffers.times(oldPositions), 1);
    }
    EXPECT_EQ(label.vertexArray.name, handedOver);
    EXPECT_TRUE(glIsVertexArray(handedOver));
    EXPECT_TRUE(glIsVertexArray(other.vertexArray.name));
    EXPECT_EQ(label.text, "second");
    EXPECT_EQ(label.y, 40.0f);
    EXPECT_EQ(trianglesDrawn(label), 12u);

    TextLabel& same = label;
    label = std::move(same);
    EXPECT_EQ(label.vertexArray.name, handedOver) << "replacing a label by itself keeps it whole";
    EXPECT_TRUE(glIsVertexArray(handedOver));
    EXPECT_EQ(trianglesDrawn(label), 12u);
}

// The two HUD lines: the score 3 pixels in from the left, the losses ending 3 pixels before the
// right edge, both 3 pixels below the top, in glyphs 20 pixels wide and 20 * 10 / 6 tall.
TEST_F(TextLabelTest, HudLinesStandWhereTheirCountsAndTheWindowWidthPutThem) {
    struct Case {
        bool losses; // else the score line
        int count;
        int windowWidth;
        const char* text;
        float x;
    };
    const Case cases[] = {
        {false, 0, 800, "Score - 0", 3},           {false, 42, 800, "Score - 42", 3},
        {false, 12345, 1024, "Score - 12345", 3},  {true, 0, 800, "Losses - 0", 597},
        {true, 9, 800, "Losses - 9", 597},         {true, 10, 800, "Losses - 10", 577},
        {true, 12345, 800, "Losses - 12345", 517}, {true, 7, 1024, "Losses - 7", 821},
    };
    const float glyphHeight = 20.0f * 10 / 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TextLabel label = c.losses ? lossesLabelFor(program, c.count, c.windowWidth)
                                         : scoreLabelFor(program, c.count);
        EXPECT_EQ(label.text, c.text);
        EXPECT_FLOAT_EQ(label.x, c.x);
        EXPECT_FLOAT_EQ(label.y, 3);
        EXPECT_FLOAT_EQ(label.glyphWidth, 20);
        const std::vector<Vec3> positions = readBack<Vec3>(label.positionBuffer);
        ASSERT_EQ(positions.size(), 6 * std::string(c.text).size());
        // The first glyph's bottom-left and top-right corners, and the last glyph's right edge.
        expectCorner(positions[0], c.x, 3 + glyphHeight);
        expectCorner(positions[2], c.x + 20, 3);
        const float right = positions[positions.size() - 4].x;
        EXPECT_FLOAT_EQ(right, c.losses
                                   ? static_cast<float>(c.windowWidth) - 3
                                   : 3 + 20.0f * static_cast<float>(std::string(c.text).size()));
    }
}
