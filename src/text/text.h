// The one bounded text appender. Every text of the library is built through
// it: writes stop one octet short of the capacity, so the text and its
// terminating zero always fit, and nothing is written past the buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace md::text {

class Text {
 public:
  // Text over `capacity` octets at `buffer`, starting at position `start`.
  Text(char* buffer, uint16_t capacity, uint16_t start = 0) : buffer_(buffer), capacity_(capacity), size_(start) {}

  void Put(char c) {
    if (size_ + 1 < capacity_) buffer_[size_++] = c;
  }
  void Put(std::string_view s) { PutN(s.data(), s.size()); }
  // The first n characters of s, as many of them as fit (the same as n
  // single Puts, in one copy).
  void PutN(const char* s, size_t n) {
    const size_t room = size_ + 1 < capacity_ ? static_cast<size_t>(capacity_ - size_ - 1) : 0;
    if (n == 0 || room == 0) return;
    // Two copies, so that a string of known length is copied with a copy of
    // known size when it fits, which is always but at the buffer's end.
    if (n <= room) {
      std::memcpy(buffer_ + size_, s, n);
      size_ = static_cast<uint16_t>(size_ + n);
    } else {
      std::memcpy(buffer_ + size_, s, room);
      size_ = static_cast<uint16_t>(size_ + room);
    }
  }
  // Decimal of a signed value. Values below 1000 (nearly all: octets) are
  // written here, the rest out of line.
  void PutDecimal(int64_t value) {
    if (value < 0 || value >= 1000) return PutDecimalWide(value);
    const auto v = static_cast<unsigned>(value);
    if (v < 10) return Put(static_cast<char>('0' + v));
    char digits[3] = {static_cast<char>('0' + v / 100), static_cast<char>('0' + v / 10 % 10),
                      static_cast<char>('0' + v % 10)};
    if (v < 100) return PutN(digits + 1, 2);
    PutN(digits, 3);
  }
  void PutDecimalWide(int64_t value);
  // The octets of `octets` up to the first zero octet, at most `max`.
  void PutRaw(const uint8_t* octets, uint16_t max);
  // The characters of `s` up to the first zero, at most `max`.
  void PutString(const char* s, uint16_t max);
  // "label" followed by the decimal of value.
  void PutItem(std::string_view label, int64_t value) {
    Put(label);
    PutDecimal(value);
  }
  // The four address items of an address string whose digits are already
  // rendered into `digits` (zero-terminated):
  // "Numbering Plan Indicator:<n>$Nature of Address:<n>$Extension:<n>$<label><digits>".
  void PutAddressItems(uint8_t indicator, std::string_view label, const char* digits, uint16_t maxDigits);
  // Removes the last character when it is `c`.
  void DropLast(char c) {
    if (size_ > 0 && buffer_[size_ - 1] == c) --size_;
  }
  // Writes the terminating zero behind the text.
  void Terminate() {
    if (capacity_ > 0) buffer_[size_ < capacity_ ? size_ : capacity_ - 1] = 0;
  }

  [[nodiscard]] uint16_t size() const { return size_; }
  [[nodiscard]] const char* data() const { return buffer_; }

 private:
  char* buffer_;
  uint16_t capacity_;
  uint16_t size_;
};

}  // namespace md::text
