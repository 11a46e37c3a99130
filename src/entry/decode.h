// The operation decoder table and the two decode entry points.
#pragma once

#include <array>
#include <cstdint>

#include "ber/schema.h"
#include "ber/ber.h"
#include "map/param.h"

namespace md::entry {

using map::MapParam;

// The input record of MapDecodeArgument and MapDecodeResult: the parameter's
// length and octets.
struct MapInput {
  ber::U16 length;
  uint8_t octets[ber::kMaxParameter];
};
MD_LAYOUT(MapInput);

// Result of the decode entry points: low octet 1 on failure, 0 on success;
// high octet the error code.
using BerStatus = uint16_t;
[[nodiscard]] constexpr bool BerFailed(BerStatus s) { return (s & 0xFF) == 1; }
[[nodiscard]] constexpr uint8_t BerStatusCode(BerStatus s) { return static_cast<uint8_t>(s >> 8); }

// Every table entry takes the cursor over the parameter (with the version
// octet) and the decode area and returns a one-octet error code.
using OperationDecoder = uint8_t (*)(ber::Cursor& c, MapParam* param);

inline constexpr int kOperationSlots = 200;
// Slot opcode: Invoke argument; slot 100 + opcode: result.
extern const std::array<OperationDecoder, kOperationSlots> mapOperationDecoders;

// Per slot, the size of the record its decoder fills, counted from the start
// of the decode area; 0 for DecodeNotSupported.
extern const std::array<uint16_t, kOperationSlots> mapOperationRecordSizes;

enum class Component { Argument, Result };

// DecodeRecordSize gives the octets at the start of the decode area that a
// decode of `opcode` can write and its renderer reads: the record size of
// the slot (with the fields the decode entry writes itself), the opcode-255
// records, and 0 for opcodes 100..254. The driver clears only these octets.
[[nodiscard]] uint16_t DecodeRecordSize(Component component, uint8_t opcode);

// What the decoded-record view tells of a component and opcode: the slot
// (0..199, 255 for the private decoders, -1 for opcodes 100..254, which no
// entry decodes), the entry's name and the view of the record it fills (null
// when it fills none).
struct SlotInfo {
  int16_t slot;
  const char* decoder;
  ber::SchemaFn schema;
};
[[nodiscard]] SlotInfo DescribeSlot(Component component, uint8_t opcode);

// OperationName: the MAP name of an opcode that the table decodes (its
// argument or its result), null for any other.
[[nodiscard]] const char* OperationName(uint8_t opcode);

// DecodeNotSupported: the default entry; reads nothing, returns 0.
[[nodiscard]] uint8_t DecodeNotSupported(ber::Cursor& c, MapParam* param);

// MapDecodeArgument decodes an Invoke argument; MapDecodeResult a result.
// Missing input or area: BER_ERR_NULL_ARG; opcode 100..254: BER_ERR_OPCODE;
// opcode 255 goes to the private decoders.
[[nodiscard]] BerStatus MapDecodeArgument(uint8_t opcode, uint8_t version, const MapInput* input, MapParam* param,
                                          int32_t* at = nullptr);
[[nodiscard]] BerStatus MapDecodeResult(uint8_t opcode, uint8_t version, const MapInput* input, MapParam* param,
                                        int32_t* at = nullptr);

// MapDecodeParameter is the body of both entry points, over any parameter
// buffer of `length` octets (the fuzzer passes exactly sized copies).
// `at`, when given, receives the cursor's position where the decode stopped
// (0 when no decoder ran).
[[nodiscard]] BerStatus MapDecodeParameter(Component component, uint8_t opcode, uint8_t version,
                                           const uint8_t* octets, uint16_t length, MapParam* param,
                                           int32_t* at = nullptr);

}  // namespace md::entry
