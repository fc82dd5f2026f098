#pragma once

// Where the well, the previews and the HUD lines stand in the 800 x 600 frame, in pixels from
// its top-left corner: the figures the scene is drawn to, written out so the tests pin them.
struct Box {
    int left;
    int top;
    int right;  // excluded
    int bottom; // excluded
};

constexpr int frameWidth = 800;
constexpr int frameHeight = 600;
constexpr Box wellBox{275, 50, 525, 550};
constexpr Box heldBox{125, 50, 225, 150};
constexpr Box nextBox{550, 50, 650, 150};
// The HUD lines with both counts 0: nine and ten glyphs of 20 x 33.33 pixels, 3 pixels in.
constexpr Box scoreBox{3, 3, 183, 37};
constexpr Box lossesBox{597, 3, 797, 37};
