#include "text/text.h"

namespace md::text {

void Text::PutDecimalWide(int64_t value) {
  char digits[21];
  PutN(digits, static_cast<size_t>(WriteSigned(digits, value) - digits));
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

namespace {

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
constexpr HexPairs kHexPairs;
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the hex pairs are stored little-endian");

}  // namespace

char* WriteHex(char* p, const uint8_t* octets, size_t n) {
  size_t i = 0;
  for (; i + 4 <= n; i += 4) {  // four octets, one store of eight digits
    const uint64_t w = static_cast<uint64_t>(kHexPairs.v[octets[i]]) |
                       static_cast<uint64_t>(kHexPairs.v[octets[i + 1]]) << 16 |
                       static_cast<uint64_t>(kHexPairs.v[octets[i + 2]]) << 32 |
                       static_cast<uint64_t>(kHexPairs.v[octets[i + 3]]) << 48;
    std::memcpy(p + 2 * i, &w, 8);
  }
  for (; i < n; ++i) std::memcpy(p + 2 * i, &kHexPairs.v[octets[i]], 2);
  return p + 2 * n;
}

}  // namespace md::text
