// A stand-in for a native library linked against the compiler's shared
// runtimes (libstdc++ and libgcc_s on Linux, their DLLs on Windows) instead of
// linking them in: the release checks must reject it, both by its dependency
// list and by failing to load it where only the system is. It exports the
// two entry names and nothing of the library.
#include <string>

#ifdef _WIN32
#define MD_FIXTURE_EXPORT extern "C" __declspec(dllexport)
#else
#define MD_FIXTURE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

MD_FIXTURE_EXPORT int Java_com_kvo_qiv_pelt37_trub_toolkit_trace_common_getMtpMapDecode_In_1Decode(const char* p) {
  return static_cast<int>(std::string(p).size());
}
MD_FIXTURE_EXPORT int Java_com_kvo_qiv_pelt37_trub_toolkit_trace_common_MapDecoder_writeView(const char* p) {
  return static_cast<int>(std::string(p).find('{'));
}
