// A JNIEnv of our own for driving the DLL without a JVM. Its function table
// implements only what the JNI entry uses (GetArrayLength,
// GetByteArrayRegion, SetByteArrayRegion, ExceptionCheck, FindClass,
// ThrowNew); every other slot is null, so a call of any other function
// crashes the test. Like the JVM, the region functions raise
// ArrayIndexOutOfBoundsException for a region outside the array and then copy
// nothing. Calls the JVM forbids (any call but ExceptionCheck while an
// exception is pending, a null array) are counted as misuses. One FakeEnv
// belongs to one thread, as a JNIEnv does.
#pragma once

#include <jni.h>

#include <deque>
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

  JNINativeInterface_ table_{};
  JNIEnv_ env_{};
  std::deque<std::string> classes_;  // FindClass handles point at these
  std::string pendingClass_;
  std::string pendingMessage_;
  int misuses_ = 0;
  std::vector<Region> gets_;
  std::vector<Region> sets_;
};

}  // namespace fakejni
