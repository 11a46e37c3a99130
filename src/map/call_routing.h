// Call routing interrogation: the sendRoutingInfo argument and its result
// (one form for MAP versions 1 and 2, one for version 3), with the CAMEL
// routing types that only they use.
#pragma once

#include <cstdint>

#include "ber/readers.h"
#include "ber/shapes.h"
#include "map/operation.h"
#include "map/camel.h"
#include "map/common.h"

namespace md::map {

union MapParam;

struct CamelInfo {
  uint8_t supportedCamelPhases;  // bit 0 phase 1, bit 1 phase 2
  uint8_t hasSuppressTCsi;
};

struct SendRoutingInfoArg {
  ISDNAddressString msisdn;
  uint8_t hasCugCheckInfo;
  CUGCheckInfo cugCheckInfo;
  uint8_t hasNumberOfForwarding;
  uint8_t numberOfForwarding;
  uint8_t hasInterrogationType;
  U32 interrogationType;
  ISDNAddressString gmscOrGsmSCFAddress;  // no presence flag
  uint8_t hasOrInterrogation;
  uint8_t hasOrCapability;
  uint8_t orCapability;
  uint8_t hasCallReferenceNumber;
  uint8_t callReferenceNumber[8];
  uint8_t hasForwardingReason;
  U32 forwardingReason;
  uint8_t hasBasicServiceGroup;
  ExtBasicServiceCode basicServiceGroup;
  uint8_t hasCamelInfo;
  CamelInfo camelInfo;
  uint8_t hasSuppressionOfAnnouncement;
  uint8_t hasAlertingPattern;
  uint8_t alertingPattern;
  uint8_t hasCcbsCall;
  uint8_t hasElement17;
  uint8_t element17;
  uint8_t hasNetworkSignalInfo;
  ExternalSignalInfo networkSignalInfo;
};

using SSList = ber::List<uint8_t, 18>;  // SS-Code octets

struct TBcsmCamelTDPData {
  U32 tBcsmTriggerDetectionPoint;
  U32 serviceKey;
  ISDNAddressString gsmSCFAddress;
  U32 defaultCallHandling;
};

using TBcsmCamelTDPDataList = ber::List<TBcsmCamelTDPData, 10>;

struct TCSI {
  uint8_t hasCamelCapabilityHandling;
  uint8_t camelCapabilityHandling;
  TBcsmCamelTDPDataList tBcsmCamelTDPDataList;
};

struct GmscCamelSubscriptionInfo {
  uint8_t hasTCsi;
  TCSI tCsi;
  uint8_t hasOCsi;
  OCSI oCsi;
};

struct CamelRoutingInfo {
  uint8_t hasForwardingData;
  ForwardingData forwardingData;
  GmscCamelSubscriptionInfo gmscCamelSubscriptionInfo;
};

struct ExtendedRoutingInfo {
  uint8_t choice;  // 0 routingInfo, 1 camelRoutingInfo
  union {
    RoutingInfo routingInfo;
    CamelRoutingInfo camelRoutingInfo;
  };
};

// One record for the version-1/2 and the version-3 result; the first holds
// only imsi, extendedRoutingInfo and cugCheckInfo.
struct SendRoutingInfoRes {
  uint8_t hasImsi;
  uint8_t imsi[8];
  uint8_t hasCugCheckInfo;
  CUGCheckInfo cugCheckInfo;
  uint8_t hasExtendedRoutingInfo;
  ExtendedRoutingInfo extendedRoutingInfo;
  uint8_t hasCugSubscriptionFlag;
  uint8_t hasForwardingInterrogationRequired;
  uint8_t hasSubscriberInfo;
  SubscriberInfo subscriberInfo;
  uint8_t hasSsList;
  SSList ssList;
  uint8_t hasBasicService;
  ExtBasicServiceCode basicService;
  uint8_t hasVmscAddress;
  ISDNAddressString vmscAddress;
  uint8_t hasNaeaPreferredCI;
  NAEAPreferredCI naeaPreferredCI;
  uint8_t hasCcbsIndicators;
  RequestedInfo ccbsIndicators;  // its two flags: ccbs-Possible, keepCCBS-CallIndicator
};

MD_SCHEMA_DECL(CamelInfo);
MD_SCHEMA_DECL(SendRoutingInfoArg);
MD_SCHEMA_DECL(TBcsmCamelTDPData);
MD_SCHEMA_DECL(TCSI);
MD_SCHEMA_DECL(GmscCamelSubscriptionInfo);
MD_SCHEMA_DECL(CamelRoutingInfo);
MD_SCHEMA_DECL(ExtendedRoutingInfo);
MD_SCHEMA_DECL(SendRoutingInfoRes);

// Sub-type decoders.
[[nodiscard]] uint8_t DecodeCamelInfo(Cursor& c, CamelInfo* out);
[[nodiscard]] uint8_t DecodeSSList(Cursor& c, SSList* out);
[[nodiscard]] uint8_t DecodeTBcsmCamelTDPData(Cursor& c, TBcsmCamelTDPData* out);
[[nodiscard]] uint8_t DecodeTBcsmCamelTDPDataList(Cursor& c, TBcsmCamelTDPDataList* out);
[[nodiscard]] uint8_t DecodeTCSI(Cursor& c, TCSI* out);
[[nodiscard]] uint8_t DecodeGmscCamelSubscriptionInfo(Cursor& c, GmscCamelSubscriptionInfo* out);
[[nodiscard]] uint8_t DecodeCamelRoutingInfo(Cursor& c, CamelRoutingInfo* out);
[[nodiscard]] uint8_t DecodeExtendedRoutingInfo(Cursor& c, ExtendedRoutingInfo* out);
[[nodiscard]] uint8_t DecodeSendRoutingInfoResV2(Cursor& c, SendRoutingInfoRes* out);
[[nodiscard]] uint8_t DecodeSendRoutingInfoResV3(Cursor& c, SendRoutingInfoRes* out);

// The operations of the family, one row each (map/operation.h): entry,
// opcode, MAP name, decoder, the MapParam member it fills, and the walk
// that is the whole decoder over its table (Written: call_routing.cpp
// writes the decoder out, or an earlier row names it).
// DecodeSendRoutingInfoRes: Version 1 or 2: the version-1/2 form; 3: the
// version-3 form; any other version decodes to nothing.
#define MD_CALL_ROUTING_OPERATIONS(OP) \
  OP(Argument, 22, "sendRoutingInfo", DecodeSendRoutingInfoArg, sendRoutingInfoArg, SequenceWalk, kSendRoutingInfoArg) \
  OP(Result, 22, "sendRoutingInfo", DecodeSendRoutingInfoRes, sendRoutingInfoRes, Written, )
MD_CALL_ROUTING_OPERATIONS(MD_OPERATION_DECLARATION)

}  // namespace md::map
