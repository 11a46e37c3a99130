// Handover and access signalling: performHandover, performSubsequentHandover,
// noteInternalHandover, sendEndSignal, prepareHandover,
// prepareSubsequentHandover, processAccessSignalling and
// forwardAccessSignalling. The version-1 and version-2 forms: cells as
// GlobalCellId octet strings (padded with 0xFF), access-network signalling as
// ExternalSignalInfo. The version-1 types have no extension marker.
#pragma once

#include <cstdint>

#include "ber/readers.h"
#include "ber/schema.h"
#include "map/common.h"

namespace md::map {

union MapParam;

struct PerformHOArg {
  uint8_t targetCellId[7];
  uint8_t servingCellId[7];
  uint8_t channelTypeLength;
  uint8_t channelType[10];
  uint8_t classmarkInfoLength;
  uint8_t classmarkInfo[2];
  uint8_t hasHandoverPriority;
  uint8_t handoverPriority;
  uint8_t hasKc;
  uint8_t kc[8];
};

struct PerformHORes {
  ISDNAddressString handoverNumber;
  ExternalSignalInfo accessSignalInfo;
};

struct PerformSubsequentHOArg {
  uint8_t targetCellId[7];
  uint8_t servingCellId[7];
  ISDNAddressString targetMscNumber;
  uint8_t hasClassmarkInfo;
  uint8_t classmarkInfoLength;
  uint8_t classmarkInfo[2];
};

struct NoteInternalHOArg {
  U32 handoverType;  // 0 interBSS, 1 intraBSS; not checked
  uint8_t hasTargetCellId;
  uint8_t targetCellId[7];
  uint8_t hasChannelId;
  ExternalSignalInfo channelId;
};

struct SendEndSignalArg {
  uint8_t hasBssApdu;
  ExternalSignalInfo bssApdu;
};

struct PrepareHOArg {
  uint8_t hasTargetCellId;
  uint8_t targetCellId[7];
  uint8_t hoNumberNotRequired;
  uint8_t hasBssApdu;
  ExternalSignalInfo bssApdu;
};

struct PrepareHORes {
  uint8_t hasHandoverNumber;
  ISDNAddressString handoverNumber;
  uint8_t hasBssApdu;
  ExternalSignalInfo bssApdu;
};

struct PrepareSubsequentHOArg {
  uint8_t targetCellId[7];
  ISDNAddressString targetMscNumber;
  ExternalSignalInfo bssApdu;
};

MD_SCHEMA_DECL(PerformHOArg);
MD_SCHEMA_DECL(PerformHORes);
MD_SCHEMA_DECL(PerformSubsequentHOArg);
MD_SCHEMA_DECL(NoteInternalHOArg);
MD_SCHEMA_DECL(SendEndSignalArg);
MD_SCHEMA_DECL(PrepareHOArg);
MD_SCHEMA_DECL(PrepareHORes);
MD_SCHEMA_DECL(PrepareSubsequentHOArg);

// Operation decoder table entries; the version is not used.
[[nodiscard]] uint8_t DecodePerformHOArg(Cursor& c, MapParam* param);
[[nodiscard]] uint8_t DecodePerformHORes(Cursor& c, MapParam* param);
[[nodiscard]] uint8_t DecodePerformSubsequentHOArg(Cursor& c, MapParam* param);
[[nodiscard]] uint8_t DecodeNoteInternalHOArg(Cursor& c, MapParam* param);
[[nodiscard]] uint8_t DecodeSendEndSignalArg(Cursor& c, MapParam* param);
// DecodeBssApdu: the parameter is one ExternalSignalInfo, the whole record.
[[nodiscard]] uint8_t DecodeBssApdu(Cursor& c, MapParam* param);
[[nodiscard]] uint8_t DecodePrepareHOArg(Cursor& c, MapParam* param);
[[nodiscard]] uint8_t DecodePrepareHORes(Cursor& c, MapParam* param);
[[nodiscard]] uint8_t DecodePrepareSubsequentHOArg(Cursor& c, MapParam* param);

}  // namespace md::map
