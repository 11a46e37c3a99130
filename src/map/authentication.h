// Records and decoders of the operations that fetch a subscriber's identity,
// authentication data or parameters: sendParameters (a version-1 operation,
// with the version-1 SubscriberData and its SS types), the
// sendAuthenticationInfo and checkIMEI results and the sendIMSI argument.
#pragma once

#include <cstdint>

#include "ber/readers.h"
#include "ber/shapes.h"
#include "map/operation.h"
#include "map/common.h"
#include "map/location.h"
#include "map/ss_types.h"

namespace md::map {

union MapParam;

// SubscriberId: choice 0 imsi, 1 tmsi.
struct SubscriberId {
  uint8_t choice;
  union {
    uint8_t imsi[8];
    uint8_t tmsi[4];
  };
};
// RequestParameter values: requestIMSI 0, requestAuthenticationSet 1,
// requestSubscriberData 2, requestKi 4.
using RequestParameterList = ber::List<U32, 2>;

struct SendParametersArg {
  SubscriberId subscriberId;
  RequestParameterList requestParameterList;
};

struct ForwardingFeatureV1 {
  uint8_t hasBasicService;
  BasicServiceCode basicService;
  uint8_t hasSsStatus;
  uint8_t ssStatus;
  uint8_t hasForwardedToNumber;
  ISDNAddressString forwardedToNumber;
  uint8_t hasForwardingOptions;
  uint8_t forwardingOptions;
  uint8_t hasNoReplyConditionTime;
  uint8_t noReplyConditionTime;
};
using ForwardingFeatureListV1 = ber::List<ForwardingFeatureV1, 8>;

struct ForwardingInfoV1 {
  uint8_t hasSsCode;
  uint8_t ssCode;
  ForwardingFeatureListV1 forwardingFeatureList;
};

// SSInfoV1: choice 0 forwardingInfo, 1 callBarringInfo, 2 ss-Data; a
// cug-Info entry is passed over and leaves the entry as cleared.
struct SSInfoV1 {
  uint8_t choice;
  union {
    ForwardingInfoV1 forwardingInfo;
    CallBarringInfo callBarringInfo;
    SSData ssData;
  };
};
using SSInfoListV1 = ber::List<SSInfoV1, 18>;

struct SubscriberDataV1 {
  uint8_t hasMsisdn;
  ISDNAddressString msisdn;
  uint8_t hasCategory;
  uint8_t category;
  uint8_t hasSubscriberStatus;
  U32 subscriberStatus;
  uint8_t hasBearerServiceList;
  uint8_t bearerServiceList[7];
  uint8_t hasTeleserviceList;
  U32 teleserviceList;
  uint8_t hasProvisionedSS;
  SSInfoListV1 provisionedSS;
};

struct SentParameterList {
  uint8_t hasImsi;
  uint8_t imsi[8];
  AuthenticationSetList authenticationSets;
  uint8_t hasSubscriberData;
  SubscriberDataV1 subscriberData;
  uint8_t hasKi;
  uint8_t ki[16];
};

struct CheckIMEIRes {
  U32 equipmentStatus;  // whiteListed 0, blackListed 1, greyListed 2
};

struct SendIMSIArg {
  ISDNAddressString msisdn;
};

MD_SCHEMA_DECL(SubscriberId);
MD_SCHEMA_DECL(SendParametersArg);
MD_SCHEMA_DECL(ForwardingFeatureV1);
MD_SCHEMA_DECL(ForwardingInfoV1);
MD_SCHEMA_DECL(SSInfoV1);
MD_SCHEMA_DECL(SubscriberDataV1);
MD_SCHEMA_DECL(SentParameterList);
MD_SCHEMA_DECL(CheckIMEIRes);
MD_SCHEMA_DECL(SendIMSIArg);

// Inner decoders.
[[nodiscard]] uint8_t DecodeSubscriberId(Cursor& c, SubscriberId* out);
[[nodiscard]] uint8_t DecodeRequestParameterList(Cursor& c, RequestParameterList* out);
[[nodiscard]] uint8_t DecodeSentParameterList(Cursor& c, SentParameterList* out);
[[nodiscard]] uint8_t DecodeSubscriberDataV1(Cursor& c, SubscriberDataV1* out);
[[nodiscard]] uint8_t DecodeSSInfoListV1(Cursor& c, SSInfoListV1* out);
[[nodiscard]] uint8_t DecodeSSInfoV1(Cursor& c, SSInfoV1* out);
[[nodiscard]] uint8_t DecodeForwardingInfoV1(Cursor& c, ForwardingInfoV1* out);
[[nodiscard]] uint8_t DecodeForwardingFeatureListV1(Cursor& c, ForwardingFeatureListV1* out);
[[nodiscard]] uint8_t DecodeForwardingFeatureV1(Cursor& c, ForwardingFeatureV1* out);

// The operations of the family, one row each (map/operation.h): entry,
// opcode, MAP name, decoder, the MapParam member it fills, and the walk
// that is the whole decoder over its table (Written: authentication.cpp
// writes the decoder out, or an earlier row names it).
// DecodeSendParametersArg: all ignore the version.
#define MD_AUTHENTICATION_OPERATIONS(OP) \
  OP(Argument, 9, "sendParameters", DecodeSendParametersArg, sendParametersArg, StrictWalk, kSendParametersArg) \
  OP(Argument, 58, "sendIMSI", DecodeSendIMSIArg, sendIMSIArg, Written, ) \
  OP(Result, 9, "sendParameters", DecodeSendParametersRes, sentParameterList, Written, ) \
  OP(Result, 43, "checkIMEI", DecodeCheckIMEIRes, checkIMEIRes, Written, ) \
  OP(Result, 56, "sendAuthenticationInfo", DecodeSendAuthenticationInfoRes, sendAuthenticationInfoRes, Written, )
MD_AUTHENTICATION_OPERATIONS(MD_OPERATION_DECLARATION)

}  // namespace md::map
