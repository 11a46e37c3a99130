// SMS transfer-layer PDUs (3GPP TS 23.040) carried in the sm-RP-UI of
// ForwardSM: the TPDU decoder that writes the TP fields as "$"-separated
// text, and the user-data text (3GPP TS 23.038 alphabets).
#pragma once

#include <cstdint>

#include "text/text.h"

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

// The most characters the text of one TPDU can take. The longest is an
// SMS-STATUS-REPORT with every element at its widest: 416 characters of
// items, "TP-UD:" and 255 of user-data text.
inline constexpr uint16_t kTpduTextMost = 1000;

// The most characters of one user-data text: 255 septets or octets, or a
// UCS-2 text converted into at most 255 octets.
inline constexpr uint16_t kUserDataTextMost = 255;

// PutTpduText decodes the TPDU of `length` octets at `octets` (a 200-octet
// sm-RP-UI field; octets at or beyond `length` read as zero) and, on
// success, appends its text to `text`: its items, the last "$" dropped
// (written in place, that "$" stands behind the text until the terminator
// goes over it). Returns 0, 36 or 95; on failure nothing is appended.
[[nodiscard]] uint8_t PutTpduText(text::Text& text, uint8_t length, const uint8_t* octets, uint8_t direction,
                                  uint8_t isResult);

// DecodeTpdu decodes the same way and, on success, copies the text into
// `dest` (at most `capacity` characters, no terminator) and sets
// *textLength. Returns 0, 36 or 95; on failure dest and *textLength are
// untouched.
[[nodiscard]] uint8_t DecodeTpdu(uint8_t length, const uint8_t* octets, char* dest, uint16_t capacity,
                                 uint16_t* textLength, uint8_t direction, uint8_t isResult);

// WriteUserDataText writes the text of the user data `src` (`length`
// septets or octets, TP-UDL) at p, choosing the alphabet from TP-DCS `dcs`,
// and returns its end: every septet; the octets of 8-bit data, or the
// UCS-2 text converted, up to the first zero. At most 255 characters; the
// octets read are those the user data take.
char* WriteUserDataText(char* p, const uint8_t* src, uint8_t length, uint8_t dcs);

// UnpackSeptets writes `count` GSM 7-bit septets of `packed` as characters
// (the zero septet, the GSM commercial at, as '@'). It reads the
// (count * 7 + 7) / 8 octets the septets take and writes `count` characters.
uint8_t UnpackSeptets(const uint8_t* packed, uint8_t count, char* dest);

// Ucs2ToAnsi converts `count` octets of big-endian UCS-2 into the process's
// ANSI code page (UTF-8 outside Windows): at most 255 octets, the number
// written returned, 0 (and nothing written) when the text would need more
// or cannot be converted.
uint16_t Ucs2ToAnsi(const uint8_t* ucs2, uint16_t count, char* dest);

}  // namespace md::sms
