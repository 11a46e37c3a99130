// libFuzzer target over the capture reader: a sequence of frames of one link
// type through every layer (link, IP, SCTP with its retransmission windows
// and fragment reassembly, M3UA, M2PA, MTP3, SUA, SCCP with its segment
// reassembly, TCAP), every component decoded through the decode driver and
// written as a line or a JSON object.
//
// Input: one control octet, then the frames, each a two-octet length (most
// significant first) and its octets; a length past the end takes the rest.
//   c bits 0-3  the link type: Ethernet, Linux cooked v1, v2, raw IP, IPv4,
//               IPv6, bare TCAP (147), MTP2 with pseudo-header (139), MTP2
//               (140), MTP3 (141), exported PDU (252); 11 to 15 as Ethernet
//       bit 4   JSON Lines instead of lines
//       bit 5   --raw text
//       bit 6   --all
//       bit 7   counted in the --stats summary too (one summary over the
//               inputs so far, written after each such input)
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "capture/decoder.h"
#include "capture/link.h"
#include "capture/output.h"
#include "capture/stats.h"
#include "frame_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size - 1 > md::fuzz::kMaxFrame) return 0;
  md::capture::CaptureOptions options;
  options.json = (data[0] & md::fuzz::kControlJson) != 0;
  options.raw = !options.json && (data[0] & md::fuzz::kControlRaw) != 0;
  options.all = (data[0] & md::fuzz::kControlAll) != 0;
  static md::capture::Output out(nullptr);  // discards what it is given
  out.Clear();
  md::capture::Counters counters;
  // A decoder per input, so that no dialogue or piece of an earlier input counts.
  const auto decoder = std::make_unique<md::capture::CaptureDecoder>(options, &out, &counters);
  static md::capture::Stats stats;
  const bool summary = (data[0] & md::fuzz::kControlStats) != 0;
  if (summary) decoder->SetStats(&stats);
  const uint32_t linkType = md::fuzz::LinkTypeOf(data[0]);
  const uint8_t* at = data + 1;
  const uint8_t* frame;
  size_t frameSize;
  uint64_t number = 0;
  while (md::fuzz::NextFrame(&at, data + size, &frame, &frameSize)) {
    // Each frame in a buffer of its own size, so that a read behind it is
    // seen, whichever frame of the input it is.
    const std::unique_ptr<uint8_t[]> copy(new uint8_t[frameSize + (frameSize == 0 ? 1 : 0)]);
    std::memcpy(copy.get(), frame, frameSize);
    decoder->Frame(linkType, ++number, 0, 0, md::capture::Span(copy.get(), static_cast<uint32_t>(frameSize)));
  }
  decoder->Finish();
  if (summary) {
    out.Clear();
    if (options.json) {
      stats.WriteJson(&out, options);
    } else {
      stats.WriteTable(&out, options);
    }
  }
  return 0;
}
