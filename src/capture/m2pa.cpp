#include "capture/m2pa.h"

#include "capture/sigtran.h"

namespace md::capture {

namespace {

constexpr uint8_t kClassM2pa = 11;
constexpr uint8_t kUserData = 1;
// Common header (version, spare, class, type, length), then the backward
// and forward sequence numbers.
constexpr uint32_t kHeader = 16;

}  // namespace

Skip ParseM2pa(Span message, Span* mtp3) {
  Span body;
  if (!CommonHeader(message, kHeader, &body) || message.U8(2) != kClassM2pa) return Skip::M2paMalformed;
  if (message.U8(3) != kUserData || body.size == kHeader) return Skip::M2paOther;
  // The priority octet, then the MTP3 message.
  *mtp3 = body.From(kHeader + 1);
  return Skip::None;
}

}  // namespace md::capture
