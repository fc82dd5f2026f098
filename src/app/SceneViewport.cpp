#include "app/SceneViewport.h"

ViewportRect sceneViewport(int framebufferWidth, int framebufferHeight, int sceneWidth,
                           int sceneHeight) {
    // Products, not quotients: compared and divided in whole pixels, the rectangle of a
    // framebuffer of exactly the scene's shape (or a whole multiple of it) is the framebuffer.
    const long long wide = static_cast<long long>(framebufferWidth) * sceneHeight;
    const long long tall = static_cast<long long>(framebufferHeight) * sceneWidth;
    int width = framebufferWidth;
    int height = framebufferHeight;
    if (wide > tall) {
        width = static_cast<int>(tall / sceneHeight);
    } else {
        height = static_cast<int>(wide / sceneWidth);
    }
    return {(framebufferWidth - width) / 2, (framebufferHeight - height) / 2, width, height};
}
