#pragma once

#include <string>

#include "gl/GpuBuffer.h"
#include "gl/ShaderProgram.h"
#include "gl/VertexArray.h"

// One line of text drawn as a row of quads cut from the font atlas (FontAtlasLayout.h): lower
// case on top, capitals in the middle, digits and "-" at the bottom. A built label never
// changes; the game builds a new one and moves it over the old.
class TextLabel {
  public:
    TextLabel() = default;
    TextLabel(ShaderProgram program, std::string text, float x, float y, float glyphWidth);
    TextLabel(const TextLabel&) = delete;
    TextLabel& operator=(const TextLabel&) = delete;
    // Exchanges every field with the built label, which takes this label's program handle,
    // text and buffers away to release them. The vertex array given up is deleted here, since
    // nothing else holds it; the built label is left holding none.
    TextLabel& operator=(TextLabel&& built) noexcept;
    ~TextLabel() = default;

    // Draws with the text program, which the caller has made current; leaves the label's
    // vertex array bound.
    void draw();

    ShaderProgram program; // a copy of the text program, with its own location cache
    std::string text;
    float x = 0.0f;           // pixels: left edge of the first glyph
    float y = 0.0f;           // pixels: top edge of every glyph (y grows downward)
    float glyphWidth = 0.0f;  // pixels; a glyph is glyphWidth * glyphRows / glyphColumns tall
    GpuBuffer positionBuffer; // Vec3, six vertices per character
    GpuBuffer uvBuffer;       // Vec2 atlas coordinates, six per character
    VertexArray vertexArray;

  private:
    void buildMesh();
};
