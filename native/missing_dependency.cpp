// The release checks' negative case: a library with the two entry names
// that needs absent_library, which the clean places do not hold. The checks
// must reject it both by its dependency list and by failing to load it.
// Its own runtimes are linked in like a release native's.
#ifdef _WIN32
#define MD_FIXTURE_EXPORT extern "C" __declspec(dllexport)
#define MD_FIXTURE_IMPORT extern "C" __declspec(dllimport)
#else
#define MD_FIXTURE_EXPORT extern "C" __attribute__((visibility("default")))
#define MD_FIXTURE_IMPORT extern "C"
#endif

MD_FIXTURE_IMPORT int md_absent_value(int v);

MD_FIXTURE_EXPORT int Java_com_kvo_qiv_pelt37_trub_toolkit_trace_common_getMtpMapDecode_In_1Decode(int v) {
  return md_absent_value(v);
}
MD_FIXTURE_EXPORT int Java_com_kvo_qiv_pelt37_trub_toolkit_trace_common_MapDecoder_writeView(int v) {
  return md_absent_value(-v);
}
