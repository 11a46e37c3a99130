// The fuzzer's input layout (see fuzz_target.cpp): five control octets, then
// the parameter. Shared by the target and the seed writer, which encodes a
// fixture with every "as it stands" bit set.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ber/ber.h"
#include "entry/driver.h"

namespace md::fuzz {

inline constexpr size_t kControlSize = 5;

inline constexpr uint8_t kRawOpcode = 0x04;
inline constexpr uint8_t kRawVersion = 0x08;
inline constexpr uint8_t kRawDirection = 0x10;
inline constexpr uint8_t kRawContext = 0x20;

// The opcodes that have a decoder for their argument or their result, and
// the private opcode 255.
inline constexpr uint8_t kTableOpcodes[] = {2,  3,  4,  6,  7,  8,  9,  10, 11, 12, 13, 14, 17, 18, 22, 23,
                                            24, 25, 26, 28, 29, 30, 33, 34, 35, 37, 43, 44, 45, 46, 47, 48,
                                            49, 50, 51, 54, 55, 56, 57, 58, 59, 60, 61, 63, 64, 66, 67, 68,
                                            69, 70, 71, 72, 73, 74, 75, 255};
inline constexpr uint8_t kContexts[] = {0, 21, 25};

struct Control {
  uint8_t componentType;
  uint8_t opcode;
  uint8_t version;
  uint8_t componentDirection;
  uint8_t appContextId;
  uint8_t length;  // parameter octets behind the control octets, at most 255
};

// ParseControl reads the control octets; false when there are fewer than five.
[[nodiscard]] inline bool ParseControl(const uint8_t* data, size_t size, Control* c) {
  if (size < kControlSize) return false;
  const uint8_t mode = data[0];
  constexpr uint8_t kTypes[] = {entry::kInvoke, entry::kReturnResultLast, entry::kReturnResultNotLast};
  c->componentType = (mode & 3) == 3 ? mode : kTypes[mode & 3];
  c->opcode = (mode & kRawOpcode) ? data[1] : kTableOpcodes[data[1] % sizeof kTableOpcodes];
  c->version = (mode & kRawVersion) ? data[2] : static_cast<uint8_t>(1 + data[2] % 3);
  c->componentDirection = (mode & kRawDirection) ? data[3] : static_cast<uint8_t>(data[3] % 3);
  c->appContextId = (mode & kRawContext) ? data[4] : kContexts[data[4] % sizeof kContexts];
  const size_t rest = size - kControlSize;
  c->length = static_cast<uint8_t>(rest < ber::kMaxParameter ? rest : ber::kMaxParameter);
  return true;
}

// ControlFor gives the control octets that select exactly these values.
inline void ControlFor(uint8_t componentType, uint8_t opcode, uint8_t version, uint8_t componentDirection,
                       uint8_t appContextId, uint8_t out[kControlSize]) {
  uint8_t typeBits = 3;
  if (componentType == entry::kInvoke) typeBits = 0;
  if (componentType == entry::kReturnResultLast) typeBits = 1;
  if (componentType == entry::kReturnResultNotLast) typeBits = 2;
  out[0] = typeBits == 3 ? componentType : static_cast<uint8_t>(typeBits | kRawOpcode | kRawVersion | kRawDirection |
                                                                 kRawContext);
  out[1] = opcode;
  out[2] = version;
  out[3] = componentDirection;
  out[4] = appContextId;
}

}  // namespace md::fuzz
