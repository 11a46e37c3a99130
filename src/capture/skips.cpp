#include "capture/skips.h"

namespace md::capture {

const char* SkipName(Skip s) {
  switch (s) {
    case Skip::None: return "none";
    case Skip::LinkType: return "link type not read";
    case Skip::LinkMalformed: return "link header truncated";
    case Skip::Mtp2NotMsu: return "MTP2 not MSU";
    case Skip::ExportedPduMalformed: return "exported PDU malformed";
    case Skip::ExportedPduOther: return "exported PDU protocol not read";
    case Skip::NotIp: return "not IP";
    case Skip::Ipv4Malformed: return "IPv4 malformed";
    case Skip::Ipv4Fragment: return "IPv4 fragment";
    case Skip::Ipv6Malformed: return "IPv6 malformed";
    case Skip::Ipv6Fragment: return "IPv6 fragment";
    case Skip::NotSctp: return "not SCTP";
    case Skip::SctpMalformed: return "SCTP malformed";
    case Skip::SctpRetransmission: return "SCTP retransmission";
    case Skip::SctpTsnReused: return "SCTP TSN reused";
    case Skip::SctpIncomplete: return "SCTP fragmented message incomplete";
    case Skip::SctpPayloadOther: return "SCTP payload not M3UA, M2PA, M2UA or SUA";
    case Skip::M2uaMalformed: return "M2UA malformed";
    case Skip::M2uaOther: return "M2UA not Data";
    case Skip::M3uaMalformed: return "M3UA malformed";
    case Skip::M3uaOther: return "M3UA not DATA";
    case Skip::M3uaNotSccp: return "M3UA DATA not SCCP";
    case Skip::M2paMalformed: return "M2PA malformed";
    case Skip::M2paOther: return "M2PA not User Data";
    case Skip::SuaMalformed: return "SUA malformed";
    case Skip::SuaOther: return "SUA not CLDT or CLDR";
    case Skip::Mtp3Malformed: return "MTP3 malformed";
    case Skip::Mtp3NotSccp: return "MTP3 not SCCP";
    case Skip::SccpMalformed: return "SCCP malformed";
    case Skip::SccpIncomplete: return "SCCP segmented message incomplete";
    case Skip::SccpOther: return "SCCP not (X/L)UDT or (X/L)UDTS";
    case Skip::SccpManagement: return "SCCP management";
    case Skip::TcapMalformed: return "TCAP malformed";
    case Skip::TcapUnknown: return "TCAP unknown message type";
    case Skip::TcapTooLong: return "TCAP over 65535 octets";
    case Skip::ComponentMalformed: return "component malformed";
    case Skip::ComponentUnknown: return "component type unknown";
    case Skip::NotMap: return "not MAP";
    case Skip::ParameterTooLong: return "parameter over 255 octets";
    case Skip::OpcodeNotLocal: return "opcode not local 0..255";
    case Skip::Count: break;
  }
  return "?";
}

}  // namespace md::capture
