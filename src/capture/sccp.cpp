#include "capture/sccp.h"

namespace md::capture {

namespace {

constexpr uint8_t kSegmentation = 0x10;
constexpr uint8_t kEndOfOptional = 0x00;

// The variable part a one-octet pointer at `at` points to: a length octet and
// its content. False when either runs past the message or the pointer is 0.
bool ShortParameter(Span m, uint32_t at, Span* out) {
  if (!m.Has(at, 1) || m.U8(at) == 0) return false;
  const uint32_t p = at + m.U8(at);
  if (!m.Has(p, 1) || !m.Has(p + 1, m.U8(p))) return false;
  *out = m.Sub(p + 1, m.U8(p));
  return true;
}

// LUDT's two-octet pointers (least significant octet first), counted from
// the pointer's second octet as the common analysers count them, to a part
// whose length takes lengthOctets (2 for the long data, little-endian).
uint32_t LongPointerTarget(Span m, uint32_t at) { return at + 1 + m.Le16(at); }

bool LongParameter(Span m, uint32_t at, uint32_t lengthOctets, Span* out) {
  if (!m.Has(at, 2) || m.Le16(at) == 0) return false;
  const uint32_t p = LongPointerTarget(m, at);
  if (!m.Has(p, lengthOctets)) return false;
  const uint32_t n = lengthOctets == 2 ? m.Le16(p) : m.U8(p);
  if (!m.Has(p + lengthOctets, n)) return false;
  *out = m.Sub(p + lengthOctets, n);
  return true;
}

// The optional part from offset p to the end: false when malformed; fills
// the segment fields of *out when it holds a segmentation parameter of a
// longer message.
bool OptionalPart(Span m, uint32_t p, SccpMessage* out) {
  while (m.Has(p, 1)) {
    const uint8_t name = m.U8(p);
    if (name == kEndOfOptional) return true;
    if (!m.Has(p, 2) || !m.Has(p + 2, m.U8(p + 1))) return false;
    const uint8_t length = m.U8(p + 1);
    if (name == kSegmentation) {
      if (length < 4) return false;
      const uint8_t first = m.U8(p + 2);
      // Bit 8: first segment; bits 4-1: segments remaining; then the local
      // reference.
      out->firstSegment = (first & 0x80) != 0;
      out->remaining = first & 0x0F;
      out->reference = static_cast<uint32_t>(m.U8(p + 3)) << 16 | static_cast<uint32_t>(m.U8(p + 4)) << 8 | m.U8(p + 5);
      out->segment = !out->firstSegment || out->remaining != 0;
    }
    p += 2u + length;
  }
  return true;  // no end octet: the part ends with the message
}

}  // namespace

bool ParseSccpAddress(Span a, SccpAddress* out) {
  *out = SccpAddress{};
  if (!a.Has(0, 1)) return false;
  const uint8_t indicator = a.U8(0);
  uint32_t at = 1;
  if (indicator & 0x01) {
    if (!a.Has(at, 2)) return false;
    out->hasPointCode = true;
    out->pointCode = static_cast<uint16_t>(a.Le16(at) & 0x3FFF);
    at += 2;
  }
  if (indicator & 0x02) {
    if (!a.Has(at, 1)) return false;
    out->hasSsn = true;
    out->ssn = a.U8(at);
    at += 1;
  }
  const uint8_t gti = (indicator >> 2) & 0x0F;
  bool bcd = true;
  switch (gti) {
    case 0:
      return true;
    case 1:  // nature of address, its bit 8 the odd indicator
      if (!a.Has(at, 1)) return false;
      out->odd = (a.U8(at) & 0x80) != 0;
      at += 1;
      break;
    case 2:  // translation type only
      if (!a.Has(at, 1)) return false;
      at += 1;
      break;
    case 3:  // translation type, numbering plan and encoding scheme
    case 4: {  // the same and the nature of address
      const uint32_t n = gti == 3 ? 2 : 3;
      if (!a.Has(at, n)) return false;
      const uint8_t scheme = a.U8(at + 1) & 0x0F;
      bcd = scheme == 1 || scheme == 2;
      out->odd = scheme == 1;
      at += n;
      break;
    }
    default:  // a global title of a kind not read: no digits
      return true;
  }
  if (bcd) {
    out->hasDigits = true;
    out->digits = a.From(at);
  }
  return true;
}

Skip ParseSccp(Span m, SccpMessage* out) {
  if (!m.Has(0, 2)) return Skip::SccpMalformed;
  *out = SccpMessage{};
  out->type = m.U8(0);
  // The service messages have the layout of the message they return, the
  // return cause in place of the protocol class.
  out->returned = out->type == kSccpUdts || out->type == kSccpXudts || out->type == kSccpLudts;
  if (out->returned) out->returnCause = m.U8(1);
  Span called, calling;
  switch (out->type) {
    case kSccpUdt:
    case kSccpUdts:
      // Type, protocol class, then the pointers to called, calling, data.
      if (!ShortParameter(m, 2, &called) || !ShortParameter(m, 3, &calling) || !ShortParameter(m, 4, &out->data)) {
        return Skip::SccpMalformed;
      }
      break;
    case kSccpXudt:
    case kSccpXudts:
      // Type, protocol class, hop counter, then four pointers, the last to the
      // optional part (0: none).
      if (!ShortParameter(m, 3, &called) || !ShortParameter(m, 4, &calling) || !ShortParameter(m, 5, &out->data) ||
          !m.Has(6, 1)) {
        return Skip::SccpMalformed;
      }
      if (m.U8(6) != 0 && (!m.Has(6u + m.U8(6), 1) || !OptionalPart(m, 6u + m.U8(6), out))) {
        return Skip::SccpMalformed;
      }
      break;
    case kSccpLudt:
    case kSccpLudts:
      if (!LongParameter(m, 3, 1, &called) || !LongParameter(m, 5, 1, &calling) ||
          !LongParameter(m, 7, 2, &out->data) || !m.Has(9, 2)) {
        return Skip::SccpMalformed;
      }
      if (m.Le16(9) != 0 &&
          (!m.Has(LongPointerTarget(m, 9), 1) || !OptionalPart(m, LongPointerTarget(m, 9), out))) {
        return Skip::SccpMalformed;
      }
      break;
    default:
      return Skip::SccpOther;
  }
  if (!ParseSccpAddress(called, &out->called) || !ParseSccpAddress(calling, &out->calling)) {
    return Skip::SccpMalformed;
  }
  out->callingOctets = calling;
  return Skip::None;
}

}  // namespace md::capture
