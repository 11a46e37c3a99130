// The fuzzer's input layout (see fuzz_target.cpp): five control octets, then
// the parameter. Shared by the target and the seed writer, which encodes a
// fixture with every "as it stands" bit set.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ber/ber.h"
#include "entry/testing.h"

namespace md::fuzz {

inline constexpr size_t kControlSize = 5;

inline constexpr uint8_t kRawOpcode = 0x04;
inline constexpr uint8_t kRawVersion = 0x08;
inline constexpr uint8_t kRawDirection = 0x10;
inline constexpr uint8_t kRawContext = 0x20;

// The opcodes that a row decodes (their argument or their result), in
// ascending order: read off the decode entry's tables, so that every
// operation the tables gain is reached.
struct TableOpcodes {
  uint8_t opcodes[101];
  uint8_t count;
};
inline const TableOpcodes& DecodedOpcodes() {
  static const TableOpcodes table = [] {
    TableOpcodes t{};
    for (int opcode = 0; opcode < 256; ++opcode) {
      const auto op = static_cast<uint8_t>(opcode);
      if (entry::Decodes(entry::DecodeEntry::Argument, op) || entry::Decodes(entry::DecodeEntry::Result, op)) {
        t.opcodes[t.count++] = op;
      }
    }
    return t;
  }();
  return table;
}
inline constexpr uint8_t kContexts[] = {0, 21, 25};

// ParseControl reads the control octets into the call, whose octets are the
// rest of the input (at most 255 of them); false when there are fewer than
// five octets.
[[nodiscard]] inline bool ParseControl(const uint8_t* data, size_t size, entry::Call* c) {
  if (size < kControlSize) return false;
  const uint8_t mode = data[0];
  const TableOpcodes& table = DecodedOpcodes();
  constexpr uint8_t kTypes[] = {entry::kInvoke, entry::kReturnResultLast, entry::kReturnResultNotLast};
  c->componentType = (mode & 3) == 3 ? mode : kTypes[mode & 3];
  c->opcode = (mode & kRawOpcode) ? data[1] : table.opcodes[data[1] % table.count];
  c->version = (mode & kRawVersion) ? data[2] : static_cast<uint8_t>(1 + data[2] % 3);
  c->componentDirection = (mode & kRawDirection) ? data[3] : static_cast<uint8_t>(data[3] % 3);
  c->appContextId = (mode & kRawContext) ? data[4] : kContexts[data[4] % sizeof kContexts];
  const size_t rest = size - kControlSize;
  c->octets = data + kControlSize;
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
