// One line of the CLI's batch input for a case.
#pragma once

#include <string>

#include "cases.h"

namespace md::bench {

// "COMPONENT OPCODE VERSION DIRECTION CONTEXT HEX": the component type as
// 0x-prefixed hex, the other numbers in decimal, the parameter octets in hex
// (none for the null case).
inline std::string BatchLine(const Case& c) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string line = "0x";
  line += kDigits[c.componentType >> 4];
  line += kDigits[c.componentType & 15];
  line += ' ' + std::to_string(c.opcode) + ' ' + std::to_string(c.version) + ' ' +
          std::to_string(c.componentDirection) + ' ' + std::to_string(c.appContextId) + ' ' + Hex(c.octets);
  return line;
}

}  // namespace md::bench
