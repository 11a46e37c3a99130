// The private routing interrogation of operation code 255: a version-2
// sendRoutingInfo argument followed by private-class elements, and a result
// with the IMSI, the routing information and a private-class list. The
// decode entry points call these two decoders directly, outside the table.
#pragma once

#include <cstdint>

#include "ber/readers.h"
#include "ber/shapes.h"
#include "map/operation.h"
#include "map/common.h"

namespace md::map {

union MapParam;

// One-octet private codes, 1..4 after a successful decode.
using PrivateCodeList = ber::List<uint8_t, 4>;

struct PrivateSendRoutingInfoArg {
  ISDNAddressString msisdn;
  uint8_t hasCugCheckInfo;
  CUGCheckInfo cugCheckInfo;
  uint8_t hasNumberOfForwarding;
  uint8_t numberOfForwarding;
  uint8_t privateFlag;  // the NULL [PRIVATE 5]
  PrivateCodeList privateCodes;  // [PRIVATE 3]
  uint8_t hasNetworkSignalInfo;
  ExternalSignalInfo networkSignalInfo;
};

struct PrivateSendRoutingInfoRes {
  uint8_t imsi[8];
  uint8_t hasRoutingInfo;
  RoutingInfo routingInfo;
  uint8_t hasCugCheckInfo;
  CUGCheckInfo cugCheckInfo;
  uint8_t hasPrivateCodes;
  PrivateCodeList privateCodes;  // the list inside [PRIVATE 16]
};

MD_SCHEMA_DECL(PrivateSendRoutingInfoArg);
MD_SCHEMA_DECL(PrivateSendRoutingInfoRes);

// DecodePrivateCodeList reads one list of one-octet entries (any tags).
[[nodiscard]] uint8_t DecodePrivateCodeList(Cursor& c, PrivateCodeList* out);
// DecodePrivateCodeListContainer reads the [PRIVATE 16] element that holds
// the list: its content must start with the list's own [PRIVATE 16],
// constructed, and end with it.
[[nodiscard]] uint8_t DecodePrivateCodeListContainer(Cursor& c, PrivateCodeList* out);

// The operations of the family, one row each (map/operation.h): entry,
// opcode, MAP name, decoder, the MapParam member it fills, and the walk
// that is the whole decoder over its table (Written: private.cpp
// writes the decoder out, or an earlier row names it).
// DecodePrivateSendRoutingInfoArg: The opcode-255 entries; the version is not
// used.
#define MD_PRIVATE_OPERATIONS(OP) \
  OP(Argument, 255, nullptr, DecodePrivateSendRoutingInfoArg, privateSendRoutingInfoArg, SequenceWalk, kPrivateSendRoutingInfoArg) \
  OP(Result, 255, nullptr, DecodePrivateSendRoutingInfoRes, privateSendRoutingInfoRes, SequenceWalk, kPrivateSendRoutingInfoRes)
MD_PRIVATE_OPERATIONS(MD_OPERATION_DECLARATION)

}  // namespace md::map
