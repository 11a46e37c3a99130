# The part of the MinGW-w64 cross toolchains that both Windows targets share;
# the toolchain file of each sets CMAKE_SYSTEM_PROCESSOR and
# MAPDECODE_MINGW_TRIPLE first. The executables and the DLL link the GCC and
# C++ runtimes statically, so they run under Wine (and on Windows) without
# any MinGW DLL beside them (cmake/jni-win32.cmake makes sure of it for the
# DLL, whatever linker flags a preset sets).
set(CMAKE_SYSTEM_NAME Windows)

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

set(MAPDECODE_STATIC_RUNTIME -static -static-libgcc -static-libstdc++)
string(REPLACE ";" " " _runtime "${MAPDECODE_STATIC_RUNTIME}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${_runtime}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${_runtime}")

# Test programs run through Wine, which starts 32- and 64-bit programs alike;
# without it the build still works and only the test runs are missing.
find_program(MAPDECODE_WINE wine)
if(MAPDECODE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${MAPDECODE_WINE})
endif()
