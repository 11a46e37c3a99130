// libFuzzer target over the capture reader: one frame in, through every
// layer (link, IP, SCTP, M3UA, SCCP, TCAP), every component decoded through
// the decode driver and written as a line or a JSON object.
//
// Input: one control octet, then the frame.
//   c bits 0-2  the link type: Ethernet, Linux cooked v1, v2, raw IP, IPv4,
//               IPv6, bare TCAP (147); 7 as Ethernet
//       bit 3   JSON Lines instead of lines
//       bit 4   --raw text
//       bit 5   counted in the --stats summary too (one summary over the
//               inputs so far, written after each such input)
#include <cstddef>
#include <cstdint>
#include <memory>

#include "capture/decoder.h"
#include "capture/link.h"
#include "capture/output.h"
#include "capture/stats.h"
#include "frame_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size - 1 > md::fuzz::kMaxFrame) return 0;
  md::capture::CaptureOptions options;
  options.json = (data[0] & 0x08) != 0;
  options.raw = !options.json && (data[0] & 0x10) != 0;
  static md::capture::Output out(nullptr);  // discards what it is given
  out.Clear();
  md::capture::Counters counters;
  // A decoder per input, so that no dialogue of an earlier input counts.
  const auto decoder = std::make_unique<md::capture::CaptureDecoder>(options, &out, &counters);
  static md::capture::Stats stats;
  const bool summary = (data[0] & 0x20) != 0;
  if (summary) decoder->SetStats(&stats);
  decoder->Frame(md::fuzz::LinkTypeOf(data[0]), 1, 0, 0,
                 md::capture::Span(data + 1, static_cast<uint32_t>(size - 1)));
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
