#include "capture/m2pa.h"

namespace md::capture {

namespace {

constexpr uint8_t kClassM2pa = 11;
constexpr uint8_t kUserData = 1;
// Common header (version, spare, class, type, length), then the backward
// and forward sequence numbers.
constexpr uint32_t kHeader = 16;

}  // namespace

Skip ParseM2pa(Span message, Span* mtp3) {
  if (!message.Has(0, 8)) return Skip::M2paMalformed;
  const uint32_t length = message.Be32(4);
  if (message.U8(0) != 1 || message.U8(2) != kClassM2pa || length < kHeader || !message.Has(0, length)) {
    return Skip::M2paMalformed;
  }
  if (message.U8(3) != kUserData || length == kHeader) return Skip::M2paOther;
  // The priority octet, then the MTP3 message.
  *mtp3 = message.Sub(kHeader + 1, length - kHeader - 1);
  return Skip::None;
}

}  // namespace md::capture
