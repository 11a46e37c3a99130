#include "fake_jni.h"

#include <cstring>

namespace fakejni {

ByteArray::ByteArray(jsize n, jbyte fill) : length(n) { std::memset(data, fill, sizeof data); }

ByteArray ByteArray::Of(std::initializer_list<uint8_t> octets, jsize extra) {
  ByteArray a(static_cast<jsize>(octets.size()) + extra);
  jsize i = 0;
  for (uint8_t o : octets) a.data[i++] = static_cast<jbyte>(o);
  return a;
}

std::string ByteArray::Text(jsize limit) const {
  const size_t n = static_cast<size_t>(limit < 0 || limit > length ? length : limit);
  const void* end = std::memchr(data, 0, n);
  return std::string(reinterpret_cast<const char*>(data),
                     end ? static_cast<size_t>(static_cast<const jbyte*>(end) - data) : n);
}

FakeEnv::FakeEnv() {
  table_.reserved0 = this;  // the way back from a JNIEnv* to its FakeEnv
  table_.FindClass = &FindClass;
  table_.ThrowNew = &ThrowNew;
  table_.ExceptionCheck = &ExceptionCheck;
  table_.GetArrayLength = &GetArrayLength;
  table_.GetByteArrayRegion = &GetByteArrayRegion;
  table_.SetByteArrayRegion = &SetByteArrayRegion;
  table_.GetPrimitiveArrayCritical = &GetPrimitiveArrayCritical;
  table_.ReleasePrimitiveArrayCritical = &ReleasePrimitiveArrayCritical;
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
  if (MisusedWhileHeld()) return true;
  if (!pending()) return false;
  ++misuses_;
  return true;
}

bool FakeEnv::MisusedWhileHeld() {
  if (held_ == nullptr) return false;
  ++misuses_;
  return true;
}

bool FakeEnv::RegionFits(const ByteArray* array, jsize start, jsize len) {
  if (start < 0 || len < 0 || start > array->length - len) {
    Raise("java/lang/ArrayIndexOutOfBoundsException", "region outside the array");
    return false;
  }
  return true;
}

jclass JNICALL FakeEnv::FindClass(JNIEnv* env, const char* name) {
  FakeEnv& self = Of(env);
  if (self.MisusedWhilePending() || name == nullptr) return nullptr;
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

jboolean JNICALL FakeEnv::ExceptionCheck(JNIEnv* env) {
  FakeEnv& self = Of(env);
  self.MisusedWhileHeld();
  return self.pending() ? JNI_TRUE : JNI_FALSE;
}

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

void* JNICALL FakeEnv::GetPrimitiveArrayCritical(JNIEnv* env, jarray array, jboolean* isCopy) {
  FakeEnv& self = Of(env);
  if (self.MisusedWhilePending()) return nullptr;
  if (array == nullptr) {
    ++self.misuses_;
    return nullptr;
  }
  const auto* a = reinterpret_cast<const ByteArray*>(array);
  ++self.criticals_;
  self.held_ = a;
  self.copy_.assign(static_cast<size_t>(a->length) + 2 * kGuard, kGuardFill);
  std::memcpy(self.copy_.data() + kGuard, a->data, static_cast<size_t>(a->length));
  if (isCopy != nullptr) *isCopy = JNI_TRUE;
  return self.copy_.data() + kGuard;
}

void JNICALL FakeEnv::ReleasePrimitiveArrayCritical(JNIEnv* env, jarray array, void* carray, jint mode) {
  FakeEnv& self = Of(env);
  auto* a = reinterpret_cast<ByteArray*>(array);
  if (a == nullptr || a != self.held_ || carray != self.copy_.data() + kGuard || mode != 0) {
    ++self.misuses_;
    self.held_ = nullptr;
    return;
  }
  self.held_ = nullptr;
  const size_t n = static_cast<size_t>(a->length);
  for (size_t i = 0; i < kGuard; ++i) {
    if (self.copy_[i] != kGuardFill || self.copy_[kGuard + n + i] != kGuardFill) {
      ++self.misuses_;  // written outside the array
      break;
    }
  }
  std::memcpy(a->data, self.copy_.data() + kGuard, n);
}

}  // namespace fakejni
