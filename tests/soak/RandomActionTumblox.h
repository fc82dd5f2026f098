#pragma once

#include <cstdint>
#include <random>

#include "app/Tumblox.h"

// The game played by a random hand, unthrottled: each frame is one update of exactly 1/60 s
// with actions whose controls go down and come up at random, as a careless player's do. Only one
// frame in drawEvery is drawn and presented; the uploads of every rebuild stay real.
class RandomActionTumblox : public Tumblox {
  public:
    static constexpr int drawEvery = 60;

    explicit RandomActionTumblox(std::uint32_t seed);

    // New controls, one update of the rules, and a present when the frame was drawn. Every
    // action but quit is played.
    void playFrame();

    void rebuildScene() override; // counts, then rebuilds for real
    void drawScene() override;    // draws only the frames due

    std::mt19937 random;
    ActionSet held;  // the actions held in this frame
    long frames = 0; // frames played so far
    long rebuilds = 0;
    long drawnFrames = 0;
    bool drawnThisFrame = false;
};
