// The pieces DecodeTpdu is built from: the bounded TPDU reader, the TP
// address and time-stamp decoders, the TP-UD length and the two type
// decoders. Internal to sms/; declared here so tests can reach them.
#pragma once

#include <cstdint>
#include <cstring>

#include "text/text.h"
#include "sms/tpdu.h"

namespace md::sms {

// TpduReader reads the TPDU of `length` octets through one gate: octets at
// or beyond the length read as zero, and the length is clamped to the
// 200-octet sm-RP-UI field, so no read ever leaves it. The position may run
// past the end (fields of a TPDU cut short); the exact-end check catches it.
class TpduReader {
 public:
  TpduReader(const uint8_t* octets, uint8_t length)
      : octets_(octets), length_(octets == nullptr ? 0 : (length < kSmRpUiSize ? length : kSmRpUiSize)) {}

  [[nodiscard]] uint8_t At(uint16_t position) const { return position < length_ ? octets_[position] : 0; }
  // Copies `count` octets from `position` on, as At reads them (zeros at
  // and beyond the length).
  void Copy(uint16_t position, uint16_t count, uint8_t* to) const {
    const uint16_t inside = position < length_ ? static_cast<uint16_t>(length_ - position) : 0;
    const uint16_t n = count < inside ? count : inside;
    if (n > 0) std::memcpy(to, octets_ + position, n);
    if (count > n) std::memset(to + n, 0, static_cast<size_t>(count - n));
  }
  // The octets from the current position on, once the position is known to
  // lie within the TPDU.
  [[nodiscard]] const uint8_t* Here() const {
    return octets_ != nullptr && position_ <= length_ ? octets_ + position_ : nullptr;
  }
  [[nodiscard]] uint8_t Peek() const { return At(position_); }
  uint8_t Next() { return At(position_++); }
  void Skip(uint16_t count) { position_ = static_cast<uint16_t>(position_ + count); }
  // True when the TPDU has an octet left at the current position.
  // Positions stay far below 65536: a few dozen header octets and at most
  // 255 user-data octets.
  [[nodiscard]] bool HasLeft() const { return position_ < length_; }

  [[nodiscard]] uint16_t position() const { return position_; }
  [[nodiscard]] uint8_t length() const { return length_; }

 private:
  const uint8_t* octets_;
  uint8_t length_;
  uint16_t position_ = 0;
};

// A decoded TP-DA, TP-OA or TP-RA (3GPP TS 23.040 clause 9.1.2.5).
struct TpAddress {
  uint8_t npi;            // type of address & 0x0F
  uint8_t ton;            // (type of address >> 4) & 7
  uint8_t ext;            // always 1
  uint8_t addressLength;  // the number of useful semi-octets
  uint8_t digits[10];     // the semi-octets, 0xF behind the last (forced for an odd length), then 0xFF
};

inline constexpr uint8_t kMaxAddressDigits = 20;

// WriteTpAddressDigits writes the digits of `address` at p and returns the
// end: the nibbles low first, up to the first 0xF; 0xA to 0xE give ':' to
// '>'. At most 20 characters.
char* WriteTpAddressDigits(char* p, const TpAddress& address);

// DecodeTpAddress reads the address field at the reader's position into
// *address and moves past its 2 + (L + 1) / 2 octets. Returns 0, or 95 when
// the address length L is 0 or above 20 (nothing consumed, *address unset).
[[nodiscard]] uint8_t DecodeTpAddress(TpduReader& reader, TpAddress* address);

// DecodeTimeStamp reads the 7 semi-octet octets of TP-SCTS, TP-DT or an
// absolute TP-VP: each gives (low nibble) * 10 + (high nibble).
void DecodeTimeStamp(TpduReader& reader, uint8_t stamp[7]);

// UserDataOctets is the number of TP-UD octets for TP-DCS `dcs` and TP-UDL
// `udl`: (udl * 7 + 7) / 8 for the GSM 7-bit alphabet, udl otherwise.
[[nodiscard]] uint16_t UserDataOctets(uint8_t dcs, uint8_t udl);

// DecodeMsToScTpdu decodes an SMS-DELIVER-REPORT, SMS-SUBMIT or SMS-COMMAND
// (by TP-MTI 0, 1, 2) from the reader's start and appends its items to
// `text` (nothing on failure), the last "$" dropped. Returns 0, 36 or 95.
[[nodiscard]] uint8_t DecodeMsToScTpdu(TpduReader& reader, text::Text& text);

// DecodeScToMsTpdu decodes an SMS-DELIVER, SMS-SUBMIT-REPORT or
// SMS-STATUS-REPORT (by TP-MTI 0, 1, 2) likewise.
[[nodiscard]] uint8_t DecodeScToMsTpdu(TpduReader& reader, text::Text& text);

}  // namespace md::sms
