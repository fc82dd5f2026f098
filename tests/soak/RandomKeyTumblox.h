#pragma once

#include <array>
#include <cstdint>
#include <random>

#include "app/Tumblox.h"

// The game played by a random hand, unthrottled: each frame is one update of exactly 1/60 s
// with keys that go down and come up at random, as a careless player's do. Only one frame in
// drawEvery is drawn and presented; the uploads of every rebuild stay real.
class RandomKeyTumblox : public Tumblox {
  public:
    static constexpr int drawEvery = 60;

    explicit RandomKeyTumblox(std::uint32_t seed);

    void playFrame(); // new keys, one update, and a present when the frame was drawn

    bool actionDown(Action key) override; // the keys chosen for this frame; never Escape
    void rebuildScene() override;         // counts, then rebuilds for real
    void drawScene() override;            // draws only the frames due

    std::mt19937 random;
    std::array<bool, 7> keysDown{}; // Left, Right, Up, semicolon, Down, Space, left Shift
    long frames = 0;                // frames played so far
    long rebuilds = 0;
    long drawnFrames = 0;
    bool drawnThisFrame = false;
};
