// A fast 64-bit hash of octets, eight at a time: the key of an SCCP calling
// address, and the fingerprint of an SCTP chunk's content.
#pragma once

#include <cstdint>
#include <cstring>

#include "capture/span.h"

namespace md::capture {

[[nodiscard]] inline uint64_t HashOctets(Span octets, uint64_t seed = 0) {
  uint64_t h = (seed ^ octets.size) * 0x9E3779B97F4A7C15u;
  uint32_t i = 0;
  for (; octets.Has(i, 8); i += 8) {
    uint64_t w;
    std::memcpy(&w, octets.base + i, 8);
    h = (h ^ w) * 0xFF51AFD7ED558CCDu;
    h ^= h >> 32;
  }
  uint64_t tail = 0;
  for (uint32_t k = 0; i + k < octets.size; ++k) tail |= static_cast<uint64_t>(octets.U8(i + k)) << (8 * k);
  h = (h ^ tail) * 0xC4CEB9FE1A85EC53u;
  return h ^ (h >> 29);
}

}  // namespace md::capture
