// Roaming numbers, call resumption and call reporting: provideRoamingNumber,
// resumeCallHandling, setReportingState, statusReport, remoteUserFree,
// sendRoutingInfoForGprs and failureReport.
#pragma once

#include <cstdint>

#include "ber/readers.h"
#include "ber/schema.h"
#include "map/camel.h"
#include "map/codes.h"
#include "map/common.h"
#include "map/ss_types.h"
#include "map/operation.h"

namespace md::map {

// A forward declaration is enough because the decoders take a pointer. The union holds these
// records by value and needs their full types first, so its definition has to come after this
// header.
union MapParam;

// The fields do not follow the wire order: gsmBearerCapability is element [5] but sits near the
// end. imsi is mandatory and has no flag.
struct ProvideRoamingNumberArg {
  uint8_t imsi[8];
  uint8_t privateMarker;  // the private-class marker element was seen
  uint8_t hasMscNumber;
  ISDNAddressString mscNumber;
  uint8_t hasMsisdn;
  ISDNAddressString msisdn;
  uint8_t hasElement3;
  ISDNAddressString element3;
  uint8_t hasLmsi;
  uint8_t lmsi[4];
  // The element has no value to store, so the flag is all there is. hasOrInterrogation and
  // hasCcbsCall work the same way.
  uint8_t hasSuppressionOfAnnouncement;
  uint8_t hasGmscAddress;
  ISDNAddressString gmscAddress;
  uint8_t hasCallReferenceNumber;
  uint8_t callReferenceNumber[8];
  uint8_t hasOrInterrogation;
  uint8_t hasAlertingPattern;
  uint8_t alertingPattern;
  uint8_t hasCcbsCall;
  uint8_t hasGsmBearerCapability;
  ExternalSignalInfo gsmBearerCapability;
  uint8_t hasNetworkSignalInfo;
  ExternalSignalInfo networkSignalInfo;
};

// Must keep the size of UpdateGprsLocationRes and the offset of its address, because version 3 is
// decoded through that record. A static_assert in roaming.cpp holds the two together.
struct ProvideRoamingNumberRes {
  ISDNAddressString roamingNumber;
};

// The four fields without a flag are the mandatory elements. hasCcbsPossible stands alone because
// its element carries no value.
struct ResumeCallHandlingArg {
  uint8_t imsi[8];
  uint8_t callReferenceNumber[8];
  ExtBasicServiceCode basicServiceGroup;
  ForwardingData forwardingData;
  uint8_t hasCugCheckInfo;
  CUGCheckInfo cugCheckInfo;
  uint8_t hasOCsi;
  OCSI oCsi;
  uint8_t hasCcbsPossible;
};

// Both identities are optional, so test hasImsi and hasLmsi before reading either.
struct SetReportingStateArg {
  uint8_t hasImsi;
  uint8_t imsi[8];
  uint8_t hasLmsi;
  uint8_t lmsi[4];
  uint8_t hasCcbsMonitoring;
  U32 ccbsMonitoring;
};

// Has the same fields as EventReportData, but each type has its own table and schema.
struct SetReportingStateRes {
  uint8_t hasCcbsSubscriberStatus;
  U32 ccbsSubscriberStatus;
};

struct EventReportData {
  uint8_t hasCcbsSubscriberStatus;
  U32 ccbsSubscriberStatus;
};

// monitoringMode ends up in 0..1 and callOutcome in 0..2, as their readers map larger octets down.
struct CallReportData {
  uint8_t hasMonitoringMode;
  U32 monitoringMode;
  uint8_t hasCallOutcome;
  U32 callOutcome;
};

// The nested reports bring their own flags: hasEventReportData may be set while the status inside
// is absent, so check both levels.
struct StatusReportArg {
  uint8_t imsi[8];
  uint8_t hasEventReportData;
  EventReportData eventReportData;
  uint8_t hasCallReportData;
  CallReportData callReportData;
};

// ExternalSignalInfo whose signal information is padded with 0xFF and keeps
// no count.
struct FixedExternalSignalInfo {
  // Read from one octet but kept in 32 bits.
  U32 protocolId;
  // Three octets received leave 197 octets of padding. Without a count, a real 0xFF at the end
  // cannot be told from the padding.
  uint8_t signalInfo[200];
};

struct RemoteUserFreeArg {
  uint8_t imsi[8];
  FixedExternalSignalInfo callInfo;
  CCBSFeature ccbsFeature;
  ISDNAddressString translatedBNumber;
  uint8_t hasReplaceBNumber;
  uint8_t hasAlertingPattern;
  uint8_t alertingPattern;
};

// Holds 0..5 after mapping.
struct RemoteUserFreeRes {
  U32 rufOutcome;
};

struct SendRoutingInfoForGprsArg {
  uint8_t imsi[8];
  uint8_t hasGgsnAddress;
  GSNAddress ggsnAddress;
};

// sgsnAddress is the only mandatory part. The reason is a plain octet and is not range-mapped like
// the U32 enumerations.
struct SendRoutingInfoForGprsRes {
  GSNAddress sgsnAddress;
  uint8_t hasGgsnAddress;
  GSNAddress ggsnAddress;
  uint8_t hasMobileNotReachableReason;
  uint8_t mobileNotReachableReason;
};

// Only ggsnAddress is optional.
struct FailureReportArg {
  uint8_t imsi[8];
  ISDNAddressString ggsnNumber;
  uint8_t hasGgsnAddress;
  GSNAddress ggsnAddress;
};

// Each declaration here is matched by an MD_SCHEMA line in roaming.cpp.
MD_SCHEMA_DECL(ProvideRoamingNumberArg);
MD_SCHEMA_DECL(ProvideRoamingNumberRes);
MD_SCHEMA_DECL(ResumeCallHandlingArg);
MD_SCHEMA_DECL(SetReportingStateArg);
MD_SCHEMA_DECL(SetReportingStateRes);
MD_SCHEMA_DECL(EventReportData);
MD_SCHEMA_DECL(CallReportData);
MD_SCHEMA_DECL(StatusReportArg);
MD_SCHEMA_DECL(FixedExternalSignalInfo);
MD_SCHEMA_DECL(RemoteUserFreeArg);
MD_SCHEMA_DECL(RemoteUserFreeRes);
MD_SCHEMA_DECL(SendRoutingInfoForGprsArg);
MD_SCHEMA_DECL(SendRoutingInfoForGprsRes);
MD_SCHEMA_DECL(FailureReportArg);

// ENUMERATED readers that map values out of range the way the standard's
// exception handling says (one content octet, stored as 32 bits).
[[nodiscard]] uint8_t DecodeReportingState(Cursor& c, U32* out);         // also MonitoringMode
// An octet of 12 is stored as 1, and one of 40 as 2.
[[nodiscard]] uint8_t DecodeCCBSSubscriberStatus(Cursor& c, U32* out);   // also CallOutcome
// The first step is wider here: 6..20 become 0, and an octet of 35 becomes 2.
[[nodiscard]] uint8_t DecodeRUFOutcome(Cursor& c, U32* out);

// Sub-type decoders.
[[nodiscard]] uint8_t DecodeEventReportData(Cursor& c, EventReportData* out);
[[nodiscard]] uint8_t DecodeCallReportData(Cursor& c, CallReportData* out);
[[nodiscard]] uint8_t DecodeFixedExternalSignalInfo(Cursor& c, FixedExternalSignalInfo* out);

// The operations of the family, one row each (map/operation.h): entry,
// opcode, MAP name, decoder, the MapParam member it fills, and the walk
// that is the whole decoder over its table (Written: roaming.cpp
// writes the decoder out, or an earlier row names it).
// DecodeProvideRoamingNumberRes: Versions 1 and 2: the parameter is the
// roaming number itself; version 3: a SEQUENCE; any other version decodes to
// nothing.
#define MD_ROAMING_OPERATIONS(OP) \
  OP(Argument, 4, "provideRoamingNumber", DecodeProvideRoamingNumberArg, provideRoamingNumberArg, SequenceWalk, kProvideRoamingNumberArg) \
  OP(Argument, 6, "resumeCallHandling", DecodeResumeCallHandlingArg, resumeCallHandlingArg, SequenceWalk, kResumeCallHandlingArg) \
  OP(Argument, 24, "sendRoutingInfoForGprs", DecodeSendRoutingInfoForGprsArg, sendRoutingInfoForGprsArg, SequenceWalk, kSendRoutingInfoForGprsArg) \
  OP(Argument, 25, "failureReport", DecodeFailureReportArg, failureReportArg, SequenceWalk, kFailureReportArg) \
  OP(Argument, 73, "setReportingState", DecodeSetReportingStateArg, setReportingStateArg, SequenceWalk, kSetReportingStateArg) \
  OP(Argument, 74, "statusReport", DecodeStatusReportArg, statusReportArg, SequenceWalk, kStatusReportArg) \
  OP(Argument, 75, "remoteUserFree", DecodeRemoteUserFreeArg, remoteUserFreeArg, SequenceWalk, kRemoteUserFreeArg) \
  OP(Result, 4, "provideRoamingNumber", DecodeProvideRoamingNumberRes, provideRoamingNumberRes, Written, ) \
  OP(Result, 24, "sendRoutingInfoForGprs", DecodeSendRoutingInfoForGprsRes, sendRoutingInfoForGprsRes, SequenceWalk, kSendRoutingInfoForGprsRes) \
  OP(Result, 73, "setReportingState", DecodeSetReportingStateRes, setReportingStateRes, SequenceWalk, kSetReportingStateRes) \
  OP(Result, 75, "remoteUserFree", DecodeRemoteUserFreeRes, remoteUserFreeRes, SequenceWalk, kRemoteUserFreeRes)
MD_ROAMING_OPERATIONS(MD_OPERATION_DECLARATION)

}  // namespace md::map
