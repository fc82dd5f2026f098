#include "app/Tumblox.h"

#include "app/platform/KeyReading.h"
#include "gl/Mat4.h"
#include "render/Hud.h"
#include "render/SceneDraw.h"
#include "render/TileColors.h"
#include "render/TileLayout.h"

Tumblox::Tumblox() : Game("Skewblox", 3, 1) {
    glfwMakeContextCurrent(window.handle);
    glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
    glfwMakeContextCurrent(currentWindow);

    const FragmentShader tileFragment("res/texture.frag");
    const VertexShader tileVertex("res/texture.vert");
    const FragmentShader textFragment("res/text.frag");
    const VertexShader textVertex("res/text.vert");
    tileProgram = ShaderProgram(tileVertex, tileFragment);
    textProgram = ShaderProgram(textVertex, textFragment);

    const Mat4 projection = ortho(0, static_cast<float>(window.width),
                                  static_cast<float>(window.height), 0, -0.1f, 100);
    tileTexture = Texture("res/tile.png", GL_LINEAR, GL_LINEAR);
    tileProgram.uniform("tex") = tileTexture;
    tileProgram.uniform("P") = projection;
    tileProgram.uniform("V") = Mat4(1);
    tileProgram.uniform("M") = tilePlacement(window.width, window.height);

    fontTexture = Texture("res/font.png", GL_NEAREST, GL_NEAREST);
    textProgram.uniform("tex") = fontTexture;
    textProgram.uniform("P") = projection;
    textProgram.uniform("V") = Mat4(1);
    textProgram.uniform("M") = Mat4(1);

    quadPositionBuffer = GpuBuffer(quadPositions());
    vertexArray.setAttribute(tileProgram, quadPositionBuffer, 3, GL_FLOAT, false, "vertexPosition");
    quadUvBuffer = GpuBuffer(quadUvs());
    vertexArray.setAttribute(tileProgram, quadUvBuffer, 2, GL_FLOAT, false, "vertexUV");
    indexBuffer = GpuBuffer(quadIndices());
    tilePositionBuffer = GpuBuffer(tilePositions());
    vertexArray.setAttribute(tileProgram.attributeLocation("tilePosition"), tilePositionBuffer, 2,
                             GL_FLOAT, false, 1);
    vertexArray.unbind();

    resetBoard();
}

Tumblox::~Tumblox() {
    // Vertex arrays are plain values that no destructor deletes, and these three are the game's
    // alone; they go while the context is still current, before the members are released.
    lossesLabel.vertexArray.destroy();
    scoreLabel.vertexArray.destroy();
    vertexArray.destroy();
}

// Every source reports to the window's one record of presses before the rules take it. A pad is
// read only as it is now, so the record follows what it holds from frame to frame.
void Tumblox::update(double dt) {
    readKeys(window.presses);
    pads.read();
    window.presses.follow(ControlSource::pads, pads.held());
    Rules::update(dt, window.presses.take(), running);
}

void Tumblox::rebuildScene() {
    tileColorBuffer.upload(tileColors(*this), GL_DYNAMIC_DRAW);
    vertexArray.setAttribute(tileProgram.attributeLocation("tileColor"), tileColorBuffer, 3,
                             GL_FLOAT, false, 1);
    scoreLabel = scoreLabelFor(textProgram, score);
    lossesLabel = lossesLabelFor(textProgram, losses, window.width);
    window.redrawDue = true;
}

void Tumblox::drawScene() {
    if (!frameToDraw()) {
        return;
    }
    glfwMakeContextCurrent(window.handle);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glfwMakeContextCurrent(currentWindow);
    drawTiles(tileProgram, vertexArray, indexBuffer);
    drawLabels(textProgram, scoreLabel, lossesLabel);
}
