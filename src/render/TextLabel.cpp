#include "render/TextLabel.h"

#include <utility>
#include <vector>

#include "render/FontAtlasLayout.h"

namespace {

// Where a cell's edges lie in texture coordinates. Images are uploaded bottom row first, so the
// atlas's top row of cells is the one at v = 1.
struct CellEdges {
    float u0;
    float u1;
    float vTop;
    float vBottom;
};

CellEdges cellEdges(AtlasCell cell) {
    constexpr float cellWidth = 1.0f / atlasColumns;
    constexpr float cellHeight = 1.0f / atlasRows;
    const float u0 = static_cast<float>(cell.column) / atlasColumns;
    const float top = static_cast<float>(cell.row) / atlasRows; // from the image's top
    return {u0, u0 + cellWidth, 1 - top, 1 - (top + cellHeight)};
}

} // namespace

TextLabel::TextLabel(ShaderProgram program_, std::string text_, float x_, float y_,
                     float glyphWidth_)
    : program(std::move(program_)), text(std::move(text_)), x(x_), y(y_), glyphWidth(glyphWidth_) {
    buildMesh();
}

TextLabel& TextLabel::operator=(TextLabel&& built) noexcept {
    // Taken over from itself, a label would hand its vertex array to nobody.
    if (&built == this) {
        return *this;
    }
    // Every field is exchanged: the built label leaves with what this one held, so the program
    // handle and the buffers given up are released when it goes.
    program = std::move(built.program);
    text.swap(built.text);
    std::swap(x, built.x);
    std::swap(y, built.y);
    std::swap(glyphWidth, built.glyphWidth);
    positionBuffer = std::move(built.positionBuffer);
    uvBuffer = std::move(built.uvBuffer);
    std::swap(vertexArray, built.vertexArray);
    // No label's destructor deletes its vertex array, so the one given up goes here.
    built.vertexArray.destroy();
    return *this;
}

void TextLabel::draw() {
    vertexArray.bind();
    glDrawArrays(GL_TRIANGLES, 0, positionBuffer.count);
}

void TextLabel::buildMesh() {
    const float w = glyphWidth;
    std::vector<Vec3> positions;
    std::vector<Vec2> uvs;
    positions.reserve(6 * text.size());
    uvs.reserve(6 * text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const float l = static_cast<float>(i) * w + x;
        const float r = l + w;
        const float t = y;
        const float d = w * glyphRows / glyphColumns + y;
        const auto [u0, u1, vTop, vBottom] = cellEdges(atlasCell(text[i]));
        positions.insert(positions.end(),
                         {{l, d, 0}, {r, d, 0}, {r, t, 0}, {r, t, 0}, {l, t, 0}, {l, d, 0}});
        uvs.insert(
            uvs.end(),
            {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u1, vTop}, {u0, vTop}, {u0, vBottom}});
    }
    positionBuffer = GpuBuffer(positions);
    vertexArray.setAttribute(program, positionBuffer, 3, GL_FLOAT, false, "vertexPosition");
    uvBuffer = GpuBuffer(uvs);
    vertexArray.setAttribute(program, uvBuffer, 2, GL_FLOAT, false, "vertexUV");
}
