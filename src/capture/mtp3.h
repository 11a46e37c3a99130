// MTP3 (ITU-T Q.704): the service information octet and the ITU routing
// label of a message signal unit, and the SCCP message it carries.
#pragma once

#include <cstdint>

#include "capture/skips.h"
#include "capture/span.h"

namespace md::capture {

struct Mtp3Label {
  bool present = false;
  uint16_t opc = 0;  // 14-bit point codes
  uint16_t dpc = 0;
  uint8_t sls = 0;
};

// ParseMtp3 reads the service information octet (service indicator 3:
// SCCP) and the 4-octet routing label (DPC in bits 0-13, OPC in 14-27, SLS
// in 28-31, least significant octet first) and gives the SCCP message
// behind them. Skip::Mtp3Malformed, Mtp3NotSccp.
[[nodiscard]] Skip ParseMtp3(Span message, Mtp3Label* label, Span* sccp);

}  // namespace md::capture
