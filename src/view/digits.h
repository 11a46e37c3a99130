// The digits of a record's TBCD fields as the decoded-record view shows
// them: "<name>Digits" of a Digits field (up to the filler) and the "number"
// of an address string (its digit count's digits). The view writes them
// into its text; the capture selection compares them with what an engineer
// asked for.
#pragma once

#include <cstdint>
#include <cstring>

#include "ber/schema.h"

namespace md::view {

// TBCD digits as text: 0-9, then * # a b c; the filler shows as f.
inline constexpr char kTbcd[] = "0123456789*#abcf";

// Both digits of every octet, the low nibble's first.
struct TbcdPairs {
  char v[512];
  constexpr TbcdPairs() : v() {
    for (int i = 0; i < 256; ++i) {
      v[2 * i] = kTbcd[i & 15];
      v[2 * i + 1] = kTbcd[i >> 4];
    }
  }
};
inline constexpr TbcdPairs kTbcdPairs;

// The most digits either writer writes.
inline constexpr unsigned kMaxDigits = 2 * 255;

// The digits of the `size` octets at v up to the first filler nibble, at
// most kMaxDigits, at p; returns the end.
[[nodiscard]] inline char* WriteTbcdDigits(char* p, const uint8_t* v, uint16_t size) {
  char* const digits = p;
  for (uint16_t i = 0; i < size && static_cast<size_t>(p - digits) + 2 <= kMaxDigits; ++i) {
    const uint8_t low = v[i] & 0x0F;
    const uint8_t high = v[i] >> 4;
    if (low == 0x0F) break;
    *p++ = kTbcd[low];
    if (high == 0x0F) break;
    *p++ = kTbcd[high];
  }
  return p;
}

// How many digits an address string's number has (its digit count, at most
// what its octets hold); -1 when the schema's companion offsets lie outside
// the record, which then shows no number.
[[nodiscard]] inline int AddressDigitCount(const ber::RecordSchema* schema, const uint8_t* record) {
  const uint16_t countAt = schema->companionOffsets[0];
  const uint16_t digitsAt = schema->companionOffsets[1];
  const uint16_t octets = schema->companionOffsets[2];
  if (countAt >= schema->size || digitsAt + octets > schema->size) return -1;
  unsigned count = record[countAt];
  if (count > 2u * octets) count = 2u * octets;
  return static_cast<int>(count < kMaxDigits ? count : kMaxDigits);
}

// The first `count` (AddressDigitCount) digits of an address string at p.
// Both digits of each octet are stored, four octets to a store, so one
// place past them is written when the count is odd: p needs room for
// count + 1.
inline void WriteAddressDigits(char* p, const ber::RecordSchema* schema, const uint8_t* record, int count) {
  const uint8_t* digits = record + schema->companionOffsets[1];
  const unsigned pairs = static_cast<unsigned>(count + 1) / 2;
  unsigned i = 0;
  for (; i + 4 <= pairs; i += 4) {
    uint16_t d[4];
    for (unsigned k = 0; k < 4; ++k) std::memcpy(&d[k], kTbcdPairs.v + 2 * digits[i + k], 2);
    std::memcpy(p + 2 * i, d, 8);
  }
  for (; i < pairs; ++i) std::memcpy(p + 2 * i, kTbcdPairs.v + 2 * digits[i], 2);
}

}  // namespace md::view
