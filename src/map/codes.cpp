#include "map/codes.h"

#include <cstring>

namespace md::map {

using namespace md::ber;

// Called only where a code table is malformed: the build fails there.
void TableError_CodeStandsTwice();

// Codes of 3GPP TS 29.002, in the order in which the standard lists them.
constexpr uint8_t kTeleserviceCodes[32] = {
    0x00, 0x10, 0x11, 0x12, 0x20, 0x21, 0x22, 0x60, 0x61, 0x62, 0x63, 0x70, 0x80, 0x90, 0x91, 0x92,
    0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF,
};
// The position of a code is its mask bit, so inserting or moving an entry shifts the meaning of
// the bits behind it. The order is not numeric: 0x60 stands before 0x58, and they own bits 33 and
// 34.
constexpr uint8_t kBearerServiceCodes[52] = {
    0x00, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x1A, 0x1C, 0x1D, 0x1E, 0x1F, 0x20, 0x21, 0x22,
    0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x38, 0x40, 0x48, 0x50, 0x60, 0x58, 0x68,
    0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF,
};
constexpr uint8_t kSSCodes[43] = {
    0x00, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x18, 0x19, 0x20, 0x21, 0x28, 0x29, 0x2A, 0x2B,
    0x24, 0x30, 0x31, 0x32, 0x40, 0x41, 0x42, 0x43, 0x44, 0x50, 0x51, 0x60, 0x61, 0x70, 0x71,
    0x72, 0x80, 0x81, 0x90, 0x91, 0x92, 0x93, 0x94, 0x99, 0x9A, 0x9B, 0xA0, 0xA1,
};

namespace {

// Bits count from the lowest bit of octet 0: i = 10 sets 0x04 in mask[1]. The mask must reach
// octet i / 8.
void SetMaskBit(uint8_t* mask, unsigned i) { mask[i / 8] = static_cast<uint8_t>(mask[i / 8] | 1u << (i % 8)); }

// The mask bit of each code of a table (its index), 0xFF for a code it does
// not hold; every code stands in its table once.
struct CodeIndex {
  // One slot for each value of an octet, so a lookup needs no range check.
  uint8_t bit[256];
};
template <size_t N>
consteval CodeIndex IndexCodes(const uint8_t (&table)[N]) {
  CodeIndex index{};
  // Index 0 is a real mask bit, so empty slots need another value; 0xFF cannot clash, as the
  // longest table ends at index 51.
  for (uint8_t& b : index.bit) b = 0xFF;
  for (size_t i = 0; i < N; ++i) {
    // A filled slot means that the code came earlier in the table. The call cannot be evaluated at
    // compile time, so a duplicate stops the build instead of moving the code to the later bit.
    if (index.bit[table[i]] != 0xFF) TableError_CodeStandsTwice();
    index.bit[table[i]] = static_cast<uint8_t>(i);
  }
  return index;
}
constexpr CodeIndex kTeleserviceBits = IndexCodes(kTeleserviceCodes);
constexpr CodeIndex kBearerServiceBits = IndexCodes(kBearerServiceCodes);
constexpr CodeIndex kSSBits = IndexCodes(kSSCodes);

// Sets the mask bit of `code`, if its table holds it.
void FoldCode(uint8_t* mask, const CodeIndex& index, uint8_t code) {
  // A code outside the table is dropped without an error, so the rest of the list still counts.
  const uint8_t bit = index.bit[code];
  if (bit != 0xFF) SetMaskBit(mask, bit);
}

// Collects the bits of one walk. It has to start at zero because SetMaskBit only adds bits. The
// sizes follow from the tables: 32, 52 and 43 codes need 4, 7 and 6 octets.
struct CodeMasks {
  uint8_t teleservices[4] = {};
  uint8_t bearerServices[7] = {};
  uint8_t ss[6] = {};
};

// BasicService is the mixed list, where the tag of each entry picks the table.
enum class CodeList { Teleservice, BearerService, SS, BasicService };

// The loop shared by the code-list readers. Flags of the basic-service list
// are set at once; masks are returned for the caller to store on success.
[[nodiscard]] uint8_t WalkCodeList(Cursor& c, CodeList kind, CodeMasks* masks, BasicServiceList* basic) {
  uint8_t tag;
  int16_t length;
  if (uint8_t rc = detail::GetHeader(c, &tag, &length)) return rc;
  const int32_t contentStart = c.pos;
  if (length == 0) return BER_OK;
  for (;;) {
    // An entry of a short header and a code octet in the parameter is read
    // in one go; any other through the general header reads.
    const int header = BerPeekShortHeader(c);
    int16_t entryLength;
    uint8_t code = 0;
    if (header >= 0 && header >> 8 != 0 && BerHas(c, c.pos + 2, 1)) {
      tag = static_cast<uint8_t>(header);
      entryLength = static_cast<int16_t>(header >> 8);
      code = BerAt(c, c.pos + 2);
      c.pos += 2 + entryLength;
    } else {
      if (uint8_t rc = detail::GetHeader(c, &tag, &entryLength)) return rc;
      if (entryLength != 0) {
        if (uint8_t rc = BerGetByte(c, &code)) return rc;
        BerAdvance(c, static_cast<uint16_t>(static_cast<uint16_t>(entryLength) - 1));
      }
    }
    if (entryLength != 0) {
      switch (kind) {
        case CodeList::Teleservice: FoldCode(masks->teleservices, kTeleserviceBits, code); break;
        case CodeList::BearerService: FoldCode(masks->bearerServices, kBearerServiceBits, code); break;
        case CodeList::SS: FoldCode(masks->ss, kSSBits, code); break;
        case CodeList::BasicService:
          if (tag == 0x82) {
            basic->hasBearerServices = 1;
            FoldCode(masks->bearerServices, kBearerServiceBits, code);
          } else {
            basic->hasTeleservices = 1;
            FoldCode(masks->teleservices, kTeleserviceBits, code);
          }
          break;
      }
    }
    const BerEnd end = BerIsEnd(c, length, contentStart);
    if (end != BerEnd::More) return BerEndRule(end);
  }
}

// Octet 0 becomes the lowest eight bits on any host byte order, so bit i of the mask stays bit i
// of the value: code 0xD0, index 16, gives 0x00010000.
uint32_t MaskValue(const uint8_t m[4]) {
  return static_cast<uint32_t>(m[0]) | static_cast<uint32_t>(m[1]) << 8 | static_cast<uint32_t>(m[2]) << 16 |
         static_cast<uint32_t>(m[3]) << 24;
}

}  // namespace

uint8_t DecodeTeleserviceList(Cursor& c, U32* mask) {
  // The null list pointer is never touched, because only the BasicService kind uses it.
  CodeMasks masks;
  if (uint8_t rc = WalkCodeList(c, CodeList::Teleservice, &masks, nullptr)) return rc;
  *mask = MaskValue(masks.teleservices);
  return BER_OK;
}

uint8_t DecodeBearerServiceList(Cursor& c, uint8_t mask[7]) {
  CodeMasks masks;
  if (uint8_t rc = WalkCodeList(c, CodeList::BearerService, &masks, nullptr)) return rc;
  std::memcpy(mask, masks.bearerServices, 7);
  return BER_OK;
}

uint8_t DecodeSSListMask(Cursor& c, uint8_t mask[6]) {
  CodeMasks masks;
  if (uint8_t rc = WalkCodeList(c, CodeList::SS, &masks, nullptr)) return rc;
  std::memcpy(mask, masks.ss, 6);
  return BER_OK;
}

uint8_t DecodeBasicServiceList(Cursor& c, BasicServiceList* out) {
  CodeMasks masks;
  if (uint8_t rc = WalkCodeList(c, CodeList::BasicService, &masks, out)) return rc;
  // Both masks are overwritten on success, also for a kind that did not occur. The two flags are
  // only ever raised, so for such a kind the flag keeps the value it had before the call.
  std::memcpy(out->bearerServices, masks.bearerServices, 7);
  out->teleservices = MaskValue(masks.teleservices);
  return BER_OK;
}

uint8_t DecodeODBGeneralData(Cursor& c, ODBGeneralData* out) {
  const int32_t start = c.pos;
  uint8_t tag;
  int16_t length;
  if (uint8_t rc = detail::GetHeader(c, &tag, &length)) return rc;
  // The header is read just to learn the length; BerGetBitString reads the element from its tag,
  // so the cursor goes back first.
  c.pos = start;
  uint8_t data[4] = {};
  // The first content octet of a BER bit string counts the unused bits, so length 2 means one data
  // octet. A length below 2 stores nothing and leaves the cursor at the start of the element.
  if (length == 2) {
    if (uint8_t rc = BerGetBitString(c, data, 6)) return rc;
    out->form = 2;
    out->shortBits = data[0];
  } else if (length > 2) {
    if (uint8_t rc = BerGetBitString(c, data, 32)) return rc;
    out->form = 3;
    // The mask drops string bit 15, so the lowest bit of longBits is always 0: octets 0x80 0x03
    // give 0x8002.
    out->longBits = static_cast<uint16_t>(data[0] * 256 + (data[1] & 0xFE));
  }
  return BER_OK;
}

uint8_t DecodeODBHPLMNData(Cursor& c, ODBHPLMNData* out) {
  uint8_t data[4] = {};
  if (uint8_t rc = BerGetBitString(c, data, 32)) return rc;
  // Replaces the high half only: an old value of 0x05 and a data octet of 0xA0 give 0xA5.
  out->plmnSpecificBarring = static_cast<uint8_t>((out->plmnSpecificBarring & 0x0F) | (data[0] & 0xF0));
  return BER_OK;
}

uint8_t DecodeMWStatus(Cursor& c, MWStatusPair* pair) {
  unsigned bits;
  uint8_t maxBits;
  if (pair->version == 2) {
    bits = 3;
    maxBits = 6;
  } else if (pair->version == 3) {
    bits = 4;
    maxBits = 16;
  } else {
    return BER_ERR_FORM;
  }
  uint8_t data[2] = {};
  if (uint8_t rc = BerGetBitString(c, data, maxBits)) return rc;
  uint8_t status = pair->mwStatus;
  // String bit 0 is the highest bit of the octet but lands in bit 0 of the status, so the order is
  // reversed: with version 2, data 0xA0 turns status 0x80 into 0x85. The work is done on a copy,
  // taken after the read has succeeded.
  for (unsigned n = 0; n < bits; ++n)
    status = static_cast<uint8_t>((status & ~(1u << n)) | BitOf(data, n) << n);
  pair->mwStatus = status;
  return BER_OK;
}

uint8_t DecodeSupportedCamelPhases(Cursor& c, uint8_t* phases) {
  return ber::ReadByContent<SupportedCamelPhasesContent>(c, phases);
}

uint8_t DecodeGSNAddress(Cursor& c, GSNAddress* out) {
  uint8_t tag;
  int16_t length;
  if (uint8_t rc = detail::GetHeader(c, &tag, &length)) return rc;
  // One type octet plus 4 to 16 address octets. The check also keeps the copy and the padding
  // below inside address[16].
  if (length < 5 || length > 17) return BER_ERR_SIZE;
  uint8_t first;
  if (uint8_t rc = BerGetByte(c, &first)) return rc;
  out->addressTypeAndLength = static_cast<uint8_t>(first << 2 | first >> 6);
  if (uint8_t rc = detail::GetContent(c, out->address, static_cast<int16_t>(length - 1))) return rc;
  // Fills the rest of the array: length 5 leaves 4 address octets and 12 of padding, length 17
  // needs none.
  std::memset(out->address + (length - 1), 0xFF, static_cast<size_t>(17 - length));
  return BER_OK;
}

uint8_t DecodeTraceType(Cursor& c, uint8_t* out) { return BerGetIntegerByte(c, out); }

uint8_t DecodeTraceReference(Cursor& c, TraceReference* out) {
  uint8_t tag;
  int16_t length;
  if (uint8_t rc = detail::GetHeader(c, &tag, &length)) return rc;
  if (length < 1 || length > 2) return BER_ERR_SIZE;
  out->count = static_cast<uint8_t>(length);
  return detail::GetContent(c, out->octets, length);
}

uint8_t DecodePDPType(Cursor& c, uint8_t out[2]) {
  uint8_t tag;
  int16_t length;
  if (uint8_t rc = detail::GetHeader(c, &tag, &length)) return rc;
  // Both octets must be there before the copy starts, so a parameter that ends early leaves the
  // output untouched.
  if (!BerHas(c, c.pos, 2)) return BER_ERR_NO_DATA;
  return detail::GetContent(c, out, 2);
}

uint8_t DecodePrivateExtensionFlag(Cursor& c, uint8_t* flag) {
  uint8_t tag;
  // Peeking leaves the cursor in place, so an element with another tag stays unread for the
  // caller.
  if (uint8_t rc = BerPeekTag(c, &tag)) return rc;
  if (tag == 0xC0) return BerSkipPrivate(c);
  if (tag != 0xE0) return BER_OK;
  int16_t length;
  if (uint8_t rc = detail::GetHeader(c, &tag, &length)) return rc;
  const int32_t content = c.pos;
  // The marker is seven nested SEQUENCE tags at even offsets 0 to 12 and a NULL tag at 14, each
  // followed by a length octet that is not compared: 7 * 2 + 2 = 16. BerHas comes first so that
  // BerAt reads only octets that are present.
  if (length == 16 && BerHas(c, content, 16)) {
    bool marker = BerAt(c, content + 14) == 0x05;
    for (int32_t i = 0; i < 14; i += 2) marker = marker && BerAt(c, content + i) == 0x30;
    if (marker) *flag = 1;
  }
  // The content is stepped over whether or not the marker matched; without a match *flag keeps its
  // value.
  BerAdvance(c, static_cast<uint16_t>(length));
  return BER_OK;
}

// The schemas of the records above, which no table describes.
MD_SCHEMA(BasicServiceList, MD_SCHEMA_FIELD(BasicServiceList, hasBearerServices),
        MD_SCHEMA_FIELD(BasicServiceList, bearerServices), MD_SCHEMA_FIELD(BasicServiceList, hasTeleservices),
        MD_SCHEMA_FIELD(BasicServiceList, teleservices))
MD_SCHEMA(ODBGeneralData, MD_SCHEMA_FIELD(ODBGeneralData, form), MD_SCHEMA_FIELD(ODBGeneralData, shortBits),
        MD_SCHEMA_FIELD(ODBGeneralData, longBits))
MD_SCHEMA(ODBHPLMNData, MD_SCHEMA_FIELD(ODBHPLMNData, plmnSpecificBarring))
MD_SCHEMA(GSNAddress, MD_SCHEMA_FIELD(GSNAddress, addressTypeAndLength), MD_SCHEMA_FIELD(GSNAddress, address))
MD_SCHEMA(TraceReference, MD_SCHEMA_FIELD(TraceReference, count), MD_SCHEMA_FIELD(TraceReference, octets))
MD_SCHEMA(MWStatusPair, MD_SCHEMA_FIELD(MWStatusPair, version), MD_SCHEMA_FIELD(MWStatusPair, mwStatus))

}  // namespace md::map
