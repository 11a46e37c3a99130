#include "capture/mtp3.h"

namespace md::capture {

namespace {

constexpr uint8_t kServiceSccp = 3;

}  // namespace

Skip ParseMtp3(Span message, Mtp3Label* label, Span* sccp) {
  if (!message.Has(0, 5)) return Skip::Mtp3Malformed;
  if ((message.U8(0) & 0x0F) != kServiceSccp) return Skip::Mtp3NotSccp;
  const uint32_t routing = message.Le32(1);
  label->present = true;
  label->dpc = static_cast<uint16_t>(routing & 0x3FFF);
  label->opc = static_cast<uint16_t>((routing >> 14) & 0x3FFF);
  label->sls = static_cast<uint8_t>(routing >> 28);
  *sccp = message.From(5);
  return Skip::None;
}

}  // namespace md::capture
