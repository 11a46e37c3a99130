#include "text/text.h"

namespace md::text {

void Text::PutDecimalWide(int64_t value) {
  // Digits from the end of a local buffer, then one copy.
  char digits[21];
  char* p = digits + sizeof digits;
  const bool negative = value < 0;
  uint64_t v = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  do {
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (negative) *--p = '-';
  PutN(p, static_cast<size_t>(digits + sizeof digits - p));
}

// The length of s up to its first zero, at most max; memchr reads no further
// than that zero.
static size_t BoundedLength(const void* s, uint16_t max) {
  const void* zero = std::memchr(s, 0, max);
  return zero ? static_cast<size_t>(static_cast<const char*>(zero) - static_cast<const char*>(s)) : max;
}

void Text::PutRaw(const uint8_t* octets, uint16_t max) {
  PutN(reinterpret_cast<const char*>(octets), BoundedLength(octets, max));
}

void Text::PutString(const char* s, uint16_t max) { PutN(s, BoundedLength(s, max)); }

}  // namespace md::text
