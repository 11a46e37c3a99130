// A small JSON writer over the bounded text appender, for the decoded-record
// view. Pieces are gathered in a small staging area and handed to the
// appender a kilobyte at a time; the appender writes them into a caller's
// buffer of any size (through windows of at most 65535 octets). The writer
// counts the octets the whole text needs even when they do not fit, and
// never writes past the buffer. Every call writes the compact text; the
// indented style re-indents it on delivery. No heap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ber/schema.h"
#include "text/text.h"

namespace md::view {

enum class JsonStyle : uint8_t {
  Compact,   // no blanks: one line
  Indented,  // one member or element a line, two spaces a level, a blank behind each colon
};

// The decimals of 0 to 999, left-aligned, with their length in the last
// octet.
struct SmallDecimals {
  char v[1000][4];
  constexpr SmallDecimals() : v() {
    for (int i = 0; i < 1000; ++i) {
      const int n = i < 10 ? 1 : i < 100 ? 2 : 3;
      int x = i;
      for (int k = n - 1; k >= 0; --k) {
        v[i][k] = static_cast<char>('0' + x % 10);
        x /= 10;
      }
      v[i][3] = static_cast<char>(n);
    }
  }
};
inline constexpr SmallDecimals kSmallDecimals;

class JsonOut {
 public:
  // The deepest nesting the writer keeps track of; Nested() says whether one
  // more level may be opened.
  static constexpr uint8_t kMaxDepth = 32;

  JsonOut(char* buffer, size_t capacity, JsonStyle style);

  void BeginObject() {
    if (afterKey_ && depth_ + 1 < kMaxDepth && staged_ < kStage) {  // a member's value
      afterKey_ = false;
      stage_[staged_++] = '{';
      first_[++depth_] = true;
      return;
    }
    Open('{');
  }
  void EndObject() {
    if (depth_ > 0 && staged_ < kStage) {
      --depth_;
      stage_[staged_++] = '}';
      return;
    }
    Close('}');
  }
  void BeginArray();
  void EndArray();
  // The name of the next member of the current object (n octets; with
  // `suffix` appended). Names are identifiers and are written as they stand.
  void Key(const char* name, size_t n) {
    if (n <= 32 && staged_ + n + 4 <= kStage) {  // nearly every key
      char* p = stage_ + staged_;
      if (!first_[depth_]) *p++ = ',';
      first_[depth_] = false;
      *p++ = '"';
      CopyShort(p, name, n);
      p += n;
      *p++ = '"';
      *p++ = ':';
      staged_ = static_cast<size_t>(p - stage_);
      afterKey_ = true;
      return;
    }
    KeySlow(name, n, "");
  }
  void Key(const char* name);
  void Key(const char* name, const char* suffix);
  void Number(uint64_t value) {
    if (afterKey_ && value < 10 && staged_ < kStage) {  // a member's flag, count or small value
      afterKey_ = false;
      stage_[staged_++] = static_cast<char>('0' + value);
      return;
    }
    NumberSlow(value);
  }
  void Null() {
    if (afterKey_ && staged_ + 4 <= kStage) {
      afterKey_ = false;
      CopyFixed<4>(stage_ + staged_, "null");
      staged_ += 4;
      return;
    }
    NullSlow();
  }
  void Signed(int64_t value);
  void Bool(bool value);
  // A value written as it stands: the caller guarantees it is one JSON value
  // (a number it formatted itself).
  void Raw(std::string_view value);
  // A string of octets, each the character of the same code (U+0000 to
  // U+00FF): the quote and the backslash escaped, the controls (0x00 to
  // 0x1F, 0x7F to 0x9F) as \u00XX, 0xA0 to 0xFF as UTF-8.
  void Latin1(const uint8_t* octets, size_t n);
  // A string written as it stands: the caller guarantees it needs no escape.
  void PlainString(std::string_view s);
  void PlainString(const char* s);
  // The octets as one string of lowercase hex digits.
  void Hex(const uint8_t* octets, size_t n);

  [[nodiscard]] bool Nested() const { return depth_ + 1 < kMaxDepth; }

  // Direct writing, for the view's record writer and header. BeginMember(n)
  // gives room for n octets (at most kDirect) at which to write a member of
  // the current object, its comma (when it is not the first member)
  // written; BeginValue(n) room for a value where the writer stands, behind
  // a key or as an array element (its comma written); Continue(n) room at
  // the end of what was taken. Room(p, n) gives room for n octets (at most
  // kStage) at p, delivering what lies before p when there is none.
  // EndMember(p) takes the octets up to p, a whole member or value; EndKey(p)
  // takes them when they end with a member's key, whose value the next call
  // writes.
  static constexpr size_t kDirect = 512;
  char* BeginMember(size_t n) {
    Reserve(n + 1);
    char* p = stage_ + staged_;
    if (!first_[depth_]) *p++ = ',';
    first_[depth_] = false;
    return p;
  }
  char* BeginValue(size_t n) {
    Reserve(n + 1);
    char* p = stage_ + staged_;
    if (afterKey_) {
      afterKey_ = false;
    } else if (depth_ > 0) {
      if (!first_[depth_]) *p++ = ',';
      first_[depth_] = false;
    }
    return p;
  }
  char* Continue(size_t n) {
    Reserve(n);
    return stage_ + staged_;
  }
  char* Room(char* p, size_t n) {
    if (n > static_cast<size_t>(stage_ + kStage - p)) return FlushTo(p);
    return p;
  }
  void EndMember(const char* p) { staged_ = static_cast<size_t>(p - stage_); }
  void EndKey(const char* p) {
    staged_ = static_cast<size_t>(p - stage_);
    afterKey_ = true;
  }
  // Writes the decimal of a value below 1000 at p (four octets, the last
  // overwritten by what follows) and returns the end.
  static char* PutSmallDecimal(char* p, unsigned v) {
    const char* d = kSmallDecimals.v[v];
    CopyFixed<4>(p, d);
    return p + d[3];
  }
  // Writes "name": at p and returns the end.
  static char* PutKey(char* p, const char* name, size_t n) {
    *p++ = '"';
    CopyShort(p, name, n);
    p += n;
    *p++ = '"';
    *p++ = ':';
    return p;
  }
  // The depth of the object or array being written (0: none).
  [[nodiscard]] uint8_t depth() const { return depth_; }

  // Octets of the whole text so far, without its terminating zero, whether
  // or not they fit (in the indented style: once Finish has delivered it).
  [[nodiscard]] size_t needed() const { return needed_ + staged_; }
  // Ends the text: on success the zero behind it and its length; when it did
  // not fit, an empty text (if the buffer has an octet) and 0.
  size_t Finish();

 private:
  static constexpr size_t kStage = 1024;

  // Room for n more staged octets (n <= kStage).
  void Reserve(size_t n) {
    if (staged_ + n > kStage) Flush();
  }
  void Put(char c) {
    Reserve(1);
    stage_[staged_++] = c;
  }
  void Put(const char* s, size_t n) {
    if (n <= 32 && staged_ + n <= kStage) {
      CopyShort(stage_ + staged_, s, n);
      staged_ += n;
      return;
    }
    PutLong(s, n);
  }
  // Copies n <= 32 octets with at most four loads of fixed size, which the
  // compiler keeps inline (two overlapping ones cover any length in a range).
  static void CopyShort(char* d, const char* s, size_t n) {
    if (n >= 16) {
      CopyFixed<16>(d, s);
      CopyFixed<16>(d + n - 16, s + n - 16);
    } else if (n >= 8) {
      CopyFixed<8>(d, s);
      CopyFixed<8>(d + n - 8, s + n - 8);
    } else if (n >= 4) {
      CopyFixed<4>(d, s);
      CopyFixed<4>(d + n - 4, s + n - 4);
    } else if (n > 0) {
      d[0] = s[0];
      d[n / 2] = s[n / 2];
      d[n - 1] = s[n - 1];
    }
  }
  // Copies N octets between places that never overlap.
  template <size_t N>
  static void CopyFixed(char* d, const char* s) {
    __builtin_memcpy(d, s, N);
  }
  char* FlushTo(char* p);
  void PutLong(const char* s, size_t n);
  void PutCString(const char* s);
  void NumberSlow(uint64_t value);
  void NullSlow();
  void KeySlow(const char* name, size_t n, const char* suffix);
  void Flush();
  void Deliver(const char* s, size_t n);
  void DeliverIndented(const char* s, size_t n);
  void DeliverText(const char* s, size_t n);
  void ValueStart();
  void Separator();
  void Open(char c);
  void Close(char c);

  char* buffer_;
  size_t capacity_;
  text::Text window_;
  size_t base_ = 0;       // offset of the window in the buffer
  size_t windowEnd_ = 0;  // a text shorter than this fits the window
  size_t needed_ = 0;     // octets delivered to the appender (or past it)
  bool over_ = false;
  JsonStyle style_;
  // The indented style's re-indent state: the level, and whether the text
  // has just opened an object or array, is inside a string, or behind a
  // backslash there.
  uint8_t level_ = 0;
  bool opened_ = false;
  bool inString_ = false;
  bool escaped_ = false;
  uint8_t depth_ = 0;
  bool afterKey_ = false;
  size_t staged_ = 0;
  bool first_[kMaxDepth];
  char stage_[kStage];
};

}  // namespace md::view
