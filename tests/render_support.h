// Helpers for the renderer tests: hex parameters through the decode driver
// into a 2048-octet output buffer that starts filled with a sentinel.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "entry/driver.h"
#include "hex.h"

namespace md::rtest {

inline constexpr char kSentinel = '\x5A';
inline constexpr size_t kOut = 2048;

inline std::vector<uint8_t> Hex(const std::string& text) { return hex::Octets(text); }

// Hex of one element: tag, definite length (short or 0x81 form), content.
inline std::string Tlv(uint8_t tag, const std::string& contentHex) {
  static const char* digits = "0123456789ABCDEF";
  const size_t n = Hex(contentHex).size();
  std::string out;
  auto octet = [&](size_t v) {
    out += digits[(v >> 4) & 0xF];
    out += digits[v & 0xF];
    out += ' ';
  };
  octet(tag);
  if (n > 127) octet(0x81);
  octet(n);
  return out + contentHex + " ";
}

// Hex of `count` copies of `octetHex`.
inline std::string Repeat(const std::string& octetHex, size_t count) {
  std::string out;
  for (size_t i = 0; i < count; ++i) out += octetHex + " ";
  return out;
}

// The driver's values of a render test, with its defaults (an Invoke of version 3);
// kept in this order so that the tests name them with designated initialisers.
struct RenderCall {
  uint8_t version = 3;
  uint8_t componentType = md::entry::kInvoke;
  uint8_t opcode = 0;
  uint8_t componentDirection = 0;
  uint8_t appContextId = 0;
};

struct Rendered {
  uint8_t result = 0;
  std::string text;  // up to the first zero
  std::array<char, kOut> out{};
};

// Runs the driver over `out` as it stands (for successive calls).
inline uint8_t RunInto(std::array<char, kOut>& out, const RenderCall& call, const std::vector<uint8_t>& param) {
  return entry::MapDecodeAndRender(call.version, call.componentType, call.opcode,
                                   static_cast<uint8_t>(param.size()), param.data(), out.data(),
                                   call.componentDirection, call.appContextId);
}

// Runs the driver over a sentinel-filled buffer.
inline Rendered Render(const RenderCall& call, const std::vector<uint8_t>& param) {
  Rendered r;
  r.out.fill(kSentinel);
  r.result = RunInto(r.out, call, param);
  r.text.assign(r.out.data(), strnlen(r.out.data(), kOut));
  return r;
}

inline Rendered Render(const RenderCall& call, const std::string& hex) { return Render(call, Hex(hex)); }

// True when every octet behind the terminator still holds the sentinel.
inline bool UntouchedBehindText(const Rendered& r) {
  if (r.text.size() >= kOut) return false;
  for (size_t i = r.text.size() + 1; i < kOut; ++i) {
    if (r.out[i] != kSentinel) return false;
  }
  return true;
}

// The four address items as the renderers print them.
inline std::string AddressItems(int npi, int nature, int ext, const std::string& label, const std::string& digits) {
  return "Numbering Plan Indicator:" + std::to_string(npi) + "$Nature of Address:" + std::to_string(nature) +
         "$Extension:" + std::to_string(ext) + "$" + label + digits;
}

}  // namespace md::rtest
