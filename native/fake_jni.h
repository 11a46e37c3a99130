// A JNIEnv of our own for driving the native library without a JVM. Its function table
// implements only what the JNI entries use (GetArrayLength,
// GetByteArrayRegion, SetByteArrayRegion, ExceptionCheck, FindClass,
// ThrowNew, GetPrimitiveArrayCritical, ReleasePrimitiveArrayCritical); every
// other slot is null, so a call of any other function crashes the test.
// GetPrimitiveArrayCritical hands out a copy of the array between guard
// octets, as the JVM's -Xcheck:jni does: the release copies it back and
// counts a guard that was written as a misuse, and so is any other call
// while an array is held. Like the JVM, the region functions raise
// ArrayIndexOutOfBoundsException for a region outside the array and then copy
// nothing. Calls the JVM forbids (any call but ExceptionCheck while an
// exception is pending, a null array) are counted as misuses. One FakeEnv
// belongs to one thread, as a JNIEnv does.
#pragma once

#include <jni.h>

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

namespace fakejni {

// Stands for a Java byte[]: its length and its octets.
struct ByteArray {
  static constexpr jsize kCapacity = 4096;
  jsize length = 0;
  jbyte data[kCapacity] = {};

  // An array of `n` (at most kCapacity) octets, all `fill`.
  explicit ByteArray(jsize n, jbyte fill = 0);
  // An array holding `octets`, then `extra` zero octets.
  static ByteArray Of(std::initializer_list<uint8_t> octets, jsize extra = 0);
  // The octets up to the first zero among the first `limit` (the whole
  // array when negative), as text.
  [[nodiscard]] std::string Text(jsize limit = -1) const;
  jbyteArray handle() { return reinterpret_cast<jbyteArray>(this); }
};

class FakeEnv {
 public:
  struct Region {
    jsize start;
    jsize len;
  };

  FakeEnv();
  FakeEnv(const FakeEnv&) = delete;
  FakeEnv& operator=(const FakeEnv&) = delete;

  JNIEnv* env() { return &env_; }

  [[nodiscard]] bool pending() const { return !pendingClass_.empty(); }
  [[nodiscard]] const std::string& pendingClass() const { return pendingClass_; }
  [[nodiscard]] const std::string& pendingMessage() const { return pendingMessage_; }
  void ClearException();

  [[nodiscard]] int misuses() const { return misuses_; }
  // The regions asked for, in call order.
  [[nodiscard]] const std::vector<Region>& gets() const { return gets_; }
  [[nodiscard]] const std::vector<Region>& sets() const { return sets_; }
  // Arrays held through GetPrimitiveArrayCritical so far.
  [[nodiscard]] int criticals() const { return criticals_; }
  // Forgets the regions asked for so far (a long run would keep them all).
  void ClearRegions() {
    gets_.clear();
    sets_.clear();
  }

 private:
  static FakeEnv& Of(JNIEnv* env);
  void Raise(const char* className, const char* message);
  // Counts a call made while an exception is pending; true if there was one.
  bool MisusedWhilePending();
  // Checks a region of `array` as the JVM does; raises and returns false
  // when it lies outside the array.
  bool RegionFits(const ByteArray* array, jsize start, jsize len);

  static jclass JNICALL FindClass(JNIEnv* env, const char* name);
  static jint JNICALL ThrowNew(JNIEnv* env, jclass clazz, const char* message);
  static jboolean JNICALL ExceptionCheck(JNIEnv* env);
  static jsize JNICALL GetArrayLength(JNIEnv* env, jarray array);
  static void JNICALL GetByteArrayRegion(JNIEnv* env, jbyteArray array, jsize start, jsize len, jbyte* buf);
  static void JNICALL SetByteArrayRegion(JNIEnv* env, jbyteArray array, jsize start, jsize len, const jbyte* buf);
  static void* JNICALL GetPrimitiveArrayCritical(JNIEnv* env, jarray array, jboolean* isCopy);
  static void JNICALL ReleasePrimitiveArrayCritical(JNIEnv* env, jarray array, void* carray, jint mode);
  // Counts a call made while an array is held; true if one is.
  bool MisusedWhileHeld();

  static constexpr size_t kGuard = 64;
  static constexpr jbyte kGuardFill = 0x3C;

  JNINativeInterface_ table_{};
  JNIEnv_ env_{};
  std::deque<std::string> classes_;  // FindClass handles point at these
  std::string pendingClass_;
  std::string pendingMessage_;
  int misuses_ = 0;
  std::vector<Region> gets_;
  std::vector<Region> sets_;
  int criticals_ = 0;
  const ByteArray* held_ = nullptr;
  std::vector<jbyte> copy_;  // guard, the held array's octets, guard
};

}  // namespace fakejni
