// A fast 64-bit hash of octets: the key of an SCCP calling
// address, and the fingerprint of an SCTP chunk's content.
#pragma once

#include <cstdint>
#include <cstring>

#include "capture/span.h"

namespace md::capture {

// Four lanes of eight octets at a time, so that the multiplications of a
// long run do not wait on each other; the tail eight at a time.
[[nodiscard]] inline uint64_t HashOctets(Span octets, uint64_t seed = 0) {
  constexpr uint64_t kMul = 0xFF51AFD7ED558CCDu;
  uint64_t h = (seed ^ octets.size) * 0x9E3779B97F4A7C15u;
  uint32_t i = 0;
  if (octets.size >= 32) {
    uint64_t lane[4] = {h, h ^ 0x2545F4914F6CDD1Du, h ^ 0x94D049BB133111EBu, h ^ 0xBF58476D1CE4E5B9u};
    for (; octets.Has(i, 32); i += 32) {
      for (int k = 0; k < 4; ++k) {
        uint64_t w;
        std::memcpy(&w, octets.base + i + 8 * k, 8);
        lane[k] = (lane[k] ^ w) * kMul;
        lane[k] ^= lane[k] >> 29;
      }
    }
    h = lane[0] ^ (lane[1] << 1 | lane[1] >> 63) ^ (lane[2] << 2 | lane[2] >> 62) ^ (lane[3] << 3 | lane[3] >> 61);
  }
  for (; octets.Has(i, 8); i += 8) {
    uint64_t w;
    std::memcpy(&w, octets.base + i, 8);
    h = (h ^ w) * kMul;
    h ^= h >> 32;
  }
  uint64_t tail = 0;
  for (uint32_t k = 0; i + k < octets.size; ++k) tail |= static_cast<uint64_t>(octets.U8(i + k)) << (8 * k);
  h = (h ^ tail) * 0xC4CEB9FE1A85EC53u;
  return h ^ (h >> 29);
}

}  // namespace md::capture
