// User-data text of a TPDU: GSM 7-bit septets, 8-bit data or UCS-2, chosen
// by TP-DCS (3GPP TS 23.038 clause 4).
#include <cstring>

#include "text/text.h"
#include "sms/tpdu.h"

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

// The most octets a converted UCS-2 text may take; the destination of the
// user-data text holds one more, so the text always ends with a zero.
constexpr uint16_t kMaxAnsiOctets = 255;
constexpr uint16_t kUserDataTextSize = 256;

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

// The UCS-2 units of the first `chars` characters of big-endian `ucs2`,
// swapped into the platform's order. Only whole characters are read: an odd
// last octet is never touched.
template <class Unit>
void SwapUcs2(const uint8_t* ucs2, uint16_t chars, Unit* units) {
  for (uint16_t i = 0; i < chars; ++i) {
    units[i] = static_cast<Unit>((ucs2[2 * i] << 8) | ucs2[2 * i + 1]);
  }
}

#ifndef _WIN32
// A surrogate half stands for no character on its own in UCS-2 and is
// written as '?', so the text stays valid UTF-8.
// Writes one UCS-2 unit as UTF-8 at out; returns the position behind it.
char* PutUtf8(char* out, uint16_t unit) {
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
#endif

}  // namespace

uint8_t UnpackSeptets(const uint8_t* packed, uint8_t count, char* dest) {
  // Septet i is bits 7i to 7i + 6 of the octets read as one little-endian
  // bit stream: groups of eight septets fill seven octets. Whole groups are
  // taken seven octets at a time, the rest through a bit accumulator; each
  // octet is read once, and only the octets that hold a septet are read. No
  // alphabet table: each septet is written as its value, except that septet 0
  // (the GSM commercial at) is written as '@' so that it does not end the
  // text.
  const auto put = [dest](unsigned i, unsigned septet) {
    dest[i] = septet == 0 ? '@' : static_cast<char>(septet);
  };
  unsigned i = 0;
  const uint8_t* next = packed;
  for (; i + 8 <= count; i += 8, next += 7) {
    uint64_t group = 0;
    for (unsigned k = 0; k < 7; ++k) group |= static_cast<uint64_t>(next[k]) << (8 * k);
    for (unsigned k = 0; k < 8; ++k) put(i + k, static_cast<unsigned>(group >> (7 * k)) & 0x7F);
  }
  uint32_t bits = 0;
  unsigned held = 0;  // bits in the accumulator
  for (; i < count; ++i) {
    if (held < 7) {
      bits |= static_cast<uint32_t>(*next++) << held;
      held += 8;
    }
    put(i, bits & 0x7F);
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
  wchar_t units[kMaxAnsiOctets];
  SwapUcs2(ucs2, chars, units);
  char converted[kMaxAnsiOctets] = {};
  const int written = WideCharToMultiByte(CP_ACP, WC_COMPOSITECHECK, units, static_cast<int>(chars), converted,
                                          static_cast<int>(kMaxAnsiOctets), nullptr, nullptr);
  if (written <= 0 || written > static_cast<int>(kMaxAnsiOctets)) return 0;
  // Copied only on success: a failed conversion leaves dest as it was.
  text::Text text(dest, kUserDataTextSize);
  for (int i = 0; i < written; ++i) text.Put(converted[i]);
  return static_cast<uint16_t>(written);
#else
  // Outside Windows the "ANSI code page" is UTF-8. The text is converted
  // into a local buffer (at most 3 octets a character) and copied only when
  // it fits in 255 octets, so a longer one writes nothing.
  char converted[3 * kMaxAnsiOctets];
  char* out = converted;
  for (uint16_t i = 0; i < chars; ++i) {
    out = PutUtf8(out, static_cast<uint16_t>((ucs2[2 * i] << 8) | ucs2[2 * i + 1]));
  }
  const auto needed = static_cast<uint16_t>(out - converted);
  if (needed > kMaxAnsiOctets) return 0;
  std::memcpy(dest, converted, needed);
  return needed;
#endif
}

void DecodeUserDataText(const uint8_t* src, uint8_t srcLength, char* dest, uint8_t destLength, uint8_t dcs) {
  const uint8_t n = destLength < srcLength ? destLength : srcLength;
  switch (AlphabetOf(dcs)) {
    case Alphabet::kGsm7Bit:
      static_cast<void>(UnpackSeptets(src, n, dest));
      break;
    case Alphabet::kEightBit: {
      text::Text text(dest, kUserDataTextSize);
      text.PutN(reinterpret_cast<const char*>(src), n);
      break;
    }
    case Alphabet::kUcs2:
      // The converted text is kept whole (at most 255 octets, dest holds
      // 256): cutting it to TP-UDL octets would split multi-byte characters.
      static_cast<void>(Ucs2ToAnsi(src, srcLength, dest));
      break;
    case Alphabet::kNone:
      break;
  }
}

}  // namespace md::sms
