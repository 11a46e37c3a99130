// Drives mapdecode.dll as the Windows JVM does: LoadLibrary by name,
// GetProcAddress of the exports (decorated on 32-bit Windows), and JNICALL
// calls with the JNIEnv, the receiver (the class, for MapDecoder's static
// writeView) and the eight arguments, through the fake JNIEnv of fake_jni.h.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "fake_jni.h"
#include "worked_examples.h"

namespace {

using fakejni::ByteArray;
using fakejni::FakeEnv;
using namespace md::examples;

using InDecodeFn = jbyte(JNICALL*)(JNIEnv*, jobject, jbyteArray, jint, jint, jint, jint, jint, jint, jbyteArray);
using WriteViewFn = jint(JNICALL*)(JNIEnv*, jclass, jbyteArray, jint, jint, jint, jint, jint, jint, jbyteArray);

constexpr char kDll[] = "mapdecode.dll";
constexpr char kPlain[] = "Java_com_kvo_qiv_pelt37_trub_toolkit_trace_common_getMtpMapDecode_In_1Decode";
constexpr char kViewPlain[] = "Java_com_kvo_qiv_pelt37_trub_toolkit_trace_common_MapDecoder_writeView";

// The name the JVM looks up: on 32-bit Windows the __stdcall decoration
// (a leading underscore, "@40" for ten 4-octet argument slots), on x64,
// which has one calling convention, the plain name.
std::string Exported(const std::string& plain) {
#ifdef _WIN64
  return plain;
#else
  static_assert(sizeof(JNIEnv*) + sizeof(jobject) + 2 * sizeof(jbyteArray) + 6 * sizeof(jint) == 40,
                "the decorated name counts 40 octets of arguments");
  return "_" + plain + "@40";
#endif
}
// The other spellings of the name, none of which may be exported.
std::vector<std::string> NotExported(const std::string& plain) {
  std::vector<std::string> names;
  for (const std::string& n : {plain, plain + "@40", "_" + plain, "_" + plain + "@40"})
    if (n != Exported(plain)) names.push_back(n);
  return names;
}
const std::string kDecorated = Exported(kPlain);
const std::string kViewDecorated = Exported(kViewPlain);

constexpr jint kInvoke = 0xA1;
constexpr jint kReturnResultLast = 0xA2;
constexpr jint kReturnResultNotLast = 0xA7;
constexpr jsize kOut = 2048;
constexpr jbyte kUntouched = 0x5A;  // fill of output arrays, never written by the library

constexpr char kDecodeError[] = "MAP Decode Error";

jint Len(std::initializer_list<uint8_t> octets) { return static_cast<jint>(octets.size()); }

bool Untouched(const ByteArray& out, jsize from = 0) {
  for (jsize i = from; i < out.length; ++i)
    if (out.data[i] != kUntouched) return false;
  return true;
}

class DllTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    module_ = LoadLibraryA(kDll);
    if (module_ != nullptr)
      entry_ = reinterpret_cast<InDecodeFn>(
          reinterpret_cast<void (*)()>(GetProcAddress(module_, kDecorated.c_str())));
  }
  static void TearDownTestSuite() {
    if (module_ != nullptr) FreeLibrary(module_);
    module_ = nullptr;
    entry_ = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(module_, nullptr) << kDll << " not loaded, error " << GetLastError();
    ASSERT_NE(entry_, nullptr) << kDecorated << " not exported";
  }

  // One call as the JVM makes it; the receiver is a dummy object.
  jbyte Call(jbyteArray param, jint componentType, jint opcode, jint version, jint length, jint componentDirection,
             jint appContextId, jbyteArray out) {
    return entry_(jni_.env(), receiver_, param, componentType, opcode, version, length, componentDirection,
                  appContextId, out);
  }
  jbyte Call(ByteArray& param, jint componentType, jint opcode, jint version, jint length, ByteArray& out,
             jint componentDirection = 0, jint appContextId = 0) {
    return Call(param.handle(), componentType, opcode, version, length, componentDirection, appContextId,
                out.handle());
  }
  void ExpectCleanCall() {
    EXPECT_FALSE(jni_.pending()) << jni_.pendingClass() << ": " << jni_.pendingMessage();
    EXPECT_EQ(jni_.misuses(), 0);
  }

  static HMODULE module_;
  static InDecodeFn entry_;
  FakeEnv jni_;
  jobject receiver_ = reinterpret_cast<jobject>(&jni_);
};
HMODULE DllTest::module_ = nullptr;
InDecodeFn DllTest::entry_ = nullptr;

// The JVM finds the entry only under the name it looks up; the other
// spellings are not exported.
TEST_F(DllTest, ExportsOnlyTheNameTheJvmLooksUp) {
  for (const std::string& name : NotExported(kPlain)) EXPECT_EQ(GetProcAddress(module_, name.c_str()), nullptr) << name;
}

TEST_F(DllTest, RendersSendRoutingInfoForSMRequest) {
  ByteArray param = ByteArray::Of(kSriReq);
  ByteArray out(kOut, kUntouched);
  EXPECT_EQ(Call(param, kInvoke, 45, 3, Len(kSriReq), out), 1);
  ExpectCleanCall();
  EXPECT_EQ(out.Text(), kSriReqText);
  ASSERT_EQ(jni_.gets().size(), 1u);
  EXPECT_EQ(jni_.gets()[0].start, 0);
  EXPECT_EQ(jni_.gets()[0].len, Len(kSriReq));
  ASSERT_EQ(jni_.sets().size(), 1u);
  EXPECT_EQ(jni_.sets()[0].start, 0);
  EXPECT_EQ(jni_.sets()[0].len, kOut);
}

// componentType, opcode and version each arrive in their own slot: the same
// result renders for both ReturnResult types, fails to decode as an Invoke
// argument, and is not decoded at all for an unknown component type, which
// hands back the buffer of the call before (the SRI-for-SM request text).
TEST_F(DllTest, ComponentTypeChoosesArgumentOrResult) {
  struct Case {
    jint componentType;
    jbyte result;
    const char* text;
  };
  const Case cases[] = {
      {kReturnResultLast, 1, kSriResText},
      {kReturnResultNotLast, 1, kSriResText},
      {kInvoke, 0, kDecodeError},
      {0xA3, 0, kSriReqText},
  };
  ByteArray sri = ByteArray::Of(kSriReq);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.componentType);
    ByteArray before(kOut, kUntouched);
    ASSERT_EQ(Call(sri, kInvoke, 45, 3, Len(kSriReq), before), 1);

    ByteArray param = ByteArray::Of(kSriRes);
    ByteArray out(kOut, kUntouched);
    EXPECT_EQ(Call(param, c.componentType, 45, 3, Len(kSriRes), out), c.result);
    EXPECT_EQ(out.Text(), c.text);
  }
  ExpectCleanCall();
}

// componentDirection and appContextId reach the ForwardSM renderer in their
// own slots: in version 2 they decide the more-messages item and how the
// TPDU is read.
TEST_F(DllTest, DirectionHintsReachTheForwardSMRenderer) {
  struct Case {
    jint version;
    jint componentDirection;
    jint appContextId;
    std::string text;
  };
  const std::string addresses = kForwardSmAddresses;
  const Case cases[] = {
      {3, 0, 0, addresses + kSubmitText},
      {2, 0, 21, addresses + kSubmitText},
      {2, 1, 21, addresses + kMoreMessages + kSubmitText},  // MO relay context: still read as a SUBMIT
      {2, 0, 25, addresses + kMoreMessages + "UI Decode Error code:36"},  // MT relay: a SUBMIT is wrong
      {2, 1, 0, addresses + kMoreMessages + kSubmitText},  // undetermined direction
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << " direction " << c.componentDirection
                                    << " appContextId " << c.appContextId);
    ByteArray param = ByteArray::Of(kMoForwardSm);
    ByteArray out(kOut, kUntouched);
    EXPECT_EQ(Call(param, kInvoke, 46, c.version, Len(kMoForwardSm), out, c.componentDirection, c.appContextId), 1);
    EXPECT_EQ(out.Text(), c.text);
  }
  ExpectCleanCall();
}

// A UCS-2 short message comes back in the ANSI code page (1252 under the
// test setup): "\u00E9" as the one octet 0xE9, a CJK character as "?".
TEST_F(DllTest, Ucs2TextComesBackInTheAnsiCodePage) {
  ByteArray param = ByteArray::Of({0x30, 0x1E, 0x84, 0x05, 0x91, 0x78, 0x56, 0x34, 0x12, 0x82, 0x05, 0x91, 0x21, 0x43, 0x65, 0xF7,
                           0x04, 0x0E, 0x11, 0x05, 0x04, 0x91, 0x21, 0x43, 0x00, 0x08, 0xA7, 0x04, 0x00, 0xE9, 0x4E, 0x2D});
  ByteArray out(kOut, kUntouched);
  EXPECT_EQ(Call(param, kInvoke, 46, 3, param.length, out), 1);
  ExpectCleanCall();
  EXPECT_EQ(out.Text(), std::string(kForwardSmAddresses) +
                           "TP-MTI:1$TP-RP:0$TP-UDHI:0$TP-SRR:0$TP-RD:0$TP-VPF:2$TP-MR:5$TP-DA-npi:1$TP-DA-ton:1$"
                           "TP-DA-ext:1$TP-DA-num:4$TP-DA-ISDN:1234$TP-PID:0$TP-DCS:8$TP-VP:167$TP-UDL:4$TP-UD:\xE9?");
}

TEST_F(DllTest, UndecodableParameterGivesDecodeError) {
  ByteArray param = ByteArray::Of({0x30, 0x00});
  ByteArray out(kOut, kUntouched);
  EXPECT_EQ(Call(param, kInvoke, 150, 3, 2, out), 0);
  ExpectCleanCall();
  EXPECT_EQ(out.Text(), kDecodeError);
}

// The whole output buffer goes back after every call: a shorter second text
// leaves the tail of the first behind its zero, a call that writes nothing
// hands the previous buffer back, and octets beyond 2048 stay untouched.
TEST_F(DllTest, OutputBufferPersistsAcrossCalls) {
  ByteArray sri = ByteArray::Of(kSriReq);
  ByteArray first(kOut, kUntouched);
  ASSERT_EQ(Call(sri, kInvoke, 45, 3, Len(kSriReq), first), 1);

  ByteArray bad = ByteArray::Of({0x30, 0x00});
  ByteArray second(3000, kUntouched);
  EXPECT_EQ(Call(bad, kInvoke, 150, 3, 2, second), 0);
  EXPECT_EQ(second.Text(), kDecodeError);
  const size_t tail = sizeof kDecodeError;  // behind the terminator
  EXPECT_EQ(std::memcmp(second.data + tail, kSriReqText + tail, sizeof kSriReqText - tail), 0);
  EXPECT_TRUE(Untouched(second, kOut));

  ByteArray third(kOut, kUntouched);
  EXPECT_EQ(Call(sri, kInvoke, 45, 3, 0, third), 0);  // length 0: nothing decoded
  EXPECT_EQ(std::memcmp(third.data, second.data, kOut), 0);
  ExpectCleanCall();
}

// At most 256 octets are copied in, and the driver sees the low octet of the
// length: 256 + 24 decodes the 24-octet request.
TEST_F(DllTest, CopiesAtMost256OctetsAndUsesTheLowOctetOfTheLength) {
  ByteArray param = ByteArray::Of(kSriReq, 256 - Len(kSriReq));
  ByteArray out(kOut, kUntouched);
  EXPECT_EQ(Call(param, kInvoke, 45, 3, 256 + Len(kSriReq), out), 1);
  ExpectCleanCall();
  ASSERT_EQ(jni_.gets().size(), 1u);
  EXPECT_EQ(jni_.gets()[0].len, 256);
  EXPECT_EQ(out.Text(), kSriReqText);
}

// Array faults: the entry returns 0, leaves the Java exception pending, makes
// no further JNI call once it is raised, and decodes nothing: the parameter
// would give "MAP Decode Error", yet the next call that writes nothing still
// hands back the text from before the fault.
TEST_F(DllTest, ArrayFaultsRaiseAndDecodeNothing) {
  struct Case {
    const char* name;
    bool nullParam;
    bool nullOut;
    jsize outLength;
    jint length;
    const char* exception;
  };
  const Case cases[] = {
      {"null param", true, false, kOut, 2, "java/lang/NullPointerException"},
      {"null out", false, true, kOut, 2, "java/lang/NullPointerException"},
      {"out one short", false, false, kOut - 1, 2, "java/lang/ArrayIndexOutOfBoundsException"},
      {"empty out", false, false, 0, 2, "java/lang/ArrayIndexOutOfBoundsException"},
      {"length beyond param", false, false, kOut, 3, "java/lang/ArrayIndexOutOfBoundsException"},
      {"copy of 256 beyond param", false, false, kOut, 257, "java/lang/ArrayIndexOutOfBoundsException"},
  };
  ByteArray sri = ByteArray::Of(kSriReq);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ByteArray before(kOut, kUntouched);
    ASSERT_EQ(Call(sri, kInvoke, 45, 3, Len(kSriReq), before), 1);

    ByteArray param = ByteArray::Of({0x30, 0x00});
    ByteArray out(c.outLength, kUntouched);
    FakeEnv jni;
    const jbyte result = entry_(jni.env(), receiver_, c.nullParam ? nullptr : param.handle(), kInvoke, 150, 3,
                                c.length, 0, 0, c.nullOut ? nullptr : out.handle());
    EXPECT_EQ(result, 0);
    EXPECT_EQ(jni.pendingClass(), c.exception);
    EXPECT_EQ(jni.misuses(), 0);
    EXPECT_TRUE(Untouched(out));

    ByteArray after(kOut, kUntouched);
    EXPECT_EQ(Call(sri, kInvoke, 45, 3, 0, after), 0);
    EXPECT_EQ(after.Text(), kSriReqText);
  }
  ExpectCleanCall();
}

// A thread that is older than the DLL (as most of a JVM's threads are when
// the library is loaded) has its own buffer too, zero at its first call: the
// DLL is loaded again while the thread waits.
struct OlderThread {
  HANDLE go;
  InDecodeFn entry;
  bool zero;
  jbyte result;
  std::string text;
  int misuses;
};

DWORD WINAPI RunOlderThread(void* arg) {
  OlderThread& t = *static_cast<OlderThread*>(arg);
  WaitForSingleObject(t.go, INFINITE);
  FakeEnv jni;
  ByteArray none(1);
  ByteArray probe(kOut, kUntouched);
  (void)t.entry(jni.env(), nullptr, none.handle(), kInvoke, 45, 3, 0, 0, 0, probe.handle());
  t.zero = true;
  for (jsize i = 0; i < kOut; ++i) t.zero = t.zero && probe.data[i] == 0;
  ByteArray param = ByteArray::Of(kSriReq);
  ByteArray out(kOut, kUntouched);
  t.result = t.entry(jni.env(), nullptr, param.handle(), kInvoke, 45, 3, Len(kSriReq), 0, 0, out.handle());
  t.text = out.Text();
  t.misuses = jni.misuses();
  return 0;
}

TEST_F(DllTest, ThreadOlderThanTheDllHasItsOwnBuffer) {
  OlderThread older{CreateEventA(nullptr, TRUE, FALSE, nullptr), nullptr, false, 0, "", 0};
  ASSERT_NE(older.go, nullptr);
  HANDLE thread = CreateThread(nullptr, 0, &RunOlderThread, &older, 0, nullptr);
  ASSERT_NE(thread, nullptr);

  FreeLibrary(module_);
  module_ = LoadLibraryA(kDll);
  ASSERT_NE(module_, nullptr) << "reload failed, error " << GetLastError();
  entry_ = reinterpret_cast<InDecodeFn>(reinterpret_cast<void (*)()>(GetProcAddress(module_, kDecorated.c_str())));
  ASSERT_NE(entry_, nullptr);

  // This thread first: a failure over its new, zero buffer.
  ByteArray bad = ByteArray::Of({0x30, 0x00});
  ByteArray mine(kOut, kUntouched);
  EXPECT_EQ(Call(bad, kInvoke, 150, 3, 2, mine), 0);
  EXPECT_EQ(mine.Text(), kDecodeError);
  for (jsize i = sizeof kDecodeError; i < kOut; ++i) ASSERT_EQ(mine.data[i], 0) << "octet " << i;

  older.entry = entry_;
  SetEvent(older.go);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  CloseHandle(older.go);
  EXPECT_TRUE(older.zero) << "the older thread's first buffer is not zero";
  EXPECT_EQ(older.result, 1);
  EXPECT_EQ(older.text, kSriReqText);
  EXPECT_EQ(older.misuses, 0);

  ByteArray none(1);
  ByteArray after(kOut, kUntouched);
  EXPECT_EQ(Call(none, kInvoke, 45, 3, 0, after), 0);
  EXPECT_EQ(std::memcmp(after.data, mine.data, kOut), 0) << "this thread's buffer changed";
  ExpectCleanCall();
}

// Many threads at once, as a JVM's thread pool calls: each thread's whole
// output array, stale tail included, holds that thread's own texts and
// nothing of the others'. Threads come from CreateThread, as the JVM's do
// (through _beginthreadex), so the DLL meets them first in a call. The
// workers report through counters: the GoogleTest checks run on this thread.
class DllThreadsTest : public DllTest {
 protected:
  struct Case {
    const char* name;
    std::vector<uint8_t> octets;
    jint componentType;
    jint opcode;
    jint version;
    jint length;
    jint componentDirection;
    jint appContextId;
  };
  // What a case does to its thread's buffer: the result, and the text with
  // its zero when it writes one.
  struct Effect {
    jbyte result;
    bool writes;
    std::string text;
  };
  struct Worker {
    const DllThreadsTest* test;
    unsigned seed;
    long calls = 0;
    long wrong = 0;
    int misuses = 0;
    bool freshBufferZero = false;
    std::string firstFault;
  };

  static jbyte CallCase(FakeEnv& jni, const Case& c, ByteArray& out) {
    ByteArray param(static_cast<jsize>(c.octets.size()));
    std::memcpy(param.data, c.octets.data(), c.octets.size());
    return entry_(jni.env(), nullptr, param.handle(), c.componentType, c.opcode, c.version, c.length,
                  c.componentDirection, c.appContextId, out.handle());
  }

  // The buffer of the calling thread, read through a call that writes nothing.
  static ByteArray CurrentBuffer(FakeEnv& jni) {
    ByteArray none(1);
    ByteArray out(kOut, kUntouched);
    (void)entry_(jni.env(), nullptr, none.handle(), kInvoke, 45, 3, 0, 0, 0, out.handle());
    return out;
  }

  void SetUp() override {
    DllTest::SetUp();
    const std::vector<uint8_t> sriReq = kSriReq, sriRes = kSriRes, moFsm = kMoForwardSm;
    const std::vector<uint8_t> bad = {0x30, 0x00};
    const std::vector<uint8_t> imsi = {0x04, 0x07, 0x11, 0x11, 0x21, 0x22, 0x22, 0x33, 0xF3};
    const jint sri = Len(kSriReq), res = Len(kSriRes), fsm = Len(kMoForwardSm);
    cases_ = {
        {"SRI-SM request", sriReq, kInvoke, 45, 3, sri, 0, 0},
        {"SRI-SM result", sriRes, kReturnResultLast, 45, 3, res, 0, 0},
        {"SRI-SM result, not last", sriRes, kReturnResultNotLast, 45, 3, res, 0, 0},
        {"MO-ForwardSM", moFsm, kInvoke, 46, 3, fsm, 0, 0},
        {"MO-ForwardSM v2, MT context", moFsm, kInvoke, 46, 2, fsm, 0, 25},
        {"MO-ForwardSM v2, towards the mobile", moFsm, kInvoke, 46, 2, fsm, 1, 21},
        {"opcode 150", bad, kInvoke, 150, 3, 2, 0, 0},
        {"SRI-SM request cut short", sriReq, kInvoke, 45, 3, 10, 0, 0},
        {"length 0", sriReq, kInvoke, 45, 3, 0, 0, 0},
        {"component type 0xA3", sriReq, 0xA3, 45, 3, sri, 0, 0},
        {"opcode 48, no renderer", imsi, kInvoke, 48, 3, static_cast<jint>(imsi.size()), 0, 0},
    };
    // Each case over two different texts: it writes when either changes.
    FakeEnv jni;
    const Case primes[] = {cases_[0], cases_[1]};
    for (const Case& c : cases_) {
      Effect e{0, false, ""};
      for (const Case& prime : primes) {
        ByteArray before(kOut, kUntouched);
        (void)CallCase(jni, prime, before);
        ByteArray out(kOut, kUntouched);
        e.result = CallCase(jni, c, out);
        if (std::memcmp(before.data, out.data, kOut) != 0) e.writes = true;
        e.text = out.Text();
      }
      effects_.push_back(e);
    }
    EXPECT_EQ(jni.misuses(), 0);
  }

  static DWORD WINAPI Run(void* arg) {
    Worker& w = *static_cast<Worker*>(arg);
    FakeEnv jni;
    ByteArray model(kOut);  // a new thread's buffer is all zero
    w.freshBufferZero = std::memcmp(CurrentBuffer(jni).data, model.data, kOut) == 0;
    ByteArray out(kOut);
    unsigned state = w.seed;
    const DWORD end = GetTickCount() + w.test->millis_;
    while (static_cast<LONG>(GetTickCount() - end) < 0) {
      for (int k = 0; k < 256; ++k) {
        state = state * 1103515245u + 12345u;
        const size_t i = (state >> 16) % w.test->cases_.size();
        const Effect& e = w.test->effects_[i];
        std::memset(out.data, kUntouched, kOut);
        const jbyte r = CallCase(jni, w.test->cases_[i], out);
        if (e.writes) std::memcpy(model.data, e.text.c_str(), e.text.size() + 1);
        ++w.calls;
        if (r != e.result || std::memcmp(model.data, out.data, kOut) != 0) {
          if (w.wrong++ == 0) w.firstFault = std::string(w.test->cases_[i].name) + ": " + out.Text();
          std::memcpy(model.data, out.data, kOut);  // go on from what the buffer holds
        }
      }
      jni.ClearRegions();
    }
    w.misuses = jni.misuses();
    return 0;
  }

  static DWORD WINAPI RunOnce(void* arg) {
    Worker& w = *static_cast<Worker*>(arg);
    FakeEnv jni;
    ByteArray zero(kOut);
    w.freshBufferZero = std::memcmp(CurrentBuffer(jni).data, zero.data, kOut) == 0;
    ByteArray out(kOut, kUntouched);
    const jbyte r = CallCase(jni, w.test->cases_[0], out);
    w.calls = 1;
    if (r != 1 || out.Text() != kSriReqText) {
      w.wrong = 1;
      w.firstFault = out.Text();
    }
    w.misuses = jni.misuses();
    return 0;
  }

  std::vector<Case> cases_;
  std::vector<Effect> effects_;
  DWORD millis_ = 1500;
};

TEST_F(DllThreadsTest, EachThreadSeesOnlyItsOwnBuffer) {
  // This thread's buffer, which no other thread may touch.
  ByteArray mine(kOut, kUntouched);
  ASSERT_EQ(CallCase(jni_, cases_[1], mine), 1);

  constexpr int kThreads = 8;
  std::vector<Worker> workers(kThreads);
  std::vector<HANDLE> threads;
  for (int k = 0; k < kThreads; ++k) {
    workers[k].test = this;
    workers[k].seed = 1000u + static_cast<unsigned>(k);
    HANDLE h = CreateThread(nullptr, 0, &Run, &workers[k], 0, nullptr);
    ASSERT_NE(h, nullptr) << "CreateThread failed, error " << GetLastError();
    threads.push_back(h);
  }
  // Short-lived threads meanwhile, one after the other: each first sees a
  // zero buffer, then its own text.
  int shortLived = 0;
  const DWORD end = GetTickCount() + millis_;
  while (static_cast<LONG>(GetTickCount() - end) < 0 || shortLived < 10) {
    Worker w;
    w.test = this;
    w.seed = 5000u + static_cast<unsigned>(shortLived);
    HANDLE h = CreateThread(nullptr, 0, &RunOnce, &w, 0, nullptr);
    ASSERT_NE(h, nullptr) << "CreateThread failed, error " << GetLastError();
    WaitForSingleObject(h, INFINITE);
    CloseHandle(h);
    EXPECT_TRUE(w.freshBufferZero) << "short-lived thread " << shortLived;
    EXPECT_EQ(w.wrong, 0) << "short-lived thread " << shortLived << ": " << w.firstFault;
    EXPECT_EQ(w.misuses, 0);
    ++shortLived;
  }
  WaitForMultipleObjects(kThreads, threads.data(), TRUE, INFINITE);
  for (HANDLE h : threads) CloseHandle(h);

  long calls = 0;
  for (const Worker& w : workers) {
    SCOPED_TRACE(testing::Message() << "thread " << w.seed);
    EXPECT_TRUE(w.freshBufferZero);
    EXPECT_EQ(w.wrong, 0) << "of " << w.calls << " calls; first: " << w.firstFault;
    EXPECT_EQ(w.misuses, 0);
    EXPECT_GT(w.calls, 1000);
    calls += w.calls;
  }
  std::printf("%ld calls on %d threads, %d short-lived threads\n", calls, kThreads, shortLived);
  ByteArray after = CurrentBuffer(jni_);
  EXPECT_EQ(std::memcmp(after.data, mine.data, kOut), 0) << "this thread's buffer changed";
  ExpectCleanCall();
}

// The view export: MapDecoder.writeView, called as the JVM calls a static
// native method.
class DllViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryA(kDll);
    ASSERT_NE(module_, nullptr) << kDll << " not loaded, error " << GetLastError();
    view_ = reinterpret_cast<WriteViewFn>(
        reinterpret_cast<void (*)()>(GetProcAddress(module_, kViewDecorated.c_str())));
    ASSERT_NE(view_, nullptr) << kViewDecorated << " not exported";
  }
  void TearDown() override {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  jint View(ByteArray& param, jint componentType, jint opcode, jint length, ByteArray& out) {
    return view_(jni_.env(), klass_, param.handle(), componentType, opcode, 3, length, 0, 0, out.handle());
  }
  void ExpectNoFault() {
    EXPECT_FALSE(jni_.pending()) << jni_.pendingClass() << ": " << jni_.pendingMessage();
    EXPECT_EQ(jni_.misuses(), 0);
  }

  HMODULE module_ = nullptr;
  WriteViewFn view_ = nullptr;
  FakeEnv jni_;
  jclass klass_ = reinterpret_cast<jclass>(&jni_);
};

const std::initializer_list<uint8_t> kSriResMissing = {0x30, 0x0E, 0x04, 0x08, 0x62, 0x02, 0x11, 0x32, 0x54,
                                                       0x76, 0x98, 0xF0, 0xA2, 0x02, 0x81, 0x00};
constexpr char kSriResMissingView[] =
    R"({"result":0,"text":"MAP Decode Error","entry":"result","slot":145,"decoder":"DecodeRoutingInfoForSMRes",)"
    R"("record":"RoutingInfoForSMRes","status":245,"error":"BER_ERR_MISSING","at":12,"fields":null})";

TEST_F(DllViewTest, ExportsOnlyTheNameTheJvmLooksUp) {
  for (const std::string& name : NotExported(kViewPlain))
    EXPECT_EQ(GetProcAddress(module_, name.c_str()), nullptr) << name;
}

// The view of a decoded record and of a rejected parameter, with its zero
// octet behind it, the array held once and nothing written past the view.
TEST_F(DllViewTest, WritesTheViewOfOneCall) {
  struct Case {
    std::initializer_list<uint8_t> param;
    jint componentType;
    jint opcode;
    const char* view;
  };
  const Case cases[] = {
      {kUpdateLocation, kInvoke, 2, kUpdateLocationView},
      {kSriResMissing, kReturnResultLast, 45, kSriResMissingView},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opcode);
    ByteArray param = ByteArray::Of(c.param);
    ByteArray out(ByteArray::kCapacity, kUntouched);
    const jint n = View(param, c.componentType, c.opcode, Len(c.param), out);
    ASSERT_EQ(n, static_cast<jint>(std::strlen(c.view)));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.data), static_cast<size_t>(n)), c.view);
    EXPECT_EQ(out.data[n], 0);
    EXPECT_TRUE(Untouched(out, n + 1));
  }
  EXPECT_EQ(jni_.criticals(), 2);
  ExpectNoFault();
}

// An array too small at every size below the view's: the size it needs comes
// back, and nothing is written outside the array (the guards).
TEST_F(DllViewTest, ArrayTooSmallGivesTheSizeNeeded) {
  ByteArray param = ByteArray::Of(kUpdateLocation);
  const jint n = static_cast<jint>(std::strlen(kUpdateLocationView));
  for (jsize size = 0; size <= n; ++size) {
    SCOPED_TRACE(size);
    ByteArray out(size, kUntouched);
    EXPECT_EQ(View(param, kInvoke, 2, Len(kUpdateLocation), out), n + 1);
    EXPECT_TRUE(Untouched(out, size));
  }
  EXPECT_EQ(jni_.criticals(), n);  // none for the empty array
  ExpectNoFault();
}

TEST_F(DllViewTest, ArrayFaultsRaiseAndHoldNothing) {
  struct Case {
    const char* name;
    bool nullParam;
    bool nullOut;
    jint length;
    const char* exception;
  };
  const Case cases[] = {
      {"null param", true, false, 2, "java/lang/NullPointerException"},
      {"null out", false, true, 2, "java/lang/NullPointerException"},
      {"length beyond param", false, false, 3, "java/lang/ArrayIndexOutOfBoundsException"},
      {"negative length", false, false, -1, "java/lang/ArrayIndexOutOfBoundsException"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ByteArray param = ByteArray::Of({0x30, 0x00});
    ByteArray out(64, kUntouched);
    FakeEnv jni;
    const jint n = view_(jni.env(), klass_, c.nullParam ? nullptr : param.handle(), kInvoke, 2, 3, c.length, 0, 0,
                         c.nullOut ? nullptr : out.handle());
    EXPECT_EQ(n, 0);
    EXPECT_EQ(jni.pendingClass(), c.exception);
    EXPECT_EQ(jni.misuses(), 0);
    EXPECT_EQ(jni.criticals(), 0);
    EXPECT_TRUE(Untouched(out));
  }
}

}  // namespace
