// Common MAP types (3GPP TS 29.002) shared by many operations: the address
// strings, ExternalSignalInfo, Ext-BasicServiceCode, CUG-CheckInfo,
// ForwardingData and RoutingInfo. Every record is byte-packed.
#pragma once

#include <cstdint>
#include <cstring>

#include "ber/ber.h"
#include "ber/readers.h"
#include "ber/schema.h"
#include "ber/shapes.h"

namespace md::map {

// Every decoder reads through a cursor passed by reference.
using ber::Cursor;

using ber::U16;
using ber::U32;

// Address strings: the first octet unchanged, the number of TBCD digits, the
// remaining octets padded with 0xFF.
struct ISDNAddressString {  // ISDN-AddressString, 1..9 octets
  uint8_t indicator;
  uint8_t digitCount;
  uint8_t digits[8];
};
struct AddressString {  // AddressString, 1..20 octets
  uint8_t indicator;
  uint8_t digitCount;
  uint8_t digits[19];
};
struct ISDNSubaddressString {  // ISDN-SubaddressString, 1..21 octets
  uint8_t indicator;
  uint8_t digitCount;
  uint8_t digits[20];
};

struct ExternalSignalInfo {
  U32 protocolId;
  uint8_t signalInfoLength;
  uint8_t signalInfo[200];
};

struct ExtBasicServiceCode {
  uint8_t choice;  // 0 ext-BearerService, 1 ext-Teleservice
  uint8_t codeLength;
  uint8_t code[5];
};

struct CUGCheckInfo {
  uint8_t cugInterlock[4];
  uint8_t hasCugOutgoingAccess;
};

struct ForwardingData {
  uint8_t hasForwardedToNumber;
  ISDNAddressString forwardedToNumber;
  uint8_t hasForwardedToSubaddress;
  ISDNSubaddressString forwardedToSubaddress;
  uint8_t hasForwardingOptions;
  uint8_t forwardingOptionsLayout;  // never written by a decoder
  uint8_t forwardingOptions;
};

struct RoutingInfo {
  uint8_t choice;  // 0 roamingNumber, 1 forwardingData
  union {
    ISDNAddressString roamingNumber;
    ForwardingData forwardingData;
  };
};

MD_SCHEMA_DECL(ISDNAddressString);
MD_SCHEMA_DECL(AddressString);
MD_SCHEMA_DECL(ISDNSubaddressString);
MD_SCHEMA_DECL(ExternalSignalInfo);
MD_SCHEMA_DECL(ExtBasicServiceCode);
MD_SCHEMA_DECL(CUGCheckInfo);
MD_SCHEMA_DECL(ForwardingData);
MD_SCHEMA_DECL(RoutingInfo);

// StoreAddressDigits fills `digits` (Capacity octets) with the n octets after
// the first of `received`, pads with 0xFF, and sets the digit count: 2n, less
// one when the high half of the n-th octet is the filler 0xF.
template <uint8_t Capacity>
MD_INLINE void StoreAddressDigits(const uint8_t* received, uint8_t* digits, uint8_t n, uint8_t* digitCount) {
  std::memset(digits, 0xFF, Capacity);  // constant size: stored inline
  for (uint8_t i = 0; i < n; ++i) digits[i] = received[1 + i];
  uint8_t count = static_cast<uint8_t>(2 * n);
  if (n > 0 && (received[n] & 0xF0) == 0xF0) --count;
  *digitCount = count;
}

// AddressContent reads the content of an address string of at most Limit
// octets into indicator, digit count and Limit - 1 digit octets, straight
// from the parameter. On any error the record is left as it was; a parameter
// that ends inside the content leaves the cursor at its end.
template <uint8_t Limit>
MD_INLINE uint8_t AddressContent(Cursor& c, uint8_t, int16_t length, uint8_t* record, uint8_t) {
  if (length > Limit) return ber::BER_ERR_SIZE;
  if (length <= 0) return ber::BER_ERR_LENGTH;  // a negative length counts as none
  const int32_t available = c.limit - c.pos;
  if (length > available) {
    if (available > 0) c.pos = c.limit;
    return ber::BER_ERR_NO_DATA;
  }
  const uint8_t* received = c.base + c.pos;
  const auto n = static_cast<uint8_t>(length - 1);
  if (Limit == 9 && ber::BerHas(c, c.pos + 1, 8)) {  // the digits in one 8-octet copy
    record[0] = received[0];
    ber::CopyPadded8(record + 2, received + 1, n);
    record[1] = static_cast<uint8_t>(2 * n - (n > 0 && (received[n] & 0xF0) == 0xF0 ? 1 : 0));
  } else {
    record[0] = received[0];
    StoreAddressDigits<Limit - 1>(received, record + 2, n, record + 1);
  }
  c.pos += length;
  return ber::BER_OK;
}

[[nodiscard]] uint8_t DecodeISDNAddressString(Cursor& c, ISDNAddressString* out);
[[nodiscard]] uint8_t DecodeAddressString(Cursor& c, AddressString* out);
[[nodiscard]] uint8_t DecodeISDNSubaddressString(Cursor& c, ISDNSubaddressString* out);
[[nodiscard]] uint8_t DecodeOmcId(Cursor& c, AddressString* out);
[[nodiscard]] uint8_t DecodeExternalSignalInfo(Cursor& c, ExternalSignalInfo* out);
[[nodiscard]] uint8_t DecodeExtBasicServiceCode(Cursor& c, ExtBasicServiceCode* out);
// The table of DecodeExtBasicServiceCode, here so that the walks that read
// its header compile its content form in.
inline constexpr auto kExtBasicServiceCode = MD_CHOICE(ExtBasicServiceCode,
    MD_OF(choice),
    Alt(0, 0x82, ber::Octets(5), MD_OCTETS_OF(codeLength, code)),
    Alt(1, 0x83, ber::Octets(5), MD_OCTETS_OF(codeLength, code)));
MD_INLINE uint8_t ExtBasicServiceCodeContent(Cursor& c, uint8_t tag, int16_t length, uint8_t* record, uint8_t) {
  return ber::ChoiceContentAt<kExtBasicServiceCode>(c, tag, length, record);
}
[[nodiscard]] uint8_t DecodeTaggedExtBasicServiceCode(Cursor& c, ExtBasicServiceCode* out);
[[nodiscard]] uint8_t DecodeCUGCheckInfo(Cursor& c, CUGCheckInfo* out);
[[nodiscard]] uint8_t DecodeForwardingData(Cursor& c, ForwardingData* out);
[[nodiscard]] uint8_t DecodeRoutingInfo(Cursor& c, RoutingInfo* out);

}  // namespace md::map

// The address strings' content forms, for the walks that read their header.
MD_CONTENT_FORM(md::map::DecodeISDNAddressString, md::map::AddressContent<9>);
MD_CONTENT_FORM(md::map::DecodeAddressString, md::map::AddressContent<20>);
MD_CONTENT_FORM(md::map::DecodeISDNSubaddressString, md::map::AddressContent<21>);
MD_CONTENT_FORM(md::map::DecodeExtBasicServiceCode, md::map::ExtBasicServiceCodeContent);
