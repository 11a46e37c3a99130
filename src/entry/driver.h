// The decode driver: clears the record of the decode area that the call fills,
// decodes an Invoke argument or a result, and renders the short-message
// operations.
#pragma once

#include <cstdint>

#include "entry/decode.h"

namespace md::entry {

inline constexpr uint8_t kInvoke = 0xA1;
inline constexpr uint8_t kReturnResultLast = 0xA2;
inline constexpr uint8_t kReturnResultNotLast = 0xA7;
inline constexpr char kDecodeErrorText[] = "MAP Decode Error";

// MapDecodeAndRender returns 1 when a text was rendered into `out` (2048
// octets), else 0; a failed decode writes "MAP Decode Error" and returns 0.
[[nodiscard]] uint8_t MapDecodeAndRender(uint8_t version, uint8_t componentType, uint8_t opcode, uint8_t length,
                                         const uint8_t* octets, char* out, uint8_t componentDirection,
                                         uint8_t appContextId);

// The driver's work area. MapDecodeAndRender keeps it uninitialised on its
// stack: only the record that the slot's decoder fills is cleared before the
// decode (DecodeRecordSize), so a call costs nothing for the rest of the
// decode area. The parameter is decoded where the caller holds it.
struct DriverAreas {
  MapParam param;
};

// MapDecodeAndRenderIn is MapDecodeAndRender over caller-provided work areas,
// whatever they hold.
[[nodiscard]] uint8_t MapDecodeAndRenderIn(DriverAreas* areas, uint8_t version, uint8_t componentType,
                                           uint8_t opcode, uint8_t length, const uint8_t* octets, char* out,
                                           uint8_t componentDirection, uint8_t appContextId);

// The same, giving also the status of the decode entry (BerStatus of
// decode.h; 0 when no entry ran: length 0 or a component type that decodes
// nothing) and, with `at`, the cursor's position where the entry stopped (0
// when no entry ran). Afterwards areas->param holds the record the entry
// filled; rendering reads only that.
[[nodiscard]] uint8_t MapDecodeAndRenderIn(DriverAreas* areas, uint8_t version, uint8_t componentType,
                                           uint8_t opcode, uint8_t length, const uint8_t* octets, char* out,
                                           uint8_t componentDirection, uint8_t appContextId, uint16_t* status);
#define MD_DRIVER_HAS_AT 1
[[nodiscard]] uint8_t MapDecodeAndRenderIn(DriverAreas* areas, uint8_t version, uint8_t componentType,
                                           uint8_t opcode, uint8_t length, const uint8_t* octets, char* out,
                                           uint8_t componentDirection, uint8_t appContextId, uint16_t* status,
                                           int32_t* at);

}  // namespace md::entry
