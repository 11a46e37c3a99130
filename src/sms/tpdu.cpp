// The TPDU of ForwardSM's sm-RP-UI (3GPP TS 23.040 clause 9.2.2) written as
// "$"-separated TP items. Each type decoder reads and checks the whole TPDU
// first and then writes its items in one run, so a TPDU that fails writes
// nothing.
#include "sms/tpdu.h"

#include "sms/tpdu_fields.h"
#include "text/text.h"

namespace md::sms {

namespace {

using text::ComposeRun;
using text::Text;
using text::WriteDecimal;
using text::WriteLiteral;
using text::WriteRun;

// A field's name ("TP-DA", "TP-SCTS") as a template argument, so that its
// items' labels are composed at compile time.
template <size_t N>
struct FieldName {
  char name[N];
  consteval FieldName(const char (&s)[N]) {  // NOLINT: implicit, for the template arguments
    for (size_t i = 0; i < N; ++i) name[i] = s[i];
  }
};

// "label" value "$", e.g. "TP-MR:" 5 gives "TP-MR:5$".
template <size_t N>
[[gnu::always_inline]] inline char* WriteItem(char* p, const char (&label)[N], unsigned value) {
  p = WriteDecimal(WriteLiteral(p, label), value);
  *p = '$';
  return p + 1;
}

// The five items of an address, F "TP-DA", "TP-OA" or "TP-RA".
template <FieldName F>
struct AddressRuns {
  static constexpr auto kNpi = ComposeRun(F.name, "-npi:");
  static constexpr auto kTonExtNum = ComposeRun("$", F.name, "-ton:%d$", F.name, "-ext:%d$", F.name, "-num:");
  static constexpr auto kDigits = ComposeRun("$", F.name, "-ISDN:");
};

template <FieldName F>
char* WriteAddress(char* p, const TpAddress& address) {
  using R = AddressRuns<F>;
  p = WriteDecimal(WriteRun<R::kNpi>(p), address.npi);
  p = WriteDecimal(WriteRun<R::kTonExtNum>(p, address.ton, address.ext), address.addressLength);
  p = WriteTpAddressDigits(WriteRun<R::kDigits>(p), address);
  *p = '$';
  return p + 1;
}

// The seven items of a time stamp, F "TP-SCTS" or "TP-DT".
template <FieldName F>
struct StampRuns {
  static constexpr auto kYear = ComposeRun(F.name, "-YEAR:");
  static constexpr auto kMonth = ComposeRun("$", F.name, "-MONTH:");
  static constexpr auto kDay = ComposeRun("$", F.name, "-DAY:");
  static constexpr auto kHour = ComposeRun("$", F.name, "-HOUR:");
  static constexpr auto kMinute = ComposeRun("$", F.name, "-MINUTE:");
  static constexpr auto kSecond = ComposeRun("$", F.name, "-SECOND:");
  static constexpr auto kZone = ComposeRun("$", F.name, "-LZ:");
};

template <FieldName F>
char* WriteTimeStamp(char* p, const uint8_t (&stamp)[7]) {
  using R = StampRuns<F>;
  p = WriteDecimal(WriteRun<R::kYear>(p), stamp[0]);
  p = WriteDecimal(WriteRun<R::kMonth>(p), stamp[1]);
  p = WriteDecimal(WriteRun<R::kDay>(p), stamp[2]);
  p = WriteDecimal(WriteRun<R::kHour>(p), stamp[3]);
  p = WriteDecimal(WriteRun<R::kMinute>(p), stamp[4]);
  p = WriteDecimal(WriteRun<R::kSecond>(p), stamp[5]);
  p = WriteDecimal(WriteRun<R::kZone>(p), stamp[6]);
  *p = '$';
  return p + 1;
}

// What follows the last header field: TP-UD (alphabet by TP-DCS) or TP-CD
// (the octets as they stand).
enum class UserDataKind : uint8_t { kText, kCommand };

// The user data of a TPDU that passed its checks: `length` (TP-UDL or
// TP-CDL) 0 when there is no TP-UD item.
struct UserData {
  const uint8_t* octets = nullptr;
  uint8_t length = 0;
  uint8_t dcs = 0;
  UserDataKind kind = UserDataKind::kText;
};

// CheckUserData makes the user-data checks at the reader's position and,
// when they pass, sets *data. An absent length counts as no user data.
// Returns 0 or 36.
[[nodiscard]] uint8_t CheckUserData(const TpduReader& reader, UserDataKind kind, uint8_t udhi, bool hasLength,
                                    uint8_t length, uint8_t dcs, UserData* data) {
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
  if (hasLength && length != 0) {
    // The user data lie inside the TPDU, up to its end; the header octets
    // are part of the text.
    data->octets = reader.Here();
    data->length = length;
    data->dcs = dcs;
    data->kind = kind;
  }
  return kTpduOk;
}

// The octets up to the first zero, at most n.
char* WriteUpToZero(char* p, const uint8_t* octets, uint8_t n) {
  for (uint8_t i = 0; i < n && octets[i] != 0; ++i) *p++ = static_cast<char>(octets[i]);
  return p;
}

// "TP-UD:" and the text, when there is user data; then the last "$" of the
// TPDU's text goes, even when it belongs to the user-data text.
char* WriteUserDataAndEnd(char* p, const UserData& data) {
  if (data.length != 0) {
    p = WriteLiteral(p, "TP-UD:");
    p = data.kind == UserDataKind::kCommand ? WriteUpToZero(p, data.octets, data.length)
                                            : WriteUserDataText(p, data.octets, data.length, data.dcs);
  }
  return p[-1] == '$' ? p - 1 : p;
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

char* WriteOptionalParameters(char* p, const OptionalParameters& o) {
  if (o.hasPid) p = WriteItem(p, "TP-PID:", o.pid);
  if (o.hasDcs) p = WriteItem(p, "TP-DCS:", o.dcs);
  if (o.hasUdl) p = WriteItem(p, "TP-UDL:", o.udl);
  return p;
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

unsigned Bit(uint8_t octet, int bit) { return (octet >> bit) & 1u; }

// The one-digit items that start each type's text.
constexpr auto kMtiUdhi = ComposeRun("TP-MTI:%d$TP-UDHI:%d$");
constexpr auto kSubmitHead = ComposeRun("TP-MTI:%d$TP-RP:%d$TP-UDHI:%d$TP-SRR:%d$TP-RD:%d$TP-VPF:%d$TP-MR:");
constexpr auto kCommandHead = ComposeRun("TP-MTI:%d$TP-UDHI:%d$TP-SRR:%d$TP-MR:");
constexpr auto kDeliverHead = ComposeRun("TP-MTI:%d$TP-MMS:%d$TP-RP:%d$TP-UDHI:%d$TP-SRI:%d$");
constexpr auto kStatusReportHead = ComposeRun("TP-MTI:%d$TP-UDHI:%d$TP-MMS:%d$TP-SRQ:%d$TP-MR:");

// SMS-DELIVER-REPORT (TP-MTI 0, MS to SC).
[[nodiscard]] uint8_t DecodeDeliverReport(TpduReader& reader, Text& text, uint8_t first) {
  const uint8_t udhi = static_cast<uint8_t>(Bit(first, 6));
  const FailureCause f = ReadFailureCauseAndPi(reader);
  const OptionalParameters o = ReadOptionalParameters(reader, f.pi);
  UserData data;
  if (const uint8_t rc = CheckUserData(reader, UserDataKind::kText, udhi, o.hasUdl, o.udl, o.dcs, &data)) return rc;
  text.PutRun<kTpduTextMost>([&](char* p) {
    p = WriteRun<kMtiUdhi>(p, first & 3u, udhi);
    if (f.hasFc) p = WriteItem(p, "TP-PC", f.fc);  // written without a colon
    p = WriteItem(p, "TP-PI:", f.pi);
    p = WriteOptionalParameters(p, o);
    return WriteUserDataAndEnd(p, data);
  });
  return kTpduOk;
}

// SMS-SUBMIT (TP-MTI 1, MS to SC).
[[nodiscard]] uint8_t DecodeSubmit(TpduReader& reader, Text& text, uint8_t first) {
  const unsigned vpf = (first >> 3) & 3u;
  const uint8_t udhi = static_cast<uint8_t>(Bit(first, 6));
  const uint8_t mr = reader.Next();
  TpAddress da;
  if (const uint8_t rc = DecodeTpAddress(reader, &da); rc != kTpduOk) return rc;
  const uint8_t pid = reader.Next();
  const uint8_t dcs = reader.Next();
  // TP-VP by TP-VPF: relative (2) one octet, its value; enhanced (1) seven
  // octets, written as 0; absolute (3) seven octets, written as the first.
  uint8_t vp = 0;
  if (vpf == 2) {
    vp = reader.Next();
  } else if (vpf == 1) {
    reader.Skip(7);
  } else if (vpf == 3) {
    vp = reader.Peek();
    reader.Skip(7);
  }
  const uint8_t udl = reader.Next();
  UserData data;
  if (const uint8_t rc = CheckUserData(reader, UserDataKind::kText, udhi, true, udl, dcs, &data)) return rc;
  text.PutRun<kTpduTextMost>([&](char* p) {
    p = WriteRun<kSubmitHead>(p, first & 3u, Bit(first, 7), udhi, Bit(first, 5), Bit(first, 2), vpf);
    p = WriteDecimal(p, mr);
    *p++ = '$';
    p = WriteAddress<"TP-DA">(p, da);
    p = WriteItem(p, "TP-PID:", pid);
    p = WriteItem(p, "TP-DCS:", dcs);
    if (vpf != 0) p = WriteItem(p, "TP-VP:", vp);
    p = WriteItem(p, "TP-UDL:", udl);
    return WriteUserDataAndEnd(p, data);
  });
  return kTpduOk;
}

// SMS-COMMAND (TP-MTI 2, MS to SC).
[[nodiscard]] uint8_t DecodeCommand(TpduReader& reader, Text& text, uint8_t first) {
  const uint8_t udhi = static_cast<uint8_t>(Bit(first, 6));
  const uint8_t mr = reader.Next();
  const uint8_t pid = reader.Next();
  const uint8_t ct = reader.Next();
  const uint8_t mn = reader.Next();
  TpAddress da;
  if (const uint8_t rc = DecodeTpAddress(reader, &da); rc != kTpduOk) return rc;
  const uint8_t cdl = reader.Next();
  UserData data;
  if (const uint8_t rc = CheckUserData(reader, UserDataKind::kCommand, udhi, true, cdl, 0, &data)) return rc;
  text.PutRun<kTpduTextMost>([&](char* p) {
    p = WriteRun<kCommandHead>(p, first & 3u, udhi, Bit(first, 5));
    p = WriteDecimal(p, mr);
    *p++ = '$';
    p = WriteItem(p, "TP-PID:", pid);
    p = WriteItem(p, "TP-CT:", ct);
    p = WriteItem(p, "TP-MN:", mn);
    p = WriteAddress<"TP-DA">(p, da);
    p = WriteItem(p, "TP-CDL:", cdl);
    return WriteUserDataAndEnd(p, data);
  });
  return kTpduOk;
}

// SMS-DELIVER (TP-MTI 0, SC to MS).
[[nodiscard]] uint8_t DecodeDeliver(TpduReader& reader, Text& text, uint8_t first) {
  const uint8_t udhi = static_cast<uint8_t>(Bit(first, 6));
  TpAddress oa;
  if (const uint8_t rc = DecodeTpAddress(reader, &oa); rc != kTpduOk) return rc;
  const uint8_t pid = reader.Next();
  const uint8_t dcs = reader.Next();
  uint8_t scts[7];
  DecodeTimeStamp(reader, scts);
  const uint8_t udl = reader.Next();
  UserData data;
  if (const uint8_t rc = CheckUserData(reader, UserDataKind::kText, udhi, true, udl, dcs, &data)) return rc;
  text.PutRun<kTpduTextMost>([&](char* p) {
    p = WriteRun<kDeliverHead>(p, first & 3u, Bit(first, 2), Bit(first, 7), udhi, Bit(first, 5));
    p = WriteAddress<"TP-OA">(p, oa);
    p = WriteItem(p, "TP-PID:", pid);
    p = WriteItem(p, "TP-DCS:", dcs);
    p = WriteTimeStamp<"TP-SCTS">(p, scts);
    p = WriteItem(p, "TP-UDL:", udl);
    return WriteUserDataAndEnd(p, data);
  });
  return kTpduOk;
}

// SMS-SUBMIT-REPORT (TP-MTI 1, SC to MS).
[[nodiscard]] uint8_t DecodeSubmitReport(TpduReader& reader, Text& text, uint8_t first) {
  const uint8_t udhi = static_cast<uint8_t>(Bit(first, 6));
  const FailureCause f = ReadFailureCauseAndPi(reader);
  uint8_t scts[7];
  DecodeTimeStamp(reader, scts);
  const OptionalParameters o = ReadOptionalParameters(reader, f.pi);
  UserData data;
  if (const uint8_t rc = CheckUserData(reader, UserDataKind::kText, udhi, o.hasUdl, o.udl, o.dcs, &data)) return rc;
  text.PutRun<kTpduTextMost>([&](char* p) {
    p = WriteRun<kMtiUdhi>(p, first & 3u, udhi);
    if (f.hasFc) p = WriteItem(p, "TP-FC:", f.fc);
    p = WriteItem(p, "TP-PI:", f.pi);
    p = WriteTimeStamp<"TP-SCTS">(p, scts);
    p = WriteOptionalParameters(p, o);
    return WriteUserDataAndEnd(p, data);
  });
  return kTpduOk;
}

// SMS-STATUS-REPORT (TP-MTI 2, SC to MS). TP-PI and what it announces are
// there only when the TPDU goes on after TP-ST.
[[nodiscard]] uint8_t DecodeStatusReport(TpduReader& reader, Text& text, uint8_t first) {
  const uint8_t udhi = static_cast<uint8_t>(Bit(first, 6));
  const uint8_t mr = reader.Next();
  TpAddress ra;
  if (const uint8_t rc = DecodeTpAddress(reader, &ra); rc != kTpduOk) return rc;
  uint8_t scts[7];
  DecodeTimeStamp(reader, scts);
  uint8_t dt[7];
  DecodeTimeStamp(reader, dt);
  const uint8_t st = reader.Next();
  const bool hasPi = reader.HasLeft();
  uint8_t pi = 0;
  OptionalParameters o;
  if (hasPi) {
    pi = reader.Next();
    o = ReadOptionalParameters(reader, pi);
  }
  UserData data;
  if (const uint8_t rc = CheckUserData(reader, UserDataKind::kText, udhi, o.hasUdl, o.udl, o.dcs, &data)) return rc;
  text.PutRun<kTpduTextMost>([&](char* p) {
    p = WriteRun<kStatusReportHead>(p, first & 3u, udhi, Bit(first, 2), Bit(first, 5));
    p = WriteDecimal(p, mr);
    *p++ = '$';
    p = WriteAddress<"TP-RA">(p, ra);
    p = WriteTimeStamp<"TP-SCTS">(p, scts);
    p = WriteTimeStamp<"TP-DT">(p, dt);
    p = WriteItem(p, "TP-ST:", st);
    if (hasPi) {
      p = WriteItem(p, "TP-PI:", pi);
      p = WriteOptionalParameters(p, o);
    }
    return WriteUserDataAndEnd(p, data);
  });
  return kTpduOk;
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
  for (uint8_t i = 0; i < sizeof address->digits; ++i) address->digits[i] = i < octets ? reader.Next() : 0xFF;
  if ((length & 1) != 0) address->digits[octets - 1] |= 0xF0;
  return kTpduOk;
}

char* WriteTpAddressDigits(char* p, const TpAddress& address) {
  // Nibbles 0xA to 0xE give ':' to '>'; the first 0xF ends the digits.
  for (const uint8_t octet : address.digits) {
    const unsigned low = octet & 0x0Fu;
    if (low == 0x0F) break;
    *p++ = static_cast<char>('0' + low);
    const unsigned high = octet >> 4;
    if (high == 0x0F) break;
    *p++ = static_cast<char>('0' + high);
  }
  return p;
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

uint8_t PutTpduText(Text& text, uint8_t length, const uint8_t* octets, uint8_t direction, uint8_t isResult) {
  if (length > kSmRpUiSize) return kTpduErrorStructure;
  TpduReader reader(octets, length);
  const Route route = ChooseRoute(reader.At(0) & 3, direction, isResult != 0);
  if (route == Route::kReject) return kTpduErrorStructure;
  return route == Route::kMsToSc ? DecodeMsToScTpdu(reader, text) : DecodeScToMsTpdu(reader, text);
}

uint8_t DecodeTpdu(uint8_t length, const uint8_t* octets, char* dest, uint16_t capacity, uint16_t* textLength,
                   uint8_t direction, uint8_t isResult) {
  char work[kTpduTextMost + 1];
  Text text(work, sizeof work);
  if (const uint8_t rc = PutTpduText(text, length, octets, direction, isResult); rc != kTpduOk) return rc;
  // The copy is cut to the capacity; the length is what was copied.
  const uint16_t size = dest == nullptr ? 0 : (text.size() < capacity ? text.size() : capacity);
  for (uint16_t i = 0; i < size; ++i) dest[i] = work[i];
  if (textLength != nullptr) *textLength = size;
  return kTpduOk;
}

}  // namespace md::sms
