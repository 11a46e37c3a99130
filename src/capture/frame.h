// Frames through every layer: link, IP, SCTP (each DATA and I-DATA chunk,
// retransmissions dropped, fragments reassembled), M3UA, or M2PA or M2UA and
// MTP3, SCCP (segments reassembled, management messages counted), or SUA,
// then TCAP and its components, which go to a sink.
#pragma once

#include <cstdint>

#include "capture/associations.h"
#include "capture/ip.h"
#include "capture/reassembly.h"
#include "capture/sccp.h"
#include "capture/skips.h"
#include "capture/span.h"
#include "capture/tcap.h"

namespace md::capture {

class FrameSink {
 public:
  // OnMessage receives each TCAP message, before its components; sccp is
  // null for a bare TCAP frame.
  virtual void OnMessage(const SccpMessage* sccp, const TcapMessage& message) = 0;
  // OnComponent receives each component that reads.
  virtual void OnComponent(const SccpMessage* sccp, const TcapMessage& message, const Component& component) = 0;

 protected:
  ~FrameSink() = default;
};

// FrameReader reads the frames of one capture in order and hands every TCAP
// message and component in them to the sink. Frames, components found and
// every skip are counted in *counters; a skip never ends the run, and no
// layer reads outside the frame (or the message reassembled from frames).
// What it keeps from frame to frame is bounded: the TSN windows of the SCTP
// associations and the messages being reassembled (about 2.3 MB in all, in
// the object itself).
class FrameReader {
 public:
  explicit FrameReader(Counters* counters)
      : counters_(counters),
        sctpMessages_(&counters->skips[static_cast<int>(Skip::SctpIncomplete)]),
        sccpMessages_(&counters->skips[static_cast<int>(Skip::SccpIncomplete)]) {}
  FrameReader(const FrameReader&) = delete;
  FrameReader& operator=(const FrameReader&) = delete;

  // Read reads one frame of the given link type; its number is the count of
  // frames read.
  void Read(uint32_t linkType, Span frame, FrameSink* sink);
  // MessageFrames gives, while the sink receives a message and its
  // components, the numbers of the frames that carried it: the frame being
  // read, or every frame of its SCTP fragments and SCCP segments.
  [[nodiscard]] FrameList MessageFrames() const { return message_; }
  // Held tells whether the frame last read left a piece of a message that
  // is not complete yet; Holds whether an open message still has a piece
  // from that frame.
  [[nodiscard]] bool Held() const { return held_; }
  [[nodiscard]] bool Holds(uint64_t frame) const { return sctpMessages_.Holds(frame) || sccpMessages_.Holds(frame); }
  // Finish counts the messages whose pieces never all came, at the end of
  // the capture.
  void Finish();
  // Reset makes the reader as new, for another capture, without counting
  // what was left open.
  void Reset();

 private:
  void Sctp(const IpPacket& ip, FrameSink* sink);
  void SctpPayload(uint32_t ppid, Span message, FrameSink* sink);
  void M3ua(Span message, FrameSink* sink);
  void Mtp3(Span message, FrameSink* sink);
  void Sccp(Span message, const Mtp3Label& label, FrameSink* sink);
  // Deliver reads the TCAP message of an SCCP or SUA message, once its
  // segments are all there.
  void Deliver(SccpMessage* sccp, FrameSink* sink);

  Counters* counters_;
  Associations associations_;
  ChunkCopies copies_;
  Reassembly sctpMessages_;
  Reassembly sccpMessages_;
  uint64_t frame_ = 0;   // the number of the frame being read
  FrameList message_;    // the frames of the message being read
  bool held_ = false;    // the frame left a piece held
};

// ParseTcapMessage reads one TCAP message and hands it and its components to
// the sink.
void ParseTcapMessage(Span tcap, const SccpMessage* sccp, Counters* counters, FrameSink* sink);

}  // namespace md::capture
