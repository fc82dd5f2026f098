#include "app/Tumblox.h"

#include <array>

#include "app/platform/KeyReading.h"
#include "gl/Mat4.h"
#include "render/Hud.h"
#include "render/SceneDraw.h"
#include "render/TileColors.h"
#include "render/TileLayout.h"

namespace {

// The key of each action, in the order of Action.
constexpr std::array<int, actionCount> actionKeys = {
    GLFW_KEY_ESCAPE,    GLFW_KEY_LEFT, GLFW_KEY_RIGHT, GLFW_KEY_UP,
    GLFW_KEY_SEMICOLON, GLFW_KEY_DOWN, GLFW_KEY_SPACE, GLFW_KEY_LEFT_SHIFT,
};

} // namespace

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

void Tumblox::update(double dt) {
    pads.read();
    Rules::update(dt, running);
}

// A key tapped since the last frame reads down once (KeyReading); the pads were read once for
// the frame, so every read of an action within it agrees on them.
bool Tumblox::actionDown(Action action) {
    const int key = actionKeys[static_cast<int>(action)];
    return keyIsDown(window.handle, key) || pads.down(action);
}

void Tumblox::rebuildScene() {
    tileColorBuffer.upload(tileColors(*this), GL_DYNAMIC_DRAW);
    vertexArray.setAttribute(tileProgram.attributeLocation("tileColor"), tileColorBuffer, 3,
                             GL_FLOAT, false, 1);
    scoreLabel = scoreLabelFor(textProgram, score);
    lossesLabel = lossesLabelFor(textProgram, losses, window.width);
}

void Tumblox::drawScene() {
    glfwMakeContextCurrent(window.handle);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glfwMakeContextCurrent(currentWindow);
    drawTiles(tileProgram, vertexArray, indexBuffer);
    drawLabels(textProgram, scoreLabel, lossesLabel);
}
