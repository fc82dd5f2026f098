// Compiled in front of FreeImage.cpp, which every program that uses FreeImage links. A shared
// FreeImage initialises its plugins when it is loaded; a static one leaves that to its user.
// The game, written against the shared library, never calls FreeImage_Initialise, so the
// static library does as the shared one does.
#include "FreeImage.h"

namespace {
struct InitialiseOnLoad {
    InitialiseOnLoad() { FreeImage_Initialise(FALSE); }
    ~InitialiseOnLoad() { FreeImage_DeInitialise(); }
} initialiseOnLoad;
} // namespace
