# Cross-build for 32-bit Windows with the MinGW-w64 i686 toolchain.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(MAPDECODE_MINGW_TRIPLE i686-w64-mingw32)

# SSE2, which every x86 processor since 2001 has and 32-bit Windows 8 and
# later require: the user-data and JSON paths that use it then run in the DLL
# too, not only in the 64-bit builds.
set(CMAKE_C_FLAGS_INIT "-msse2")
set(CMAKE_CXX_FLAGS_INIT "-msse2")

include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
