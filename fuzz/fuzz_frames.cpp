// libFuzzer target over the capture reader across frames: a count, then
// frames of SCTP chunks over four shared associations (frame_input.h), so
// that the fragments of SCTP user messages (DATA by consecutive TSNs, I-DATA
// by message id and fragment number), the TSN windows and the chunk
// fingerprints, and the segments of XUDT messages of several frames meet.
// One decoder serves every input, reset between them.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "capture/link.h"
#include "frame_input.h"
#include "fuzz_run.h"

namespace {

using md::fuzz::FramesChunk;

// Ethernet, IPv4 (addresses by association), SCTP (ports and tag by
// association), one DATA or I-DATA chunk with the user message.
size_t BuildFrame(const FramesChunk& c, uint32_t tsn, const uint8_t* user, size_t length, uint8_t* out) {
  const size_t header = c.iData ? 20 : 16;
  const size_t chunk = header + length;
  const size_t sctp = 12 + ((chunk + 3) & ~size_t{3});
  const size_t ip = 20 + sctp;
  size_t at = 0;
  static constexpr uint8_t kEthernet[14] = {0, 0x11, 0x22, 0x33, 0x44, 0x55, 0, 0x66, 0x77, 0x88, 0x99, 0xAA, 8, 0};
  std::memcpy(out, kEthernet, sizeof kEthernet);
  at += sizeof kEthernet;
  const uint8_t a = c.association;
  const uint8_t ipHeader[20] = {0x45, 0, static_cast<uint8_t>(ip >> 8), static_cast<uint8_t>(ip), 0, 1, 0x40, 0, 64,
                                132, 0, 0, 10, 0, 0, static_cast<uint8_t>(1 + a), 10, 0, 1, static_cast<uint8_t>(1 + (a & 1))};
  std::memcpy(out + at, ipHeader, sizeof ipHeader);
  at += sizeof ipHeader;
  const uint32_t tag = a == 3 ? 0 : 0x1000u + a;
  const uint8_t sctpHeader[12] = {0x0B, 0x59, 0x0B, static_cast<uint8_t>(0x59 + a), static_cast<uint8_t>(tag >> 24),
                                  static_cast<uint8_t>(tag >> 16), static_cast<uint8_t>(tag >> 8), static_cast<uint8_t>(tag),
                                  0, 0, 0, 0};
  std::memcpy(out + at, sctpHeader, sizeof sctpHeader);
  at += sizeof sctpHeader;
  const uint32_t ppid = md::fuzz::kFramesPpid[c.protocol & 3];
  uint8_t head[20] = {static_cast<uint8_t>(c.iData ? 64 : 0), c.flags, static_cast<uint8_t>(chunk >> 8),
                      static_cast<uint8_t>(chunk), static_cast<uint8_t>(tsn >> 24), static_cast<uint8_t>(tsn >> 16),
                      static_cast<uint8_t>(tsn >> 8), static_cast<uint8_t>(tsn)};
  if (c.iData) {
    head[9] = c.stream & 15;
    head[15] = static_cast<uint8_t>(c.stream >> 4);  // the message id
    if ((c.flags & 2) != 0) {
      head[19] = static_cast<uint8_t>(ppid);
    } else {
      head[19] = c.sequence;  // the fragment number
    }
  } else {
    head[9] = c.stream;
    head[11] = c.sequence;
    head[15] = static_cast<uint8_t>(ppid);
  }
  std::memcpy(out + at, head, header);
  at += header;
  if (length != 0) std::memcpy(out + at, user, length);
  at += length;
  while (at < 14 + ip) out[at++] = 0;
  return at;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > md::fuzz::kMaxFrame) return 0;
  md::fuzz::FuzzRun run(data[0], data[0] & 15);
  const size_t count = data[1];
  const uint8_t* at = data + 2;
  const uint8_t* const end = data + size;
  uint32_t tsn[4] = {1000, 2000, 3000, 0};
  static uint8_t frame[14 + 20 + 12 + 20 + 65536 + 4];
  for (size_t n = 0; n < count && end - at >= 4; ++n) {
    const FramesChunk c = md::fuzz::FramesChunkOf(at);
    at += 4;
    const uint8_t* user;
    size_t length;
    if (!md::fuzz::NextFrame(&at, end, &user, &length)) length = 0, user = at;
    tsn[c.association] += static_cast<uint32_t>(static_cast<int32_t>(c.step));
    const size_t frameSize = BuildFrame(c, tsn[c.association], user, length, frame);
    run.Frame(md::capture::kLinkEthernet, frame, frameSize);
  }
  return 0;
}
