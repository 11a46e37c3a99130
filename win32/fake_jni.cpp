#include "fake_jni.h"

#include <cstring>

namespace fakejni {

ByteArray::ByteArray(jsize n, jbyte fill) : length(n) { std::memset(data, fill, sizeof data); }

FakeEnv::FakeEnv() {
  table_.reserved0 = this;  // the way back from a JNIEnv* to its FakeEnv
  table_.FindClass = &FindClass;
  table_.ThrowNew = &ThrowNew;
  table_.ExceptionCheck = &ExceptionCheck;
  table_.GetArrayLength = &GetArrayLength;
  table_.GetByteArrayRegion = &GetByteArrayRegion;
  table_.SetByteArrayRegion = &SetByteArrayRegion;
  env_.functions = &table_;
}

void FakeEnv::ClearException() {
  pendingClass_.clear();
  pendingMessage_.clear();
}

FakeEnv& FakeEnv::Of(JNIEnv* env) { return *static_cast<FakeEnv*>(env->functions->reserved0); }

void FakeEnv::Raise(const char* className, const char* message) {
  pendingClass_ = className;
  pendingMessage_ = message != nullptr ? message : "";
}

bool FakeEnv::MisusedWhilePending() {
  if (!pending()) return false;
  ++misuses_;
  return true;
}

bool FakeEnv::RegionFits(const ByteArray* array, jsize start, jsize len) {
  // Subtracting keeps the test free of the overflow that start + len could cause. With length 10
  // and len 4, start 6 fits and 7 raises; start 10 with len 0 still fits.
  if (start < 0 || len < 0 || start > array->length - len) {
    Raise("java/lang/ArrayIndexOutOfBoundsException", "region outside the array");
    return false;
  }
  return true;
}

jclass JNICALL FakeEnv::FindClass(JNIEnv* env, const char* name) {
  FakeEnv& self = Of(env);
  if (self.MisusedWhilePending() || name == nullptr) return nullptr;
  // A deque leaves its elements in place when it grows at the end, so handles given out earlier
  // stay valid.
  self.classes_.emplace_back(name);
  return reinterpret_cast<jclass>(&self.classes_.back());
}

jint JNICALL FakeEnv::ThrowNew(JNIEnv* env, jclass clazz, const char* message) {
  FakeEnv& self = Of(env);
  if (self.MisusedWhilePending()) return -1;
  if (clazz == nullptr) {
    ++self.misuses_;
    return -1;
  }
  self.Raise(reinterpret_cast<const std::string*>(clazz)->c_str(), message);
  return 0;
}

jboolean JNICALL FakeEnv::ExceptionCheck(JNIEnv* env) { return Of(env).pending() ? JNI_TRUE : JNI_FALSE; }

jsize JNICALL FakeEnv::GetArrayLength(JNIEnv* env, jarray array) {
  FakeEnv& self = Of(env);
  if (self.MisusedWhilePending()) return 0;
  if (array == nullptr) {
    ++self.misuses_;  // the JVM would crash
    return 0;
  }
  return reinterpret_cast<const ByteArray*>(array)->length;
}

void JNICALL FakeEnv::GetByteArrayRegion(JNIEnv* env, jbyteArray array, jsize start, jsize len, jbyte* buf) {
  FakeEnv& self = Of(env);
  // Recorded before any check, so refused and out-of-range requests show up in gets() too.
  self.gets_.push_back({start, len});
  if (self.MisusedWhilePending()) return;
  if (array == nullptr) {
    ++self.misuses_;
    return;
  }
  const auto* a = reinterpret_cast<const ByteArray*>(array);
  if (self.RegionFits(a, start, len)) std::memcpy(buf, a->data + start, static_cast<size_t>(len));
}

void JNICALL FakeEnv::SetByteArrayRegion(JNIEnv* env, jbyteArray array, jsize start, jsize len, const jbyte* buf) {
  FakeEnv& self = Of(env);
  self.sets_.push_back({start, len});
  if (self.MisusedWhilePending()) return;
  if (array == nullptr) {
    ++self.misuses_;
    return;
  }
  auto* a = reinterpret_cast<ByteArray*>(array);
  if (self.RegionFits(a, start, len)) std::memcpy(a->data + start, buf, static_cast<size_t>(len));
}

}  // namespace fakejni
