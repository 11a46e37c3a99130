// The frame fuzzer's input layout (see fuzz_frame.cpp), shared with its seed
// writer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "capture/link.h"

namespace md::fuzz {

inline constexpr size_t kMaxFrame = 70000;

inline constexpr uint32_t kFrameLinkTypes[8] = {
    capture::kLinkEthernet, capture::kLinkLinuxSll, capture::kLinkLinuxSll2, capture::kLinkRaw,
    capture::kLinkIpv4,     capture::kLinkIpv6,     capture::kLinkUser0,     capture::kLinkEthernet};

inline uint32_t LinkTypeOf(uint8_t control) { return kFrameLinkTypes[control & 7]; }

// ControlFor gives the control octet of a link type (lines, escaped text).
inline uint8_t ControlFor(uint32_t linkType) {
  for (uint8_t i = 0; i < 7; ++i) {
    if (kFrameLinkTypes[i] == linkType) return i;
  }
  return 0;
}

}  // namespace md::fuzz
