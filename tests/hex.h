// Octet vectors for tests, the fuzzer's seeds and the benchmarks: hex text
// to octets, concatenation, and BER elements with a definite length.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace md::hex {

using Bytes = std::vector<uint8_t>;

// Octets turns "30 03 80 01 05" into octets; characters other than hex
// digits (blanks) are ignored, and an odd last digit is dropped.
inline Bytes Octets(std::string_view hex) {
  Bytes out;
  int high = -1;
  for (char c : hex) {
    int v;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    else continue;
    if (high < 0) {
      high = v;
    } else {
      out.push_back(static_cast<uint8_t>(high << 4 | v));
      high = -1;
    }
  }
  return out;
}

// OddDigits tells whether `hex` holds an odd number of hex digits.
inline bool OddDigits(std::string_view hex) {
  size_t n = 0;
  for (char c : hex)
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) ++n;
  return n % 2 != 0;
}

inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Tlv is one element: the tag, the shortest definite length, the content.
inline Bytes Tlv(uint8_t tag, const Bytes& content) {
  const size_t n = content.size();
  Bytes out{tag};
  if (n >= 0x100) {
    out.push_back(0x82);
    out.push_back(static_cast<uint8_t>(n >> 8));
  } else if (n >= 0x80) {
    out.push_back(0x81);
  }
  out.push_back(static_cast<uint8_t>(n));
  out.insert(out.end(), content.begin(), content.end());
  return out;
}

// Seq is a constructed element of the parts (a SEQUENCE unless tagged).
inline Bytes Seq(uint8_t tag, std::initializer_list<Bytes> parts) { return Tlv(tag, Cat(parts)); }
inline Bytes Seq(std::initializer_list<Bytes> parts) { return Seq(0x30, parts); }

// Repeat is n copies of unit, one after the other.
inline Bytes Repeat(const Bytes& unit, size_t n) {
  Bytes out;
  for (size_t i = 0; i < n; ++i) out.insert(out.end(), unit.begin(), unit.end());
  return out;
}

}  // namespace md::hex
