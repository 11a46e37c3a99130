// A small JSON writer over the bounded text appender, for the decoded-record
// view. It writes into a caller's buffer of any size (through windows of the
// appender), counts the octets the whole text needs even when they do not
// fit, and never writes past the buffer. No heap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/text.h"

namespace md::view {

enum class JsonStyle : uint8_t {
  Compact,   // no blanks: one line
  Indented,  // one member or element a line, two spaces a level
};

class JsonOut {
 public:
  // The deepest nesting the writer keeps track of; Nested() says whether one
  // more level may be opened.
  static constexpr uint8_t kMaxDepth = 32;

  JsonOut(char* buffer, size_t capacity, JsonStyle style);

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // The name of the next member of the current object; `suffix` is appended
  // to it. Names are identifiers and are written as they stand.
  void Key(std::string_view name, std::string_view suffix = {});
  void Number(uint64_t value);
  void Null();
  // A string of octets, each the character of the same code (U+0000 to
  // U+00FF): escaped where JSON needs it, 0x80 to 0xFF as UTF-8.
  void Latin1(const uint8_t* octets, size_t n);
  // A string written as it stands: the caller guarantees it needs no escape.
  void PlainString(std::string_view s);
  // The octets as one string of lowercase hex digits.
  void Hex(const uint8_t* octets, size_t n);

  [[nodiscard]] bool Nested() const { return depth_ + 1 < kMaxDepth; }
  // Octets of the whole text, without its terminating zero, whether or not
  // it fitted.
  [[nodiscard]] size_t needed() const { return needed_; }
  [[nodiscard]] bool fits() const { return !over_; }
  // Ends the text: on success the zero behind it and its length; when it did
  // not fit, an empty text (if the buffer has an octet) and 0.
  size_t Finish();

  // Appends octets as they stand.
  void Raw(const char* s, size_t n) {
    needed_ += n;
    if (needed_ < windowEnd_) {
      window_.PutN(s, n);
    } else {
      RawSlow(s, n);
    }
  }
  void Raw(std::string_view s) { Raw(s.data(), s.size()); }
  void Raw(char c) { Raw(&c, 1); }

 private:
  void RawSlow(const char* s, size_t n);
  void ValueStart();
  void Separator();
  void Open(char c);
  void Close(char c);

  char* buffer_;
  size_t capacity_;
  text::Text window_;
  size_t base_ = 0;       // offset of the window in the buffer
  size_t windowEnd_ = 0;  // a text shorter than this fits the window
  size_t needed_ = 0;
  bool over_ = false;
  JsonStyle style_;
  uint8_t depth_ = 0;
  bool afterKey_ = false;
  bool first_[kMaxDepth] = {};
};

}  // namespace md::view
