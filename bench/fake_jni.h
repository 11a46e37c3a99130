// A JNIEnv without a virtual machine, enough for the library's JNI entry:
// arrays are plain octet vectors, and only the functions the entry calls are
// there. The benchmark uses it to count the entry's own heap allocations and
// to time the entry's copies without the JVM's transition costs.
#pragma once

#include <jni.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace md::bench {

class FakeJni {
 public:
  FakeJni() {
    std::memset(&functions_, 0, sizeof functions_);
    functions_.GetArrayLength = [](JNIEnv*, jarray a) -> jsize { return static_cast<jsize>(Of(a)->size()); };
    functions_.GetByteArrayRegion = [](JNIEnv*, jbyteArray a, jsize start, jsize n, jbyte* to) {
      std::memcpy(to, Of(a)->data() + start, static_cast<size_t>(n));
    };
    functions_.SetByteArrayRegion = [](JNIEnv*, jbyteArray a, jsize start, jsize n, const jbyte* from) {
      std::memcpy(Of(a)->data() + start, from, static_cast<size_t>(n));
    };
    functions_.ExceptionCheck = [](JNIEnv*) -> jboolean { return JNI_FALSE; };
    env_.functions = &functions_;
  }
  FakeJni(const FakeJni&) = delete;
  FakeJni& operator=(const FakeJni&) = delete;

  JNIEnv* env() { return &env_; }
  // A Java byte array standing for `octets`.
  static jbyteArray Array(std::vector<uint8_t>* octets) { return reinterpret_cast<jbyteArray>(octets); }

 private:
  static std::vector<uint8_t>* Of(jobject a) { return reinterpret_cast<std::vector<uint8_t>*>(a); }

  JNINativeInterface_ functions_;
  JNIEnv env_;
};

}  // namespace md::bench

extern "C" JNIEXPORT jbyte JNICALL Java_com_kvo_qiv_pelt37_trub_toolkit_trace_common_getMtpMapDecode_In_1Decode(
    JNIEnv* env, jobject, jbyteArray param, jint componentType, jint opcode, jint version, jint length,
    jint componentDirection, jint appContextId, jbyteArray out);
