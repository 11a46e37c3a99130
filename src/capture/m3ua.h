// M3UA: the SCCP message in the Protocol Data parameter of a DATA message.
#pragma once

#include "capture/skips.h"
#include "capture/span.h"

namespace md::capture {

// ParseM3ua checks the common header (version 1, length within the chunk),
// takes a DATA message (class 1, type 1) and finds its Protocol Data
// parameter (tag 0x0210): point codes, service indicator, network indicator,
// priority, link selection, then the MTP3 user's message, which must be SCCP
// (service indicator 3). Skip::M3uaMalformed, M3uaOther, M3uaNotSccp.
[[nodiscard]] Skip ParseM3ua(Span message, Span* sccp);

}  // namespace md::capture
