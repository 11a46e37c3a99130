// SMS transfer-layer PDUs (3GPP TS 23.040) carried in the sm-RP-UI of
// ForwardSM: the TPDU decoder that writes the TP fields as "$"-separated
// text, and the user-data text (3GPP TS 23.038 alphabets).
#pragma once

#include <cstdint>

namespace md::sms {

// The short message's direction, worked out by the ForwardSM renderers.
enum SmDirection : uint8_t {
  kMobileOriginated = 0,
  kMobileTerminated = 1,
  kUndetermined = 2,
};

inline constexpr uint8_t kTpduOk = 0;
inline constexpr uint8_t kTpduErrorStructure = 36;  // type, direction or user-data structure
inline constexpr uint8_t kTpduErrorAddress = 95;    // address length 0 or above 20

inline constexpr uint8_t kSmRpUiSize = 200;  // the sm-RP-UI field the TPDU lies in

// DecodeTpdu decodes the TPDU of `length` octets at `octets` (a 200-octet
// sm-RP-UI field; octets at or beyond `length` read as zero) and, on
// success, copies its text into `dest` (at most `capacity` characters, no
// terminator; dest is zero-filled by the caller) and sets *textLength.
// Returns 0, 36 or 95; on failure dest and *textLength are untouched.
[[nodiscard]] uint8_t DecodeTpdu(uint8_t length, const uint8_t* octets, char* dest, uint16_t capacity,
                                 uint16_t* textLength, uint8_t direction, uint8_t isResult);

// DecodeUserDataText writes the text of user data `src` (srcLength septets
// or octets) into `dest` (zero-filled, at least 256 characters), choosing
// the alphabet from TP-DCS `dcs`. No terminator is written.
void DecodeUserDataText(const uint8_t* src, uint8_t srcLength, char* dest, uint8_t destLength, uint8_t dcs);

// UnpackSeptets writes `count` GSM 7-bit septets of `packed` as characters.
uint8_t UnpackSeptets(const uint8_t* packed, uint8_t count, char* dest);

// Ucs2ToAnsi converts `count` octets of big-endian UCS-2 into the process's
// ANSI code page (UTF-8 outside Windows): at most 255 octets, the number
// written returned, 0 when the text would need more or cannot be converted.
uint16_t Ucs2ToAnsi(const uint8_t* ucs2, uint16_t count, char* dest);

}  // namespace md::sms
