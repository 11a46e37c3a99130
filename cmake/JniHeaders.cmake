# Finds the installed JDK's platform-independent jni.h (JNI_INCLUDE_DIR) and,
# for Linux, its jni_md.h directory (JNI_MD_INCLUDE_DIR).
find_program(MAPDECODE_JAVAC javac REQUIRED)
get_filename_component(_javac_real ${MAPDECODE_JAVAC} REALPATH)
get_filename_component(_jdk_home ${_javac_real} DIRECTORY)
get_filename_component(_jdk_home ${_jdk_home} DIRECTORY)
find_path(JNI_INCLUDE_DIR jni.h HINTS $ENV{JAVA_HOME}/include ${_jdk_home}/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_path(JNI_MD_INCLUDE_DIR jni_md.h HINTS ${JNI_INCLUDE_DIR}/linux NO_CMAKE_FIND_ROOT_PATH)
