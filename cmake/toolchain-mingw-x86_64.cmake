# Cross-build for 64-bit Windows with the MinGW-w64 x86_64 toolchain.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(MAPDECODE_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
