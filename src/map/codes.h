// The MAP code tables (teleservice, bearer-service and supplementary-service
// codes) and the readers of the small MAP types that many operations share:
// the code lists folded into masks, the bit strings, the GSN address, the
// trace values and the PDP type. Every record is byte-packed.
#pragma once

#include <cstdint>

#include "ber/ber.h"
#include "ber/readers.h"
#include "ber/shapes.h"

namespace md::map {

using ber::Cursor;
using ber::U16;
using ber::U32;

// Code-list readers: SEQUENCE OF one-octet codes folded into masks; bit i of
// a mask stands for entry i of the reader's code table.
[[nodiscard]] uint8_t DecodeTeleserviceList(Cursor& c, U32* mask);
[[nodiscard]] uint8_t DecodeBearerServiceList(Cursor& c, uint8_t mask[7]);
[[nodiscard]] uint8_t DecodeSSListMask(Cursor& c, uint8_t mask[6]);

struct BasicServiceList {
  uint8_t hasBearerServices;
  uint8_t bearerServices[7];
  uint8_t hasTeleservices;
  U32 teleservices;
};
[[nodiscard]] uint8_t DecodeBasicServiceList(Cursor& c, BasicServiceList* out);

// The code tables, in the order of their mask bits.
extern const uint8_t kTeleserviceCodes[32];
extern const uint8_t kBearerServiceCodes[52];
extern const uint8_t kSSCodes[43];

// Bit-string readers.
struct ODBGeneralData {
  uint8_t form;       // 0 nothing stored, 2 one data octet, 3 the long form
  uint8_t shortBits;  // the data octet of the one-octet form
  U16 longBits;       // bits 0..14 of the long form in bits 15..1
};
struct ODBHPLMNData {
  uint8_t plmnSpecificBarring;  // bits 8..5: types 1..4
};
struct GSNAddress {
  uint8_t addressTypeAndLength;  // first octet rotated left by two
  uint8_t address[16];           // padded with 0xFF
};
struct TraceReference {
  uint8_t count;      // 1 or 2
  uint8_t octets[2];  // not padded
};
// The two octets DecodeMWStatus works on, in the InformServiceCentre record.
struct MWStatusPair {
  uint8_t version;
  uint8_t mwStatus;
};

// The schemas of the records above.
MD_SCHEMA_DECL(BasicServiceList);
MD_SCHEMA_DECL(ODBGeneralData);
MD_SCHEMA_DECL(ODBHPLMNData);
MD_SCHEMA_DECL(GSNAddress);
MD_SCHEMA_DECL(TraceReference);
MD_SCHEMA_DECL(MWStatusPair);

[[nodiscard]] uint8_t DecodeODBGeneralData(Cursor& c, ODBGeneralData* out);
[[nodiscard]] uint8_t DecodeODBHPLMNData(Cursor& c, ODBHPLMNData* out);
// DecodeMWStatus: version 2 keeps bits 0..2 (at most 6 bits), version 3 bits
// 0..3 (at most 16 bits); another version: BER_ERR_FORM, nothing read.
[[nodiscard]] uint8_t DecodeMWStatus(Cursor& c, MWStatusPair* pair);
[[nodiscard]] uint8_t DecodeSupportedCamelPhases(Cursor& c, uint8_t* phases);

// Single-type readers.
[[nodiscard]] uint8_t DecodeGSNAddress(Cursor& c, GSNAddress* out);
[[nodiscard]] uint8_t DecodeTraceType(Cursor& c, uint8_t* out);
[[nodiscard]] uint8_t DecodeTraceReference(Cursor& c, TraceReference* out);
[[nodiscard]] uint8_t DecodePDPType(Cursor& c, uint8_t out[2]);
// DecodePrivateExtensionFlag: the private-class element that may follow an
// extension container; sets *flag to 1 for the nested-SEQUENCE marker.
[[nodiscard]] uint8_t DecodePrivateExtensionFlag(Cursor& c, uint8_t* flag);

// Bit string bit n is bit 8 - (n mod 8) of data octet n / 8 (lowest bit = 1).
constexpr unsigned BitOf(const uint8_t* data, unsigned n) { return (data[n / 8] >> (7 - n % 8)) & 1u; }

// The content form of DecodeSupportedCamelPhases: bits 0 and 1 of the
// string into bits 0 and 1 of *phases, its other bits kept.
MD_INLINE uint8_t SupportedCamelPhasesContent(Cursor& c, uint8_t, int16_t length, uint8_t* phases, uint8_t) {
  uint8_t data[2] = {};
  if (uint8_t rc = ber::contents::BitString(c, 0, length, data, 16)) return rc;
  *phases = static_cast<uint8_t>((*phases & ~3u) | BitOf(data, 0) | BitOf(data, 1) << 1);
  return ber::BER_OK;
}

// Cells of the readers above whose targets are octet arrays, for the tables.
namespace cells {
MD_INLINE uint8_t BearerServiceList(Cursor& c, uint8_t* f, uint8_t) { return DecodeBearerServiceList(c, f); }
MD_INLINE uint8_t SSListMask(Cursor& c, uint8_t* f, uint8_t) { return DecodeSSListMask(c, f); }
MD_INLINE uint8_t PDPType(Cursor& c, uint8_t* f, uint8_t) { return DecodePDPType(c, f); }
}  // namespace cells
inline constexpr ber::Reader BearerServiceList{cells::BearerServiceList, 0, 7, ber::FieldKind::Octets};
inline constexpr ber::Reader SSListMask{cells::SSListMask, 0, 6, ber::FieldKind::Octets};
inline constexpr ber::Reader PDPType{cells::PDPType, 0, 2, ber::FieldKind::Octets};

}  // namespace md::map

MD_CONTENT_FORM(md::map::DecodeSupportedCamelPhases, md::map::SupportedCamelPhasesContent);
