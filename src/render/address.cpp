#include <cstring>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

#include "render/render.h"

namespace md::render {

namespace {

// The eight digit characters of four TBCD octets, low nibble first: each
// octet spread into a 16-bit lane, its nibbles into the lane's two octets.
uint64_t DigitChars(uint32_t four) {
  uint64_t z = four;
  z = (z | (z << 16)) & 0x0000FFFF0000FFFFull;
  z = (z | (z << 8)) & 0x00FF00FF00FF00FFull;
  return (z & 0x000F000F000F000Full) | ((z & 0x00F000F000F000F0ull) << 4) | 0x3030303030303030ull;
}

// The first of the eight octets whose high nibble is 0xF (a filler), 8
// when there is none: such an octet is 0xFF once its low nibble is set, and
// the lowest zero octet of the complement is the first.
unsigned FirstFiller(uint64_t eight) {
  const uint64_t set = eight | 0x0F0F0F0F0F0F0F0Full;
  const uint64_t zeros = (~set - 0x0101010101010101ull) & set & 0x8080808080808080ull;
  return zeros == 0 ? 8 : static_cast<unsigned>(__builtin_ctzll(zeros)) / 8;
}

using text::StoreFirst;

// The first n (at most 15) of the sixteen characters low, high at p.
char* StoreFirst(char* p, uint64_t low, uint64_t high, unsigned n) {
  if (n < 8) return StoreFirst(p, low, n);
  std::memcpy(p, &low, 8);
  return StoreFirst(p + 8, high, n - 8);
}

// The digits eight octets at a time: two words of digit characters, and
// the first filler octet. A filler octet (high nibble 0xF) ends the digits
// early: its low nibble is a last digit unless it is 0xF too, and an odd
// count writes it in any case ("?" after 0xFF). Otherwise an odd count ends
// with the low nibble of the octet behind the pairs.
char* WriteDigitsInChunks(char* p, const uint8_t* tbcd, uint8_t octets, uint8_t digitCount) {
  const unsigned pairs = digitCount / 2u;
  const unsigned odd = digitCount & 1u;
  for (unsigned i = 0;; i += 8) {
    // Octets at or beyond `octets` read as zero: no digit is taken from them.
    uint64_t eight = 0;
    if (i + 8 <= octets) {
      std::memcpy(&eight, tbcd + i, 8);
    } else {
      for (unsigned k = 0; i + k < octets; ++k) eight |= static_cast<uint64_t>(tbcd[i + k]) << (8 * k);
    }
    const uint64_t low = DigitChars(static_cast<uint32_t>(eight));
    const uint64_t high = DigitChars(static_cast<uint32_t>(eight >> 32));
    const unsigned left = pairs - i;
    const unsigned here = left < 8 ? left : 8;
    const unsigned filler = FirstFiller(eight);
    if (filler < here) {
      const unsigned last = odd | (((eight >> (8 * filler)) & 0x0Fu) != 0x0Fu ? 1u : 0u);
      return StoreFirst(p, low, high, 2 * filler + last);
    }
    if (here < 8) return StoreFirst(p, low, high, 2 * here + odd);
    std::memcpy(p, &low, 8);
    std::memcpy(p + 8, &high, 8);
    p += 16;
    if (left == 8) {
      if (odd != 0) *p++ = static_cast<char>(0x30 + (tbcd[i + 8] & 0x0F));
      return p;
    }
  }
}

}  // namespace

char* WriteAddressDigits(char* p, const uint8_t* tbcd, uint8_t octets, uint8_t digitCount) {
#if defined(__SSE2__) && defined(__x86_64__)
  // Up to 16 digits from eight octets in one step: the low and the high
  // nibbles interleaved, and the octets whose high nibble is 0xF found at
  // once. A filler octet ends the digits early: its low nibble is a last
  // digit unless it is 0xF too, and an odd count writes it in any case ("?"
  // after 0xFF). Otherwise an odd count ends with the low nibble of the
  // octet behind the pairs.
  if (octets >= 8 && digitCount <= 16) {
    const __m128i nibble = _mm_set1_epi8(0x0F);
    const __m128i eight = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(tbcd));
    const __m128i low = _mm_and_si128(eight, nibble);
    const __m128i high = _mm_and_si128(_mm_srli_epi16(eight, 4), nibble);
    const auto fillers = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, nibble)));
    const __m128i chars = _mm_or_si128(_mm_unpacklo_epi8(low, high), _mm_set1_epi8(0x30));
    const unsigned pairs = digitCount / 2u;
    const unsigned odd = digitCount & 1u;
    const auto filler = static_cast<unsigned>(__builtin_ctz(fillers | 0x100u));
    unsigned n = 2 * pairs + odd;
    if (filler < pairs) n = 2 * filler + (odd | ((tbcd[filler] & 0x0Fu) != 0x0Fu ? 1u : 0u));
    if (n == 16) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p), chars);
      return p + 16;
    }
    return StoreFirst(p, static_cast<uint64_t>(_mm_cvtsi128_si64(chars)),
                      static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_srli_si128(chars, 8))), n);
  }
#endif
  return WriteDigitsInChunks(p, tbcd, octets, digitCount);
}

}  // namespace md::render
