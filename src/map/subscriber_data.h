// The subscriber profile's acknowledgement and withdrawal: the
// insertSubscriberData result (the services the visited register does not
// support) and the deleteSubscriberData argument and result. Service lists
// are kept as sets of known codes (masks), not as lists.
#pragma once

#include <cstdint>

#include "ber/readers.h"
#include "ber/shapes.h"
#include "map/operation.h"
#include "map/codes.h"
#include "map/common.h"

namespace md::map {

union MapParam;

struct InsertSubscriberDataRes {
  uint8_t hasBearerServiceList;
  uint8_t bearerServiceList[7];
  uint8_t hasTeleserviceList;
  U32 teleserviceList;
  uint8_t hasSsList;
  uint8_t ssList[6];
  uint8_t hasOdbGeneralData;
  ODBGeneralData odbGeneralData;
  uint8_t hasRegionalSubscriptionResponse;
  U32 regionalSubscriptionResponse;
  uint8_t hasSupportedCamelPhases;
  uint8_t supportedCamelPhases;
};

using ContextIdList = ber::List<uint8_t, 50>;

struct GPRSSubscriptionDataWithdraw {
  uint8_t choice;  // 0 allGPRSData, 1 contextIdList
  ContextIdList contextIdList;
};

struct DeleteSubscriberDataArg {
  uint8_t imsi[8];
  // The four fields DecodeBasicServiceList fills from basicServiceList [1].
  uint8_t hasBearerServices;
  uint8_t bearerServices[7];
  uint8_t hasTeleservices;
  U32 teleservices;
  uint8_t hasSsList;
  uint8_t ssList[6];
  uint8_t roamingRestrictionDueToUnsupportedFeature;
  uint8_t hasRegionalSubscriptionIdentifier;
  uint8_t regionalSubscriptionIdentifier[2];
  uint8_t vbsGroupIndication;
  uint8_t vgcsGroupIndication;
  uint8_t camelSubscriptionInfoWithdraw;
  uint8_t hasGprsSubscriptionDataWithdraw;
  GPRSSubscriptionDataWithdraw gprsSubscriptionDataWithdraw;
  uint8_t roamingRestrictedInSgsnDueToUnsupportedFeature;
};

struct DeleteSubscriberDataRes {
  uint8_t hasRegionalSubscriptionResponse;
  U32 regionalSubscriptionResponse;
};

MD_SCHEMA_DECL(InsertSubscriberDataRes);
MD_SCHEMA_DECL(GPRSSubscriptionDataWithdraw);
MD_SCHEMA_DECL(DeleteSubscriberDataArg);
MD_SCHEMA_DECL(DeleteSubscriberDataRes);

// Sub-type decoders.
[[nodiscard]] uint8_t DecodeContextIdList(Cursor& c, ContextIdList* out);
[[nodiscard]] uint8_t DecodeGPRSSubscriptionDataWithdraw(Cursor& c, GPRSSubscriptionDataWithdraw* out);
// The CHOICE under the explicit tag [10] of the deleteSubscriberData argument.
[[nodiscard]] uint8_t DecodeTaggedGPRSSubscriptionDataWithdraw(Cursor& c, GPRSSubscriptionDataWithdraw* out);

// The operations of the family, one row each (map/operation.h): entry,
// opcode, MAP name, decoder, the MapParam member it fills, and the walk
// that is the whole decoder over its table (Written: subscriber_data.cpp
// writes the decoder out, or an earlier row names it).
// DecodeInsertSubscriberDataRes: the version is not used.
#define MD_SUBSCRIBER_DATA_OPERATIONS(OP) \
  OP(Argument, 8, "deleteSubscriberData", DecodeDeleteSubscriberDataArg, deleteSubscriberDataArg, SequenceWalk, kDeleteSubscriberDataArg) \
  OP(Result, 7, "insertSubscriberData", DecodeInsertSubscriberDataRes, insertSubscriberDataRes, SequenceWalk, kInsertSubscriberDataRes) \
  OP(Result, 8, "deleteSubscriberData", DecodeDeleteSubscriberDataRes, deleteSubscriberDataRes, SequenceWalk, kDeleteSubscriberDataRes)
MD_SUBSCRIBER_DATA_OPERATIONS(MD_OPERATION_DECLARATION)

}  // namespace md::map
