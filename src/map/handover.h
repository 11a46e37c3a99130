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
#include "map/operation.h"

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

// The operations of the family, one row each (map/operation.h): entry,
// opcode, MAP name, decoder, the MapParam member it fills, and the walk
// that is the whole decoder over its table (Written: handover.cpp
// writes the decoder out, or an earlier row names it).
// DecodePerformHOArg: the version is not used.
// DecodeBssApdu: the parameter is one ExternalSignalInfo, the whole record.
#define MD_HANDOVER_OPERATIONS(OP) \
  OP(Argument, 28, "performHandover", DecodePerformHOArg, performHOArg, StrictWalk, kPerformHOArg) \
  OP(Argument, 29, "sendEndSignal", DecodeSendEndSignalArg, sendEndSignalArg, Written, ) \
  OP(Argument, 30, "performSubsequentHandover", DecodePerformSubsequentHOArg, performSubsequentHOArg, StrictWalk, kPerformSubsequentHOArg) \
  OP(Argument, 33, "processAccessSignalling", DecodeBssApdu, bssApdu, Written, ) \
  OP(Argument, 34, "forwardAccessSignalling", DecodeBssApdu, bssApdu, Written, ) \
  OP(Argument, 35, "noteInternalHandover", DecodeNoteInternalHOArg, noteInternalHOArg, StrictWalk, kNoteInternalHOArg) \
  OP(Argument, 68, "prepareHandover", DecodePrepareHOArg, prepareHOArg, SequenceWalk, kPrepareHOArg) \
  OP(Argument, 69, "prepareSubsequentHandover", DecodePrepareSubsequentHOArg, prepareSubsequentHOArg, SequenceWalk, kPrepareSubsequentHOArg) \
  OP(Result, 28, "performHandover", DecodePerformHORes, performHORes, StrictWalk, kPerformHORes) \
  OP(Result, 30, "performSubsequentHandover", DecodeBssApdu, bssApdu, Written, ) \
  OP(Result, 68, "prepareHandover", DecodePrepareHORes, prepareHORes, SequenceWalk, kPrepareHORes) \
  OP(Result, 69, "prepareSubsequentHandover", DecodeBssApdu, bssApdu, Written, )
MD_HANDOVER_OPERATIONS(MD_OPERATION_DECLARATION)

}  // namespace md::map
