#include "render/SceneDraw.h"

#include "render/TileLayout.h"

void drawTiles(ShaderProgram& tileProgram, VertexArray& vertexArray, const GpuBuffer& indexBuffer) {
    tileProgram.use();
    vertexArray.bind();
    // Binding the index buffer here records it in the vertex array, which the constructor
    // left without one.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer.name);
    glDrawElementsInstanced(GL_TRIANGLES, indexBuffer.count, GL_UNSIGNED_INT, nullptr, tileCount);
    vertexArray.unbind();
}

void drawLabels(ShaderProgram& textProgram, TextLabel& first, TextLabel& second) {
    textProgram.use();
    first.draw();
    second.draw();
}
