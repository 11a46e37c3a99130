// The subscriber profile: the insertSubscriberData argument with its
// operator-determined barring data, regional subscription zone codes, voice
// broadcast and voice group call data, VLR CAMEL subscription information and
// GPRS subscription data. Every record is byte-packed; the argument is the
// largest record of the decode area.
#pragma once

#include <cstdint>

#include "ber/readers.h"
#include "ber/shapes.h"
#include "map/operation.h"
#include "map/camel.h"
#include "map/codes.h"
#include "map/common.h"
#include "map/provisioned_ss.h"

namespace md::map {

// A forward declaration is enough because only pointers to it appear here. The union holds
// InsertSubscriberDataArg by value, so its own definition needs this header's record to be
// complete first.
union MapParam;

// The general data is mandatory and has no flag; odbHplmnData has a meaning only when
// hasOdbHplmnData is set.
struct ODBData {
  ODBGeneralData odbGeneralData;
  uint8_t hasOdbHplmnData;
  ODBHPLMNData odbHplmnData;
};

// Zone codes of 2 octets, padded with 0xFF.
using ZoneCodeList = ber::List<uint8_t[2], 10>;

struct VoiceBroadcastData {
  uint8_t groupId[3];
  // Records whether a NULL element was present; there is no further value behind it.
  uint8_t broadcastInitEntitlement;
};
using VBSDataList = ber::List<VoiceBroadcastData, 50>;

struct VoiceGroupCallData {
  uint8_t groupId[3];
};
using VGCSDataList = ber::List<VoiceGroupCallData, 50>;

// SS-Code octets.
using SSEventList = ber::List<uint8_t, 10>;

struct SSCamelData {
  SSEventList ssEventList;
  ISDNAddressString gsmSCFAddress;
};

// Wraps a single record because the message nests it so: the inner and the outer sequence each
// have their own trailing element to skip.
struct SSCSI {
  SSCamelData ssCamelData;
};

// Storage for both parts exists whether or not they were received, so each flag must be tested
// before its part is read.
struct VlrCamelSubscriptionInfo {
  uint8_t hasOCsi;
  OCSI oCsi;
  uint8_t hasSsCsi;
  SSCSI ssCsi;
};

struct PDPContext {
  uint8_t pdpContextId;
  uint8_t pdpType[2];
  uint8_t hasPdpAddress;
  // Number of octets used in pdpAddress, 0 to 16; it counts only when hasPdpAddress is set.
  uint8_t pdpAddressLength;
  uint8_t pdpAddress[16];
  uint8_t qosSubscribed[3];
  uint8_t vplmnAddressAllowed;
  // Number of octets used in apn, 0 to 63. The array has no room for a terminator at full length,
  // so apn must be handled with this length and not as a C string.
  uint8_t apnLength;
  uint8_t apn[63];
};
using GPRSDataList = ber::List<PDPContext, 50>;

// Dominates the size of the argument: a PDPContext takes 1 + 2 + 1 + 1 + 16 + 3 + 1 + 1 + 63 = 89
// bytes, so 50 of them take 4450 bytes, reserved even when no GPRS data arrives.
struct GPRSSubscriptionData {
  uint8_t completeDataListIncluded;
  GPRSDataList gprsDataList;
};

// The members follow the order of the message. A has-byte guards the member after it, while the
// two roaming restriction bytes stand alone, since their elements carry nothing but their
// presence.
struct InsertSubscriberDataArg {
  uint8_t hasImsi;
  uint8_t imsi[8];
  uint8_t hasMsisdn;
  ISDNAddressString msisdn;
  uint8_t hasCategory;
  uint8_t category;
  uint8_t hasSubscriberStatus;
  U32 subscriberStatus;  // serviceGranted 0, operatorDeterminedBarring 1
  uint8_t hasBearerServiceList;
  // Filled by the same reader, and with the same seven-byte shape, as the bearer service list of
  // the insertSubscriberData result, so the two masks can be compared byte by byte.
  uint8_t bearerServiceList[7];
  uint8_t hasTeleserviceList;
  U32 teleserviceList;
  uint8_t hasProvisionedSS;
  ExtSSInfoList provisionedSS;
  uint8_t hasOdbData;
  ODBData odbData;
  uint8_t roamingRestrictionDueToUnsupportedFeature;
  uint8_t hasRegionalSubscriptionData;
  ZoneCodeList regionalSubscriptionData;
  uint8_t hasVbsSubscriptionData;
  VBSDataList vbsSubscriptionData;
  uint8_t hasVgcsSubscriptionData;
  VGCSDataList vgcsSubscriptionData;
  uint8_t hasVlrCamelSubscriptionInfo;
  VlrCamelSubscriptionInfo vlrCamelSubscriptionInfo;
  uint8_t hasNaeaPreferredCI;
  NAEAPreferredCI naeaPreferredCI;
  uint8_t hasGprsSubscriptionData;
  GPRSSubscriptionData gprsSubscriptionData;
  uint8_t roamingRestrictedInSgsnDueToUnsupportedFeature;
  uint8_t hasNetworkAccessMode;
  U32 networkAccessMode;  // bothMSCAndSGSN 0, onlyMSC 1, onlySGSN 2
};

MD_SCHEMA_DECL(ODBData);
MD_SCHEMA_DECL(VoiceBroadcastData);
MD_SCHEMA_DECL(VoiceGroupCallData);
MD_SCHEMA_DECL(SSCamelData);
MD_SCHEMA_DECL(SSCSI);
MD_SCHEMA_DECL(VlrCamelSubscriptionInfo);
MD_SCHEMA_DECL(PDPContext);
MD_SCHEMA_DECL(GPRSSubscriptionData);
MD_SCHEMA_DECL(InsertSubscriberDataArg);

[[nodiscard]] uint8_t DecodeODBData(Cursor& c, ODBData* out);
[[nodiscard]] uint8_t DecodeZoneCodeList(Cursor& c, ZoneCodeList* out);
[[nodiscard]] uint8_t DecodeVBSDataList(Cursor& c, VBSDataList* out);
[[nodiscard]] uint8_t DecodeVoiceBroadcastData(Cursor& c, VoiceBroadcastData* out);
[[nodiscard]] uint8_t DecodeVGCSDataList(Cursor& c, VGCSDataList* out);
[[nodiscard]] uint8_t DecodeVoiceGroupCallData(Cursor& c, VoiceGroupCallData* out);
[[nodiscard]] uint8_t DecodeVlrCamelSubscriptionInfo(Cursor& c, VlrCamelSubscriptionInfo* out);
[[nodiscard]] uint8_t DecodeSSCSI(Cursor& c, SSCSI* out);
[[nodiscard]] uint8_t DecodeSSCamelData(Cursor& c, SSCamelData* out);
[[nodiscard]] uint8_t DecodeSSEventList(Cursor& c, SSEventList* out);
[[nodiscard]] uint8_t DecodeGPRSSubscriptionData(Cursor& c, GPRSSubscriptionData* out);
[[nodiscard]] uint8_t DecodeGPRSDataList(Cursor& c, GPRSDataList* out);
[[nodiscard]] uint8_t DecodePDPContext(Cursor& c, PDPContext* out);

// The operations of the family, one row each (map/operation.h): entry,
// opcode, MAP name, decoder, the MapParam member it fills, and the walk
// that is the whole decoder over its table (Written: subscriber_profile.cpp
// writes the decoder out, or an earlier row names it).
// DecodeInsertSubscriberDataArg: the insertSubscriberData argument (the
// version is not used).
#define MD_SUBSCRIBER_PROFILE_OPERATIONS(OP) \
  OP(Argument, 7, "insertSubscriberData", DecodeInsertSubscriberDataArg, insertSubscriberDataArg, SequenceWalk, kInsertSubscriberDataArg)
MD_SUBSCRIBER_PROFILE_OPERATIONS(MD_OPERATION_DECLARATION)

}  // namespace md::map
