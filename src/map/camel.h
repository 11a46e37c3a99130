// CAMEL subscription data and subscriber information (3GPP TS 29.002):
// O-CSI with its trigger-detection-point data and criteria, the default call
// handling, NAEA-PreferredCI, RequestedInfo and SubscriberInfo with the
// location information and the subscriber state. Every record is byte-packed.
#pragma once

#include <cstdint>

#include "ber/readers.h"
#include "ber/shapes.h"
#include "map/common.h"

namespace md::map {

struct NAEAPreferredCI {
  uint8_t naeaPreferredCIC[3];
};

// CellIdOrLAI: 0 cellIdFixedLength (7 octets), 1 laiFixedLength (the first 5
// octets of `value`).
struct CellIdOrLAI {
  uint8_t choice;
  uint8_t value[7];
};

struct LocationInformation {
  uint8_t hasAgeOfLocationInformation;
  U16 ageOfLocationInformation;  // minutes
  uint8_t hasGeographicalInformation;
  uint8_t geographicalInformation[8];
  uint8_t hasVlrNumber;
  ISDNAddressString vlrNumber;
  uint8_t hasLocationNumber;
  uint8_t locationNumberLength;
  uint8_t locationNumber[10];
  uint8_t hasCellIdOrLAI;
  CellIdOrLAI cellIdOrLAI;
};

// SubscriberState: 0 assumedIdle, 1 camelBusy, 2 netDetNotReachable (with
// its reason), 3 notProvidedFromVLR.
struct SubscriberState {
  uint8_t choice;
  U32 notReachableReason;  // written only for choice 2
};

struct SubscriberInfo {
  uint8_t hasLocationInformation;
  LocationInformation locationInformation;
  uint8_t hasSubscriberState;
  SubscriberState subscriberState;
};

// RequestedInfo: one flag per NULL element asked for.
struct RequestedInfo {
  uint8_t locationInformation;
  uint8_t subscriberState;
};

using DestinationNumberList = ber::List<ISDNAddressString, 10>;
using DestinationNumberLengthList = ber::List<uint8_t, 3>;
using BasicServiceCriteria = ber::List<ExtBasicServiceCode, 5>;

struct DestinationNumberCriteria {
  U32 matchType;  // inhibiting 0, enabling 1
  uint8_t hasDestinationNumberList;
  DestinationNumberList destinationNumberList;
  uint8_t hasDestinationNumberLengthList;
  DestinationNumberLengthList destinationNumberLengthList;
};

struct OBcsmCamelTDPCriteria {
  uint8_t hasDestinationNumberCriteria;
  DestinationNumberCriteria destinationNumberCriteria;
  uint8_t hasBasicServiceCriteria;
  BasicServiceCriteria basicServiceCriteria;
  uint8_t hasCallTypeCriteria;
  U32 callTypeCriteria;  // forwarded 0, notForwarded 1
};

struct OBcsmCamelTDPData {
  U32 oBcsmTriggerDetectionPoint;
  U32 serviceKey;
  ISDNAddressString gsmSCFAddress;
  U32 defaultCallHandling;  // continueCall 0, releaseCall 1
  uint8_t hasOBcsmCamelTDPCriteria;
  OBcsmCamelTDPCriteria oBcsmCamelTDPCriteria;
};

using OBcsmCamelTDPDataList = ber::List<OBcsmCamelTDPData, 10>;

struct OCSI {
  uint8_t hasCamelCapabilityHandling;
  uint8_t camelCapabilityHandling;  // the CAMEL phase
  OBcsmCamelTDPDataList oBcsmCamelTDPDataList;
};

MD_SCHEMA_DECL(NAEAPreferredCI);
MD_SCHEMA_DECL(CellIdOrLAI);
MD_SCHEMA_DECL(LocationInformation);
MD_SCHEMA_DECL(SubscriberState);
MD_SCHEMA_DECL(SubscriberInfo);
MD_SCHEMA_DECL(RequestedInfo);
MD_SCHEMA_DECL(DestinationNumberCriteria);
MD_SCHEMA_DECL(OBcsmCamelTDPCriteria);
MD_SCHEMA_DECL(OBcsmCamelTDPData);
MD_SCHEMA_DECL(OCSI);

[[nodiscard]] uint8_t DecodeNAEAPreferredCI(Cursor& c, NAEAPreferredCI* out);
[[nodiscard]] uint8_t DecodeSubscriberInfo(Cursor& c, SubscriberInfo* out);
[[nodiscard]] uint8_t DecodeLocationInformation(Cursor& c, LocationInformation* out);
// The two CHOICEs below stand under explicit tags; their callers wrap them.
[[nodiscard]] uint8_t DecodeCellIdOrLAI(Cursor& c, CellIdOrLAI* out);
[[nodiscard]] uint8_t DecodeSubscriberState(Cursor& c, SubscriberState* out);
[[nodiscard]] uint8_t DecodeRequestedInfo(Cursor& c, RequestedInfo* out);
// DecodeDefaultCallHandling: a one-octet ENUMERATED; 0 and 1 stay, 2..31
// become continueCall (0), 32 and above releaseCall (1).
[[nodiscard]] uint8_t DecodeDefaultCallHandling(Cursor& c, U32* out);
// Its content form, for the walks that read its header.
MD_INLINE uint8_t DefaultCallHandlingContent(Cursor& c, uint8_t, int16_t length, uint8_t* field, uint8_t) {
  U32* const out = reinterpret_cast<U32*>(field);
  if (uint8_t rc = ber::contents::Octet(c, 0, length, field, 0)) return rc;
  const uint32_t v = *out;
  if (v > 1) *out = v < 32 ? 0u : 1u;
  return ber::BER_OK;
}
[[nodiscard]] uint8_t DecodeOCSI(Cursor& c, OCSI* out);
[[nodiscard]] uint8_t DecodeOBcsmCamelTDPDataList(Cursor& c, OBcsmCamelTDPDataList* out);
[[nodiscard]] uint8_t DecodeOBcsmCamelTDPData(Cursor& c, OBcsmCamelTDPData* out);
[[nodiscard]] uint8_t DecodeOBcsmCamelTDPCriteria(Cursor& c, OBcsmCamelTDPCriteria* out);
[[nodiscard]] uint8_t DecodeDestinationNumberCriteria(Cursor& c, DestinationNumberCriteria* out);
[[nodiscard]] uint8_t DecodeDestinationNumberList(Cursor& c, DestinationNumberList* out);
[[nodiscard]] uint8_t DecodeDestinationNumberLengthList(Cursor& c, DestinationNumberLengthList* out);
[[nodiscard]] uint8_t DecodeBasicServiceCriteria(Cursor& c, BasicServiceCriteria* out);

}  // namespace md::map

MD_CONTENT_FORM(md::map::DecodeDefaultCallHandling, md::map::DefaultCallHandlingContent);
