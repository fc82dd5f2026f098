// Formats whose codec libraries the Windows build leaves out. FreeImage numbers its formats in
// the order they register, so each still registers under its upstream name, with no function to
// recognise, load or save a file: FreeImage_GetFileType never answers one of them, and the
// formats after them keep the FIF_* numbers of FreeImage.h.
#include "FreeImage.h"
#include "Plugin.h"

#define SKEWBLOX_MISSING_CODEC(init, name)                                                         \
    static const char* DLL_CALLCONV init##Name() {                                                 \
        return name;                                                                               \
    }                                                                                              \
    void DLL_CALLCONV init(Plugin* plugin, int) {                                                  \
        plugin->format_proc = init##Name;                                                          \
        plugin->description_proc = init##Name;                                                     \
    }

SKEWBLOX_MISSING_CODEC(InitTIFF, "TIFF")
SKEWBLOX_MISSING_CODEC(InitG3, "G3")
SKEWBLOX_MISSING_CODEC(InitEXR, "EXR")
SKEWBLOX_MISSING_CODEC(InitJ2K, "J2K")
SKEWBLOX_MISSING_CODEC(InitJP2, "JP2")
SKEWBLOX_MISSING_CODEC(InitRAW, "RAW")
SKEWBLOX_MISSING_CODEC(InitWEBP, "WebP")
SKEWBLOX_MISSING_CODEC(InitJXR, "JPEG-XR")
