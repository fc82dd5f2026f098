#pragma once

// Whether the X server the windows open on offers a double-buffered RGBA window configuration
// with at least four samples per pixel. GLFW_SAMPLES is a request, not a demand: where none is
// offered, GLFW opens the window without multisampling. Mesa 22 offers four samples under Xvfb;
// Mesa 25 offers no multisampled configuration there at all. Asks the server of DISPLAY.
bool xServerOffersFourSamples();
