// A bounded read cursor over one layer of a frame: a base, an offset and a
// limit. Every read checks that its octets lie inside the limit before it
// touches them, so a layer never reads outside the octets it was given. The
// non-BER layers (link, IP, SCTP, M3UA, M2PA, MTP3, SCCP) parse through it; TCAP uses
// the library's BER cursor.
#pragma once

#include <cstdint>

namespace md::capture {

struct Span {
  const uint8_t* base = nullptr;
  uint32_t size = 0;

  Span() = default;
  Span(const uint8_t* b, uint32_t n) : base(b), size(n) {}

  // Has tells whether the n octets from offset pos all lie in the span.
  [[nodiscard]] bool Has(uint32_t pos, uint32_t n) const { return pos <= size && n <= size - pos; }
  // The readers below are called only after Has(pos, width).
  [[nodiscard]] uint8_t U8(uint32_t pos) const { return base[pos]; }
  [[nodiscard]] uint16_t Be16(uint32_t pos) const { return static_cast<uint16_t>(base[pos] << 8 | base[pos + 1]); }
  [[nodiscard]] uint16_t Le16(uint32_t pos) const { return static_cast<uint16_t>(base[pos] | base[pos + 1] << 8); }
  [[nodiscard]] uint32_t Be32(uint32_t pos) const {
    return static_cast<uint32_t>(base[pos]) << 24 | static_cast<uint32_t>(base[pos + 1]) << 16 |
           static_cast<uint32_t>(base[pos + 2]) << 8 | base[pos + 3];
  }
  [[nodiscard]] uint32_t Le32(uint32_t pos) const {
    return static_cast<uint32_t>(Le16(pos)) | static_cast<uint32_t>(Le16(pos + 2)) << 16;
  }
  // Sub gives the n octets from pos; callers have checked Has(pos, n).
  [[nodiscard]] Span Sub(uint32_t pos, uint32_t n) const { return Span(base + pos, n); }
  // From gives the octets from pos to the end; callers have checked pos <= size.
  [[nodiscard]] Span From(uint32_t pos) const { return Span(base + pos, size - pos); }
};

}  // namespace md::capture
