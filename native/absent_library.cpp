// A library that the release checks' negative case links against and that
// no clean place holds: it stands for any dependency a user's machine lacks
// (a compiler runtime DLL, libstdc++ on a bare system).
#ifdef _WIN32
#define MD_FIXTURE_EXPORT extern "C" __declspec(dllexport)
#else
#define MD_FIXTURE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

MD_FIXTURE_EXPORT int md_absent_value(int v) { return v + 1; }
