#include "capture/m2ua.h"

#include "capture/sigtran.h"

namespace md::capture {

namespace {

constexpr uint8_t kClassMaup = 6;
constexpr uint8_t kMaupData = 1;
constexpr uint16_t kProtocolData1 = 0x0300;
constexpr uint16_t kProtocolData2 = 0x0301;

}  // namespace

Skip ParseM2ua(Span message, Span* mtp3) {
  Span body;
  if (!CommonHeader(message, 8, &body)) return Skip::M2uaMalformed;
  if (message.U8(2) != kClassMaup || message.U8(3) != kMaupData) return Skip::M2uaOther;
  // The first Protocol Data parameter.
  Skip found = Skip::M2uaMalformed;  // a Data message without it
  (void)Parameters(body, 8, [&](uint16_t tag, Span v) {
    if (tag == kProtocolData1) {
      found = Skip::None;
      *mtp3 = v;
    } else if (tag == kProtocolData2) {
      found = v.size >= 1 ? Skip::None : Skip::M2uaMalformed;
      if (v.size >= 1) *mtp3 = v.From(1);
    } else {
      return true;
    }
    return false;
  });
  return found;
}

}  // namespace md::capture
