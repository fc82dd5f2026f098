#pragma once

#include "app/Game.h"
#include "app/platform/Gamepads.h"
#include "game/Rules.h"
#include "gl/GpuBuffer.h"
#include "gl/ShaderProgram.h"
#include "gl/Texture.h"
#include "gl/VertexArray.h"
#include "render/TextLabel.h"

// The game: the rules of play joined to the window, with every GPU object of the scene.
// The rules come in as a base, so they are built (and their three pieces drawn) right after
// the window and before the scene; members are released in reverse order while the context
// is still current, and GLFW goes last with the Game part.
class Tumblox : public Game, public Rules {
  public:
    Tumblox();
    ~Tumblox() override;

    void update(double dt) override;

    void rebuildScene() override;
    void drawScene() override;

    Texture tileTexture;          // res/tile.png
    Texture fontTexture;          // res/font.png
    ShaderProgram tileProgram;    // res/texture.vert + res/texture.frag
    ShaderProgram textProgram;    // res/text.vert + res/text.frag
    TextLabel scoreLabel;         // "Score - " and the score
    TextLabel lossesLabel;        // "Losses - " and the losses, right-aligned
    GpuBuffer indexBuffer;        // the six indices of the unit square
    GpuBuffer quadUvBuffer;       // its four texture coordinates
    GpuBuffer quadPositionBuffer; // its four corners
    GpuBuffer tilePositionBuffer; // 232 instance positions, tile units
    GpuBuffer tileColorBuffer;    // 232 instance colours, refilled by every rebuild
    VertexArray vertexArray;      // the layout of the tile draw
    Gamepads pads;                // read once a frame, beside the keys
};
