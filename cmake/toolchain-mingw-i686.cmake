# Cross-build for 32-bit Windows with the MinGW-w64 i686 toolchain. The
# executables and the DLL link the GCC and C++ runtimes statically, so they
# run under Wine (and on Windows) without any MinGW DLL beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(MAPDECODE_MINGW_TRIPLE i686-w64-mingw32)
# The "posix" thread model: GoogleTest needs std::mutex, which the "win32"
# model of GCC 12 lacks. Its winpthreads library is linked statically too.
set(CMAKE_C_COMPILER ${MAPDECODE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MAPDECODE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MAPDECODE_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MAPDECODE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# SSE2, which every x86 processor since 2001 has and 32-bit Windows 8 and
# later require: the user-data and JSON paths that use it then run in the DLL
# too, not only in the 64-bit build.
set(CMAKE_C_FLAGS_INIT "-msse2")
set(CMAKE_CXX_FLAGS_INIT "-msse2")

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Test programs run through Wine; without it the build still works and only
# the test runs are missing.
find_program(MAPDECODE_WINE wine)
if(MAPDECODE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${MAPDECODE_WINE})
endif()
