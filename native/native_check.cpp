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
constexpr char kInDecode[] = MD_JNI_NAME("Java_com_kvo_qiv_pelt37_trub_toolkit_trace_common_getMtpMapDecode_In_1Decode");
constexpr char kWriteView[] = MD_JNI_NAME("Java_com_kvo_qiv_pelt37_trub_toolkit_trace_common_MapDecoder_writeView");

constexpr jint kInvoke = 0xA1;
constexpr jint kReturnResultLast = 0xA2;

struct DecodeCase {
  const char* name;
  std::initializer_list<uint8_t> param;
  jint componentType;
  jint opcode;
  jint version;
  jbyte result;
  std::string text;
};

const DecodeCase kDecodeCases[] = {
    {"sendRoutingInfoForSM request",
     {0x30, 0x16, 0x80, 0x05, 0x91, 0x21, 0x43, 0x65, 0xF7, 0x81, 0x01, 0x00,
      0x82, 0x05, 0x91, 0x78, 0x56, 0x34, 0x12, 0x85, 0x01, 0x21, 0x87, 0x00},
     kInvoke, 45, 3, 1,
     "SendRoutingInfoForSMReq$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$msISDN:1234567$"
     "sm-rp-pri:0$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$Service Center Address:87654321$"
     "TeleService:33$GPRS Supported"},
    {"sendRoutingInfoForSM result",
     {0x30, 0x20, 0x04, 0x08, 0x62, 0x02, 0x11, 0x32, 0x54, 0x76, 0x98, 0xF0, 0xA0, 0x14, 0x81, 0x05, 0x91,
      0x78, 0x56, 0x34, 0x12, 0x04, 0x04, 0x00, 0x00, 0x00, 0x07, 0xA6, 0x05, 0x81, 0x03, 0x91, 0x78, 0x56},
     kReturnResultLast, 45, 3, 1,
     "SendRoutingInfoForSMRsp$IMSI:\x62\x02\x11\x32\x54\x76\x98\xF0"
     "$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$Net Node Num:87654321$LMSI:"
     "$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$sgsn-Number:8765"},
    {"mo-ForwardSM request",
     {0x30, 0x1C, 0x84, 0x05, 0x91, 0x78, 0x56, 0x34, 0x12, 0x82, 0x05, 0x91, 0x21, 0x43, 0x65,
      0xF7, 0x04, 0x0C, 0x11, 0x05, 0x04, 0x91, 0x21, 0x43, 0x00, 0x00, 0xA7, 0x02, 0xC8, 0x34},
     kInvoke, 46, 3, 1,
     "ForwardSMReq$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$Dest Address is SC address:87654321$"
     "Numbering Plan Indicator:1$Nature of Address:1$Extension:1$Original Address is msISDN:1234567$"
     "TP-MTI:1$TP-RP:0$TP-UDHI:0$TP-SRR:0$TP-RD:0$TP-VPF:2$TP-MR:5$TP-DA-npi:1$TP-DA-ton:1$TP-DA-ext:1$"
     "TP-DA-num:4$TP-DA-ISDN:1234$TP-PID:0$TP-DCS:0$TP-VP:167$TP-UDL:2$TP-UD:Hi"},
    {"a result that does not decode as an invoke",
     {0x30, 0x20, 0x04, 0x08, 0x62, 0x02, 0x11, 0x32, 0x54, 0x76, 0x98, 0xF0, 0xA0, 0x14, 0x81, 0x05, 0x91,
      0x78, 0x56, 0x34, 0x12, 0x04, 0x04, 0x00, 0x00, 0x00, 0x07, 0xA6, 0x05, 0x81, 0x03, 0x91, 0x78, 0x56},
     kInvoke, 45, 3, 0, "MAP Decode Error"},
};

const std::initializer_list<uint8_t> kUpdateLocation = {0x30, 0x19, 0x04, 0x05, 0x11, 0x11, 0x21, 0x22, 0x22,
                                                        0x81, 0x04, 0x91, 0x22, 0x22, 0xF8, 0x04, 0x04, 0x91,
                                                        0x22, 0x22, 0xF9, 0xA6, 0x04, 0x85, 0x02, 0x03, 0x80};
constexpr char kUpdateLocationImsi[] = R"("imsiDigits":"1111122222")";

ByteArray Param(std::initializer_list<uint8_t> octets) {
  ByteArray a(static_cast<jsize>(octets.size()));
  jsize i = 0;
  for (uint8_t o : octets) a.data[i++] = static_cast<jbyte>(o);
  return a;
}

// The text in an output array up to its first zero octet.
std::string Text(const ByteArray& out, size_t limit) {
  const void* end = std::memchr(out.data, 0, limit);
  return std::string(reinterpret_cast<const char*>(out.data),
                     end ? static_cast<size_t>(static_cast<const jbyte*>(end) - out.data) : limit);
}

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
    ByteArray param = Param(c.param);
    ByteArray out(2048);
    const jbyte r = decode(jni.env(), receiver, param.handle(), c.componentType, c.opcode, c.version, param.length,
                           0, 0, out.handle());
    const std::string text = Text(out, 2048);
    Report(r == c.result && text == c.text && !jni.pending() && jni.misuses() == 0, c.name,
           "result " + std::to_string(r) + ", text \"" + text + "\"");
  }

  ByteArray param = Param(kUpdateLocation);
  ByteArray out(ByteArray::kCapacity);
  const jint n = view(jni.env(), reinterpret_cast<jclass>(&jni), param.handle(), kInvoke, 2, 3, param.length, 0, 0,
                      out.handle());
  const std::string json = n > 0 && n < ByteArray::kCapacity ? Text(out, static_cast<size_t>(n)) : std::string();
  Report(n > 0 && json.size() == static_cast<size_t>(n) && json.find(kUpdateLocationImsi) != std::string::npos &&
             !jni.pending() && jni.misuses() == 0,
         "updateLocation view", "returned " + std::to_string(n) + ", \"" + json + "\"");

  std::printf("native_check: %d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
