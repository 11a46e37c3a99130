// Storage of which every thread has its own copy: MD_PER_THREAD declares a
// variable so, and PerThread(v) is the calling thread's copy of it.
//
// Linux: C++ thread_local. Windows: the image's own thread-local section,
// which the loader copies for every thread (of the process as it was when the
// DLL was loaded, and of every later one), found through the thread's TLS
// array and the image's TLS index, as compiled __declspec(thread) data is.
// MinGW's GCC emulates thread_local instead, looking each variable up through
// a thread key at every access, which made a call half as slow again. The
// variable itself is then only the template of the copies: it is read and
// written through PerThread alone.
#pragma once

#ifdef _WIN32
// The linker orders the .tls$ parts by name: "MD" falls between the runtime's
// start (.tls) and end (.tls$ZZZ) of the template.
#define MD_PER_THREAD __attribute__((section(".tls$MD")))

extern "C" {
// Set by the image's TLS directory (the MinGW runtime's tlssup): the index of
// this image's block in each thread's TLS array, and the start of the template.
extern unsigned long _tls_index;
extern char* _tls_start;
}

namespace md {

template <class T>
[[nodiscard]] inline T& PerThread(T& variable) {
  char** blocks;
#if defined(__i386__)
  asm("movl %%fs:0x2c, %0" : "=r"(blocks));  // TEB.ThreadLocalStoragePointer
#else
#error "per-thread storage is written for 32-bit Windows only"
#endif
  const auto offset = reinterpret_cast<char*>(&variable) - reinterpret_cast<char*>(&_tls_start);
  return *reinterpret_cast<T*>(blocks[_tls_index] + offset);
}

}  // namespace md

#else

#define MD_PER_THREAD constinit thread_local

namespace md {

template <class T>
[[nodiscard]] inline T& PerThread(T& variable) {
  return variable;
}

}  // namespace md

#endif
