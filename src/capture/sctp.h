// SCTP: the user messages of the DATA and I-DATA chunks of one packet.
#pragma once

#include <cstdint>

#include "capture/skips.h"
#include "capture/span.h"

namespace md::capture {

inline constexpr uint32_t kPpidM3ua = 3;

// SctpChunks walks the chunks of one SCTP packet, from the first behind the
// 12-octet common header. Chunks other than DATA and I-DATA are passed over.
class SctpChunks {
 public:
  explicit SctpChunks(Span packet) : packet_(packet), at_(12) {}

  // Valid tells whether the packet has its common header and a chunk header.
  [[nodiscard]] bool Valid() const { return packet_.Has(0, 16); }

  // Next finds the next DATA or I-DATA chunk. It returns false at the end of
  // the packet, or with *skip set to SctpMalformed when a chunk header is
  // cut short or its length runs past the packet (the walk stops there).
  // Otherwise true, with *skip None and *m3ua the user message when the
  // chunk holds a whole message with payload protocol 3; SctpFragment for a
  // piece of a fragmented message; SctpNotM3ua for another payload protocol;
  // SctpMalformed for a chunk too short for its own header.
  [[nodiscard]] bool Next(Span* m3ua, Skip* skip);

 private:
  Span packet_;
  uint32_t at_;
};

}  // namespace md::capture
