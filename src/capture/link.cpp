#include "capture/link.h"

#include "capture/exported_pdu.h"

namespace md::capture {

namespace {

constexpr uint16_t kEtherIpv4 = 0x0800;
constexpr uint16_t kEtherIpv6 = 0x86DD;

bool IsVlanTag(uint16_t type) { return type == 0x8100 || type == 0x88A8 || type == 0x9100; }

// The packet of EtherType `type` whose octets start at `next`, past any VLAN
// tags (each a 16-bit tag control and the next EtherType).
Skip FromEtherType(Span frame, uint16_t type, uint32_t next, LinkPayload* out) {
  while (IsVlanTag(type)) {
    if (!frame.Has(next, 4)) return Skip::LinkMalformed;
    type = frame.Be16(next + 2);
    next += 4;
  }
  if (type == kEtherIpv4) {
    out->network = Network::Ipv4;
  } else if (type == kEtherIpv6) {
    out->network = Network::Ipv6;
  } else {
    return Skip::NotIp;
  }
  out->payload = frame.From(next);
  return Skip::None;
}

Skip RawIp(Span frame, LinkPayload* out) {
  if (!frame.Has(0, 1)) return Skip::LinkMalformed;
  const uint8_t version = frame.U8(0) >> 4;
  if (version == 4) {
    out->network = Network::Ipv4;
  } else if (version == 6) {
    out->network = Network::Ipv6;
  } else {
    return Skip::NotIp;
  }
  out->payload = frame;
  return Skip::None;
}

// An MTP2 signal unit from offset `at`: backward and forward sequence
// numbers and the length indicator, one octet each (two each in the Annex A
// form, the indicator in 9 bits), then the MTP3 message of a message signal
// unit. The indicator counts the octets behind it when below 63 (the FCS,
// when captured, lies behind them); 63 stands for any longer unit.
Skip Mtp2(Span frame, uint32_t at, bool extended, LinkPayload* out) {
  const uint32_t header = extended ? 6 : 3;
  if (!frame.Has(at, header)) return Skip::LinkMalformed;
  const uint32_t indicator = extended ? frame.Le16(at + 4) & 0x1FFu : frame.U8(at + 2) & 0x3Fu;
  if (indicator < 3) return Skip::Mtp2NotMsu;
  const Span rest = frame.From(at + header);
  out->network = Network::Mtp3;
  out->payload = indicator < 63 && indicator <= rest.size ? rest.Sub(0, indicator) : rest;
  return Skip::None;
}

Skip Exported(Span frame, LinkPayload* out) {
  ExportedProtocol protocol = ExportedProtocol::Sccp;
  if (const Skip s = ParseExportedPdu(frame, &protocol, &out->payload); s != Skip::None) return s;
  switch (protocol) {
    case ExportedProtocol::Sccp: out->network = Network::Sccp; break;
    case ExportedProtocol::Tcap: out->network = Network::Tcap; break;
    case ExportedProtocol::M3ua: out->network = Network::M3ua; break;
    case ExportedProtocol::Mtp3: out->network = Network::Mtp3; break;
  }
  return Skip::None;
}

}  // namespace

bool IsLinkTypeRead(uint32_t linkType) {
  switch (linkType) {
    case kLinkEthernet:
    case kLinkRaw:
    case kLinkRawFile:
    case kLinkLinuxSll:
    case kLinkUser0:
    case kLinkIpv4:
    case kLinkIpv6:
    case kLinkLinuxSll2:
    case kLinkMtp2WithHeader:
    case kLinkMtp2:
    case kLinkMtp3:
    case kLinkExportedPdu:
      return true;
    default:
      return false;
  }
}

Skip ParseLink(uint32_t linkType, Span frame, LinkPayload* out) {
  switch (linkType) {
    case kLinkEthernet:  // destination, source, EtherType
      if (!frame.Has(0, 14)) return Skip::LinkMalformed;
      return FromEtherType(frame, frame.Be16(12), 14, out);
    case kLinkLinuxSll:
      // Packet type, ARPHRD type, address length, 8 address octets, protocol.
      if (!frame.Has(0, 16)) return Skip::LinkMalformed;
      return FromEtherType(frame, frame.Be16(14), 16, out);
    case kLinkLinuxSll2:
      // Protocol, reserved, interface index, ARPHRD type, packet type,
      // address length, 8 address octets.
      if (!frame.Has(0, 20)) return Skip::LinkMalformed;
      return FromEtherType(frame, frame.Be16(0), 20, out);
    case kLinkRaw:
    case kLinkRawFile:
      return RawIp(frame, out);
    case kLinkIpv4:
      out->network = Network::Ipv4;
      out->payload = frame;
      return Skip::None;
    case kLinkIpv6:
      out->network = Network::Ipv6;
      out->payload = frame;
      return Skip::None;
    case kLinkUser0:
      out->network = Network::Tcap;
      out->payload = frame;
      return Skip::None;
    case kLinkMtp2WithHeader:  // sent, Annex A used, link number
      if (!frame.Has(0, 4)) return Skip::LinkMalformed;
      return Mtp2(frame, 4, frame.U8(1) != 0, out);
    case kLinkMtp2:
      return Mtp2(frame, 0, false, out);
    case kLinkMtp3:
      out->network = Network::Mtp3;
      out->payload = frame;
      return Skip::None;
    case kLinkExportedPdu:
      return Exported(frame, out);
    default:
      return Skip::LinkType;
  }
}

}  // namespace md::capture
