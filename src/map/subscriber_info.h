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

// Operation decoder table entries.
[[nodiscard]] uint8_t DecodeProvideSubscriberInfoArg(Cursor& c, MapParam* param);
[[nodiscard]] uint8_t DecodeAnyTimeInterrogationArg(Cursor& c, MapParam* param);
[[nodiscard]] uint8_t DecodeSubscriberInfoRes(Cursor& c, MapParam* param);
[[nodiscard]] uint8_t DecodeActivateTraceModeArg(Cursor& c, MapParam* param);
[[nodiscard]] uint8_t DecodeDeactivateTraceModeArg(Cursor& c, MapParam* param);
// DecodeTraceModeRes: version 3 reads the parameter (an extension container
// [0] at most), versions 1 and 2 read nothing, any other version fails with
// BER_ERR_VERSION.
[[nodiscard]] uint8_t DecodeTraceModeRes(Cursor& c, MapParam* param);

}  // namespace md::map
