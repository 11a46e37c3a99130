// Unstructured supplementary-service data (USSD) records and decoders: the
// argument of processUnstructuredSS-Request, unstructuredSS-Request and
// unstructuredSS-Notify, and the results of the first two. The USSD string is
// kept as received; its coding scheme is not applied.
#pragma once

#include <cstdint>

#include "ber/readers.h"
#include "ber/schema.h"
#include "map/common.h"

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

// Operation decoder table entries.
[[nodiscard]] uint8_t DecodeUSSDArg(Cursor& c, MapParam* param);
[[nodiscard]] uint8_t DecodeProcessUSSRequestRes(Cursor& c, MapParam* param);
[[nodiscard]] uint8_t DecodeUSSRequestRes(Cursor& c, MapParam* param);

}  // namespace md::map
