# The JNI DLL for Windows (32- and 64-bit): the JDK's platform-independent
# jni.h with our own Windows jni_md.h, the export table from the
# module-definition file of the target, the file name mapdecode.dll (no "lib"
# prefix) in bin/, and the GCC, C++ and thread runtimes linked in, so that the
# DLL imports system DLLs only.
include(${PROJECT_SOURCE_DIR}/cmake/JniHeaders.cmake)

# Our jni_md.h comes first; the JDK's Linux one is never on this path.
target_include_directories(mapdecode PRIVATE ${PROJECT_SOURCE_DIR}/win32/include ${JNI_INCLUDE_DIR})
target_sources(mapdecode PRIVATE ${PROJECT_SOURCE_DIR}/win32/mapdecode-${MAPDECODE_WINDOWS_ARCH}.def)
# The .def file alone names the export. MinGW turns __declspec(dllexport) on
# a __stdcall function into a second export without the leading underscore,
# so the DLL is compiled with an empty JNIEXPORT.
target_compile_definitions(mapdecode PRIVATE JNIEXPORT=)
set_target_properties(mapdecode PROPERTIES
  PREFIX ""
  OUTPUT_NAME mapdecode
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
# No import library is needed: the JVM and the DLL test load it by name. The
# runtimes are named on the target itself: a preset's CMAKE_SHARED_LINKER_FLAGS
# (the release's "-s") replaces the toolchain's defaults, not these.
target_link_options(mapdecode PRIVATE -Wl,--no-undefined ${MAPDECODE_STATIC_RUNTIME})
