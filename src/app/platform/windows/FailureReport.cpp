#include "app/platform/FailureReport.h"

#include <io.h>
#include <windows.h>

#include <cstdio>
#include <iostream>

namespace {

// Whether standard error has somewhere to go: a console, a file, a pipe or a device. Without
// one, its descriptor holds no handle at all.
bool standardErrorReachesSomeone() {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stderr)));
    return handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

} // namespace

void reportFailure(const std::string& message) {
    std::cerr << message << std::endl;
    if (!standardErrorReachesSomeone()) {
        MessageBoxA(nullptr, message.c_str(), "Skewblox", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    }
}
