#include "capture/sua.h"

#include "capture/sigtran.h"

namespace md::capture {

namespace {

constexpr uint8_t kClassConnectionless = 7;
constexpr uint8_t kCldt = 1;
constexpr uint8_t kCldr = 2;

constexpr uint16_t kSourceAddress = 0x0102;
constexpr uint16_t kDestinationAddress = 0x0103;
constexpr uint16_t kSccpCause = 0x0106;
constexpr uint16_t kData = 0x010B;
constexpr uint16_t kSegmentation = 0x0117;

constexpr uint16_t kGlobalTitle = 0x8001;
constexpr uint16_t kPointCode = 0x8002;
constexpr uint16_t kSubsystem = 0x8003;

// An address: routing indicator, address indicator, then its parts.
bool Address(Span a, SccpAddress* out) {
  *out = SccpAddress{};
  if (!a.Has(0, 4)) return false;
  return Parameters(a, 4, [out](uint16_t tag, Span v) {
    switch (tag) {
      case kGlobalTitle: {
        // Reserved, indicator; digit count, translation type, numbering
        // plan, nature of address; the digits.
        if (!v.Has(0, 8)) return false;
        const uint32_t digits = v.U8(4);
        if (!v.Has(8, (digits + 1) / 2)) return false;
        out->hasDigits = true;
        out->odd = (digits & 1) != 0;
        out->digits = v.Sub(8, (digits + 1) / 2);
        return true;
      }
      case kPointCode:
        if (!v.Has(0, 4)) return false;
        out->hasPointCode = true;
        out->pointCode = v.Be32(0);
        return true;
      case kSubsystem:
        if (!v.Has(0, 4)) return false;
        out->hasSsn = true;
        out->ssn = v.U8(3);
        return true;
      default:
        return true;
    }
  });
}

}  // namespace

Skip ParseSua(Span message, SccpMessage* out) {
  Span body;
  if (!CommonHeader(message, 8, &body)) return Skip::SuaMalformed;
  const uint8_t type = message.U8(3);
  if (message.U8(2) != kClassConnectionless || (type != kCldt && type != kCldr)) return Skip::SuaOther;
  *out = SccpMessage{};
  out->type = type;
  out->returned = type == kCldr;
  bool called = false, calling = false, data = false;
  const bool read = Parameters(body, 8, [&](uint16_t tag, Span v) {
    switch (tag) {
      case kSourceAddress:
        calling = true;
        out->callingOctets = v;
        return Address(v, &out->calling);
      case kDestinationAddress:
        called = true;
        return Address(v, &out->called);
      case kData:
        data = true;
        out->data = v;
        return true;
      case kSccpCause:  // reserved, cause type, cause value
        if (!v.Has(0, 4)) return false;
        out->returnCause = v.U8(3);
        return true;
      case kSegmentation:  // first-segment bit and segments remaining, local reference
        if (!v.Has(0, 4)) return false;
        out->firstSegment = (v.U8(0) & 0x80) != 0;
        out->remaining = v.U8(0) & 0x0F;
        out->reference = static_cast<uint32_t>(v.U8(1)) << 16 | static_cast<uint32_t>(v.U8(2)) << 8 | v.U8(3);
        out->segment = !out->firstSegment || out->remaining != 0;
        return true;
      default:
        return true;
    }
  });
  if (!read || !called || !calling || !data) return Skip::SuaMalformed;
  return Skip::None;
}

}  // namespace md::capture
