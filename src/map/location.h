// Location-management records and decoders: updateLocation, cancelLocation,
// purgeMS, updateGprsLocation, noteMsPresentForGprs, reset, restoreData,
// sendIdentification and beginSubscriberActivity, with the types only they
// use (VLR-Capability, Identity, SGSN-Capability, the HLR list) and the
// authentication sets that sendParameters and sendAuthenticationInfo share.
#pragma once

#include <cstdint>

#include "ber/readers.h"
#include "ber/shapes.h"
#include "map/operation.h"
#include "map/codes.h"
#include "map/common.h"
#include "map/sms.h"

namespace md::map {

union MapParam;

struct VLRCapability {
  uint8_t hasSupportedCamelPhases;
  uint8_t supportedCamelPhases;  // bit 0 phase 1, bit 1 phase 2
};

struct UpdateLocationArg {
  uint8_t imsi[8];
  LocationInfo locationInfo;  // 0 roamingNumber, 1 msc-Number
  ISDNAddressString vlrNumber;
  uint8_t hasLmsi;
  uint8_t lmsi[4];
  uint8_t hasVlrCapability;
  VLRCapability vlrCapability;
  uint8_t hasPrivateElement5;  // the private-class NULL 0xC5
};

struct UpdateLocationRes {
  uint8_t form;  // 1 the version-1 form, 2 the version-2/3 form
  ISDNAddressString hlrNumber;
};

struct IMSIWithLMSI {
  uint8_t imsi[8];
  uint8_t lmsi[4];
};

// Identity: choice 0 imsi, 1 imsi-WithLMSI (which fills lmsi too).
struct Identity {
  uint8_t choice;
  uint8_t imsi[8];
  uint8_t lmsi[4];
};

struct CancelLocationArg {
  uint8_t form;  // 2 the version-1/2 form, 3 the version-3 form
  Identity identity;
  uint8_t hasCancellationType;
  U32 cancellationType;
};

struct PurgeMSArg {
  uint8_t imsi[8];
  uint8_t hasVlrNumber;
  ISDNAddressString vlrNumber;
  uint8_t hasSgsnNumber;
  ISDNAddressString sgsnNumber;
};

struct PurgeMSRes {
  uint8_t freezeTMSI;
  uint8_t freezePTMSI;
};

struct UpdateGprsLocationArg {
  uint8_t imsi[8];
  ISDNAddressString sgsnNumber;
  GSNAddress sgsnAddress;
  uint8_t hasSgsnCapability;  // the SGSN-Capability decoded; none of it is kept
};

struct UpdateGprsLocationRes {
  ISDNAddressString hlrNumber;
};

struct NoteMsPresentForGprsArg {
  uint8_t imsi[8];
  uint8_t hasSgsnAddress;
  GSNAddress sgsnAddress;
  uint8_t hasGgsnAddress;
  GSNAddress ggsnAddress;
};

using HLRId = uint8_t[8];
using HLRList = ber::List<HLRId, 50>;

struct ResetArg {
  ISDNAddressString hlrNumber;
  uint8_t hasHlrList;
  HLRList hlrList;
  uint8_t hasNetworkResource;
  U32 networkResource;
};

struct RestoreDataArg {
  uint8_t imsi[8];
  uint8_t hasLmsi;
  uint8_t lmsi[4];
  uint8_t hasVlrCapability;
  VLRCapability vlrCapability;
};

struct RestoreDataRes {
  ISDNAddressString hlrNumber;
  uint8_t msNotReachable;
};

struct BeginSubscriberActivityArg {
  uint8_t imsi[8];
  ISDNAddressString originatingEntityNumber;
};

struct AuthenticationSet {
  uint8_t rand[16];
  uint8_t sres[4];
  uint8_t kc[8];
};
using AuthenticationSetList = ber::List<AuthenticationSet, 5>;

struct SendIdentificationRes {
  uint8_t imsi[8];
  uint8_t hasAuthenticationSetList;
  AuthenticationSetList authenticationSetList;
};

MD_SCHEMA_DECL(VLRCapability);
MD_SCHEMA_DECL(UpdateLocationArg);
MD_SCHEMA_DECL(UpdateLocationRes);
MD_SCHEMA_DECL(IMSIWithLMSI);
MD_SCHEMA_DECL(Identity);
MD_SCHEMA_DECL(CancelLocationArg);
MD_SCHEMA_DECL(PurgeMSArg);
MD_SCHEMA_DECL(PurgeMSRes);
MD_SCHEMA_DECL(UpdateGprsLocationArg);
MD_SCHEMA_DECL(UpdateGprsLocationRes);
MD_SCHEMA_DECL(NoteMsPresentForGprsArg);
MD_SCHEMA_DECL(ResetArg);
MD_SCHEMA_DECL(RestoreDataArg);
MD_SCHEMA_DECL(RestoreDataRes);
MD_SCHEMA_DECL(BeginSubscriberActivityArg);
MD_SCHEMA_DECL(AuthenticationSet);
MD_SCHEMA_DECL(AuthenticationSetList);
MD_SCHEMA_DECL(SendIdentificationRes);

// Inner decoders.
[[nodiscard]] uint8_t DecodeVLRCapability(Cursor& c, VLRCapability* out);
[[nodiscard]] uint8_t DecodeIdentity(Cursor& c, Identity* out);
[[nodiscard]] uint8_t DecodeIMSIWithLMSI(Cursor& c, IMSIWithLMSI* out);
// SGSN-Capability keeps nothing: the decode only checks it.
[[nodiscard]] uint8_t DecodeSGSNCapability(Cursor& c);
[[nodiscard]] uint8_t DecodeHLRList(Cursor& c, HLRList* out);
[[nodiscard]] uint8_t DecodeAuthenticationSetList(Cursor& c, AuthenticationSetList* out);
[[nodiscard]] uint8_t DecodeAuthenticationSet(Cursor& c, AuthenticationSet* out);
// The UpdateGprsLocation result SEQUENCE (hlr-Number, extension container),
// which the version-3 provideRoamingNumber result shares.
[[nodiscard]] uint8_t DecodeUpdateGprsLocationResSequence(Cursor& c, UpdateGprsLocationRes* out);

// The operations of the family, one row each (map/operation.h): entry,
// opcode, MAP name, decoder, the MapParam member it fills, and the walk
// that is the whole decoder over its table (Written: location.cpp
// writes the decoder out, or an earlier row names it).
// DecodeNoteMsPresentForGprsRes: also the failureReport and statusReport
// results: fills no record.
#define MD_LOCATION_OPERATIONS(OP) \
  OP(Argument, 2, "updateLocation", DecodeUpdateLocationArg, updateLocationArg, SequenceWalk, kUpdateLocationArg) \
  OP(Argument, 3, "cancelLocation", DecodeCancelLocationArg, cancelLocationArg, Written, ) \
  OP(Argument, 23, "updateGprsLocation", DecodeUpdateGprsLocationArg, updateGprsLocationArg, SequenceWalk, kUpdateGprsLocationArg) \
  OP(Argument, 26, "noteMsPresentForGprs", DecodeNoteMsPresentForGprsArg, noteMsPresentForGprsArg, SequenceWalk, kNoteMsPresentForGprsArg) \
  OP(Argument, 37, "reset", DecodeResetArg, resetArg, SequenceWalk, kResetArg) \
  OP(Argument, 54, "beginSubscriberActivity", DecodeBeginSubscriberActivityArg, beginSubscriberActivityArg, StrictWalk, kBeginSubscriberActivityArg) \
  OP(Argument, 57, "restoreData", DecodeRestoreDataArg, restoreDataArg, SequenceWalk, kRestoreDataArg) \
  OP(Argument, 67, "purgeMS", DecodePurgeMSArg, purgeMSArg, Written, ) \
  OP(Result, 2, "updateLocation", DecodeUpdateLocationRes, updateLocationRes, Written, ) \
  OP(Result, 23, "updateGprsLocation", DecodeUpdateGprsLocationRes, updateGprsLocationRes, Written, ) \
  OP(Result, 25, "failureReport", DecodeNoteMsPresentForGprsRes, noRecord, Written, ) \
  OP(Result, 26, "noteMsPresentForGprs", DecodeNoteMsPresentForGprsRes, noRecord, Written, ) \
  OP(Result, 55, "sendIdentification", DecodeSendIdentificationRes, sendIdentificationRes, SequenceWalk, kSendIdentificationRes) \
  OP(Result, 57, "restoreData", DecodeRestoreDataRes, restoreDataRes, SequenceWalk, kRestoreDataRes) \
  OP(Result, 67, "purgeMS", DecodePurgeMSRes, purgeMSRes, Written, ) \
  OP(Result, 74, "statusReport", DecodeNoteMsPresentForGprsRes, noRecord, Written, )
MD_LOCATION_OPERATIONS(MD_OPERATION_DECLARATION)

}  // namespace md::map
