// The library's one exported function: moves the parameter from the Java
// array into a buffer, runs the decode driver, and copies the whole output
// buffer back. Nothing else happens here.
//
// Calls may run on any number of threads at once. The input buffer is on the
// calling thread's stack (nothing reads it after the call), and the output
// buffer, which keeps the tails of earlier texts from call to call, is
// thread-local, the only state a thread keeps: a thread sees only its own
// texts.
#include <jni.h>

#include <cstdint>

#include "ber/per_thread.h"
#include "entry/driver.h"
#include "text/text.h"

namespace {

constexpr jsize kInputSize = 256;
constexpr jsize kOutputSize = md::text::kOutputSize;

// Zero when a thread makes its first call, then never cleared.
MD_PER_THREAD char outputBuffer[kOutputSize] = {};

// Raises a NullPointerException for a missing array; the JVM would crash on it.
void ThrowNullArray(JNIEnv* env) {
  if (jclass npe = env->FindClass("java/lang/NullPointerException")) env->ThrowNew(npe, "In_Decode: null array");
}

}  // namespace

extern "C" JNIEXPORT jbyte JNICALL Java_com_kvo_qiv_pelt37_trub_toolkit_trace_common_getMtpMapDecode_In_1Decode(
    JNIEnv* env, jobject, jbyteArray param, jint componentType, jint opcode, jint version, jint length,
    jint componentDirection, jint appContextId, jbyteArray out) {
  char* const output = md::PerThread(outputBuffer);  // one lookup per call
  if (param == nullptr || out == nullptr) {
    ThrowNullArray(env);
    return 0;
  }
  // An output array shorter than the buffer: let the copy raise its
  // exception before anything is decoded.
  if (env->GetArrayLength(out) < kOutputSize) {
    env->SetByteArrayRegion(out, 0, kOutputSize, reinterpret_cast<const jbyte*>(output));
    return 0;
  }
  uint8_t inputBuffer[kInputSize];  // only the octets copied in are read
  const jsize count = length < kInputSize ? length : kInputSize;
  env->GetByteArrayRegion(param, 0, count, reinterpret_cast<jbyte*>(inputBuffer));
  if (env->ExceptionCheck()) return 0;

  const uint8_t result = md::entry::MapDecodeAndRender(
      static_cast<uint8_t>(version), static_cast<uint8_t>(componentType), static_cast<uint8_t>(opcode),
      static_cast<uint8_t>(length), inputBuffer, output, static_cast<uint8_t>(componentDirection),
      static_cast<uint8_t>(appContextId));

  env->SetByteArrayRegion(out, 0, kOutputSize, reinterpret_cast<const jbyte*>(output));
  return static_cast<jbyte>(result);
}
