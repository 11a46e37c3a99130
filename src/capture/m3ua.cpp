#include "capture/m3ua.h"

namespace md::capture {

namespace {

constexpr uint16_t kProtocolData = 0x0210;
constexpr uint8_t kServiceSccp = 3;

}  // namespace

Skip ParseM3ua(Span message, Span* sccp) {
  if (!message.Has(0, 8)) return Skip::M3uaMalformed;
  const uint32_t length = message.Be32(4);
  if (message.U8(0) != 1 || length < 8 || !message.Has(0, length)) return Skip::M3uaMalformed;
  if (message.U8(2) != 1 || message.U8(3) != 1) return Skip::M3uaOther;
  const Span body = message.Sub(0, length);
  // Parameters: tag, length (with the four header octets), value, padding.
  uint32_t at = 8;
  while (at < body.size) {
    if (!body.Has(at, 4)) return Skip::M3uaMalformed;
    const uint16_t tag = body.Be16(at);
    const uint32_t parameterLength = body.Be16(at + 2);
    if (parameterLength < 4 || !body.Has(at, parameterLength)) return Skip::M3uaMalformed;
    if (tag == kProtocolData) {
      if (parameterLength < 16) return Skip::M3uaMalformed;
      if (body.U8(at + 12) != kServiceSccp) return Skip::M3uaNotSccp;
      *sccp = body.Sub(at + 16, parameterLength - 16);
      return Skip::None;
    }
    at += (parameterLength + 3) & ~3u;
  }
  return Skip::M3uaMalformed;  // a DATA message without its Protocol Data
}

}  // namespace md::capture
