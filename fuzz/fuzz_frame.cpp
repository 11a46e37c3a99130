// libFuzzer target over the capture reader: a sequence of frames of one link
// type through every layer (link, IP, SCTP with its retransmission windows
// and fragment reassembly, M3UA, M2PA, M2UA, MTP3, SUA, SCCP with its segment
// reassembly, TCAP), every component decoded through the decode driver and
// written as a line or a JSON object. One decoder serves every input, reset
// between them, so that nothing of an earlier input counts.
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

#include "frame_input.h"
#include "fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size - 1 > md::fuzz::kMaxFrame) return 0;
  md::fuzz::FuzzRun run(data[0]);
  const uint32_t linkType = md::fuzz::LinkTypeOf(data[0]);
  const uint8_t* at = data + 1;
  const uint8_t* frame;
  size_t frameSize;
  while (md::fuzz::NextFrame(&at, data + size, &frame, &frameSize)) run.Frame(linkType, frame, frameSize);
  return 0;
}
