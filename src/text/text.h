// The one bounded text appender. Every text of the library is built through
// it: writes stop one octet short of the capacity, so the text and its
// terminating zero always fit, and nothing is written past the buffer.
//
// Fixed runs of items are written through PutRun: a writer puts them at a
// plain pointer, in place when the text has room for the most the run can
// take, or else into a scratch area whose part that fits is appended. Either
// way the text is cut exactly where the same octets appended one by one
// would cut it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace md::text {

// The output buffer every text is rendered into, from its first octet.
inline constexpr uint16_t kOutputSize = 2048;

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
    const size_t left = room();
    if (n == 0 || left == 0) return;
    // Two copies, so that a string of known length is copied with a copy of
    // known size when it fits, which is always but at the buffer's end.
    if (n <= left) {
      std::memcpy(buffer_ + size_, s, n);
      size_ = static_cast<uint16_t>(size_ + n);
    } else {
      std::memcpy(buffer_ + size_, s, left);
      size_ = static_cast<uint16_t>(size_ + left);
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
  // What `write` writes: write(char* p) writes at most Most octets from p
  // and returns the end of what it wrote.
  template <uint16_t Most, class Write>
  void PutRun(Write&& write) {
    if (room() >= Most) [[likely]] {
      size_ = static_cast<uint16_t>(write(buffer_ + size_) - buffer_);
      return;
    }
    char scratch[Most];
    PutN(scratch, static_cast<size_t>(write(scratch) - scratch));
  }
  // Removes the last character when it is `c`.
  void DropLast(char c) {
    if (size_ > 0 && buffer_[size_ - 1] == c) --size_;
  }
  // Writes the terminating zero behind the text.
  void Terminate() {
    if (capacity_ > 0) buffer_[size_ < capacity_ ? size_ : capacity_ - 1] = 0;
  }

  // The characters that can still be appended before the terminator's place.
  [[nodiscard]] uint16_t room() const {
    return size_ + 1 < capacity_ ? static_cast<uint16_t>(capacity_ - size_ - 1) : 0;
  }
  [[nodiscard]] uint16_t size() const { return size_; }
  [[nodiscard]] const char* data() const { return buffer_; }

 private:
  char* buffer_;
  uint16_t capacity_;
  uint16_t size_;
};

// The writers of PutRun's runs. Each writes at p without a bound (PutRun
// has made the room) and returns the end of what it wrote.

// The characters of a string literal, without its zero.
template <size_t N>
[[gnu::always_inline]] inline char* WriteLiteral(char* p, const char (&s)[N]) {
  std::memcpy(p, s, N - 1);
  return p + (N - 1);
}

// The first n (at most 7) characters of `chars` (the first in its low
// octet) at p, nothing behind them.
[[gnu::always_inline]] inline char* StoreFirst(char* p, uint64_t chars, unsigned n) {
  if ((n & 4) != 0) {
    const auto v = static_cast<uint32_t>(chars);
    std::memcpy(p, &v, 4);
    p += 4;
    chars >>= 32;
  }
  if ((n & 2) != 0) {
    const auto v = static_cast<uint16_t>(chars);
    std::memcpy(p, &v, 2);
    p += 2;
    chars >>= 16;
  }
  if ((n & 1) != 0) *p++ = static_cast<char>(chars);
  return p;
}

// The decimal of an octet value (at most three digits).
[[gnu::always_inline]] inline char* WriteDecimal(char* p, unsigned v) {
  if (v < 10) {
    *p = static_cast<char>('0' + v);
    return p + 1;
  }
  if (v < 100) {
    p[0] = static_cast<char>('0' + v / 10);
    p[1] = static_cast<char>('0' + v % 10);
    return p + 2;
  }
  p[0] = static_cast<char>('0' + v / 100);
  p[1] = static_cast<char>('0' + v / 10 % 10);
  p[2] = static_cast<char>('0' + v % 10);
  return p + 3;
}

// The decimal of any unsigned or signed value.
[[gnu::always_inline]] inline char* WriteUnsigned(char* p, uint64_t v) {
  if (v < 10) {
    *p = static_cast<char>('0' + v);
    return p + 1;
  }
  char digits[20];
  char* d = digits + sizeof digits;
  do {
    *--d = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  const auto n = static_cast<size_t>(digits + sizeof digits - d);
  std::memcpy(p, d, n);
  return p + n;
}
inline char* WriteSigned(char* p, int64_t v) {
  if (v >= 0) return WriteUnsigned(p, static_cast<uint64_t>(v));
  *p++ = '-';
  return WriteUnsigned(p, static_cast<uint64_t>(0) - static_cast<uint64_t>(v));
}

// Every octet as its two hex digits, the first in the low octet: in memory
// order on a little-endian machine (both targets are; checked below).
struct HexPairs {
  uint16_t v[256];
  constexpr HexPairs() : v() {
    for (int i = 0; i < 256; ++i) {
      v[i] = static_cast<uint16_t>(static_cast<uint8_t>("0123456789abcdef"[i >> 4]) |
                                   static_cast<uint8_t>("0123456789abcdef"[i & 15]) << 8);
    }
  }
};
inline constexpr HexPairs kHexPairs;
// Every word store of text (these hex pairs, the address digits, the
// septets) takes octet 0 as the low one, as the targets do.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "text is stored in little-endian words");

// The n octets as lowercase hex digit pairs (2 * n characters). Values of up
// to four octets (codes, flags) are written inline, longer ones out of line.
char* WriteLongHex(char* p, const uint8_t* octets, size_t n);
inline char* WriteHex(char* p, const uint8_t* octets, size_t n) {
  if (n > 4) return WriteLongHex(p, octets, n);
  for (size_t i = 0; i < n; ++i) std::memcpy(p + 2 * i, &kHexPairs.v[octets[i]], 2);
  return p + 2 * n;
}

// A run of labels and one-digit values, composed at compile time: the
// labels in one piece, with a '0' in the place of every value.
template <size_t Capacity>
struct Run {
  char text[Capacity];
  uint8_t at[Capacity];  // where the values go, `count` of them
  uint16_t size;
  uint16_t count;
};

// ComposeRun("TP-MTI:%d$TP-RP:%d$", ...) joins its parts and takes every
// "%d" for one digit of a value.
template <size_t... N>
consteval auto ComposeRun(const char (&... parts)[N]) {
  Run<((N - 1) + ... + 1)> run{};
  const auto add = [&run](const char* s, size_t n) {
    for (size_t i = 0; i + 1 < n; ++i) {
      if (s[i] == '%' && s[i + 1] == 'd') {
        run.at[run.count++] = static_cast<uint8_t>(run.size);
        run.text[run.size++] = '0';
        ++i;
      } else {
        run.text[run.size++] = s[i];
      }
    }
  };
  (add(parts, N), ...);
  return run;
}

// The run R with its values `digits` (each 0 to 9) filled in.
template <const auto& R, class... Digits>
[[gnu::always_inline]] inline char* WriteRun(char* p, Digits... digits) {
  static_assert(R.count == sizeof...(Digits), "one value for every %d of the run");
  std::memcpy(p, R.text, R.size);
  size_t k = 0;
  ((p[R.at[k++]] = static_cast<char>('0' + digits)), ...);
  return p + R.size;
}

}  // namespace md::text
