#include "render/TextLabel.h"

#include <utility>
#include <vector>

namespace {

struct AtlasCell {
    float u0; // left edge in the atlas
    float o;  // row offset from the top: 0, 1/3 or 2/3
};

AtlasCell atlasCell(unsigned char ch) {
    if (ch >= 'a' && ch <= 'z') {
        return {static_cast<float>(6 * (ch - 'a')) / 168, 0.0f};
    }
    if (ch >= 'A' && ch <= 'Z') {
        return {static_cast<float>(6 * (ch - 'A')) / 168, 1.0f / 3};
    }
    if (ch >= '0' && ch <= '9') {
        return {static_cast<float>(6 * (ch - '0')) / 168, 2.0f / 3};
    }
    if (ch == '-') {
        return {0.60714287f, 2.0f / 3};
    }
    // Everything else, the space included, shows the blank cell at the end of the top row.
    return {0.96428573f, 0.0f};
}

} // namespace

TextLabel::TextLabel(ShaderProgram program_, std::string text_, float x_, float y_,
                     float glyphWidth_)
    : program(std::move(program_)), text(std::move(text_)), x(x_), y(y_),
      glyphWidth(glyphWidth_) {
    buildMesh();
}

TextLabel& TextLabel::operator=(TextLabel&& built) noexcept {
    // Taken over from itself, a label would hand its vertex array to nobody.
    if (&built == this) {
        return *this;
    }
    program = built.program;
    text = std::move(built.text);
    x = built.x;
    y = built.y;
    glyphWidth = built.glyphWidth;
    positionBuffer = built.positionBuffer;
    uvBuffer = built.uvBuffer;
    if (vertexArray.name != built.vertexArray.name) {
        vertexArray.destroy();
    }
    vertexArray = built.vertexArray;
    built.vertexArray = VertexArray();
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
        const float d = w * 10 / 6 + y;
        const AtlasCell cell = atlasCell(static_cast<unsigned char>(text[i]));
        const float u0 = cell.u0;
        const float u1 = u0 + 0.035714287f;
        const float vTop = 1 - cell.o;
        const float vBottom = 1 - (cell.o + 1.0f / 3);
        positions.insert(positions.end(), {{l, d, 0}, {r, d, 0}, {r, t, 0}, {r, t, 0}, {l, t, 0}, {l, d, 0}});
        uvs.insert(uvs.end(), {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u1, vTop}, {u0, vTop}, {u0, vBottom}});
    }
    positionBuffer = GpuBuffer(positions);
    vertexArray.setAttribute(program, positionBuffer, 3, GL_FLOAT, false, "vertexPosition");
    uvBuffer = GpuBuffer(uvs);
    vertexArray.setAttribute(program, uvBuffer, 2, GL_FLOAT, false, "vertexUV");
}
