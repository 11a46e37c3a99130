// Supplementary-service operation records and decoders: registerSS, eraseSS,
// activateSS, deactivateSS, interrogateSS, registerPassword, getPassword and
// ss-InvocationNotification, the password value that sendIdentification
// shares, and the results that hold at most an extension container.
#pragma once

#include <cstdint>

#include "ber/readers.h"
#include "ber/shapes.h"
#include "map/operation.h"
#include "map/common.h"
#include "map/ss_types.h"

namespace md::map {

union MapParam;

struct RegisterSSArg {
  uint8_t ssCode;
  uint8_t hasBasicService;
  BasicServiceCode basicService;
  uint8_t hasForwardedToNumber;
  ISDNAddressString forwardedToNumber;
  uint8_t hasForwardedToSubaddress;
  ISDNSubaddressString forwardedToSubaddress;
  uint8_t hasNoReplyConditionTime;
  uint8_t noReplyConditionTime;
  uint8_t hasDefaultPriority;
  uint8_t defaultPriority;
};

struct SSForBSCode {
  uint8_t ssCode;
  uint8_t hasBasicService;
  BasicServiceCode basicService;
};

// The genericServiceInfo alternative's version octet (offset 1) is written by
// the decode entry before the decoder runs; it shares its place with the
// first octet of the other alternatives.
struct InterrogateSSRes {
  uint8_t choice;  // 0 ssStatus, 1 forwardedToNumber, 2 basicServiceGroupList,
                   // 3 forwardingFeatureList, 4 genericServiceInfo
  union {
    uint8_t ssStatus;
    ISDNAddressString forwardedToNumber;
    BasicServiceGroupList basicServiceGroupList;
    ForwardingFeatureList forwardingFeatureList;
    GenericServiceInfoPair genericServiceInfo;
  };
};

struct RegisterPasswordArg {
  uint8_t ssCode;
};

struct GetPasswordArg {
  U32 guidanceInfo;
};

struct Password {
  uint8_t password[4];
};

using SSEventSpecification = ber::List<AddressString, 2>;

struct SSInvocationNotificationArg {
  uint8_t imsi[8];
  ISDNAddressString msisdn;
  uint8_t ssEvent;
  uint8_t hasSsEventSpecification;
  SSEventSpecification ssEventSpecification;
};

MD_SCHEMA_DECL(RegisterSSArg);
MD_SCHEMA_DECL(SSForBSCode);
MD_SCHEMA_DECL(InterrogateSSRes);
MD_SCHEMA_DECL(RegisterPasswordArg);
MD_SCHEMA_DECL(GetPasswordArg);
MD_SCHEMA_DECL(Password);
MD_SCHEMA_DECL(SSInvocationNotificationArg);

[[nodiscard]] uint8_t DecodeSSEventSpecification(Cursor& c, SSEventSpecification* out);

// The operations of the family, one row each (map/operation.h): entry,
// opcode, MAP name, decoder, the MapParam member it fills, and the walk
// that is the whole decoder over its table (Written: ss.cpp
// writes the decoder out, or an earlier row names it).
// DecodeExtensionOnlyRes: versions 1 and 2 have nothing to read; version 3
// passes over a SEQUENCE holding at most an extension container; another
// version: BER_ERR_VERSION.
#define MD_SS_OPERATIONS(OP) \
  OP(Argument, 10, "registerSS", DecodeRegisterSSArg, registerSSArg, SequenceWalk, kRegisterSSArg) \
  OP(Argument, 11, "eraseSS", DecodeSSForBSCode, ssForBSCode, SequenceWalk, kSSForBSCode) \
  OP(Argument, 12, "activateSS", DecodeSSForBSCode, ssForBSCode, Written, ) \
  OP(Argument, 13, "deactivateSS", DecodeSSForBSCode, ssForBSCode, Written, ) \
  OP(Argument, 14, "interrogateSS", DecodeSSForBSCode, ssForBSCode, Written, ) \
  OP(Argument, 17, "registerPassword", DecodeRegisterPasswordArg, registerPasswordArg, Written, ) \
  OP(Argument, 18, "getPassword", DecodeGetPasswordArg, getPasswordArg, Written, ) \
  OP(Argument, 55, "sendIdentification", DecodePassword, password, Written, ) \
  OP(Argument, 72, "ss-InvocationNotification", DecodeSSInvocationNotificationArg, ssInvocationNotificationArg, SequenceWalk, kSSInvocationNotificationArg) \
  OP(Result, 6, "resumeCallHandling", DecodeExtensionOnlyRes, noRecord, Written, ) \
  OP(Result, 10, "registerSS", DecodeSSInfoResult, ssInfo, Written, ) \
  OP(Result, 11, "eraseSS", DecodeSSInfoResult, ssInfo, Written, ) \
  OP(Result, 12, "activateSS", DecodeSSInfoResult, ssInfo, Written, ) \
  OP(Result, 13, "deactivateSS", DecodeSSInfoResult, ssInfo, Written, ) \
  OP(Result, 14, "interrogateSS", DecodeInterrogateSSRes, interrogateSSRes, Written, ) \
  OP(Result, 17, "registerPassword", DecodePassword, password, Written, ) \
  OP(Result, 18, "getPassword", DecodePassword, password, Written, ) \
  OP(Result, 66, "readyForSM", DecodeExtensionOnlyRes, noRecord, Written, ) \
  OP(Result, 72, "ss-InvocationNotification", DecodeExtensionOnlyRes, noRecord, Written, )
MD_SS_OPERATIONS(MD_OPERATION_DECLARATION)

}  // namespace md::map
