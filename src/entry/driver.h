// The decode driver: clears the record of the decode area that the call fills,
// decodes an Invoke argument or a result, and renders the short-message
// operations.
#pragma once

#include <cstdint>

#include "entry/decode.h"

namespace md::entry {

inline constexpr char kDecodeErrorText[] = "MAP Decode Error";

// One component's parameter and the values it is decoded with, in the order
// of the JNI function's arguments.
struct Call {
  const uint8_t* octets = nullptr;  // the parameter
  uint8_t componentType = 0;        // kInvoke, kReturnResultLast, kReturnResultNotLast; others decode nothing (EntryOf)
  uint8_t opcode = 0;
  uint8_t version = 0;
  uint8_t length = 0;              // octets of the parameter; 0 decodes nothing
  uint8_t componentDirection = 0;  // passed on to the ForwardSM renderers
  uint8_t appContextId = 0;        // passed on to the ForwardSM renderers
};

// MapDecodeAndRender returns 1 when a text was rendered into `out` (2048
// octets), else 0; a failed decode writes "MAP Decode Error" and returns 0.
[[nodiscard]] uint8_t MapDecodeAndRender(uint8_t version, uint8_t componentType, uint8_t opcode, uint8_t length,
                                         const uint8_t* octets, char* out, uint8_t componentDirection,
                                         uint8_t appContextId);
[[nodiscard]] uint8_t MapDecodeAndRender(const Call& call, char* out);

// The driver's work area. MapDecodeAndRender keeps it uninitialised on its
// stack: only what the slot's decode must find zero is cleared before it
// (MapClearAndDecodeParameter), so a call costs nothing for the rest of the
// decode area nor for its lists' unused entries. The parameter is decoded
// where the caller holds it.
struct DriverAreas {
  MapParam param;
};

// MapDecodeAndRenderIn is MapDecodeAndRender over a caller-provided work
// area, whatever it holds. With `status` it gives the status of the decode
// entry (BerStatus of decode.h; 0 when no entry ran: length 0 or a component
// type that decodes nothing) and with `at` the cursor's position where the
// entry stopped (0 when no entry ran). Afterwards areas->param holds the
// record the entry filled; rendering reads only its live octets
// (ber/liveness.h).
[[nodiscard]] uint8_t MapDecodeAndRenderIn(DriverAreas* areas, const Call& call, char* out,
                                           uint16_t* status = nullptr, int32_t* at = nullptr);

}  // namespace md::entry
