// One frame through every layer: link, IP, SCTP (each DATA chunk), M3UA,
// SCCP, TCAP and its components, which go to a sink.
#pragma once

#include <cstdint>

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

// ParseFrame reads one frame of the given link type and hands every TCAP
// message and component in it to the sink. Frames, components found and
// every skip are counted in *counters; a skip never ends the run, and no
// layer reads outside the frame.
void ParseFrame(uint32_t linkType, Span frame, Counters* counters, FrameSink* sink);

// ParseTcapMessage is the TCAP part of ParseFrame, for one TCAP message.
void ParseTcapMessage(Span tcap, const SccpMessage* sccp, Counters* counters, FrameSink* sink);

}  // namespace md::capture
