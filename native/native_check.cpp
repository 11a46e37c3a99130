// Loads one mapdecode native library from its file, as a JVM does (dlopen or
// LoadLibrary, then the JNI names the JVM looks up), and calls both entries
// through the JNIEnv of fake_jni.h: In_Decode on the worked examples of the
// short-message texts and on a parameter that does not decode, writeView on
// an updateLocation. Built for every release target and run beside the
// library alone, so that a library that needs anything but the system fails
// here before a user meets it.
//
//   native_check LIBRARY
//
// Prints one line per check and "native_check: N passed, N failed"; exits 0
// when every check passed, 1 otherwise, 2 when the library cannot be loaded
// or lacks an entry.
#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "fake_jni.h"
#include "worked_examples.h"

namespace {

using fakejni::ByteArray;
using fakejni::FakeEnv;

using InDecodeFn = jbyte(JNICALL*)(JNIEnv*, jobject, jbyteArray, jint, jint, jint, jint, jint, jint, jbyteArray);
using WriteViewFn = jint(JNICALL*)(JNIEnv*, jclass, jbyteArray, jint, jint, jint, jint, jint, jint, jbyteArray);

// The names the JVM looks up: decorated for __stdcall on 32-bit Windows.
#if defined(_WIN32) && !defined(_WIN64)
#define MD_JNI_NAME(plain) "_" plain "@40"
#else
#define MD_JNI_NAME(plain) plain
#endif
constexpr char kInDecode[] =
    MD_JNI_NAME("Java_com_kvo_qiv_pelt37_trub_toolkit_trace_common_getMtpMapDecode_In_1Decode");
constexpr char kWriteView[] = MD_JNI_NAME("Java_com_kvo_qiv_pelt37_trub_toolkit_trace_common_MapDecoder_writeView");

constexpr jint kInvoke = 0xA1;
constexpr jint kReturnResultLast = 0xA2;

using namespace md::examples;

struct DecodeCase {
  const char* name;
  std::initializer_list<uint8_t> param;
  jint componentType;
  jint opcode;
  jbyte result;
  std::string text;
};

const DecodeCase kDecodeCases[] = {
    {"sendRoutingInfoForSM request", kSriReq, kInvoke, 45, 1, kSriReqText},
    {"sendRoutingInfoForSM result", kSriRes, kReturnResultLast, 45, 1, kSriResText},
    {"mo-ForwardSM request", kMoForwardSm, kInvoke, 46, 1, std::string(kForwardSmAddresses) + kSubmitText},
    {"a result that does not decode as an invoke", kSriRes, kInvoke, 45, 0, "MAP Decode Error"},
};

int passed = 0;
int failed = 0;

void Report(bool ok, const char* what, const std::string& detail) {
  (ok ? passed : failed) += 1;
  std::printf("%s %s%s%s\n", ok ? "ok  " : "FAIL", what, ok ? "" : ": ", ok ? "" : detail.c_str());
}

#ifdef _WIN32
using Library = HMODULE;
Library Open(const char* path) { return LoadLibraryA(path); }
void* Find(Library lib, const char* name) { return reinterpret_cast<void*>(GetProcAddress(lib, name)); }
std::string LoadError() { return "LoadLibrary error " + std::to_string(GetLastError()); }
#else
using Library = void*;
Library Open(const char* path) { return dlopen(path, RTLD_NOW | RTLD_LOCAL); }
void* Find(Library lib, const char* name) { return dlsym(lib, name); }
std::string LoadError() {
  const char* e = dlerror();
  return e != nullptr ? e : "dlopen failed";
}
#endif

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: native_check LIBRARY\n");
    return 2;
  }
  Library lib = Open(argv[1]);
  if (lib == nullptr) {
    std::printf("FAIL %s does not load: %s\n", argv[1], LoadError().c_str());
    std::printf("native_check: 0 passed, 1 failed\n");
    return 2;
  }
  auto decode = reinterpret_cast<InDecodeFn>(Find(lib, kInDecode));
  auto view = reinterpret_cast<WriteViewFn>(Find(lib, kWriteView));
  if (decode == nullptr || view == nullptr) {
    std::printf("FAIL %s lacks %s\n", argv[1], decode == nullptr ? kInDecode : kWriteView);
    std::printf("native_check: 0 passed, 1 failed\n");
    return 2;
  }

  FakeEnv jni;
  jobject receiver = reinterpret_cast<jobject>(&jni);
  for (const DecodeCase& c : kDecodeCases) {
    ByteArray param = ByteArray::Of(c.param);
    ByteArray out(2048);
    const jbyte r =
        decode(jni.env(), receiver, param.handle(), c.componentType, c.opcode, 3, param.length, 0, 0, out.handle());
    const std::string text = out.Text();
    Report(r == c.result && text == c.text && !jni.pending() && jni.misuses() == 0, c.name,
           "result " + std::to_string(r) + ", text \"" + text + "\"");
  }

  ByteArray param = ByteArray::Of(kUpdateLocation);
  ByteArray out(ByteArray::kCapacity);
  const jint n =
      view(jni.env(), reinterpret_cast<jclass>(&jni), param.handle(), kInvoke, 2, 3, param.length, 0, 0, out.handle());
  const std::string json = n > 0 && n < ByteArray::kCapacity ? out.Text(n) : std::string();
  Report(json == kUpdateLocationView && !jni.pending() && jni.misuses() == 0, "updateLocation view",
         "returned " + std::to_string(n) + ", \"" + json + "\"");

  std::printf("native_check: %d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
