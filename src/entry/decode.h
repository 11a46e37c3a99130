// The operation tables, joined from the families' rows, and the two decode
// entry points.
#pragma once

#include <array>
#include <cstdint>

#include "ber/ber.h"
#include "ber/liveness.h"
#include "ber/schema.h"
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

using map::OperationDecoder;

// The TCAP component types whose parameter is decoded.
inline constexpr uint8_t kInvoke = 0xA1;
inline constexpr uint8_t kReturnResultLast = 0xA2;
inline constexpr uint8_t kReturnResultNotLast = 0xA7;

// The two decode entries: an Invoke's argument and a result.
enum class DecodeEntry { Argument, Result };

// EntryOf gives the entry that decodes the parameter of a component
// type: the argument of an Invoke, the result of either ReturnResult. Every
// other type decodes nothing: false.
[[nodiscard]] constexpr bool EntryOf(uint8_t componentType, DecodeEntry* component) {
  if (componentType == kInvoke) {
    *component = DecodeEntry::Argument;
    return true;
  }
  *component = DecodeEntry::Result;
  return componentType == kReturnResultLast || componentType == kReturnResultNotLast;
}

// SlotOf: the slot through which an entry decodes an opcode, as the
// decoded-record view shows it: the opcode for an argument and 100 + opcode
// for a result (opcodes 0 to 99), 255 for the private decoders of opcode 255,
// and -1 for opcodes 100 to 254, which no entry decodes (BER_ERR_OPCODE).
[[nodiscard]] constexpr int16_t SlotOf(DecodeEntry component, uint8_t opcode) {
  if (opcode < 100) return static_cast<int16_t>(component == DecodeEntry::Argument ? opcode : 100 + opcode);
  return opcode == 255 ? int16_t{255} : int16_t{-1};
}

// The decoders of the slots (SlotOf): mapOperationDecoders[opcode] decodes
// an Invoke's argument, [100 + opcode] a result; DecodeNotSupported where no
// row names one. The private opcode's decoders and the rejection of opcodes
// 100..254 lie beyond the slots.
inline constexpr int kOperationSlots = 200;
extern const std::array<OperationDecoder, kOperationSlots> mapOperationDecoders;

// DecodeRecordSize gives the octets at the start of the decode area that a
// decode of `opcode` can write and its renderer reads: the size of the
// record of its row, 0 where the row fills none, where no row decodes it and
// for opcodes 100..254. The driver clears only these octets.
[[nodiscard]] uint16_t DecodeRecordSize(DecodeEntry component, uint8_t opcode);


// What the decoded-record view tells of a component and opcode: the slot
// (SlotOf), the decoder's name (null for opcodes 100..254) and the view of
// the record it fills (null when it fills none).
struct SlotInfo {
  int16_t slot;
  const char* decoder;
  ber::SchemaFn schema;
};
[[nodiscard]] SlotInfo DescribeSlot(DecodeEntry component, uint8_t opcode);

// OperationName: the MAP name of an opcode that a row decodes (its
// argument's row, else its result's), null for any other.
[[nodiscard]] const char* OperationName(uint8_t opcode);

// DecodeNotSupported: the default entry; reads nothing, returns 0.
[[nodiscard]] uint8_t DecodeNotSupported(ber::Cursor& c, MapParam* param);

// MapDecodeArgument decodes an Invoke argument; MapDecodeResult a result.
// Missing input or area: BER_ERR_NULL_ARG; opcode 100..254: BER_ERR_OPCODE.
[[nodiscard]] BerStatus MapDecodeArgument(uint8_t opcode, uint8_t version, const MapInput* input, MapParam* param,
                                          int32_t* at = nullptr);
[[nodiscard]] BerStatus MapDecodeResult(uint8_t opcode, uint8_t version, const MapInput* input, MapParam* param,
                                        int32_t* at = nullptr);

// MapDecodeParameter is the body of both entry points, over any parameter
// buffer of `length` octets (the fuzzer passes exactly sized copies).
// `at`, when given, receives the cursor's position where the decode stopped
// (0 when no decoder ran).
[[nodiscard]] BerStatus MapDecodeParameter(DecodeEntry component, uint8_t opcode, uint8_t version,
                                           const uint8_t* octets, uint16_t length, MapParam* param,
                                           int32_t* at = nullptr);

// The places of the decode step: the slots 0..199 (SlotOf), then the
// private opcode's argument and result, then the rejection of opcodes
// 100..254.
inline constexpr size_t kPrivateArgumentPlace = kOperationSlots;
inline constexpr size_t kRejectedPlace = kOperationSlots + 2;
inline constexpr size_t kPlaces = kRejectedPlace + 1;
[[nodiscard]] constexpr size_t PlaceOf(DecodeEntry component, uint8_t opcode) {
  const int16_t slot = SlotOf(component, opcode);
  if (slot < 0) return kRejectedPlace;
  if (slot < kOperationSlots) return static_cast<size_t>(slot);
  return kPrivateArgumentPlace + (component == DecodeEntry::Argument ? 0u : 1u);
}
// Each place's decoder, and what its decode must find cleared: the live
// octets of its record (ber/liveness.h) with every list empty, built when
// the library is loaded. Declared here so that the step below is compiled
// into the driver.
extern const std::array<OperationDecoder, kPlaces> kPlaceDecoders;
extern const std::array<ber::ClearPlan, kPlaces> kPlaceClearPlans;

// StatusOf: the status of a decoder's result code.
[[nodiscard]] constexpr BerStatus StatusOf(uint8_t code) {
  return code == 0 ? BerStatus{0} : static_cast<BerStatus>(code << 8 | 1);
}

// DecodeAt decodes at a place; `at` is written once on each path: 0 where
// no decoder runs.
MD_INLINE BerStatus DecodeAt(size_t place, uint8_t version, const uint8_t* octets, uint16_t length, MapParam* param,
                             int32_t* at) {
  if (!octets || !param || length == 0) {
    if (at) *at = 0;
    return StatusOf(!octets || !param ? ber::BER_ERR_NULL_ARG : ber::BER_OK);
  }
  ber::Cursor c = ber::MakeCursor(octets, length, version);
  const uint8_t code = kPlaceDecoders[place](c, param);
  if (at) *at = c.pos;
  return StatusOf(code);
}

// MapClearAndDecodeParameter is MapDecodeParameter over a decode area that
// holds anything: it first clears what the decode must find zero (the
// place's plan). The decoders rely on flags and counts starting at 0; a list
// clears each entry as it writes it; a list's entries past its count are
// left as they were.
[[nodiscard]] MD_INLINE BerStatus MapClearAndDecodeParameter(DecodeEntry component, uint8_t opcode, uint8_t version,
                                                             const uint8_t* octets, uint16_t length, MapParam* param,
                                                             int32_t* at = nullptr) {
  const size_t place = PlaceOf(component, opcode);
  if (param) kPlaceClearPlans[place].Clear(reinterpret_cast<uint8_t*>(param));
  return DecodeAt(place, version, octets, length, param, at);
}

}  // namespace md::entry
