// Unstructured supplementary-service data (USSD) records and decoders: the
// argument of processUnstructuredSS-Request, unstructuredSS-Request and
// unstructuredSS-Notify, and the results of the first two. The USSD string is
// kept as received; its coding scheme is not applied.
#pragma once

#include <cstdint>

#include "ber/readers.h"
#include "ber/schema.h"
#include "map/common.h"
#include "map/operation.h"

namespace md::map {

union MapParam;

struct USSDArg {
  uint8_t ussdDataCodingScheme;
  uint8_t ussdStringLength;  // 0..160
  uint8_t ussdString[160];
  uint8_t hasAlertingPattern;
  uint8_t alertingPattern;
  uint8_t hasMsisdn;
  ISDNAddressString msisdn;
};

struct ProcessUSSRequestRes {
  uint8_t ussdDataCodingScheme;
  uint8_t ussdStringLength;
  uint8_t ussdString[160];
};

struct USSRequestRes {
  uint8_t hasUssdDataCodingScheme;
  uint8_t ussdDataCodingScheme;
  uint8_t hasUssdString;
  uint8_t ussdStringLength;
  uint8_t ussdString[160];
};

MD_SCHEMA_DECL(USSDArg);
MD_SCHEMA_DECL(ProcessUSSRequestRes);
MD_SCHEMA_DECL(USSRequestRes);

// The operations of the family, one row each (map/operation.h): entry,
// opcode, MAP name, decoder, the MapParam member it fills, and the walk
// that is the whole decoder over its table (Written: ussd.cpp
// writes the decoder out, or an earlier row names it).
#define MD_USSD_OPERATIONS(OP) \
  OP(Argument, 59, "processUnstructuredSS-Request", DecodeUSSDArg, ussdArg, SequenceWalk, kUSSDArg) \
  OP(Argument, 60, "unstructuredSS-Request", DecodeUSSDArg, ussdArg, Written, ) \
  OP(Argument, 61, "unstructuredSS-Notify", DecodeUSSDArg, ussdArg, Written, ) \
  OP(Result, 59, "processUnstructuredSS-Request", DecodeProcessUSSRequestRes, processUSSRequestRes, SequenceWalk, kProcessUSSRequestRes) \
  OP(Result, 60, "unstructuredSS-Request", DecodeUSSRequestRes, ussRequestRes, SequenceWalk, kUSSRequestRes)
MD_USSD_OPERATIONS(MD_OPERATION_DECLARATION)

}  // namespace md::map
