#include "capture/frame.h"

#include "capture/hash.h"
#include "capture/link.h"
#include "capture/m2pa.h"
#include "capture/m2ua.h"
#include "capture/m3ua.h"
#include "capture/mtp3.h"
#include "capture/sctp.h"
#include "capture/sua.h"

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
    // Counted before `more` is tested, so that an error that also ends the walk is not lost.
    if (s != Skip::None) counters->Count(s);
    if (!more) break;
    if (s != Skip::None) continue;
    ++counters->components;
    sink->OnComponent(sccp, message, component);
  }
}

void FrameReader::Sccp(Span message, const Mtp3Label& label, FrameSink* sink) {
  SccpMessage sccp;
  if (const Skip s = ParseSccp(message, &sccp); s != Skip::None) {
    counters_->Count(s);
    return;
  }
  sccp.label = label;
  Deliver(&sccp, sink);
}

void FrameReader::Deliver(SccpMessage* message, FrameSink* sink) {
  SccpMessage& sccp = *message;
  if (sccp.segment) {
    // Segments in the order of the segments remaining, counting down to 0
    // in the last; keyed by the calling address and the local reference.
    const PieceKey key{HashOctets(sccp.callingOctets), sccp.reference};
    Span whole;
    uint32_t tag;
    FrameList frames;
    const Reassembly::Result r = sccpMessages_.Add(key, 15u - sccp.remaining, sccp.firstSegment, sccp.remaining == 0, 0,
                                                   sccp.data, message_, &whole, &tag, &frames);
    if (r != Reassembly::Result::Complete) {
      held_ = held_ || r == Reassembly::Result::Held;
      return;
    }
    sccp.data = whole;
    message_ = frames;
  }
  // SCCP management (subsystem 1) carries its own messages, not TCAP.
  if ((sccp.called.hasSsn && sccp.called.ssn == kSsnManagement) ||
      (sccp.calling.hasSsn && sccp.calling.ssn == kSsnManagement)) {
    counters_->Count(Skip::SccpManagement);
    return;
  }
  ParseTcapMessage(sccp.data, &sccp, counters_, sink);
}

void FrameReader::M3ua(Span message, FrameSink* sink) {
  Span sccp;
  if (const Skip s = ParseM3ua(message, &sccp); s != Skip::None) {
    counters_->Count(s);
    return;
  }
  Sccp(sccp, Mtp3Label{}, sink);
}

void FrameReader::Mtp3(Span message, FrameSink* sink) {
  Mtp3Label label;
  Span sccp;
  if (const Skip s = ParseMtp3(message, &label, &sccp); s != Skip::None) {
    counters_->Count(s);
    return;
  }
  Sccp(sccp, label, sink);
}

void FrameReader::SctpPayload(uint32_t ppid, Span message, FrameSink* sink) {
  if (ppid == kPpidM3ua) return M3ua(message, sink);
  if (ppid == kPpidM2pa || ppid == kPpidM2ua) {  // an MTP3 message
    Span mtp3;
    if (const Skip s = ppid == kPpidM2pa ? ParseM2pa(message, &mtp3) : ParseM2ua(message, &mtp3); s != Skip::None) {
      counters_->Count(s);
      return;
    }
    return Mtp3(mtp3, sink);
  }
  if (ppid == kPpidSua) {
    SccpMessage sccp;
    if (const Skip s = ParseSua(message, &sccp); s != Skip::None) {
      counters_->Count(s);
      return;
    }
    return Deliver(&sccp, sink);
  }
  counters_->Count(Skip::SctpPayloadOther);
}

void FrameReader::Sctp(const IpPacket& ip, FrameSink* sink) {
  SctpChunks chunks(ip.sctp);
  if (!chunks.Valid()) {
    counters_->Count(Skip::SctpMalformed);
    return;
  }
  // The association: both addresses, both ports, the verification tag.
  const uint64_t association = (ip.addresses ^ chunks.PortsAndTag()) * 0x9E3779B97F4A7C15u;
  DataChunk chunk;
  Skip chunkSkip;
  for (;;) {
    const bool more = chunks.Next(&chunk, &chunkSkip);
    if (chunkSkip != Skip::None) counters_->Count(chunkSkip);
    if (!more) break;
    if (chunkSkip != Skip::None) continue;
    // A retransmission repeats a TSN and the content it came with: the
    // chunk but for its TSN (flags, length, stream, stream sequence or
    // message id, payload protocol, the data).
    const uint32_t head = chunk.chunk.Be32(0);
    const uint64_t fingerprint =
        HashOctets(chunk.chunk.From(8), (association ^ (uint64_t{chunk.tsn} << 32 | head)) * 0xD1B54A32D192ED03u);
    if (associations_.Seen(association, chunk.tsn)) {
      if (copies_.Carried(association, chunk.tsn, fingerprint)) {
        counters_->Count(Skip::SctpRetransmission);
        continue;
      }
      counters_->Count(Skip::SctpTsnReused);
    } else {
      copies_.Record(association, chunk.tsn, fingerprint);
    }
    if (chunk.Whole()) {
      message_ = FrameList{&frame_, 1};
      SctpPayload(chunk.ppid, chunk.data, sink);
      continue;
    }
    // A fragment: DATA fragments of one message have consecutive TSNs;
    // I-DATA ones share a message id and count their fragment number.
    PieceKey key{association, chunk.stream};
    uint32_t sequence = chunk.tsn;
    if (chunk.iData) {
      key.which = static_cast<uint64_t>(chunk.stream) << 32 | chunk.messageId;
      key.who ^= (chunk.flags & 0x04) != 0 ? 1 : 0;  // unordered messages count ids of their own
      sequence = chunk.fragment;
    }
    Span whole;
    uint32_t ppid;
    FrameList frames;
    const Reassembly::Result r =
        sctpMessages_.Add(key, sequence, (chunk.flags & kChunkBegin) != 0, (chunk.flags & kChunkEnd) != 0, chunk.ppid,
                          chunk.data, FrameList{&frame_, 1}, &whole, &ppid, &frames);
    if (r == Reassembly::Result::Complete) {
      message_ = frames;
      SctpPayload(ppid, whole, sink);
    } else if (r == Reassembly::Result::Held) {
      held_ = true;
    }
  }
}

void FrameReader::Read(uint32_t linkType, Span frame, FrameSink* sink) {
  frame_ = ++counters_->frames;
  message_ = FrameList{&frame_, 1};
  held_ = false;
  LinkPayload link;
  if (const Skip s = ParseLink(linkType, frame, &link); s != Skip::None) {
    counters_->Count(s);
    return;
  }
  switch (link.network) {
    case Network::Tcap: return ParseTcapMessage(link.payload, nullptr, counters_, sink);
    case Network::Sccp: return Sccp(link.payload, Mtp3Label{}, sink);
    case Network::M3ua: return M3ua(link.payload, sink);
    case Network::Mtp3: return Mtp3(link.payload, sink);
    case Network::Ipv4:
    case Network::Ipv6: break;
  }
  IpPacket ip;
  const Skip s = link.network == Network::Ipv4 ? ParseIpv4(link.payload, &ip) : ParseIpv6(link.payload, &ip);
  if (s != Skip::None) {
    counters_->Count(s);
    return;
  }
  Sctp(ip, sink);
}

void FrameReader::Finish() {
  // Each reassembly holds a pointer to its own skip counter, so unfinished SCTP and SCCP messages
  // are counted apart.
  sctpMessages_.Finish();
  sccpMessages_.Finish();
}

void FrameReader::Reset() {
  associations_.Reset();
  copies_.Reset();
  sctpMessages_.Reset();
  sccpMessages_.Reset();
}

}  // namespace md::capture
