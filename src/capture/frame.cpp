#include "capture/frame.h"

#include "capture/ip.h"
#include "capture/link.h"
#include "capture/m3ua.h"
#include "capture/sctp.h"

namespace md::capture {

void ParseTcapMessage(Span tcap, const SccpMessage* sccp, Counters* counters, FrameSink* sink) {
  TcapMessage message;
  if (const Skip s = ParseTcap(tcap, &message); s != Skip::None) {
    counters->Count(s);
    return;
  }
  sink->OnMessage(sccp, message);
  TcapComponents components(tcap, message);
  Component component;
  Skip s;
  for (;;) {
    const bool more = components.Next(&component, &s);
    if (s != Skip::None) counters->Count(s);
    if (!more) break;
    if (s != Skip::None) continue;
    ++counters->components;
    sink->OnComponent(sccp, message, component);
  }
}

namespace {

void ParseM3uaMessage(Span m3ua, Counters* counters, FrameSink* sink) {
  Span sccpOctets;
  if (const Skip s = ParseM3ua(m3ua, &sccpOctets); s != Skip::None) {
    counters->Count(s);
    return;
  }
  SccpMessage sccp;
  if (const Skip s = ParseSccp(sccpOctets, &sccp); s != Skip::None) {
    counters->Count(s);
    return;
  }
  ParseTcapMessage(sccp.data, &sccp, counters, sink);
}

}  // namespace

void ParseFrame(uint32_t linkType, Span frame, Counters* counters, FrameSink* sink) {
  ++counters->frames;
  LinkPayload link;
  if (const Skip s = ParseLink(linkType, frame, &link); s != Skip::None) {
    counters->Count(s);
    return;
  }
  if (link.network == Network::Tcap) {
    ParseTcapMessage(link.payload, nullptr, counters, sink);
    return;
  }
  Span sctp;
  const Skip s = link.network == Network::Ipv4 ? ParseIpv4(link.payload, &sctp) : ParseIpv6(link.payload, &sctp);
  if (s != Skip::None) {
    counters->Count(s);
    return;
  }
  SctpChunks chunks(sctp);
  if (!chunks.Valid()) {
    counters->Count(Skip::SctpMalformed);
    return;
  }
  Span m3ua;
  Skip chunkSkip;
  for (;;) {
    const bool more = chunks.Next(&m3ua, &chunkSkip);
    if (chunkSkip != Skip::None) counters->Count(chunkSkip);
    if (!more) break;
    if (chunkSkip == Skip::None) ParseM3uaMessage(m3ua, counters, sink);
  }
}

}  // namespace md::capture
