// Link layers: the network packet inside a frame of a given link type.
#pragma once

#include <cstdint>

#include "capture/skips.h"
#include "capture/span.h"

namespace md::capture {

// Link types as libpcap reports them (DLT_ values of Linux); 101 is the file
// value of raw IP, which libpcap reports as 12.
inline constexpr uint32_t kLinkEthernet = 1;
inline constexpr uint32_t kLinkRaw = 12;
inline constexpr uint32_t kLinkRawFile = 101;
inline constexpr uint32_t kLinkLinuxSll = 113;
inline constexpr uint32_t kLinkMtp2WithHeader = 139;  // MTP2 behind a 4-octet pseudo-header
inline constexpr uint32_t kLinkMtp2 = 140;
inline constexpr uint32_t kLinkMtp3 = 141;
inline constexpr uint32_t kLinkUser0 = 147;  // one bare TCAP message per frame
inline constexpr uint32_t kLinkIpv4 = 228;
inline constexpr uint32_t kLinkIpv6 = 229;
inline constexpr uint32_t kLinkExportedPdu = 252;
inline constexpr uint32_t kLinkLinuxSll2 = 276;

// IsLinkTypeRead tells whether frames of this link type are read.
[[nodiscard]] bool IsLinkTypeRead(uint32_t linkType);

// What a frame carries: an IP packet, or an SS7 layer directly.
enum class Network : uint8_t { Ipv4, Ipv6, Mtp3, M3ua, Sccp, Tcap };

struct LinkPayload {
  Network network = Network::Ipv4;
  Span payload;
};

// ParseLink finds the network packet of a frame: Ethernet (any number of
// 802.1Q / 802.1ad tags), Linux cooked capture v1 and v2, raw IP (the version
// nibble tells IPv4 from IPv6), IPv4, IPv6, MTP2 (its message signal units;
// with or without the pseudo-header, whose Annex A flag selects the
// extended sequence numbers), MTP3, the exported PDU of an "sccp", "tcap",
// "m3ua" or "mtp3" dissector, and the user link type 147 whose frame is a
// TCAP message. Skip::None, or why the frame is skipped.
[[nodiscard]] Skip ParseLink(uint32_t linkType, Span frame, LinkPayload* out);

}  // namespace md::capture
