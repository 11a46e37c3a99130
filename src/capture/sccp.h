// SCCP (ITU-T Q.713): the connectionless data messages UDT, XUDT and LUDT,
// their called and calling party addresses and their data (the TCAP message).
#pragma once

#include <cstdint>

#include "capture/skips.h"
#include "capture/span.h"

namespace md::capture {

inline constexpr uint8_t kSccpUdt = 0x09;
inline constexpr uint8_t kSccpXudt = 0x11;
inline constexpr uint8_t kSccpLudt = 0x13;

struct SccpAddress {
  bool hasPointCode = false;
  bool hasSsn = false;
  bool hasDigits = false;
  bool odd = false;  // an odd number of digits: the last high nibble is filler
  uint16_t pointCode = 0;
  uint8_t ssn = 0;
  Span digits;       // the global title's address octets, BCD, low nibble first
};

struct SccpMessage {
  uint8_t type = 0;
  SccpAddress called;
  SccpAddress calling;
  Span data;
};

// ParseSccp reads a UDT, XUDT or LUDT: the pointers, both addresses and the
// data; in XUDT and LUDT the optional part, where a segmentation parameter
// other than "first segment, none remaining" marks one segment of a longer
// message. Skip::SccpMalformed (a pointer, length or address past the
// message), SccpSegmentation, SccpOther (any other message type).
[[nodiscard]] Skip ParseSccp(Span message, SccpMessage* out);

// ParseSccpAddress reads one address (its octets without the length octet):
// address indicator, point code, subsystem number, global title (indicator 1
// to 4; the digits only for the BCD encodings, 1 odd and 2 even, and for
// indicators 1 and 2). False when a field runs past the address.
[[nodiscard]] bool ParseSccpAddress(Span address, SccpAddress* out);

}  // namespace md::capture
