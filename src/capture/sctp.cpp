#include "capture/sctp.h"

namespace md::capture {

namespace {

constexpr uint8_t kChunkData = 0;
constexpr uint8_t kChunkIData = 64;

}  // namespace

bool SctpChunks::Next(DataChunk* out, Skip* skip) {
  *skip = Skip::None;
  while (at_ < packet_.size) {
    if (!packet_.Has(at_, 4)) {
      *skip = Skip::SctpMalformed;
      at_ = packet_.size;
      return false;
    }
    const uint8_t type = packet_.U8(at_);
    const uint8_t flags = packet_.U8(at_ + 1);
    const uint32_t length = packet_.Be16(at_ + 2);
    if (length < 4 || !packet_.Has(at_, length)) {
      *skip = Skip::SctpMalformed;
      at_ = packet_.size;
      return false;
    }
    const Span chunk = packet_.Sub(at_, length);
    at_ += (length + 3) & ~3u;  // chunks are padded to four octets; the last one may not be
    if (type != kChunkData && type != kChunkIData) continue;
    // DATA: TSN, stream, stream sequence, payload protocol, then the data.
    // I-DATA: TSN, stream, reserved, message id, payload protocol (first
    // fragment) or fragment sequence number, then the data.
    const bool iData = type == kChunkIData;
    const uint32_t header = iData ? 20 : 16;
    if (length < header) {
      *skip = Skip::SctpMalformed;
      return true;
    }
    *out = DataChunk{};
    out->iData = iData;
    out->flags = flags;
    out->tsn = chunk.Be32(4);
    out->stream = chunk.Be16(8);
    if (iData) {
      out->messageId = chunk.Be32(12);
      if (flags & kChunkBegin) {
        out->ppid = chunk.Be32(16);
      } else {
        out->fragment = chunk.Be32(16);
      }
    } else {
      out->ppid = chunk.Be32(12);
    }
    out->data = chunk.From(header);
    out->chunk = chunk;
    return true;
  }
  return false;
}

}  // namespace md::capture
