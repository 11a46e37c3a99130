// The exported PDU link type (252): tags, then one PDU of the protocol that
// the protocol-name tag names.
#pragma once

#include <cstdint>

#include "capture/skips.h"
#include "capture/span.h"

namespace md::capture {

enum class ExportedProtocol : uint8_t { Sccp, Tcap, M3ua, Mtp3 };

// ParseExportedPdu walks the tags (type and length, two octets each, most
// significant first; the value padded to four octets within its length) up
// to the end-of-options tag, and gives the PDU behind them when a protocol
// name tag (12, or 13 for a heuristic dissector) names "sccp", "tcap",
// "m3ua" or "mtp3". Skip::ExportedPduMalformed (a tag past the frame, no end
// tag), ExportedPduOther (another protocol, or none named).
[[nodiscard]] Skip ParseExportedPdu(Span frame, ExportedProtocol* protocol, Span* pdu);

}  // namespace md::capture
