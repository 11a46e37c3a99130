# Cross-build for 64-bit ARM Linux with Debian's aarch64-linux-gnu compilers.
# Test programs run under qemu's user-mode emulator, with the cross
# toolchain's libraries (/usr/aarch64-linux-gnu) as the target's root;
# without qemu the build still works and only the test runs are missing.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(MAPDECODE_CROSS_TRIPLE aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${MAPDECODE_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${MAPDECODE_CROSS_TRIPLE}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${MAPDECODE_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(MAPDECODE_QEMU qemu-aarch64)
if(MAPDECODE_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${MAPDECODE_QEMU} -L /usr/${MAPDECODE_CROSS_TRIPLE})
endif()
