#pragma once

// A rectangle of framebuffer pixels, from its lower-left corner as glViewport takes it.
struct ViewportRect {
    int x;
    int y;
    int width;
    int height;
};

// The largest rectangle of the scene's shape centred in a framebuffer of any size, so the scene
// keeps its proportions and square tiles wherever a window manager or a compositor sizes the
// window; the cleared background shows around it.
ViewportRect sceneViewport(int framebufferWidth, int framebufferHeight, int sceneWidth,
                           int sceneHeight);
