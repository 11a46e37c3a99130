/*
 * Walks the tags ahead of an exported PDU, notes the protocol that a name tag gives, and returns
 * the octets behind the end tag. Both outputs count only when the result is Skip::None.
 */
#include "capture/exported_pdu.h"

#include <cstring>

namespace md::capture {

namespace {

constexpr uint16_t kTagEnd = 0;
constexpr uint16_t kTagProtocolName = 12;
constexpr uint16_t kTagHeuristicName = 13;

// Whether the tag's value, up to its first zero octet, is the name.
bool Names(Span value, const char* name) {
  const uint32_t n = static_cast<uint32_t>(std::strlen(name));
  if (value.size < n || std::memcmp(value.base, name, n) != 0) return false;
  // A value longer than the name must go on with a zero octet: "sccp" padded with zeros matches,
  // "sccp2" does not.
  return value.size == n || value.U8(n) == 0;
}

}  // namespace

Skip ParseExportedPdu(Span frame, ExportedProtocol* protocol, Span* pdu) {
  uint32_t at = 0;
  bool named = false;
  for (;;) {
    if (!frame.Has(at, 4)) return Skip::ExportedPduMalformed;
    const uint16_t tag = frame.Be16(at);
    const uint32_t length = frame.Be16(at + 2);
    if (!frame.Has(at + 4, length)) return Skip::ExportedPduMalformed;
    const Span value = frame.Sub(at + 4, length);
    // Moving on before the end tag test leaves `at` behind the end tag and its value, where the
    // PDU starts.
    at += 4 + length;
    if (tag == kTagEnd) break;
    if (tag != kTagProtocolName && tag != kTagHeuristicName) continue;
    named = true;
    if (Names(value, "sccp")) {
      *protocol = ExportedProtocol::Sccp;
    } else if (Names(value, "tcap")) {
      *protocol = ExportedProtocol::Tcap;
    } else if (Names(value, "m3ua")) {
      *protocol = ExportedProtocol::M3ua;
    } else if (Names(value, "mtp3")) {
      *protocol = ExportedProtocol::Mtp3;
    } else {
      // An unknown name ends the walk at once, even after a known one.
      named = false;
      break;
    }
  }
  if (!named) return Skip::ExportedPduOther;
  *pdu = frame.From(at);
  return Skip::None;
}

}  // namespace md::capture
