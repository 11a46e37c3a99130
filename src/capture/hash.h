// A fast 64-bit hash of octets: the key of an SCCP calling
// address, and the fingerprint of an SCTP chunk's content.
#pragma once

#include <cstdint>
#include <cstring>

#include "capture/span.h"

namespace md::capture {

namespace hash_detail {

[[nodiscard]] inline uint64_t Load64(const uint8_t* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}
[[nodiscard]] inline uint64_t Load32(const uint8_t* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

// Both halves of the full product folded into one word: every input bit
// reaches every output bit in one multiplication.
[[nodiscard]] inline uint64_t Fold(uint64_t a, uint64_t b) {
#ifdef __SIZEOF_INT128__
  __extension__ typedef unsigned __int128 Wide;  // GCC's and clang's, on 64-bit targets
  const Wide r = static_cast<Wide>(a) * b;
  return static_cast<uint64_t>(r) ^ static_cast<uint64_t>(r >> 64);
#else
  const uint64_t r = (a ^ (a >> 29)) * (b | 1);
  return r ^ (r >> 32) ^ b;
#endif
}

inline constexpr uint64_t kK0 = 0xA0761D6478BD642Fu;
inline constexpr uint64_t kK1 = 0xE7037ED1A0B428DBu;
inline constexpr uint64_t kK2 = 0x8EBC6AF09C88C6E3u;

}  // namespace hash_detail

// Sixteen octets a multiplication; the last up to sixteen read as two words
// that may overlap the ones before (the length is mixed in, so the overlap
// tells no two inputs apart less well). A chunk of 150 octets costs about
// ten multiplications.
[[nodiscard]] inline uint64_t HashOctets(Span octets, uint64_t seed = 0) {
  using namespace hash_detail;
  const uint8_t* p = octets.base;
  const uint32_t n = octets.size;
  uint64_t h = seed ^ Fold(seed ^ kK0, n ^ kK1);
  uint64_t a = 0, b = 0;
  if (n >= 16) {
    uint32_t i = 0;
    for (; n - i > 16; i += 16) h = Fold(Load64(p + i) ^ kK1, Load64(p + i + 8) ^ h);
    a = Load64(p + n - 16);
    b = Load64(p + n - 8);
  } else if (n >= 8) {
    a = Load64(p);
    b = Load64(p + n - 8);
  } else if (n >= 4) {
    a = Load32(p) << 32 | Load32(p + n - 4);
  } else if (n > 0) {
    a = uint64_t{p[0]} << 16 | uint64_t{p[n / 2]} << 8 | p[n - 1];
  }
  h = Fold(a ^ kK1, b ^ h);
  return Fold(h ^ kK2, n ^ kK1);
}

}  // namespace md::capture
