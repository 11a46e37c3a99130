// The TPDU of ForwardSM's sm-RP-UI (3GPP TS 23.040 clause 9.2.2) written as
// "$"-separated TP items.
#include <string_view>

#include "text/text.h"
#include "sms/tpdu.h"
#include "sms/tpdu_fields.h"

namespace md::sms {

namespace {

using text::Text;

// The items of one TPDU are built here; the longest text a TPDU of 200
// octets can give has 606 characters.
constexpr uint16_t kWorkTextSize = 2048;
// The user data and their text: TP-UDL is at most 255 (octets or septets),
// and the zero behind it ends the text.
constexpr uint16_t kUserDataSize = 256;

// "label" value "$", e.g. "TP-MR:" 5 gives "TP-MR:5$".
[[gnu::always_inline]] inline void PutItem(Text& text, std::string_view label, uint32_t value) {
  text.PutItem(label, value);
  text.Put('$');
}

// The five items of an address: field is "TP-DA", "TP-OA" or "TP-RA".
void PutAddress(Text& text, std::string_view field, const TpAddress& address) {
  text.Put(field);
  PutItem(text, "-npi:", address.npi);
  text.Put(field);
  PutItem(text, "-ton:", address.ton);
  text.Put(field);
  PutItem(text, "-ext:", address.ext);
  text.Put(field);
  PutItem(text, "-num:", address.addressLength);
  text.Put(field);
  text.Put("-ISDN:");
  text.PutRaw(reinterpret_cast<const uint8_t*>(address.digitText), sizeof address.digitText);
  text.Put('$');
}

// The seven items of a time stamp: field is "TP-SCTS" or "TP-DT".
void PutTimeStamp(Text& text, std::string_view field, const uint8_t stamp[7]) {
  static constexpr std::string_view kParts[7] = {"-YEAR:", "-MONTH:", "-DAY:", "-HOUR:",
                                                 "-MINUTE:", "-SECOND:", "-LZ:"};
  for (int i = 0; i < 7; ++i) {
    text.Put(field);
    PutItem(text, kParts[i], stamp[i]);
  }
}

// What follows the last header field: TP-UD (alphabet by TP-DCS) or TP-CD
// (the octets as they stand).
enum class UserDataKind : uint8_t { kText, kCommand };

// CheckAndPutUserData makes the user-data checks at the reader's position
// and, when they pass and `length` (TP-UDL or TP-CDL) is present and not 0,
// appends "TP-UD:" and the text. An absent length counts as no user data.
// Returns 0 or 36.
[[nodiscard]] uint8_t CheckAndPutUserData(TpduReader& reader, Text& text, UserDataKind kind, uint8_t udhi,
                                          bool hasLength, uint8_t length, uint8_t dcs) {
  if (udhi != 0) {
    // The first user-data octet is the header length (TP-UDHL): it must be
    // at least 1 and leave room for itself within TP-UDL.
    if (!hasLength) return kTpduErrorStructure;
    const uint8_t headerLength = reader.Peek();
    if (headerLength == 0 || headerLength + 1 > length) return kTpduErrorStructure;
  }
  uint16_t octets = 0;
  if (hasLength) octets = kind == UserDataKind::kText ? UserDataOctets(dcs, length) : length;
  // The TPDU ends exactly after its user data.
  if (reader.position() + octets != reader.length()) return kTpduErrorStructure;
  if (!hasLength || length == 0) return kTpduOk;

  // Copied into a zero-filled work area, so reads behind the user data see
  // zeros; the header octets are part of the text.
  uint8_t userData[kUserDataSize] = {};
  reader.Copy(reader.position(), octets, userData);
  reader.Skip(octets);

  text.Put("TP-UD:");
  if (kind == UserDataKind::kCommand) {
    text.PutRaw(userData, length);
  } else {
    char userText[kUserDataSize] = {};
    DecodeUserDataText(userData, length, userText, length, dcs);
    text.PutRaw(reinterpret_cast<const uint8_t*>(userText), kUserDataSize);
  }
  return kTpduOk;
}

// The optional TP-PID, TP-DCS and TP-UDL of the report types: each present
// when its TP-PI bit is set and the TPDU has an octet left.
struct OptionalParameters {
  bool hasPid = false, hasDcs = false, hasUdl = false;
  uint8_t pid = 0, dcs = 0, udl = 0;
};

OptionalParameters ReadOptionalParameters(TpduReader& reader, uint8_t pi) {
  OptionalParameters p;
  if ((pi & 1) != 0 && reader.HasLeft()) {
    p.hasPid = true;
    p.pid = reader.Next();
  }
  if ((pi & 2) != 0 && reader.HasLeft()) {
    p.hasDcs = true;
    p.dcs = reader.Next();
  }
  if ((pi & 4) != 0 && reader.HasLeft()) {
    p.hasUdl = true;
    p.udl = reader.Next();
  }
  return p;
}

void PutOptionalParameters(Text& text, const OptionalParameters& p) {
  if (p.hasPid) PutItem(text, "TP-PID:", p.pid);
  if (p.hasDcs) PutItem(text, "TP-DCS:", p.dcs);
  if (p.hasUdl) PutItem(text, "TP-UDL:", p.udl);
}

// The failure-cause rule of the two report types: the octet after the first
// is TP-FC when any of its four high bits is set, and TP-PI follows it;
// otherwise that octet is TP-PI and there is no TP-FC.
struct FailureCause {
  bool hasFc = false;
  uint8_t fc = 0;
  uint8_t pi = 0;
};

FailureCause ReadFailureCauseAndPi(TpduReader& reader) {
  FailureCause f;
  if (reader.Peek() >= 0x10) {
    f.hasFc = true;
    f.fc = reader.Next();
  }
  f.pi = reader.Next();
  return f;
}

uint8_t Bit(uint8_t octet, int bit) { return static_cast<uint8_t>((octet >> bit) & 1); }

// SMS-DELIVER-REPORT (TP-MTI 0, MS to SC).
[[nodiscard]] uint8_t DecodeDeliverReport(TpduReader& reader, Text& text, uint8_t first) {
  const uint8_t udhi = Bit(first, 6);
  const FailureCause f = ReadFailureCauseAndPi(reader);
  const OptionalParameters p = ReadOptionalParameters(reader, f.pi);
  PutItem(text, "TP-MTI:", first & 3);
  PutItem(text, "TP-UDHI:", udhi);
  if (f.hasFc) PutItem(text, "TP-PC", f.fc);  // written without a colon
  PutItem(text, "TP-PI:", f.pi);
  PutOptionalParameters(text, p);
  return CheckAndPutUserData(reader, text, UserDataKind::kText, udhi, p.hasUdl, p.udl, p.dcs);
}

// SMS-SUBMIT (TP-MTI 1, MS to SC).
[[nodiscard]] uint8_t DecodeSubmit(TpduReader& reader, Text& text, uint8_t first) {
  const uint8_t vpf = static_cast<uint8_t>((first >> 3) & 3);
  const uint8_t udhi = Bit(first, 6);
  PutItem(text, "TP-MTI:", first & 3);
  PutItem(text, "TP-RP:", Bit(first, 7));
  PutItem(text, "TP-UDHI:", udhi);
  PutItem(text, "TP-SRR:", Bit(first, 5));
  PutItem(text, "TP-RD:", Bit(first, 2));
  PutItem(text, "TP-VPF:", vpf);
  PutItem(text, "TP-MR:", reader.Next());
  TpAddress da;
  if (const uint8_t rc = DecodeTpAddress(reader, &da); rc != kTpduOk) return rc;
  PutAddress(text, "TP-DA", da);
  PutItem(text, "TP-PID:", reader.Next());
  const uint8_t dcs = reader.Next();
  PutItem(text, "TP-DCS:", dcs);
  // TP-VP by TP-VPF: relative (2) one octet, its value; enhanced (1) seven
  // octets, written as 0; absolute (3) seven octets, written as the first.
  if (vpf == 2) {
    PutItem(text, "TP-VP:", reader.Next());
  } else if (vpf == 1) {
    reader.Skip(7);
    PutItem(text, "TP-VP:", 0);
  } else if (vpf == 3) {
    PutItem(text, "TP-VP:", reader.Peek());
    reader.Skip(7);
  }
  const uint8_t udl = reader.Next();
  PutItem(text, "TP-UDL:", udl);
  return CheckAndPutUserData(reader, text, UserDataKind::kText, udhi, true, udl, dcs);
}

// SMS-COMMAND (TP-MTI 2, MS to SC).
[[nodiscard]] uint8_t DecodeCommand(TpduReader& reader, Text& text, uint8_t first) {
  const uint8_t udhi = Bit(first, 6);
  PutItem(text, "TP-MTI:", first & 3);
  PutItem(text, "TP-UDHI:", udhi);
  PutItem(text, "TP-SRR:", Bit(first, 5));
  PutItem(text, "TP-MR:", reader.Next());
  PutItem(text, "TP-PID:", reader.Next());
  PutItem(text, "TP-CT:", reader.Next());
  PutItem(text, "TP-MN:", reader.Next());
  TpAddress da;
  if (const uint8_t rc = DecodeTpAddress(reader, &da); rc != kTpduOk) return rc;
  PutAddress(text, "TP-DA", da);
  const uint8_t cdl = reader.Next();
  PutItem(text, "TP-CDL:", cdl);
  return CheckAndPutUserData(reader, text, UserDataKind::kCommand, udhi, true, cdl, 0);
}

// SMS-DELIVER (TP-MTI 0, SC to MS).
[[nodiscard]] uint8_t DecodeDeliver(TpduReader& reader, Text& text, uint8_t first) {
  const uint8_t udhi = Bit(first, 6);
  PutItem(text, "TP-MTI:", first & 3);
  PutItem(text, "TP-MMS:", Bit(first, 2));
  PutItem(text, "TP-RP:", Bit(first, 7));
  PutItem(text, "TP-UDHI:", udhi);
  PutItem(text, "TP-SRI:", Bit(first, 5));
  TpAddress oa;
  if (const uint8_t rc = DecodeTpAddress(reader, &oa); rc != kTpduOk) return rc;
  PutAddress(text, "TP-OA", oa);
  PutItem(text, "TP-PID:", reader.Next());
  const uint8_t dcs = reader.Next();
  PutItem(text, "TP-DCS:", dcs);
  uint8_t scts[7];
  DecodeTimeStamp(reader, scts);
  PutTimeStamp(text, "TP-SCTS", scts);
  const uint8_t udl = reader.Next();
  PutItem(text, "TP-UDL:", udl);
  return CheckAndPutUserData(reader, text, UserDataKind::kText, udhi, true, udl, dcs);
}

// SMS-SUBMIT-REPORT (TP-MTI 1, SC to MS).
[[nodiscard]] uint8_t DecodeSubmitReport(TpduReader& reader, Text& text, uint8_t first) {
  const uint8_t udhi = Bit(first, 6);
  const FailureCause f = ReadFailureCauseAndPi(reader);
  uint8_t scts[7];
  DecodeTimeStamp(reader, scts);
  const OptionalParameters p = ReadOptionalParameters(reader, f.pi);
  PutItem(text, "TP-MTI:", first & 3);
  PutItem(text, "TP-UDHI:", udhi);
  if (f.hasFc) PutItem(text, "TP-FC:", f.fc);
  PutItem(text, "TP-PI:", f.pi);
  PutTimeStamp(text, "TP-SCTS", scts);
  PutOptionalParameters(text, p);
  return CheckAndPutUserData(reader, text, UserDataKind::kText, udhi, p.hasUdl, p.udl, p.dcs);
}

// SMS-STATUS-REPORT (TP-MTI 2, SC to MS). TP-PI and what it announces are
// there only when the TPDU goes on after TP-ST.
[[nodiscard]] uint8_t DecodeStatusReport(TpduReader& reader, Text& text, uint8_t first) {
  const uint8_t udhi = Bit(first, 6);
  PutItem(text, "TP-MTI:", first & 3);
  PutItem(text, "TP-UDHI:", udhi);
  PutItem(text, "TP-MMS:", Bit(first, 2));
  PutItem(text, "TP-SRQ:", Bit(first, 5));
  PutItem(text, "TP-MR:", reader.Next());
  TpAddress ra;
  if (const uint8_t rc = DecodeTpAddress(reader, &ra); rc != kTpduOk) return rc;
  PutAddress(text, "TP-RA", ra);
  uint8_t stamp[7];
  DecodeTimeStamp(reader, stamp);
  PutTimeStamp(text, "TP-SCTS", stamp);
  DecodeTimeStamp(reader, stamp);
  PutTimeStamp(text, "TP-DT", stamp);
  PutItem(text, "TP-ST:", reader.Next());
  OptionalParameters p;
  if (reader.HasLeft()) {
    const uint8_t pi = reader.Next();
    PutItem(text, "TP-PI:", pi);
    p = ReadOptionalParameters(reader, pi);
    PutOptionalParameters(text, p);
  }
  return CheckAndPutUserData(reader, text, UserDataKind::kText, udhi, p.hasUdl, p.udl, p.dcs);
}

// Which type decoder reads a TPDU, by TP-MTI, direction and component.
enum class Route : uint8_t { kReject, kMsToSc, kScToMs };

Route ChooseRoute(uint8_t mti, uint8_t direction, bool isResult) {
  switch (mti) {
    case 0:  // SMS-DELIVER, or its report in the result of a mobile-terminated one
      if (direction == kMobileOriginated) return Route::kReject;
      if (direction == kMobileTerminated) return isResult ? Route::kMsToSc : Route::kScToMs;
      return Route::kScToMs;
    case 1:  // SMS-SUBMIT, or its report in the result of a mobile-originated one
      if (direction == kMobileTerminated) return Route::kReject;
      if (direction == kMobileOriginated) return isResult ? Route::kScToMs : Route::kMsToSc;
      return Route::kMsToSc;
    case 2:  // SMS-STATUS-REPORT in an argument, SMS-COMMAND in a result
      return isResult ? Route::kMsToSc : Route::kScToMs;
    default:  // TP-MTI 3 is reserved
      return Route::kReject;
  }
}

}  // namespace

uint8_t DecodeTpAddress(TpduReader& reader, TpAddress* address) {
  // TS 23.040 clause 9.1.2.5: address length (semi-octets), type of address,
  // then the digits in semi-octets, low nibble first, 0xF as filler.
  const uint8_t length = reader.Peek();
  if (length == 0 || length > kMaxAddressDigits) return kTpduErrorAddress;
  reader.Skip(1);
  const uint8_t typeOfAddress = reader.Next();
  address->npi = typeOfAddress & 0x0F;
  address->ton = static_cast<uint8_t>((typeOfAddress >> 4) & 7);
  address->ext = 1;
  address->addressLength = length;

  const uint8_t octets = static_cast<uint8_t>((length + 1) / 2);
  uint8_t digits[kMaxAddressDigits / 2];
  for (uint8_t i = 0; i < sizeof digits; ++i) digits[i] = i < octets ? reader.Next() : 0xFF;
  if ((length & 1) != 0) digits[octets - 1] |= 0xF0;

  // Nibbles 0xA to 0xE give ':' to '>'; the first 0xF ends the digits.
  Text text(address->digitText, sizeof address->digitText);
  for (uint8_t octet : digits) {
    const uint8_t low = octet & 0x0F;
    if (low == 0x0F) break;
    text.Put(static_cast<char>('0' + low));
    const uint8_t high = static_cast<uint8_t>(octet >> 4);
    if (high == 0x0F) break;
    text.Put(static_cast<char>('0' + high));
  }
  text.Terminate();
  return kTpduOk;
}

void DecodeTimeStamp(TpduReader& reader, uint8_t stamp[7]) {
  // Semi-octets, low nibble the tens; the time-zone sign bit is not split
  // off, so a negative zone reads as 80 or more.
  for (int i = 0; i < 7; ++i) {
    const uint8_t octet = reader.Next();
    stamp[i] = static_cast<uint8_t>((octet & 0x0F) * 10 + (octet >> 4));
  }
}

uint16_t UserDataOctets(uint8_t dcs, uint8_t udl) {
  const bool gsm7Bit = (dcs & 0xEC) == 0x00 || (dcs & 0xE0) == 0xC0 || (dcs & 0xF4) == 0xF0;
  return static_cast<uint16_t>(gsm7Bit ? (udl * 7 + 7) / 8 : udl);
}

uint8_t DecodeMsToScTpdu(TpduReader& reader, Text& text) {
  const uint8_t first = reader.Next();
  switch (first & 3) {
    case 0:
      return DecodeDeliverReport(reader, text, first);
    case 1:
      return DecodeSubmit(reader, text, first);
    case 2:
      return DecodeCommand(reader, text, first);
    default:
      return kTpduErrorStructure;
  }
}

uint8_t DecodeScToMsTpdu(TpduReader& reader, Text& text) {
  const uint8_t first = reader.Next();
  switch (first & 3) {
    case 0:
      return DecodeDeliver(reader, text, first);
    case 1:
      return DecodeSubmitReport(reader, text, first);
    case 2:
      return DecodeStatusReport(reader, text, first);
    default:
      return kTpduErrorStructure;
  }
}

uint8_t DecodeTpdu(uint8_t length, const uint8_t* octets, char* dest, uint16_t capacity, uint16_t* textLength,
                   uint8_t direction, uint8_t isResult) {
  if (length > kSmRpUiSize) return kTpduErrorStructure;
  TpduReader reader(octets, length);
  const Route route = ChooseRoute(reader.At(0) & 3, direction, isResult != 0);
  if (route == Route::kReject) return kTpduErrorStructure;

  char work[kWorkTextSize];
  Text text(work, kWorkTextSize);
  const uint8_t rc = route == Route::kMsToSc ? DecodeMsToScTpdu(reader, text) : DecodeScToMsTpdu(reader, text);
  if (rc != kTpduOk) return rc;
  // The last item's "$" goes, even when it belongs to the user-data text.
  text.DropLast('$');

  // The copy is cut to the capacity; the length is what was copied.
  const uint16_t size = dest == nullptr ? 0 : (text.size() < capacity ? text.size() : capacity);
  for (uint16_t i = 0; i < size; ++i) dest[i] = work[i];
  if (textLength != nullptr) *textLength = size;
  return kTpduOk;
}

}  // namespace md::sms
