// M2UA (RFC 3331): the MTP3 message of a MAUP Data message.
#pragma once

#include <cstdint>

#include "capture/skips.h"
#include "capture/span.h"

namespace md::capture {

inline constexpr uint32_t kPpidM2ua = 2;

// ParseM2ua checks the common header (version 1, length within the chunk),
// takes a MAUP Data message (class 6, type 1) and gives the MTP3 message of
// its Protocol Data 1 parameter (tag 0x0300), or of its Protocol Data 2
// (0x0301, the TTC form) behind the length-indicator octet. Any other
// message (management, state maintenance, traffic maintenance, the other
// MAUP messages, interface identifier management) gives Skip::M2uaOther;
// M2uaMalformed.
[[nodiscard]] Skip ParseM2ua(Span message, Span* mtp3);

}  // namespace md::capture
