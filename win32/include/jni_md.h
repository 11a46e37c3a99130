/* The machine-dependent part of the JNI headers for Windows: export
   and calling-convention macros and the three base types that jni.h builds
   the others on. The JVM on Windows calls native methods with __stdcall and
   looks them up in the DLL's export table. */
#ifndef MAPDECODE_JNI_MD_H
#define MAPDECODE_JNI_MD_H

#ifndef _WIN32
#error "this jni_md.h is for Windows builds only"
#endif

#ifndef JNIEXPORT
#define JNIEXPORT __declspec(dllexport)
#endif
#define JNIIMPORT __declspec(dllimport)
#define JNICALL __stdcall

/* Java int is 32 bits, long 64 bits, byte 8 bits signed. long is 32 bits on
   Windows (32- and 64-bit alike). */
typedef long jint;
typedef long long jlong;
typedef signed char jbyte;

/* Compile-time size checks that also work in C89: a negative array size
   fails the build. */
typedef char mapdecode_jint_is_32_bits[sizeof(jint) == 4 ? 1 : -1];
typedef char mapdecode_jlong_is_64_bits[sizeof(jlong) == 8 ? 1 : -1];

#endif
