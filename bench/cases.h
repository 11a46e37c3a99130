// The benchmark cases: one fixed MAP parameter each, with the call's other
// arguments and what a correct decode and render of it gives. The same list
// feeds the driver benchmark, the Java benchmark (through the case file) and
// the batch files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "entry/driver.h"

namespace md::bench {

using Bytes = std::vector<uint8_t>;

struct Case {
  std::string name;
  uint8_t componentType;
  uint8_t opcode;
  uint8_t version;
  uint8_t componentDirection;
  uint8_t appContextId;
  Bytes octets;
  // Expected outcome: the driver's result, and the text's start and end
  // (an empty end is not checked; the null case checks no text).
  uint8_t result;
  std::string textStart;
  std::string textEnd;

  // The driver's call of the case (the length's low octet, as the JNI entry
  // passes it).
  [[nodiscard]] entry::Call call() const {
    return entry::Call{octets.data(), componentType,  opcode, version, static_cast<uint8_t>(octets.size()),
                       componentDirection, appContextId};
  }
};

// The fixed cases, the null case (length 0) first.
const std::vector<Case>& Cases();

// An mo-ForwardSM (version 3) whose sm-RP-UI is an SMS-SUBMIT of 8-bit data
// with `userData` octets: sm-RP-UI of 14 + userData octets (at most 186).
Case ForwardSMWithUserData(uint8_t userData);

// Checks one case against the driver: empty when it decodes and renders as
// expected, else what went wrong.
std::string CheckCase(const Case& c);

// Hex of the octets, upper case, no spaces.
std::string Hex(const Bytes& octets);

}  // namespace md::bench
