#include "capture/m3ua.h"

#include "capture/sigtran.h"

namespace md::capture {

namespace {

constexpr uint16_t kProtocolData = 0x0210;
constexpr uint8_t kServiceSccp = 3;

}  // namespace

Skip ParseM3ua(Span message, Span* sccp) {
  Span body;
  if (!CommonHeader(message, 8, &body)) return Skip::M3uaMalformed;
  if (message.U8(2) != 1 || message.U8(3) != 1) return Skip::M3uaOther;
  // The first Protocol Data parameter.
  Skip found = Skip::M3uaMalformed;  // a DATA message without it
  (void)Parameters(body, 8, [&](uint16_t tag, Span v) {
    if (tag != kProtocolData) return true;
    if (v.size < 12) {
      found = Skip::M3uaMalformed;
    } else if (v.U8(8) != kServiceSccp) {
      found = Skip::M3uaNotSccp;
    } else {
      found = Skip::None;
      *sccp = v.From(12);
    }
    return false;
  });
  return found;
}

}  // namespace md::capture
