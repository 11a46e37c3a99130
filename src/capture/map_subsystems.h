// The SCCP subsystems that carry MAP: a component with no application
// context of its own and no known dialogue is read as MAP only when its
// called or calling subsystem is one of them.
#pragma once

#include <cstdint>

#include "capture/sccp.h"

namespace md::capture {

struct SubsystemSet {
  bool has[256] = {};
};

// The subsystem numbers of 3GPP TS 23.003: MAP (5), HLR (6), VLR (7), MSC
// (8), EIR (9), AuC (10), GMLC (145), gsmSCF (147), SGSN (149), GGSN (150).
inline constexpr SubsystemSet kMapSubsystems = [] {
  SubsystemSet s;
  for (int n : {5, 6, 7, 8, 9, 10, 145, 147, 149, 150}) s.has[n] = true;
  return s;
}();

// CarriesMap tells whether the message's called or calling subsystem is in
// the set.
[[nodiscard]] inline bool CarriesMap(const SubsystemSet& set, const SccpMessage& sccp) {
  return (sccp.called.hasSsn && set.has[sccp.called.ssn]) || (sccp.calling.hasSsn && set.has[sccp.calling.ssn]);
}

}  // namespace md::capture
