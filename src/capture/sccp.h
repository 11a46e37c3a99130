// SCCP (ITU-T Q.713): the connectionless data messages UDT, XUDT and LUDT
// and the service messages that return them (UDTS, XUDTS, LUDTS), their
// called and calling party addresses and their data (the TCAP message).
#pragma once

#include <cstdint>

#include "capture/mtp3.h"
#include "capture/skips.h"
#include "capture/span.h"

namespace md::capture {

inline constexpr uint8_t kSccpUdt = 0x09;
inline constexpr uint8_t kSccpUdts = 0x0A;
inline constexpr uint8_t kSccpXudt = 0x11;
inline constexpr uint8_t kSccpXudts = 0x12;
inline constexpr uint8_t kSccpLudt = 0x13;
inline constexpr uint8_t kSccpLudts = 0x14;

inline constexpr uint8_t kSsnManagement = 1;  // SCCP management

struct SccpAddress {
  bool hasPointCode = false;
  bool hasSsn = false;
  bool hasDigits = false;
  bool odd = false;  // an odd number of digits: the last high nibble is filler
  uint32_t pointCode = 0;
  uint8_t ssn = 0;
  Span digits;       // the global title's address octets, BCD, low nibble first
};

struct SccpMessage {
  uint8_t type = 0;
  bool returned = false;  // a UDTS, XUDTS or LUDTS
  uint8_t returnCause = 0;
  SccpAddress called;
  SccpAddress calling;
  Span callingOctets;     // the calling address as it stands (a segment's key)
  Span data;
  // The segmentation parameter of one segment of a longer message (absent,
  // or "first segment, none remaining", in a whole one).
  bool segment = false;
  bool firstSegment = false;
  uint8_t remaining = 0;   // segments that follow this one
  uint32_t reference = 0;  // the local reference, three octets
  Mtp3Label label;         // the MTP3 routing label it came with, if any
};

// ParseSccp reads a UDT, XUDT or LUDT, or the UDTS, XUDTS or LUDTS of the
// same layout with a return cause in place of the protocol class: the
// pointers, both addresses and the data; in the extended and long forms the
// optional part, where a segmentation parameter other than "first segment,
// none remaining" marks one segment of a longer message (out->segment).
// Skip::SccpMalformed (a pointer, length or address past the message),
// SccpOther (any other message type).
[[nodiscard]] Skip ParseSccp(Span message, SccpMessage* out);

// ParseSccpAddress reads one address (its octets without the length octet):
// address indicator, point code, subsystem number, global title (indicator 1
// to 4; the digits only for the BCD encodings, 1 odd and 2 even, and for
// indicators 1 and 2). False when a field runs past the address.
[[nodiscard]] bool ParseSccpAddress(Span address, SccpAddress* out);

}  // namespace md::capture
