#include "text/text.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

#ifdef __SSE2__
namespace {

// The hex digits of sixteen nibbles, each in an octet of its own: '0'
// added, and 'a' - '0' - 10 more where it is above 9.
inline __m128i HexDigits(__m128i nibbles) {
  const __m128i letters = _mm_and_si128(_mm_cmpgt_epi8(nibbles, _mm_set1_epi8(9)), _mm_set1_epi8('a' - '0' - 10));
  return _mm_add_epi8(_mm_add_epi8(nibbles, _mm_set1_epi8('0')), letters);
}

}  // namespace
#endif

char* WriteLongHex(char* p, const uint8_t* octets, size_t n) {
  size_t i = 0;
#ifdef __SSE2__
  const __m128i low = _mm_set1_epi8(0x0F);
  for (; i + 16 <= n; i += 16) {  // sixteen octets, two stores of sixteen digits
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(octets + i));
    const __m128i high = _mm_and_si128(_mm_srli_epi16(w, 4), low);
    const __m128i nibbles = _mm_and_si128(w, low);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 2 * i), HexDigits(_mm_unpacklo_epi8(high, nibbles)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 2 * i + 16), HexDigits(_mm_unpackhi_epi8(high, nibbles)));
  }
#endif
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
