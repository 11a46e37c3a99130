# The JNI DLL for 32-bit Windows: the JDK's platform-independent jni.h with
# our own Windows jni_md.h, the export table from the module-definition file,
# and the file name mapdecode.dll (no "lib" prefix) in bin/.
include(${PROJECT_SOURCE_DIR}/cmake/JniHeaders.cmake)

# Our jni_md.h comes first; the JDK's Linux one is never on this path.
target_include_directories(mapdecode PRIVATE ${PROJECT_SOURCE_DIR}/win32/include ${JNI_INCLUDE_DIR})
target_sources(mapdecode PRIVATE ${PROJECT_SOURCE_DIR}/win32/mapdecode.def)
# The .def file alone names the export. MinGW turns __declspec(dllexport) on
# a __stdcall function into a second export without the leading underscore,
# so the DLL is compiled with an empty JNIEXPORT.
target_compile_definitions(mapdecode PRIVATE JNIEXPORT=)
set_target_properties(mapdecode PROPERTIES
  PREFIX ""
  OUTPUT_NAME mapdecode
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
# No import library is needed: the JVM and the DLL test load it by name.
target_link_options(mapdecode PRIVATE -Wl,--no-undefined)
