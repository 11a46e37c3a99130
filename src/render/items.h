// Items shared by the short-message renderers: address strings as four
// items, and opaque octet strings printed as their raw octets. Each is one
// run of the text, its labels composed at compile time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "map/common.h"
#include "render/render.h"
#include "text/text.h"

namespace md::render {

using text::ComposeRun;
using text::WriteDecimal;
using text::WriteLiteral;
using text::WriteRun;

// Raw items (IMSI, LMSI, CUG interlock, sm-RP-SMEA value) print at most 10
// octets, up to the first zero octet.
inline constexpr uint8_t kMaxRawOctets = 10;

// The output text over the 2048-octet buffer, from its first octet.
inline Text OutputText(char* out) { return Text(out, text::kOutputSize); }

// The raw octets of a raw item: `count` octets of `octets` (at most 10), up
// to the first zero octet.
inline char* WriteRaw(char* p, const uint8_t* octets, uint8_t count) {
  const uint8_t n = count < kMaxRawOctets ? count : kMaxRawOctets;
  for (uint8_t i = 0; i < n && octets[i] != 0; ++i) *p++ = static_cast<char>(octets[i]);
  return p;
}

// The run that follows the numbering plan of an address: its other two
// indicator items and the digit item's label.
template <size_t N>
consteval auto AddressTail(const char (&label)[N]) {
  return ComposeRun("$Nature of Address:%d$Extension:%d$", label);
}

// "Numbering Plan Indicator:<n>$Nature of Address:<n>$Extension:<n>$<label>"
// of an address indicator, Tail from AddressTail.
template <const auto& Tail>
[[gnu::always_inline]] inline char* WriteAddressHead(char* p, uint8_t indicator) {
  p = WriteLiteral(p, "Numbering Plan Indicator:");
  p = WriteDecimal(p, indicator & 0x0Fu);
  return WriteRun<Tail>(p, (indicator >> 4) & 0x07u, indicator >> 7);
}

// The four address items of `address`, Tail from AddressTail. The count is
// clamped to what the record can hold, so a count that no decoder produces
// still cannot read behind the record.
template <const auto& Tail, class Address>
[[gnu::always_inline]] inline char* WriteAddress(char* p, const Address& address) {
  constexpr uint8_t kOctets = sizeof(address.digits);
  constexpr uint8_t kMost = 2 * kOctets;
  p = WriteAddressHead<Tail>(p, address.indicator);
  return WriteAddressDigits(p, address.digits, kOctets, address.digitCount < kMost ? address.digitCount : kMost);
}

// The most characters of an address's four items: the head with a
// two-digit numbering plan, and two digits per octet.
template <const auto& Tail, class Address>
inline constexpr uint16_t kAddressMost = 25 + 2 + Tail.size + 2 * sizeof(Address::digits);

template <const auto& Tail, class Address>
void PutAddress(Text& text, const Address& address) {
  text.PutRun<kAddressMost<Tail, Address>>([&address](char* p) { return WriteAddress<Tail>(p, address); });
}

// `label` and `count` octets (at most 10) of `octets`, raw, up to the first
// zero octet.
template <size_t N>
[[gnu::always_inline]] inline char* WriteRawItem(char* p, const char (&label)[N], const uint8_t* octets,
                                                 uint8_t count) {
  return WriteRaw(WriteLiteral(p, label), octets, count);
}

template <size_t N>
inline constexpr uint16_t kRawItemMost = N - 1 + kMaxRawOctets;

template <size_t N>
void PutRawItem(Text& text, const char (&label)[N], const uint8_t* octets, uint8_t count) {
  text.PutRun<kRawItemMost<N>>([&](char* p) { return WriteRawItem(p, label, octets, count); });
}

// The length of a string literal.
template <size_t N>
consteval uint16_t Length(const char (&)[N]) {
  return static_cast<uint16_t>(N - 1);
}

}  // namespace md::render
