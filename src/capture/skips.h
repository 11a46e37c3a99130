// The kinds of frame, layer and component that the capture reader skips, and
// their counters. Every layer reports what stopped it as one of these; the
// run prints the non-zero counts at its end.
#pragma once

#include <cstdint>

namespace md::capture {

enum class Skip : uint8_t {
  None = 0,
  LinkType,           // the link type is none of those read
  LinkMalformed,      // shorter than its link header
  Mtp2NotMsu,         // an MTP2 fill-in or link status signal unit
  ExportedPduMalformed,
  ExportedPduOther,   // an exported PDU of another protocol
  NotIp,              // another network protocol (ARP, ...)
  Ipv4Malformed,
  Ipv4Fragment,
  Ipv6Malformed,
  Ipv6Fragment,
  NotSctp,            // another transport protocol (UDP, TCP, ...)
  SctpMalformed,
  SctpRetransmission, // a DATA chunk the association has already carried: its TSN and content
  SctpTsnReused,      // a TSN the association has carried with other content: read as new
  SctpIncomplete,     // a fragmented user message that never completed
  SctpPayloadOther,   // a DATA chunk of another payload protocol
  M2uaMalformed,
  M2uaOther,          // an M2UA message other than Data
  M3uaMalformed,
  M3uaOther,          // an M3UA message other than DATA
  M3uaNotSccp,        // DATA for another MTP3 user
  M2paMalformed,
  M2paOther,          // an M2PA message other than User Data with data
  SuaMalformed,
  SuaOther,           // an SUA message other than CLDT and CLDR
  Mtp3Malformed,
  Mtp3NotSccp,        // a message for another MTP3 user
  SccpMalformed,
  SccpIncomplete,     // a segmented XUDT or LUDT that never completed
  SccpOther,          // an SCCP message other than (X/L)UDT and (X/L)UDTS
  SccpManagement,     // an SCCP management message (subsystem 1), not TCAP
  TcapMalformed,
  TcapUnknown,        // a TCAP message type other than the five read
  TcapTooLong,        // more than 65535 octets
  ComponentMalformed,
  ComponentUnknown,   // an unknown component type
  NotMap,             // a component of a dialogue that is not MAP: found, not decoded
  ParameterTooLong,   // a parameter over 255 octets: found, not decoded
  OpcodeNotLocal,     // a global or out-of-range opcode: found, not decoded
  Count
};

inline constexpr int kSkipCount = static_cast<int>(Skip::Count);

// SkipName gives the name printed in the summary ("SCTP fragment").
const char* SkipName(Skip s);

struct Counters {
  uint64_t frames = 0;
  uint64_t components = 0;  // found
  uint64_t decoded = 0;     // handed to the decode driver
  uint64_t rendered = 0;    // of those, result 1
  uint64_t decodeErrors = 0;  // of those, "MAP Decode Error"
  uint64_t filtered = 0;    // found, left out by --opcode
  uint64_t unselected = 0;  // found, left out by the selection (--imsi, --msisdn, --errors, --dialogue)
  uint64_t skips[kSkipCount] = {};

  void Count(Skip s) { ++skips[static_cast<int>(s)]; }
  [[nodiscard]] uint64_t Of(Skip s) const { return skips[static_cast<int>(s)]; }
};

}  // namespace md::capture
