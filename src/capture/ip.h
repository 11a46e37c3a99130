// IPv4 and IPv6: the SCTP packet inside an IP packet. Fragments are not
// reassembled: they are counted and skipped.
#pragma once

#include "capture/skips.h"
#include "capture/span.h"

namespace md::capture {

inline constexpr uint8_t kProtocolSctp = 132;

struct IpPacket {
  Span sctp;           // the SCTP packet
  uint64_t addresses;  // a hash of the source and destination addresses, in that order
};

// ParseIpv4 checks the header (version 4, header length, total length within
// the packet; octets behind the total length, such as Ethernet padding, are
// dropped) and gives the SCTP packet and its addresses. Skip::Ipv4Malformed, Ipv4Fragment (more
// fragments or an offset), NotSctp.
[[nodiscard]] Skip ParseIpv4(Span packet, IpPacket* out);

// ParseIpv6 checks the header (version 6, payload length within the packet)
// and walks the extension headers (hop-by-hop, routing, destination options,
// authentication, fragment) to SCTP. Skip::Ipv6Malformed, Ipv6Fragment (a
// fragment header other than an atomic one), NotSctp.
[[nodiscard]] Skip ParseIpv6(Span packet, IpPacket* out);

}  // namespace md::capture
