#include "ber/ber.h"

#include "ber/per_thread.h"

namespace md::ber {

namespace {
// Zero-initialised for each thread.
MD_PER_THREAD BerInput threadState{};
}  // namespace

BerInput& BerState() { return PerThread(threadState); }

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

void BerSetInput(const uint8_t* start, uint16_t length) {
  berInput.base = start;
  berInput.cursor = 0;
  berInput.limit = start ? length : 0;
}

uint8_t BerPeekWord(uint16_t* out) {
  const int32_t pos = berInput.cursor;
  if (!BerHas(pos, 2)) return BER_ERR_NO_DATA;
  *out = static_cast<uint16_t>(BerAt(pos) << 8 | BerAt(pos + 1));
  return BER_OK;
}

uint8_t BerGetWord(uint16_t* out) {
  if (uint8_t rc = BerPeekWord(out)) return rc;
  berInput.cursor += 2;
  return BER_OK;
}

static bool IsHighTagForm(uint8_t octet) { return octet == 0x9F || octet == 0xBF; }

uint8_t BerGetTagSlow(uint8_t* out) {
  uint8_t octet;
  if (uint8_t rc = BerGetByte(&octet)) return rc;
  if (IsHighTagForm(octet)) return BerGetByte(out);
  *out = octet;
  return BER_OK;
}

uint8_t BerGetLengthSlow(int16_t* out) {
  *out = 0;
  uint8_t first;
  if (uint8_t rc = BerGetByte(&first)) return rc;
  if (first <= 0x80) {  // short form, or the indefinite sentinel 0x80
    *out = static_cast<int16_t>(first);
    return BER_OK;
  }
  uint16_t value = 0;
  for (uint8_t n = first & 0x7F; n > 0; --n) {
    uint8_t octet;
    if (uint8_t rc = BerGetByte(&octet)) return rc;
    value = static_cast<uint16_t>(value << 8 | octet);
  }
  *out = static_cast<int16_t>(value);
  return BER_OK;
}

// The length octet 0x81 two positions before the content marks a definite 128
// written as 81 80; any other octet there leaves a length of 0x80 indefinite.
static bool IsWrittenAs81_80(int32_t contentStart) {
  const int32_t pos = contentStart - 2;
  return BerHas(pos, 1) && BerAt(pos) == 0x81;
}

BerEnd BerIsEndSlow(int16_t length, int32_t contentStart) {
  if (length != kIndefinite || IsWrittenAs81_80(contentStart)) {
    const int32_t consumed = berInput.cursor - contentStart;
    if (consumed == length) return BerEnd::Reached;
    return consumed > length ? BerEnd::Overrun : BerEnd::More;
  }
  uint16_t word;
  if (BerPeekWord(&word) != BER_OK) return BerEnd::NoData;
  if (word != 0) return BerEnd::More;
  berInput.cursor += 2;
  return BerEnd::Reached;
}

BerEnd BerSkipRest(int16_t length, int32_t contentStart) {
  for (;;) {
    if (BerEnd end = BerIsEnd(length, contentStart); end != BerEnd::More) return end;
    uint8_t tag;
    int16_t elementLength;
    if (BerGetTag(&tag) != BER_OK || BerGetLength(&elementLength) != BER_OK) return BerEnd::NoData;
    const int32_t elementStart = berInput.cursor;
    if (elementLength == kIndefinite && !IsWrittenAs81_80(elementStart)) {
      (void)BerSkipRest(kIndefinite, elementStart);  // its result is not used
    } else {
      BerAdvance(static_cast<uint16_t>(elementLength));
    }
  }
}

uint8_t BerSkipConstructed() {
  if (berInput.cursor >= berInput.limit) return BER_OK;
  const int32_t start = berInput.cursor;
  uint8_t tag;
  if (uint8_t rc = BerGetTag(&tag)) return rc;
  if (!(tag & 0x20)) {
    berInput.cursor = start;
    return BER_OK;
  }
  int16_t length;
  if (uint8_t rc = BerGetLength(&length)) return rc;
  BerAdvance(static_cast<uint16_t>(length));
  return BER_OK;
}

uint8_t BerSkipElement() {
  uint8_t tag;
  int16_t length;
  if (uint8_t rc = BerGetTag(&tag)) return rc;
  if (uint8_t rc = BerGetLength(&length)) return rc;
  BerAdvance(static_cast<uint16_t>(length));
  return BER_OK;
}

uint8_t BerSkipPrivate() {
  if (berInput.cursor >= berInput.limit) return BER_OK;
  for (;;) {
    const int32_t start = berInput.cursor;
    uint8_t tag;
    if (uint8_t rc = BerGetTag(&tag)) return rc;
    if ((tag & 0xC0) != 0xC0) {
      berInput.cursor = start;
      return BER_OK;
    }
    int16_t length;
    if (uint8_t rc = BerGetLength(&length)) return rc;
    BerAdvance(static_cast<uint16_t>(length));
    if (berInput.cursor >= berInput.limit) return BER_OK;
  }
}

uint8_t BerClosingCheck(int16_t length, int32_t contentStart, bool indefinite) {
  if (indefinite) {
    uint16_t word;
    if (BerGetWord(&word) != BER_OK || word != 0) return BER_ERR_NO_DATA;
    return BER_OK;
  }
  return berInput.cursor == contentStart + length ? BER_OK : BER_ERR_NO_DATA;
}

}  // namespace md::ber
