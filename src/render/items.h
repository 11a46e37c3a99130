// Items shared by the short-message renderers: address strings as four
// items, and opaque octet strings printed as their raw octets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "ber/ber.h"
#include "map/common.h"
#include "render/render.h"
#include "text/text.h"

namespace md::render {

// Raw items (IMSI, LMSI, CUG interlock, sm-RP-SMEA value) go through an
// 11-octet zero-filled buffer: at most 10 octets, always terminated.
inline constexpr uint8_t kRawBufferSize = 11;

// A digit buffer is one octet longer than the most digits its record holds:
// 17 for ISDN-AddressString, 39 for AddressString, 41 for the subaddress.
template <class Address>
inline constexpr size_t kDigitBufferSize = 2 * sizeof(Address::digits) + 1;
static_assert(kDigitBufferSize<map::ISDNAddressString> == 17);
static_assert(kDigitBufferSize<map::AddressString> == 39);
static_assert(kDigitBufferSize<map::ISDNSubaddressString> == 41);

// The output text over the 2048-octet buffer, from its first octet.
inline Text OutputText(char* out) { return Text(out, ber::kOutputSize); }

// Converts the digits of an address record into `digits` (zero-filled here).
// The count is clamped to what the record can hold, so a count that no
// decoder produces still cannot read behind the record.
template <class Address, size_t N>
void RenderRecordDigits(const Address& address, char (&digits)[N]) {
  static_assert(N == kDigitBufferSize<Address>);
  std::memset(digits, 0, N);
  const uint8_t most = static_cast<uint8_t>(2 * sizeof(address.digits));
  RenderAddressDigits(digits, address.digits, address.digitCount < most ? address.digitCount : most);
}

// The four address items of `address` with the digit item's `label`.
template <class Address>
void PutAddress(Text& text, const Address& address, std::string_view label) {
  char digits[kDigitBufferSize<Address>];
  RenderRecordDigits(address, digits);
  text.PutAddressItems(address.indicator, label, digits, static_cast<uint16_t>(sizeof digits));
}

// `label` and `count` octets (at most 10) of `octets`, raw, up to the first
// zero octet.
// CopyRaw puts `count` octets (at most 10) of `octets` into the zero-filled
// raw buffer.
inline void CopyRaw(uint8_t (&raw)[kRawBufferSize], const uint8_t* octets, uint8_t count) {
  std::memcpy(raw, octets, count < kRawBufferSize - 1 ? count : kRawBufferSize - 1);
}

inline void PutRawItem(Text& text, std::string_view label, const uint8_t* octets, uint8_t count) {
  uint8_t raw[kRawBufferSize] = {};
  CopyRaw(raw, octets, count);
  text.Put(label);
  text.PutRaw(raw, kRawBufferSize - 1);
}

}  // namespace md::render
