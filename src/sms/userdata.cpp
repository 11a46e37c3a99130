// User-data text of a TPDU: GSM 7-bit septets, 8-bit data or UCS-2, chosen
// by TP-DCS (3GPP TS 23.038 clause 4), written straight into the text.
#include <cstring>

#include "sms/tpdu.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

namespace md::sms {

namespace {

// The most octets a converted UCS-2 text may take.
constexpr uint16_t kMaxAnsiOctets = kUserDataTextMost;

enum class Alphabet : uint8_t { kNone, kGsm7Bit, kEightBit, kUcs2 };

// The alphabet of TP-DCS `dcs`. The three 7-bit tests are the ones the TPDU
// decoder uses to size TP-UD, so the two always agree.
Alphabet AlphabetOf(uint8_t dcs) {
  if ((dcs & 0xEC) == 0x00) return Alphabet::kGsm7Bit;   // general data coding, uncompressed
  if ((dcs & 0xE0) == 0xC0) return Alphabet::kGsm7Bit;   // message waiting, groups 1100 and 1101
  if ((dcs & 0xF4) == 0xF0) return Alphabet::kGsm7Bit;   // data coding / message class
  if ((dcs & 0xEC) == 0x04) return Alphabet::kEightBit;  // general data coding, uncompressed
  if ((dcs & 0xFC) == 0xF4) return Alphabet::kEightBit;  // data coding / message class
  if ((dcs & 0xEC) == 0x08) return Alphabet::kUcs2;      // general data coding, uncompressed
  // Compressed text, the reserved alphabet, automatic deletion (01xx),
  // groups 1000 to 1011, UCS-2 message waiting (1110), 0xFC to 0xFF.
  return Alphabet::kNone;
}

// The eight septets of a group of seven octets (septet j at bits 7j to
// 7j + 6 of g; bits 56 to 63 are not looked at) spread into the eight
// octets of the result, in three halvings: 28-bit halves into 32-bit lanes,
// 14-bit quarters into 16-bit lanes, septets into octets. The zero septet
// becomes '@': 0x80 - s has its top bit set only for s = 0.
constexpr uint64_t kHalves = 0x000000000FFFFFFFull;
constexpr uint64_t kUpperHalf = 0x00FFFFFFF0000000ull;
constexpr uint64_t kQuarters = 0x00003FFF00003FFFull;
constexpr uint64_t kUpperQuarters = 0x0FFFC0000FFFC000ull;
constexpr uint64_t kUpperSeptets = 0x3F803F803F803F80ull;
constexpr uint64_t kTopBits = 0x8080808080808080ull;

inline uint64_t SpreadSeptets(uint64_t g) {
  g = (g & kHalves) | ((g & kUpperHalf) << 4);
  g = (g & kQuarters) | ((g & kUpperQuarters) << 2);
  g += g & kUpperSeptets;  // the septets at odd places one bit up
  return g | (((kTopBits - g) & kTopBits) >> 1);
}

inline uint64_t Load64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The octets in the order of the platform's integers: the bit stream is
// little-endian, and so are the x86 targets.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the septet unpacker reads octets as little-endian words");

#ifndef _WIN32
// Writes one UCS-2 unit as UTF-8 at out; returns the position behind it. A
// surrogate half stands for no character on its own in UCS-2 and is
// written as '?', so the text stays valid UTF-8.
char* PutUtf8(char* out, unsigned unit) {
  if (unit < 0x80) {
    *out++ = static_cast<char>(unit);
  } else if (unit >= 0xD800 && unit <= 0xDFFF) {
    *out++ = '?';
  } else if (unit < 0x800) {
    *out++ = static_cast<char>(0xC0 | (unit >> 6));
    *out++ = static_cast<char>(0x80 | (unit & 0x3F));
  } else {
    *out++ = static_cast<char>(0xE0 | (unit >> 12));
    *out++ = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (unit & 0x3F));
  }
  return out;
}

unsigned Utf8Size(unsigned unit) {
  if (unit < 0x80 || (unit >= 0xD800 && unit <= 0xDFFF)) return 1;
  return unit < 0x800 ? 2 : 3;
}

unsigned UnitAt(const uint8_t* ucs2, unsigned i) { return static_cast<unsigned>((ucs2[2 * i] << 8) | ucs2[2 * i + 1]); }

// The UTF-8 size of `chars` characters, or 0 when more than 255 octets.
uint16_t Utf8Needed(const uint8_t* ucs2, uint16_t chars) {
  unsigned needed = 0;
  for (unsigned i = 0; i < chars; ++i) needed += Utf8Size(UnitAt(ucs2, i));
  return needed > kMaxAnsiOctets ? 0 : static_cast<uint16_t>(needed);
}
#else
// The converted text of `chars` characters in `converted` (255 octets):
// the number of octets, or 0.
uint16_t ConvertToCodePage(const uint8_t* ucs2, uint16_t chars, char* converted) {
  wchar_t units[kMaxAnsiOctets];
  for (uint16_t i = 0; i < chars; ++i) {
    units[i] = static_cast<wchar_t>((ucs2[2 * i] << 8) | ucs2[2 * i + 1]);
  }
  const int written = WideCharToMultiByte(CP_ACP, WC_COMPOSITECHECK, units, static_cast<int>(chars), converted,
                                          static_cast<int>(kMaxAnsiOctets), nullptr, nullptr);
  if (written <= 0 || written > static_cast<int>(kMaxAnsiOctets)) return 0;
  return static_cast<uint16_t>(written);
}
#endif

// The characters of a UCS-2 text up to its first zero octet at p. The text
// is converted whole or not at all (more than 255 octets, or a failed
// conversion, give no text), and kept whole: cutting it to TP-UDL octets
// would split multi-byte characters.
char* WriteUcs2Text(char* p, const uint8_t* ucs2, uint8_t count) {
  // m / 2 characters (at most 127): an odd last octet is dropped.
  const uint16_t chars = static_cast<uint16_t>(count / 2);
  if (chars == 0) return p;
#ifdef _WIN32
  char converted[kMaxAnsiOctets];
  const uint16_t written = ConvertToCodePage(ucs2, chars, converted);
  const void* zero = std::memchr(converted, 0, written);
  const size_t n = zero ? static_cast<size_t>(static_cast<const char*>(zero) - converted) : written;
  std::memcpy(p, converted, n);
  return p + n;
#else
  if (Utf8Needed(ucs2, chars) == 0) return p;
  for (unsigned i = 0; i < chars; ++i) {
    const unsigned unit = UnitAt(ucs2, i);
    if (unit == 0) break;  // U+0000 is a zero octet: the text ends there
    p = PutUtf8(p, unit);
  }
  return p;
#endif
}

}  // namespace

uint8_t UnpackSeptets(const uint8_t* packed, uint8_t count, char* dest) {
  // Septet i is bits 7i to 7i + 6 of the octets read as one little-endian
  // bit stream: groups of eight septets fill seven octets. Groups are
  // spread whole, two at a time where the vector unit has it; the last
  // septets go through a bit accumulator. Only the octets that hold a
  // septet are read: a group is loaded in eight octets only when an octet
  // follows it.
  const unsigned octets = (count * 7u + 7u) / 8u;
  unsigned i = 0;
  unsigned at = 0;  // octet of septet i
#if defined(__SSE2__)
  {
    const __m128i halves = _mm_set1_epi64x(static_cast<long long>(kHalves));
    const __m128i upperHalf = _mm_set1_epi64x(static_cast<long long>(kUpperHalf));
    const __m128i quarters = _mm_set1_epi64x(static_cast<long long>(kQuarters));
    const __m128i upperQuarters = _mm_set1_epi64x(static_cast<long long>(kUpperQuarters));
    const __m128i upperSeptets = _mm_set1_epi64x(static_cast<long long>(kUpperSeptets));
    const __m128i at40 = _mm_set1_epi8(0x40);
    const __m128i zero = _mm_setzero_si128();
    // Two groups, fourteen octets, and the octet behind them.
    for (; i + 16 <= count && octets - at >= 15; i += 16, at += 14) {
      const __m128i lo = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(packed + at));
      const __m128i hi = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(packed + at + 7));
      __m128i g = _mm_unpacklo_epi64(lo, hi);
      g = _mm_or_si128(_mm_and_si128(g, halves), _mm_slli_epi64(_mm_and_si128(g, upperHalf), 4));
      g = _mm_or_si128(_mm_and_si128(g, quarters), _mm_slli_epi64(_mm_and_si128(g, upperQuarters), 2));
      g = _mm_add_epi16(g, _mm_and_si128(g, upperSeptets));
      g = _mm_or_si128(g, _mm_and_si128(_mm_cmpeq_epi8(g, zero), at40));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + i), g);
    }
  }
#endif
  for (; i + 8 <= count; i += 8, at += 7) {
    uint64_t group = 0;
    if (octets - at >= 8) {
      group = Load64(packed + at);
    } else {
      std::memcpy(&group, packed + at, 7);
    }
    const uint64_t chars = SpreadSeptets(group);
    std::memcpy(dest + i, &chars, sizeof chars);
  }
  uint32_t bits = 0;
  unsigned held = 0;  // bits in the accumulator
  for (; i < count; ++i) {
    if (held < 7) {
      bits |= static_cast<uint32_t>(packed[at++]) << held;
      held += 8;
    }
    const unsigned septet = bits & 0x7F;
    dest[i] = septet == 0 ? '@' : static_cast<char>(septet);
    bits >>= 7;
    held -= 7;
  }
  return count;
}

uint16_t Ucs2ToAnsi(const uint8_t* ucs2, uint16_t count, char* dest) {
  // m / 2 characters: an odd last octet is dropped. Every character takes at
  // least one octet, so more than 255 characters can never fit.
  const uint16_t chars = static_cast<uint16_t>(count / 2);
  if (chars == 0 || chars > kMaxAnsiOctets) return 0;
#ifdef _WIN32
  // Copied only on success: a failed conversion leaves dest as it was.
  char converted[kMaxAnsiOctets];
  const uint16_t written = ConvertToCodePage(ucs2, chars, converted);
  std::memcpy(dest, converted, written);
  return written;
#else
  // Outside Windows the "ANSI code page" is UTF-8. The size comes first, so
  // a text longer than 255 octets writes nothing.
  const uint16_t needed = Utf8Needed(ucs2, chars);
  if (needed == 0) return 0;
  char* out = dest;
  for (unsigned i = 0; i < chars; ++i) out = PutUtf8(out, UnitAt(ucs2, i));
  return needed;
#endif
}

char* WriteUserDataText(char* p, const uint8_t* src, uint8_t length, uint8_t dcs) {
  switch (AlphabetOf(dcs)) {
    case Alphabet::kGsm7Bit:
      // No septet is written as a zero, so the text is all of them.
      UnpackSeptets(src, length, p);
      return p + length;
    case Alphabet::kEightBit: {
      const void* zero = std::memchr(src, 0, length);
      const size_t n = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - src) : length;
      std::memcpy(p, src, n);
      return p + n;
    }
    case Alphabet::kUcs2:
      return WriteUcs2Text(p, src, length);
    case Alphabet::kNone:
      break;
  }
  return p;
}

}  // namespace md::sms
