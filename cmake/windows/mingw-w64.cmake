# Cross-builds for 64-bit Windows with Debian's MinGW-w64. The -posix compilers carry
# std::thread and the other threading parts of the standard library, which the -win32 ones lack.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(SKEWBLOX_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SKEWBLOX_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SKEWBLOX_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${SKEWBLOX_MINGW}-windres)
# Test programs and build steps that run a program of the build (the atlas tool) run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

# Libraries and headers come from the MinGW sysroot and the libraries built from Debian's
# sources (SKEWBLOX_WINDOWS_LIBRARIES); programs (cmake, make, gzip) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${SKEWBLOX_MINGW} ${SKEWBLOX_WINDOWS_LIBRARIES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Everything linked in, the compiler's own runtime too: skewblox.exe needs no DLL beside it. The
# linker writes no time into the PE header, so a rebuild gives the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
set(ZLIB_USE_STATIC_LIBS ON)
