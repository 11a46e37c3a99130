// Subscriber information and tracing: the provideSubscriberInfo and
// anyTimeInterrogation arguments with their common result, and the
// activateTraceMode and deactivateTraceMode arguments with their common
// result. Every record is byte-packed.
#pragma once

#include <cstdint>

#include "ber/readers.h"
#include "ber/schema.h"
#include "map/camel.h"
#include "map/codes.h"
#include "map/common.h"
#include "map/operation.h"

namespace md::map {

union MapParam;

struct ProvideSubscriberInfoArg {
  uint8_t imsi[8];
  uint8_t hasLmsi;
  uint8_t lmsi[4];
  RequestedInfo requestedInfo;
};

// SubscriberIdentity: 0 imsi, 1 msisdn.
struct SubscriberIdentity {
  uint8_t choice;
  union {
    uint8_t imsi[8];
    ISDNAddressString msisdn;
  };
};

struct AnyTimeInterrogationArg {
  SubscriberIdentity subscriberIdentity;
  RequestedInfo requestedInfo;
  ISDNAddressString gsmSCFAddress;
};

// The result of provideSubscriberInfo and of anyTimeInterrogation.
struct SubscriberInfoRes {
  SubscriberInfo subscriberInfo;
};

struct ActivateTraceModeArg {
  uint8_t hasImsi;
  uint8_t imsi[8];
  TraceReference traceReference;
  uint8_t traceType;
  uint8_t hasOmcId;
  AddressString omcId;
};

struct DeactivateTraceModeArg {
  uint8_t hasImsi;
  uint8_t imsi[8];
  TraceReference traceReference;
};

MD_SCHEMA_DECL(ProvideSubscriberInfoArg);
MD_SCHEMA_DECL(SubscriberIdentity);
MD_SCHEMA_DECL(AnyTimeInterrogationArg);
MD_SCHEMA_DECL(SubscriberInfoRes);
MD_SCHEMA_DECL(ActivateTraceModeArg);
MD_SCHEMA_DECL(DeactivateTraceModeArg);

[[nodiscard]] uint8_t DecodeSubscriberIdentity(Cursor& c, SubscriberIdentity* out);

// The operations of the family, one row each (map/operation.h): entry,
// opcode, MAP name, decoder, the MapParam member it fills, and the walk
// that is the whole decoder over its table (Written: subscriber_info.cpp
// writes the decoder out, or an earlier row names it).
// DecodeTraceModeRes: version 3 reads the parameter (an extension container
// [0] at most), versions 1 and 2 read nothing, any other version fails with
// BER_ERR_VERSION.
#define MD_SUBSCRIBER_INFO_OPERATIONS(OP) \
  OP(Argument, 50, "activateTraceMode", DecodeActivateTraceModeArg, activateTraceModeArg, SequenceWalk, kActivateTraceModeArg) \
  OP(Argument, 51, "deactivateTraceMode", DecodeDeactivateTraceModeArg, deactivateTraceModeArg, SequenceWalk, kDeactivateTraceModeArg) \
  OP(Argument, 70, "provideSubscriberInfo", DecodeProvideSubscriberInfoArg, provideSubscriberInfoArg, SequenceWalk, kProvideSubscriberInfoArg) \
  OP(Argument, 71, "anyTimeInterrogation", DecodeAnyTimeInterrogationArg, anyTimeInterrogationArg, SequenceWalk, kAnyTimeInterrogationArg) \
  OP(Result, 50, "activateTraceMode", DecodeTraceModeRes, noRecord, Written, ) \
  OP(Result, 51, "deactivateTraceMode", DecodeTraceModeRes, noRecord, Written, ) \
  OP(Result, 70, "provideSubscriberInfo", DecodeSubscriberInfoRes, subscriberInfoRes, SequenceWalk, kSubscriberInfoRes) \
  OP(Result, 71, "anyTimeInterrogation", DecodeSubscriberInfoRes, subscriberInfoRes, Written, )
MD_SUBSCRIBER_INFO_OPERATIONS(MD_OPERATION_DECLARATION)

}  // namespace md::map
