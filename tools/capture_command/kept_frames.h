// The frames --write writes, in capture order, as the run reads them: a frame
// that carries a component kept is written at once, unless frames before it
// are held back. A frame is held back while a message that is not complete
// yet has a piece from it (an SCTP fragment, an SCCP segment): it is written
// when that message completes and is kept, dropped when it completes
// without, or never completes. Frames kept behind one held back wait with
// it. Bounded: past kMaxHeld octets held, the oldest is written as if kept.
#pragma once

#include <pcap/pcap.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "capture/frame.h"
#include "pcapng_writer.h"

namespace md::capture {

class KeptFrames {
 public:
  static constexpr size_t kMaxHeld = size_t{64} << 20;

  explicit KeptFrames(PcapngWriter* out) : out_(out) {}

  // After takes frame `number` once the decoder has read it: *kept holds the
  // numbers of the frames that carry what it kept in this frame (emptied
  // here), `reader` tells what is held.
  void After(uint64_t number, const pcap_pkthdr& header, const u_char* data, std::vector<uint64_t>* kept,
             const FrameReader& reader);
  // Finish writes what is kept and drops the rest, after the reader has
  // finished.
  void Finish(const FrameReader& reader) { Flush(reader, true); }

 private:
  struct Held {
    uint64_t number = 0;
    int64_t seconds = 0;
    uint32_t microseconds = 0;
    uint32_t original = 0;
    bool keep = false;
    std::vector<uint8_t> octets;
  };
  void Flush(const FrameReader& reader, bool end);
  void Write(const Held& h) {
    out_->Packet(h.seconds, h.microseconds, static_cast<uint32_t>(h.octets.size()), h.original, h.octets.data());
  }

  PcapngWriter* out_;
  std::deque<Held> held_;
  size_t octets_ = 0;
};

}  // namespace md::capture
