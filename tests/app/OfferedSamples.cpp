/*
 * Opens a display connection of its own, has GLX match framebuffer configurations against a wish
 * list, and answers from the number matched alone, freeing the list and closing the connection
 * first.
 */
#include "OfferedSamples.h"

#include <GL/glx.h>

#include <stdexcept>

bool xServerOffersFourSamples() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        throw std::runtime_error("cannot open the X display");
    }
    // Attribute and value pairs, ended by None; GLX takes the sample count as a minimum, so an
    // eight-sample configuration matches too.
    const int wanted[] = {GLX_X_RENDERABLE,
                          True,
                          GLX_DRAWABLE_TYPE,
                          GLX_WINDOW_BIT,
                          GLX_RENDER_TYPE,
                          GLX_RGBA_BIT,
                          GLX_DOUBLEBUFFER,
                          True,
                          GLX_SAMPLE_BUFFERS,
                          1,
                          GLX_SAMPLES,
                          4,
                          None};
    // Starts at zero so that a failed query, which returns null, reads as none offered.
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), wanted, &count);
    if (configs != nullptr) {
        XFree(configs);
    }
    XCloseDisplay(display);
    return count > 0;
}
