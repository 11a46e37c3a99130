// SUA (RFC 3868): the connectionless messages CLDT and CLDR, read into the
// same message as SCCP's UDT and UDTS.
#pragma once

#include "capture/sccp.h"
#include "capture/skips.h"
#include "capture/span.h"

namespace md::capture {

inline constexpr uint32_t kPpidSua = 4;

// ParseSua checks the common header (version 1, length within the chunk),
// takes a CLDT (class 7, type 1) or a CLDR (type 2, returned, its cause from
// the SCCP Cause parameter) and reads its parameters: Source and
// Destination Address (their Global Title, Point Code and Subsystem Number
// parts; the digits, BCD with the first digit in the low nibble, as an SCCP
// global title's), Segmentation and Data. Skip::SuaMalformed (a parameter
// past the message, no Data), SuaOther (another message).
[[nodiscard]] Skip ParseSua(Span message, SccpMessage* out);

}  // namespace md::capture
