/*
 * Finds the SCTP packet inside an IPv4 or IPv6 packet and hashes its address pair for the
 * association key. Both parsers check the stated lengths before cutting the payload, and write
 * *out only on success.
 */
#include "capture/ip.h"

namespace md::capture {

namespace {

// The addresses' octets folded into 64 bits (FNV-1a), source first.
uint64_t HashAddresses(Span packet, uint32_t from, uint32_t n) {
  uint64_t h = 0xCBF29CE484222325u;
  for (uint32_t i = 0; i < n; ++i) h = (h ^ packet.U8(from + i)) * 0x100000001B3u;
  return h;
}

}  // namespace

Skip ParseIpv4(Span packet, IpPacket* out) {
  if (!packet.Has(0, 20)) return Skip::Ipv4Malformed;
  const uint8_t first = packet.U8(0);
  // The low four bits count 4-octet units: a first octet of 0x45 gives 20, the smallest header
  // allowed.
  const uint32_t headerLength = (first & 0x0Fu) * 4;
  const uint32_t totalLength = packet.Be16(2);
  if (first >> 4 != 4 || headerLength < 20 || totalLength < headerLength || !packet.Has(0, totalLength)) {
    return Skip::Ipv4Malformed;
  }
  const uint16_t fragment = packet.Be16(6);
  // Tests the more-fragments bit and the 13-bit offset. The don't-fragment bit (0x4000) is in
  // neither mask, so such packets pass.
  if ((fragment & 0x2000) != 0 || (fragment & 0x1FFF) != 0) return Skip::Ipv4Fragment;
  if (packet.U8(9) != kProtocolSctp) return Skip::NotSctp;
  out->sctp = packet.Sub(headerLength, totalLength - headerLength);
  out->addresses = HashAddresses(packet, 12, 8);
  return Skip::None;
}

Skip ParseIpv6(Span packet, IpPacket* out) {
  if (!packet.Has(0, 40)) return Skip::Ipv6Malformed;
  const uint32_t payloadLength = packet.Be16(4);
  if (packet.U8(0) >> 4 != 6 || !packet.Has(40, payloadLength)) return Skip::Ipv6Malformed;
  const Span payload = packet.Sub(40, payloadLength);
  uint8_t next = packet.U8(6);
  uint32_t at = 0;
  for (;;) {
    switch (next) {
      case kProtocolSctp:
        out->sctp = payload.From(at);
        out->addresses = HashAddresses(packet, 8, 32);
        return Skip::None;
      case 0:   // hop-by-hop options
      case 43:  // routing
      case 60:  // destination options
        if (!payload.Has(at, 8)) return Skip::Ipv6Malformed;
        next = payload.U8(at);
        // The length octet leaves out the first 8 octets: 0 moves on by 8, 2 by 24. Every header
        // moves `at` forward, so the walk ends.
        at += (payload.U8(at + 1) + 1u) * 8;
        break;
      case 51:  // authentication header: its length in 4-octet units, less 2
        if (!payload.Has(at, 8)) return Skip::Ipv6Malformed;
        next = payload.U8(at);
        at += (payload.U8(at + 1) + 2u) * 4;
        break;
      case 44: {  // fragment: only an atomic fragment (offset 0, no more) is whole
        if (!payload.Has(at, 8)) return Skip::Ipv6Malformed;
        // The mask leaves out the two reserved bits: 0x0006 passes, while 0x0001 (more) and 0x0008
        // (offset 1) are skipped.
        if ((payload.Be16(at + 2) & 0xFFF9) != 0) return Skip::Ipv6Fragment;
        next = payload.U8(at);
        at += 8;
        break;
      }
      default:
        return Skip::NotSctp;
    }
    // Keeps `at` within the payload before From uses it. Equality passes, so SCTP may come out
    // empty.
    if (at > payload.size) return Skip::Ipv6Malformed;
  }
}

}  // namespace md::capture
