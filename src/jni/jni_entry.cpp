// The library's two exported functions.
//
// getMtpMapDecode.In_Decode moves the parameter from the Java array into a
// buffer, runs the decode driver, and copies the whole output buffer back.
// Calls may run on any number of threads at once. The input buffer is on the
// calling thread's stack (nothing reads it after the call), and the output
// buffer, which keeps the tails of earlier texts from call to call, is
// thread-local, the only state a thread keeps: a thread sees only its own
// texts.
//
// MapDecoder.writeView runs the same decode over work areas on the calling
// thread's stack (its text buffer fresh, so no earlier call shows through)
// and writes the decoded-record view, compact JSON, into the caller's array.
// It keeps no state at all. Nothing else happens here.
#include <jni.h>

#include <cstdint>

#include "entry/driver.h"
#include "jni/per_thread.h"
#include "text/text.h"
#include "view/view.h"

namespace {

constexpr jsize kInputSize = 256;
constexpr jsize kOutputSize = md::text::kOutputSize;

// Zero when a thread makes its first call, then never cleared.
MD_PER_THREAD char outputBuffer[kOutputSize] = {};

// Raises a NullPointerException for a missing array; the JVM would crash on it.
void ThrowNullArray(JNIEnv* env, const char* message) {
  if (jclass npe = env->FindClass("java/lang/NullPointerException")) env->ThrowNew(npe, message);
}

}  // namespace

extern "C" JNIEXPORT jbyte JNICALL Java_com_kvo_qiv_pelt37_trub_toolkit_trace_common_getMtpMapDecode_In_1Decode(
    JNIEnv* env, jobject, jbyteArray param, jint componentType, jint opcode, jint version, jint length,
    jint componentDirection, jint appContextId, jbyteArray out) {
  char* const output = md::PerThread(outputBuffer);  // one lookup per call
  if (param == nullptr || out == nullptr) {
    ThrowNullArray(env, "In_Decode: null array");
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

// Returns the view's length in octets when it fits in `out` with a zero octet
// behind it (so the length is below out.length), else the size it needs,
// zero included (above out.length); then `out` holds at most a partial text
// and nothing is written past its end. The array is held only while the view
// is written into it: the decode runs before, and no JNI function is called
// meanwhile.
extern "C" JNIEXPORT jint JNICALL Java_com_kvo_qiv_pelt37_trub_toolkit_trace_common_MapDecoder_writeView(
    JNIEnv* env, jclass, jbyteArray param, jint componentType, jint opcode, jint version, jint length,
    jint componentDirection, jint appContextId, jbyteArray out) {
  if (param == nullptr || out == nullptr) {
    ThrowNullArray(env, "writeView: null array");
    return 0;
  }
  const jsize capacity = env->GetArrayLength(out);
  uint8_t inputBuffer[kInputSize];  // only the octets copied in are read
  const jsize count = length < kInputSize ? length : kInputSize;
  env->GetByteArrayRegion(param, 0, count, reinterpret_cast<jbyte*>(inputBuffer));
  if (env->ExceptionCheck()) return 0;

  const md::entry::Call call{inputBuffer,
                             static_cast<uint8_t>(componentType),
                             static_cast<uint8_t>(opcode),
                             static_cast<uint8_t>(version),
                             static_cast<uint8_t>(length),
                             static_cast<uint8_t>(componentDirection),
                             static_cast<uint8_t>(appContextId)};
  md::view::DecodedCase decoded;  // on this stack
  md::view::DecodeCase(call, &decoded);

  // An empty array takes nothing: only the size comes back.
  void* const held = capacity > 0 ? env->GetPrimitiveArrayCritical(out, nullptr) : nullptr;
  if (capacity > 0 && held == nullptr) return 0;  // OutOfMemoryError pending
  size_t needed = 0;
  const size_t written = md::view::WriteDecodedJson(call, decoded.outcome, md::view::JsonStyle::Compact,
                                                    static_cast<char*>(held), static_cast<size_t>(capacity), &needed);
  if (held != nullptr) env->ReleasePrimitiveArrayCritical(out, held, 0);
  // A view is never empty, so 0 means it did not fit. It fills at most a few
  // hundred kilobytes: its size fits a jint.
  return static_cast<jint>(written != 0 ? written : needed);
}
