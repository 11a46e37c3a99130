// SCTP: the DATA and I-DATA chunks of one packet.
#pragma once

#include <cstdint>

#include "capture/skips.h"
#include "capture/span.h"

namespace md::capture {

inline constexpr uint32_t kPpidM3ua = 3;
inline constexpr uint32_t kPpidM2pa = 5;

inline constexpr uint8_t kChunkBegin = 0x02;  // B: the first fragment of a user message
inline constexpr uint8_t kChunkEnd = 0x01;    // E: the last fragment

// One DATA or I-DATA chunk.
struct DataChunk {
  bool iData = false;
  uint8_t flags = 0;          // U, B and E
  uint32_t tsn = 0;
  uint16_t stream = 0;
  uint32_t messageId = 0;     // I-DATA: the message identifier
  uint32_t fragment = 0;      // I-DATA: the fragment sequence number (0 in the first fragment)
  uint32_t ppid = 0;          // DATA: every chunk; I-DATA: the first fragment only
  Span data;
  Span chunk;                 // the whole chunk, header included

  [[nodiscard]] bool Whole() const { return (flags & (kChunkBegin | kChunkEnd)) == (kChunkBegin | kChunkEnd); }
};

// SctpChunks walks the chunks of one SCTP packet, from the first behind the
// 12-octet common header. Chunks other than DATA and I-DATA are passed over.
class SctpChunks {
 public:
  explicit SctpChunks(Span packet) : packet_(packet), at_(12) {}

  // Valid tells whether the packet has its common header and a chunk header.
  [[nodiscard]] bool Valid() const { return packet_.Has(0, 16); }
  // The common header's ports and verification tag, as one value.
  [[nodiscard]] uint64_t PortsAndTag() const {
    return static_cast<uint64_t>(packet_.Be32(0)) << 32 | packet_.Be32(4);
  }

  // Next finds the next DATA or I-DATA chunk. It returns false at the end of
  // the packet, or with *skip set to SctpMalformed when a chunk header is
  // cut short or its length runs past the packet (the walk stops there).
  // Otherwise true, with *skip None and *out the chunk, or SctpMalformed for
  // a chunk too short for its own header.
  [[nodiscard]] bool Next(DataChunk* out, Skip* skip);

 private:
  Span packet_;
  uint32_t at_;
};

}  // namespace md::capture
