// What only the tests, the fuzzer and the behaviour dump ask of the decode
// entry and the driver, beyond their own headers.
#pragma once

#include <cstdint>

#include "entry/decode.h"
#include "entry/driver.h"

// The driver takes the call as one value (MapDecodeAndRenderIn with a Call),
// for the behaviour dump, which also builds against older trees.
#define MD_DRIVER_HAS_CALL 1

namespace md::entry {

// DecoderOf: the decoder of an entry and opcode (DecodeNotSupported where no
// row names one).
[[nodiscard]] OperationDecoder DecoderOf(DecodeEntry component, uint8_t opcode);

// Decodes: a row decodes the entry and opcode.
[[nodiscard]] bool Decodes(DecodeEntry component, uint8_t opcode);

// A renderer of a decoded record into the 2048-octet `out`. RendererOf gives
// the one the driver calls after a successful decode of this component type
// and opcode, or null when the operation is not rendered.
using Renderer = void (*)(const MapParam* param, char* out, const Call& call);
[[nodiscard]] Renderer RendererOf(uint8_t componentType, uint8_t opcode);

}  // namespace md::entry
