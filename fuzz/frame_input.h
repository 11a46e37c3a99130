// The capture fuzzers' input layouts (see fuzz_frame.cpp and
// fuzz_frames.cpp), shared with their seed writer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "capture/link.h"

namespace md::fuzz {

inline constexpr size_t kMaxFrame = 70000;

inline constexpr uint32_t kFrameLinkTypes[16] = {
    capture::kLinkEthernet, capture::kLinkLinuxSll,        capture::kLinkLinuxSll2, capture::kLinkRaw,
    capture::kLinkIpv4,     capture::kLinkIpv6,            capture::kLinkUser0,     capture::kLinkMtp2WithHeader,
    capture::kLinkMtp2,     capture::kLinkMtp3,            capture::kLinkExportedPdu, capture::kLinkEthernet,
    capture::kLinkEthernet, capture::kLinkEthernet,        capture::kLinkEthernet,  capture::kLinkEthernet};

inline constexpr uint8_t kControlJson = 0x10;
inline constexpr uint8_t kControlRaw = 0x20;
inline constexpr uint8_t kControlAll = 0x40;
inline constexpr uint8_t kControlStats = 0x80;

inline uint32_t LinkTypeOf(uint8_t control) { return kFrameLinkTypes[control & 15]; }

// ControlFor gives the control octet of a link type (lines, escaped text).
inline uint8_t ControlFor(uint32_t linkType) {
  for (uint8_t i = 0; i < 11; ++i) {
    if (kFrameLinkTypes[i] == linkType) return i;
  }
  return 0;
}

// NextFrame takes the next frame from [*at, end): a two-octet length, most
// significant first, then that many octets; the rest of the input when the
// length runs past it (or only one octet is left). False at the end.
inline bool NextFrame(const uint8_t** at, const uint8_t* end, const uint8_t** frame, size_t* size) {
  if (*at >= end) return false;
  size_t n = static_cast<size_t>(end - *at);
  if (n < 2) {
    *frame = *at;
    *size = n;
    *at = end;
    return true;
  }
  const size_t length = static_cast<size_t>((*at)[0]) << 8 | (*at)[1];
  *frame = *at + 2;
  n -= 2;
  *size = length < n ? length : n;
  *at = *frame + *size;
  return true;
}


// ---- the multi-frame target (fuzz_frames.cpp) ----------------------------------------------
//
// Input: the control octet (its bits 4-7 as above; bits 0-3 a selection:
// --imsi, --msisdn, --errors, --write; the link type is always Ethernet), a
// count of frames, then each frame: a descriptor of four octets,
// a two-octet length (most significant first) and the chunk's user message
// (a length past the end takes the rest):
//   d0 bits 0-1  the association (4: addresses, ports and tag; the last
//                with verification tag 0)
//      bit 2     I-DATA instead of DATA
//      bit 3     U (unordered)
//      bit 4     E (last fragment)
//      bit 5     B (first fragment)
//      bits 6-7  the payload protocol: M3UA, M2PA, SUA, M2UA
//   d1           the TSN's step from the association's previous TSN (signed)
//   d2           the stream (DATA; I-DATA: bits 0-3 the stream, 4-7 the message id)
//   d3           DATA: the stream sequence number; I-DATA: the fragment number
// Every frame is one SCTP packet of one chunk over IPv4 in Ethernet, so that
// fragments, TSN windows and XUDT segments of several frames meet.
inline constexpr size_t kFramesMax = 255;
inline constexpr uint32_t kFramesPpid[4] = {3, 5, 4, 2};

struct FramesChunk {
  uint8_t association = 0;
  bool iData = false;
  uint8_t flags = 0x03;  // U, B and E as in the chunk
  uint8_t protocol = 0;  // index into kFramesPpid
  int8_t step = 1;
  uint8_t stream = 0;
  uint8_t sequence = 0;
};

inline uint8_t FramesDescriptor0(const FramesChunk& c) {
  return static_cast<uint8_t>((c.association & 3) | (c.iData ? 4 : 0) | ((c.flags & 4) != 0 ? 8 : 0) |
                              ((c.flags & 1) != 0 ? 16 : 0) | ((c.flags & 2) != 0 ? 32 : 0) | (c.protocol & 3) << 6);
}

inline FramesChunk FramesChunkOf(const uint8_t d[4]) {
  FramesChunk c;
  c.association = d[0] & 3;
  c.iData = (d[0] & 4) != 0;
  c.flags = static_cast<uint8_t>(((d[0] & 8) != 0 ? 4 : 0) | ((d[0] & 16) != 0 ? 1 : 0) | ((d[0] & 32) != 0 ? 2 : 0));
  c.protocol = d[0] >> 6;
  c.step = static_cast<int8_t>(d[1]);
  c.stream = d[2];
  c.sequence = d[3];
  return c;
}

}  // namespace md::fuzz
