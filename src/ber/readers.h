// BER value readers. Each reads one whole element (identifier, length,
// content) at the cursor and stores its value; it returns 0 or an error code.
// Identifiers are not checked beyond the stated form tests: the calling
// decoder has matched the tag. Errors of the cursor operations pass through
// unchanged; on an error the target may hold part of the value.
//
// Lengths are signed: a long form of 0x8000 or more is negative. The integer
// readers then store 0, BerGetOctets stores count 0 and BerGetBitString stores
// nothing, all with success; the size-checked readers give BER_ERR_SIZE.
#pragma once

#include "ber/ber.h"
#include "ber/view.h"

namespace md::ber {

// BerGetBoolean: 1 if the content octet is non-zero, else 0. Constructed
// identifier: BER_ERR_FORM; length other than 1: BER_ERR_LENGTH.
[[nodiscard]] uint8_t BerGetBoolean(Cursor& c, uint8_t* out);
// BerGetInteger: the content octets shifted into 32 bits. Constructed:
// BER_ERR_FORM; length 0: BER_ERR_LENGTH.
[[nodiscard]] uint8_t BerGetInteger(Cursor& c, U32* out);
// BerGetIntegerByte: the last content octet (all are read).
[[nodiscard]] uint8_t BerGetIntegerByte(Cursor& c, uint8_t* out);
// BerGetInteger16: the last two content octets, most significant first.
[[nodiscard]] uint8_t BerGetInteger16(Cursor& c, U16* out);
// BerGetOctet: the one content octet, zero-extended. Length other than 1:
// BER_ERR_LENGTH.
[[nodiscard]] uint8_t BerGetOctet(Cursor& c, U32* out);
// BerGetNull: stores nothing. Length other than 0: BER_ERR_LENGTH.
[[nodiscard]] uint8_t BerGetNull(Cursor& c);
// BerGetFixedOctets: the content octets, then 0xFF up to `size`. Length
// outside 1..size: BER_ERR_SIZE.
[[nodiscard]] uint8_t BerGetFixedOctets(Cursor& c, uint8_t* out, uint8_t size);
// BerGetOctets: the content octets and their number. Length above `max`:
// BER_ERR_SIZE. Nothing is padded.
[[nodiscard]] uint8_t BerGetOctets(Cursor& c, uint8_t* out, uint8_t* count, uint8_t max);
// BerGetBitString: the data octets after the unused-bits octet, as they
// stand. Unused bits above 7, or more than maxBits bits: BER_ERR_BITS. `out`
// holds ceil(maxBits / 8) octets.
[[nodiscard]] uint8_t BerGetBitString(Cursor& c, uint8_t* out, uint8_t maxBits);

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

// The decoded-record views of the records above.
#define MD_VIEW_DECL(Record) const ::md::ber::RecordView* RecordViewOf(const Record*)
MD_VIEW_DECL(BasicServiceList);
MD_VIEW_DECL(ODBGeneralData);
MD_VIEW_DECL(ODBHPLMNData);
MD_VIEW_DECL(GSNAddress);
MD_VIEW_DECL(TraceReference);
MD_VIEW_DECL(MWStatusPair);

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

}  // namespace md::ber
