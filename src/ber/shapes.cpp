#include "ber/shapes.h"

namespace md::ber {

namespace cells {
uint8_t Boolean(uint8_t* f, uint8_t) { return BerGetBoolean(f); }
uint8_t Integer(uint8_t* f, uint8_t) { return BerGetInteger(reinterpret_cast<U32*>(f)); }
uint8_t IntegerByte(uint8_t* f, uint8_t) { return BerGetIntegerByte(f); }
uint8_t Integer16(uint8_t* f, uint8_t) { return BerGetInteger16(reinterpret_cast<U16*>(f)); }
uint8_t Octet(uint8_t* f, uint8_t) { return BerGetOctet(reinterpret_cast<U32*>(f)); }
uint8_t Null(uint8_t*, uint8_t) { return BerGetNull(); }
uint8_t FixedOctets(uint8_t* f, uint8_t size) { return BerGetFixedOctets(f, size); }
uint8_t Octets(uint8_t* f, uint8_t max) { return BerGetOctets(f + 1, f, max); }
uint8_t SkipConstructed(uint8_t*, uint8_t) { return BerSkipConstructed(); }
uint8_t BearerServiceList(uint8_t* f, uint8_t) { return DecodeBearerServiceList(f); }
uint8_t SSListMask(uint8_t* f, uint8_t) { return DecodeSSListMask(f); }
uint8_t PDPType(uint8_t* f, uint8_t) { return DecodePDPType(f); }
}  // namespace cells

// The views of the readers' records, which no table describes.
MD_VIEW(BasicServiceList, MD_VIEW_FIELD(BasicServiceList, hasBearerServices),
        MD_VIEW_FIELD(BasicServiceList, bearerServices), MD_VIEW_FIELD(BasicServiceList, hasTeleservices),
        MD_VIEW_FIELD(BasicServiceList, teleservices))
MD_VIEW(ODBGeneralData, MD_VIEW_FIELD(ODBGeneralData, form), MD_VIEW_FIELD(ODBGeneralData, shortBits),
        MD_VIEW_FIELD(ODBGeneralData, longBits))
MD_VIEW(ODBHPLMNData, MD_VIEW_FIELD(ODBHPLMNData, plmnSpecificBarring))
MD_VIEW(GSNAddress, MD_VIEW_FIELD(GSNAddress, addressTypeAndLength), MD_VIEW_FIELD(GSNAddress, address))
MD_VIEW(TraceReference, MD_VIEW_FIELD(TraceReference, count), MD_VIEW_FIELD(TraceReference, octets))
MD_VIEW(MWStatusPair, MD_VIEW_FIELD(MWStatusPair, version), MD_VIEW_FIELD(MWStatusPair, mwStatus))

namespace {

// Reads the row's element into the record and sets its presence flag.
[[nodiscard]] uint8_t ReadRow(const Element& row, uint8_t* record) {
  uint8_t* field = row.field == kNoField ? nullptr : record + row.field;
  if (row.read) {
    if (uint8_t rc = row.read(field, row.bound)) return rc;
  } else if (uint8_t rc = BerGetNull()) {
    return rc;
  }
  if (row.flag != kNoField) record[row.flag] = 1;
  return BER_OK;
}

}  // namespace

// The walk takes the rows in order. A peeked tag that row i does not take is
// matched against the rows after it: the rows it passes over are absent, so
// the walk moves on to the row that takes it, unless a mandatory row lies
// between (BER_ERR_MISSING). A tag that no row from i on takes is decided by
// row i's rule: missing, an overrun, or the start of the extension elements.
// Passing over rows re-tests nothing: the end test and the peek at the same
// position give the same answers, and a trailing row is reached from an
// earlier rule only across a mandatory row.
uint8_t WalkSequence(const Element* rows, const WalkRule* rules, const uint8_t* nextMandatory, size_t n,
                     uint8_t* record, bool strict) {
  uint8_t tag;
  int16_t length;
  if (uint8_t rc = BerGetTag(&tag)) return rc;
  const int32_t lengthStart = berInput.cursor;
  if (uint8_t rc = BerGetLength(&length)) return rc;
  const int32_t contentStart = berInput.cursor;
  const bool indefinite = BerIsIndefinite(length, lengthStart);

  for (size_t i = 0; i < n;) {
    if (rules[i] == WalkRule::TrailingOptional) {
      const BerEnd end = BerIsEnd(length, contentStart);
      if (end != BerEnd::More) return BerEndRule(end);
    }
    if (uint8_t rc = BerPeekTag(&tag)) return rc;
    size_t j = i;
    while (j < n && !rows[j].tags.Has(tag)) ++j;
    if (j == n) {
      switch (rules[i]) {
        case WalkRule::Mandatory: return BER_ERR_MISSING;
        case WalkRule::OptionalBeforeMandatory: return BER_ERR_OVERRUN;
        case WalkRule::TrailingOptional:
          if (strict) return BER_ERR_OVERRUN;
          return BerEndRule(BerSkipRest(length, contentStart));
      }
    }
    if (nextMandatory[i] < j) return BER_ERR_MISSING;
    if (uint8_t rc = ReadRow(rows[j], record)) return rc;
    i = j + 1;
  }

  if (strict) return BerClosingCheck(length, contentStart, indefinite);
  const BerEnd end = BerIsEnd(length, contentStart);
  if (end != BerEnd::More) return BerEndRule(end);
  return BerEndRule(BerSkipRest(length, contentStart));
}

uint8_t WalkChoice(const Alternative* alternatives, size_t n, int16_t choiceField, uint8_t* record) {
  uint8_t tag;
  if (uint8_t rc = BerPeekTag(&tag)) return rc;
  for (size_t i = 0; i < n; ++i) {
    const Alternative& alt = alternatives[i];
    if (!alt.tags.Has(tag)) continue;
    uint8_t* field = alt.field == kNoField ? nullptr : record + alt.field;
    if (uint8_t rc = alt.read(field, alt.bound)) return rc;
    record[choiceField] = alt.choice;
    return BER_OK;
  }
  return BER_ERR_OVERRUN;
}

uint8_t WalkList(uint8_t* count, uint8_t* entries, uint16_t entrySize, uint8_t capacity, FieldReader entry,
                 uint8_t bound) {
  uint8_t tag;
  int16_t length;
  if (uint8_t rc = BerGetTag(&tag)) return rc;
  if (!(tag & 0x20)) return BER_ERR_FORM;
  if (uint8_t rc = BerGetLength(&length)) return rc;
  const int32_t contentStart = berInput.cursor;
  for (uint8_t index = *count;; ++index) {
    if (index >= capacity) return BER_ERR_TOO_MANY;
    if (uint8_t rc = entry(entries + static_cast<size_t>(index) * entrySize, bound)) return rc;
    const BerEnd end = BerIsEnd(length, contentStart);
    if (end == BerEnd::Reached) {
      *count = static_cast<uint8_t>(index + 1);
      return BER_OK;
    }
    if (end != BerEnd::More) return BerEndRule(end);
  }
}

uint8_t WalkExplicitTag(FieldReader inner, uint8_t bound, uint8_t* field) {
  uint8_t tag;
  int16_t length;
  if (uint8_t rc = BerGetTag(&tag)) return rc;
  const int32_t lengthStart = berInput.cursor;
  if (uint8_t rc = BerGetLength(&length)) return rc;
  const int32_t contentStart = berInput.cursor;
  const bool indefinite = BerIsIndefinite(length, lengthStart);
  if (uint8_t rc = inner(field, bound)) return rc;
  return BerClosingCheck(length, contentStart, indefinite);
}

}  // namespace md::ber
