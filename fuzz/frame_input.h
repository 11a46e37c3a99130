// The frame fuzzer's input layout (see fuzz_frame.cpp), shared with its seed
// writer.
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

}  // namespace md::fuzz
