#include "capture/m2ua.h"

namespace md::capture {

namespace {

constexpr uint8_t kClassMaup = 6;
constexpr uint8_t kMaupData = 1;
constexpr uint16_t kProtocolData1 = 0x0300;
constexpr uint16_t kProtocolData2 = 0x0301;

}  // namespace

Skip ParseM2ua(Span message, Span* mtp3) {
  if (!message.Has(0, 8)) return Skip::M2uaMalformed;
  const uint32_t length = message.Be32(4);
  if (message.U8(0) != 1 || length < 8 || !message.Has(0, length)) return Skip::M2uaMalformed;
  if (message.U8(2) != kClassMaup || message.U8(3) != kMaupData) return Skip::M2uaOther;
  const Span body = message.Sub(0, length);
  // Parameters: tag, length (with the four header octets), value, padding.
  uint32_t at = 8;
  while (at < body.size) {
    if (!body.Has(at, 4)) return Skip::M2uaMalformed;
    const uint16_t tag = body.Be16(at);
    const uint32_t parameterLength = body.Be16(at + 2);
    if (parameterLength < 4 || !body.Has(at, parameterLength)) return Skip::M2uaMalformed;
    if (tag == kProtocolData1) {
      *mtp3 = body.Sub(at + 4, parameterLength - 4);
      return Skip::None;
    }
    if (tag == kProtocolData2) {
      if (parameterLength < 5) return Skip::M2uaMalformed;
      *mtp3 = body.Sub(at + 5, parameterLength - 5);
      return Skip::None;
    }
    at += (parameterLength + 3) & ~3u;
  }
  return Skip::M2uaMalformed;  // a Data message without its Protocol Data
}

}  // namespace md::capture
