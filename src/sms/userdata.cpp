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

#if !defined(__SSE2__)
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
#endif

// The octets in the order of the platform's integers: the bit stream is
// little-endian, and so are the targets (text.h).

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

// One octet below 0x80 and for a surrogate half ('?'), two below 0x800,
// three above.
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

#if defined(__SSE2__)
// Sixteen septets from the fourteen octets at `packed`: the two groups in
// the two 64-bit lanes (the second loaded from its octet before and moved
// down, so no octet behind the fourteen is read), spread as SpreadSeptets
// does, each lane on its own.
struct SeptetPairs {
  __m128i halves = _mm_set1_epi64x(static_cast<long long>(kHalves));
  __m128i upperHalf = _mm_set1_epi64x(static_cast<long long>(kUpperHalf));
  __m128i quarters = _mm_set1_epi64x(static_cast<long long>(kQuarters));
  __m128i upperQuarters = _mm_set1_epi64x(static_cast<long long>(kUpperQuarters));
  __m128i upperSeptets = _mm_set1_epi64x(static_cast<long long>(kUpperSeptets));
  __m128i commercialAt = _mm_set1_epi8(0x40);
  __m128i zero = _mm_setzero_si128();

  // Spreads the groups in the two lanes of g into sixteen characters.
  [[gnu::always_inline]] __m128i Spread(__m128i g) const {
    g = _mm_or_si128(_mm_and_si128(g, halves), _mm_slli_epi64(_mm_and_si128(g, upperHalf), 4));
    g = _mm_or_si128(_mm_and_si128(g, quarters), _mm_slli_epi64(_mm_and_si128(g, upperQuarters), 2));
    g = _mm_add_epi16(g, _mm_and_si128(g, upperSeptets));
    return _mm_or_si128(g, _mm_and_si128(_mm_cmpeq_epi8(g, zero), commercialAt));
  }

  [[gnu::always_inline]] void Unpack(const uint8_t* packed, char* dest) const {
    const __m128i lo = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(packed));
    const __m128i hi = _mm_srli_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(packed + 6)), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dest), Spread(_mm_unpacklo_epi64(lo, hi)));
  }

  // Eight septets from the seven octets at packed + at, of `octets`:
  // loaded with the octet before them, or the one behind them, when there
  // is one.
  [[gnu::always_inline]] void UnpackOne(const uint8_t* packed, unsigned at, unsigned octets, char* dest) const {
    __m128i g;
    if (at >= 1) {
      g = _mm_srli_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(packed + at - 1)), 8);
    } else if (octets >= 8) {
      g = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(packed));
    } else {
      uint8_t seven[8] = {};
      std::memcpy(seven, packed, 7);
      g = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(seven));
    }
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dest), Spread(g));
  }

  // The first n (at most 7) septets of the last `left` octets of the eight
  // at `eight`.
  [[gnu::always_inline]] void UnpackLast(const uint8_t* eight, unsigned left, char* dest, unsigned n) const {
    __m128i g = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(eight));
    g = _mm_srl_epi64(g, _mm_cvtsi32_si128(static_cast<int>(8 * (8 - left))));
    uint64_t chars;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(&chars), Spread(g));
    text::StoreFirst(dest, chars, n);
  }
};
#endif

}  // namespace

uint8_t UnpackSeptets(const uint8_t* packed, uint8_t count, char* dest) {
  // Septet i is bits 7i to 7i + 6 of the octets read as one little-endian
  // bit stream: groups of eight septets fill seven octets. Groups are
  // spread whole, two at a time where the vector unit has it, and so are
  // the last septets where eight octets end with theirs; otherwise they go
  // through a bit accumulator. Only the octets that hold a septet are read,
  // and only `count` characters are written.
  const unsigned octets = (count * 7u + 7u) / 8u;
  unsigned i = 0;
  unsigned at = 0;  // octet of septet i
#if defined(__SSE2__)
  const SeptetPairs pairs;
  {
    const uint8_t* from = packed;
    char* to = dest;
    for (char* const end = dest + 32 * (count / 32u); to != end; to += 32, from += 28) {
      pairs.Unpack(from, to);
      pairs.Unpack(from + 14, to + 16);
    }
    i = 32 * (count / 32u);
    at = 28 * (count / 32u);
  }
  if (i + 16 <= count) {
    pairs.Unpack(packed + at, dest + i);
    i += 16;
    at += 14;
  }
  if (i + 8 <= count) {
    pairs.UnpackOne(packed, at, octets, dest + i);
    i += 8;
    at += 7;
  }
  if (i < count && octets >= 8) {
    // The last octets (fewer than seven) end the eight loaded here; moved
    // down, they are a group whose first count - i septets are written.
    pairs.UnpackLast(packed + octets - 8, octets - at, dest + i, count - i);
    return count;
  }
#else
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
#endif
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
