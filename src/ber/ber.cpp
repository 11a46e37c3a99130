#include "ber/ber.h"

namespace md::ber {

const char* BerErrorName(uint8_t code) {
  switch (code) {
    case BER_OK: return "BER_OK";
    case BER_ERR_VERSION: return "BER_ERR_VERSION";
    case BER_ERR_OPCODE: return "BER_ERR_OPCODE";
    case BER_ERR_MISSING: return "BER_ERR_MISSING";
    case BER_ERR_TOO_MANY: return "BER_ERR_TOO_MANY";
    case BER_ERR_NULL_ARG: return "BER_ERR_NULL_ARG";
    case BER_ERR_BITS: return "BER_ERR_BITS";
    case BER_ERR_END_NO_DATA: return "BER_ERR_END_NO_DATA";
    case BER_ERR_NO_DATA: return "BER_ERR_NO_DATA";
    case BER_ERR_OVERRUN: return "BER_ERR_OVERRUN";
    case BER_ERR_SIZE: return "BER_ERR_SIZE";
    case BER_ERR_LENGTH: return "BER_ERR_LENGTH";
    case BER_ERR_FORM: return "BER_ERR_FORM";
    default: return "?";
  }
}

static bool IsHighTagForm(uint8_t octet) { return octet == 0x9F || octet == 0xBF; }

int32_t BerGetTagSlow(Cursor& c) {
  uint8_t octet;
  if (BerGetByte(c, &octet)) return kNoValue;
  if (IsHighTagForm(octet) && BerGetByte(c, &octet)) return kNoValue;
  return octet;
}

int BerPeekTagSlow(const Cursor& c) {
  Cursor probe = c;
  const int32_t tag = BerGetTagSlow(probe);
  return tag == kNoValue ? -1 : tag;
}

// A length that ends early leaves the cursor behind the octets it read.
int32_t BerGetLengthSlow(Cursor& c) {
  uint8_t first;
  if (BerGetByte(c, &first)) return kNoValue;
  if (first <= 0x80) return first;  // short form, or the indefinite sentinel 0x80
  uint16_t value = 0;
  for (uint8_t n = first & 0x7F; n > 0; --n) {
    uint8_t octet;
    if (BerGetByte(c, &octet)) return kNoValue;
    value = static_cast<uint16_t>(value << 8 | octet);
  }
  return static_cast<int16_t>(value);
}

// The length octet 0x81 two positions before the content marks a definite 128
// written as 81 80; any other octet there leaves a length of 0x80 indefinite.
static bool IsWrittenAs81_80(const Cursor& c, int32_t contentStart) {
  const int32_t pos = contentStart - 2;
  return BerHas(c, pos, 1) && BerAt(c, pos) == 0x81;
}

BerEnd BerIsEndSlow(Cursor& c, int16_t length, int32_t contentStart) {
  if (length != kIndefinite || IsWrittenAs81_80(c, contentStart)) {
    const int32_t consumed = c.pos - contentStart;
    if (consumed == length) return BerEnd::Reached;
    return consumed > length ? BerEnd::Overrun : BerEnd::More;
  }
  uint16_t word;
  if (BerPeekWord(c, &word) != BER_OK) return BerEnd::NoData;
  if (word != 0) return BerEnd::More;
  c.pos += 2;
  return BerEnd::Reached;
}

BerEnd BerSkipRest(Cursor& c, int16_t length, int32_t contentStart) {
  if (length != kIndefinite) {
    // A definite construct: elements with one-octet identifiers and short
    // lengths are passed over with the position in a register; any other
    // element goes to the general loop below, which goes on from there.
    const int32_t end = contentStart + length;
    const uint8_t* const base = c.base;
    const int32_t last = c.limit - 2;  // the last position with two octets
    int32_t pos = c.pos;
    while (pos < end && pos >= 0 && pos <= last) {
      const uint8_t tag = base[pos];
      const uint8_t octets = base[pos + 1];
      if ((tag & 0xDF) == 0x9F || octets >= 0x80) break;
      pos += 2 + octets;
    }
    c.pos = pos;
    if (pos == end) return BerEnd::Reached;
    if (pos > end) return BerEnd::Overrun;
  }
  // Elements of indefinite length inside are passed over in the same loop:
  // `open` counts those entered and not yet ended. Each ends at its 00 00,
  // where fewer than two octets remain, or where an element in it cannot be
  // read; whatever ended it, the one around it goes on from the position
  // reached. Nested elements cost a step each, not a call each.
  int32_t open = 0;
  for (;;) {
    if (open == 0) {
      if (BerEnd end = BerIsEnd(c, length, contentStart); end != BerEnd::More) return end;
    }
    const int32_t pos = c.pos;
    if (BerHas(c, pos, 2)) {
      // One-octet identifiers with a one-octet length, and the end of an
      // open element, from one load.
      const int word = BerAtTwo(c, pos);
      if (open > 0 && word == 0) {
        c.pos = pos + 2;
        --open;
        continue;
      }
      if ((word & 0xDF) != 0x9F) {
        const int octets = word >> 8;
        if (octets < 0x80) {
          c.pos = pos + 2 + octets;
          continue;
        }
        if (octets == kIndefinite) {
          // An identifier 0x81 before it reads as a definite 128 (81 80).
          c.pos = pos + 2;
          if (IsWrittenAs81_80(c, c.pos)) {
            BerAdvance(c, static_cast<uint16_t>(kIndefinite));
          } else {
            ++open;
          }
          continue;
        }
      }
    } else if (open > 0) {
      // Fewer than two octets: every open element ends here, at the same
      // position, and the construct's own end test decides.
      open = 0;
      continue;
    }
    uint8_t tag;
    int16_t elementLength;
    if (BerGetTag(c, &tag) != BER_OK || BerGetLength(c, &elementLength) != BER_OK) {
      if (open == 0) return BerEnd::NoData;
      --open;
      continue;
    }
    if (elementLength == kIndefinite && !IsWrittenAs81_80(c, c.pos)) {
      ++open;
    } else {
      BerAdvance(c, static_cast<uint16_t>(elementLength));
    }
  }
}

uint8_t BerSkipConstructed(Cursor& c) {
  if (c.pos >= c.limit) return BER_OK;
  const int32_t start = c.pos;
  uint8_t tag;
  if (uint8_t rc = BerGetTag(c, &tag)) return rc;
  if (!(tag & 0x20)) {
    c.pos = start;
    return BER_OK;
  }
  int16_t length;
  if (uint8_t rc = BerGetLength(c, &length)) return rc;
  BerAdvance(c, static_cast<uint16_t>(length));
  return BER_OK;
}

uint8_t BerSkipElement(Cursor& c) {
  uint8_t tag;
  int16_t length;
  if (uint8_t rc = BerGetTag(c, &tag)) return rc;
  if (uint8_t rc = BerGetLength(c, &length)) return rc;
  BerAdvance(c, static_cast<uint16_t>(length));
  return BER_OK;
}

uint8_t BerSkipPrivate(Cursor& c) {
  if (c.pos >= c.limit) return BER_OK;
  for (;;) {
    const int32_t start = c.pos;
    uint8_t tag;
    if (uint8_t rc = BerGetTag(c, &tag)) return rc;
    if ((tag & 0xC0) != 0xC0) {
      c.pos = start;
      return BER_OK;
    }
    int16_t length;
    if (uint8_t rc = BerGetLength(c, &length)) return rc;
    BerAdvance(c, static_cast<uint16_t>(length));
    if (c.pos >= c.limit) return BER_OK;
  }
}

}  // namespace md::ber
