#include "cases.h"

#include <cstring>
#include <initializer_list>

#include "entry/decode.h"
#include "hex.h"
#include "entry/driver.h"

namespace md::bench {

namespace {

using hex::Cat;
using hex::Tlv;

Bytes FromHex(const char* text) { return hex::Octets(text); }

// GSM 7-bit packing: septet i is bits 7i..7i+6 of a little-endian bit stream.
Bytes Pack7(const std::string& text) {
  // Rounded up to whole octets: 160 septets are 1120 bits or 140 octets, and 182 septets are 1274
  // bits, which need 160. Unused high bits of the last octet stay zero.
  Bytes out((text.size() * 7 + 7) / 8, 0);
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned septet = static_cast<unsigned char>(text[i]) & 0x7F;
    const size_t bit = i * 7;
    // The cast drops the bits that do not fit in this octet; the next line puts them in the
    // following one.
    out[bit / 8] = static_cast<uint8_t>(out[bit / 8] | septet << (bit % 8));
    // A septet starting at bit 0 or 1 ends within its octet, so nothing spills. Septet 1 starts at
    // bit 7: one bit goes into octet 0 and the other six into octet 1. The test also keeps the
    // last septet from writing past the end of the vector.
    if (bit % 8 > 1) out[bit / 8 + 1] = static_cast<uint8_t>(out[bit / 8 + 1] | septet >> (8 - bit % 8));
  }
  return out;
}

// High octet first, two octets per code unit, so 70 characters give 140 octets.
Bytes Ucs2(const std::u16string& text) {
  Bytes out;
  for (char16_t c : text) {
    out.push_back(static_cast<uint8_t>(c >> 8));
    out.push_back(static_cast<uint8_t>(c));
  }
  return out;
}

// The text expected from the renderer for UCS-2 input. Each code unit is encoded by itself,
// without joining surrogate pairs, so the text must stay within the Basic Multilingual Plane.
// U+0421 becomes D0 A1.
std::string Utf8(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Gives exactly n elements, cutting the last copy of the unit short where needed. The unit must
// not be empty unless n is 0, or the loop would not end.
template <class S>
S Repeat(const S& unit, size_t n) {
  S out;
  while (out.size() < n) out += unit;
  out.resize(n);
  return out;
}

// Its letters, digits, space, comma and full stop have the same codes in ASCII and in the GSM
// 7-bit default alphabet, so Pack7 needs no translation table and the expected text is the string
// itself.
const std::string kLatin = "The quick brown fox jumps over the lazy dog, 0123456789. ";
const std::u16string kCyrillic = u"Съешь же ещё этих мягких французских булок, да выпей чаю. ";

// Address contents: indicator 0x91 (international, ISDN), TBCD digits.
const Bytes kMsisdn = FromHex("91 44 21 43 65 87 F9");      // 44123456789
const Bytes kScAddress = FromHex("91 44 77 58 10 06 50");   // 447785016005
// TBCD with the low half of each octet first, so 62 02 11 reads 262011; the final F is filler
// after the 15th digit. The expected texts hold these eight octets raw, not as digits.
const Bytes kImsi = FromHex("62 02 11 32 54 76 98 F0");
// The leading 0B counts digits, not octets: 11 digits take six octets, with F filling the last
// half.
const Bytes kTpAddress = FromHex("0B 91 44 21 43 65 87 F9");  // 11 digits
const Bytes kTimeStamp = FromHex("52 40 21 31 45 00 40");

// What the indicator 0x91 renders to: the top bit is the extension (1), the next three bits the
// nature of address (1) and the low four the numbering plan (1). An address with another indicator
// would need other text.
const std::string kAddressItems = "Numbering Plan Indicator:1$Nature of Address:1$Extension:1$";

// An SMS-SUBMIT (TP-VPF relative, TP-VP 0xA7) to kTpAddress.
Bytes Submit(uint8_t dcs, uint8_t udl, const Bytes& userData) {
  // The caller passes udl because its unit depends on dcs: septets for 7-bit text, octets for
  // 8-bit data. 160 packed characters have udl 160 but only 140 octets of user data. The fields
  // before the user data take 2 + 8 + 4 = 14 octets.
  return Cat({{0x11, 0x05}, kTpAddress, {0x00, dcs, 0xA7, udl}, userData});
}

// An mo-ForwardSM argument: service centre to the MSISDN's mobile.
Bytes MoForwardSM(const Bytes& tpdu) {
  return Tlv(0x30, Cat({Tlv(0x84, kScAddress), Tlv(0x82, kMsisdn), Tlv(0x04, tpdu)}));
}

// Shared by the mo-ForwardSM cases. TP-MTI:1 comes from the low two bits of the 0x11 that Submit
// writes first.
const std::string kMoStart = "ForwardSMReq$" + kAddressItems + "Dest Address is SC address:447785016005$" +
                             kAddressItems + "Original Address is msISDN:44123456789$TP-MTI:1$";

// Entries follow the field order of Case. Component type 0xA1 is an invoke and 0xA2 a return
// result. A result of 0 with both texts empty means that the parameter must decode although the
// driver returns 0; CheckCase then leaves the text unchecked.
std::vector<Case> MakeCases() {
  std::vector<Case> cases;
  cases.push_back({"null", 0xA1, 45, 3, 0, 0, {}, 0, "", ""});

  // The digits are swapped in pairs: 21 43 65 F7 gives 1234567 and 78 56 34 12 gives 87654321. The
  // teleservice octet 0x21 is rendered in decimal as 33, and the empty element 87 00 yields an
  // item by its presence alone.
  cases.push_back({"sri-sm-arg", 0xA1, 45, 3, 0, 0,
                   FromHex("30 16 80 05 91 21 43 65 F7 81 01 00 82 05 91 78 56 34 12 85 01 21 87 00"), 1,
                   "SendRoutingInfoForSMReq$" + kAddressItems + "msISDN:1234567$sm-rp-pri:0$" + kAddressItems +
                       "Service Center Address:87654321$TeleService:33$GPRS Supported",
                   "$GPRS Supported"});

  // The IMSI is expected as raw octets. The LMSI value 00 00 00 07 starts with a zero octet, and
  // nothing is expected between its label and the next separator.
  cases.push_back({"sri-sm-res", 0xA2, 45, 3, 0, 0,
                   FromHex("30 20 04 08 62 02 11 32 54 76 98 F0 A0 14 81 05 91 78 56 34 12 04 04 00 00 00 07 "
                           "A6 05 81 03 91 78 56"),
                   1, "SendRoutingInfoForSMRsp$IMSI:\x62\x02\x11\x32\x54\x76\x98\xF0$",
                   "$" + kAddressItems + "Net Node Num:87654321$LMSI:$" + kAddressItems + "sgsn-Number:8765"});

  const std::string text160 = Repeat(kLatin, 160);
  // TP-UDL is expected in septets, 160, although the packed text takes 140 octets.
  cases.push_back({"mo-fsm-submit-7bit-160", 0xA1, 46, 3, 0, 21, MoForwardSM(Submit(0x00, 160, Pack7(text160))), 1,
                   kMoStart, "$TP-UDL:160$TP-UD:" + text160});

  const std::u16string text70 = Repeat(kCyrillic, 70);
  // The length octet is 140 because UCS-2 text is counted in octets, two for each of the 70
  // characters.
  const Bytes deliver = Cat({{0x04}, kTpAddress, {0x00, 0x08}, kTimeStamp, {140}, Ucs2(text70)});
  // No character of kCyrillic takes more than two octets in UTF-8, so 70 of them fit in the 140
  // kept by substr.
  cases.push_back({"mt-fsm-deliver-ucs2-70", 0xA1, 44, 3, 1, 25,
                   Tlv(0x30, Cat({Tlv(0x80, kImsi), Tlv(0x84, kScAddress), Tlv(0x04, deliver)})), 1,
                   "ForwardSMReq$Dest Address is IMSI:\x62\x02\x11\x32\x54\x76\x98\xF0$" + kAddressItems +
                       "Original Address is SC address:447785016005$More Message To Send(Only Meaningful in MT):0$"
                       "TP-MTI:0$",
                   "$TP-UDL:140$TP-UD:" + Utf8(text70).substr(0, 140)});

  // Both addresses carry tag 0x04, so only their order tells the MSISDN from the service centre.
  cases.push_back({"rsmds-arg", 0xA1, 47, 3, 0, 0,
                   Tlv(0x30, Cat({Tlv(0x04, kMsisdn), Tlv(0x04, kScAddress), Tlv(0x0A, {0x01}), Tlv(0x80, {0x05}),
                                  Tlv(0x82, {})})),
                   1,
                   "ReportSMDeliveryStatusReq$" + kAddressItems + "MS ISDN:44123456789$" + kAddressItems +
                       "SC address:447785016005$sm-DeliveryOutcome:1$absentSubscriberDiagnosticSM:5$"
                       "GPRS Support Indicator",
                   "$GPRS Support Indicator"});

  // In the bit string 04 F0 the first octet says that four bits of the last are unused; the other
  // four are all set, hence four flags of 1.
  cases.push_back({"isc-arg", 0xA1, 63, 3, 0, 0, Tlv(0x30, Cat({Tlv(0x04, kMsisdn), Tlv(0x03, {0x04, 0xF0})})), 1,
                   "InformSCReq$" + kAddressItems + "Alert MS ISDN:44123456789$",
                   "$SC Address Not Include:1$mnrf Set:1$mcef Set:1$mnrg Set:1$"});

  // The SendRoutingInfoForSM argument cut after sm-RP-PRI: the mandatory
  // serviceCentreAddress is missing.
  cases.push_back({"decode-error", 0xA1, 45, 3, 0, 0, FromHex("30 16 80 05 91 21 43 65 F7 81 01 00"), 0,
                   "MAP Decode Error", "MAP Decode Error"});

  // 212 septets of 7-bit text fill a 200-octet sm-RP-UI.
  const std::string text212 = Repeat(kLatin, 212);
  // 212 septets are 1484 bits, or 186 octets after rounding up; with the 14 octets before them
  // that makes 200.
  Case ui200{"fsm-ui-200-octets", 0xA1, 46, 3, 0, 21, MoForwardSM(Submit(0x00, 212, Pack7(text212))), 1,
             kMoStart, "$TP-UDL:212$TP-UD:" + text212};
  cases.push_back(ui200);

  // location management
  // updateLocation with lmsi, the private NULL, an extension container,
  // vlr-Capability and later elements passed over.
  cases.push_back({"update-location-arg", 0xA1, 2, 3, 0, 0,
                   FromHex("30 5A 04 05 11 11 21 22 22 81 04 91 22 22 F8 04 04 91 22 22 F9 8A 04 01 03 05 08 C5 00 "
                           "30 27 A0 20 30 0A 06 03 2A 03 04 0B 0C 0D 0E 0F 30 05 06 03 2A 03 06 30 0B 06 03 2A 03 05 "
                           "15 16 17 18 19 1A A1 03 1F 20 21 A6 04 80 02 06 C0 8B 00 8C 00 8F 00 90 00 82 06 01 01 01 "
                           "01 01 01"),
                   0, "", ""});

  // subscriber profile and its acknowledgement
  // A whole subscriber profile of 251 octets with nearly every optional element.
  cases.push_back({"isd-arg-251", 0xA1, 7, 3, 0, 0,
                   FromHex("3081f8800862021132547698f08107914421436587f982010a830101a406040126040111a606040111040121a730a017"
                           "0401213012301083011184010785059144214365870114a10a04019230053003840105a309040111840105820100a808"
                           "03020280030204f08900aa0404020001ab09300704030000110500ac0730050403000021ad45a031302c302a0a010202"
                           "0105800491443322810100a319a00f800101a1050403914433a203020105a103830111820101800102a210300e300604"
                           "0121040192040491443322ae00af058003010203b0200500a11c301a0201019002f12191040a00000192031234569300"
                           "9404036170699700980102"),
                   0, "", ""});

  // subscriber information, tracing
  cases.push_back({"ati-res-location", 0xA2, 71, 3, 0, 0,
                   FromHex("3031302da026020200058008100000000000000081039144338203010203a307810542f4107530a400850100"
                           "a1030a0100a000"),
                   0, "", ""});

  // authentication, sendParameters, IMSI
  // A sendAuthenticationInfo result of five triplets (rand, sres, kc).
  {
    Bytes sets;
    // The octets of a set all hold its number, so the sets differ. One set takes 18 + 6 + 10
    // octets and a 2-octet header, 36 in all, so the five fill 180.
    for (uint8_t i = 1; i <= 5; ++i)
      sets = Cat({sets, Tlv(0x30, Cat({Tlv(0x04, Bytes(16, i)), Tlv(0x04, Bytes(4, i)), Tlv(0x04, Bytes(8, i))}))});
    cases.push_back({"sai-res-5-sets", 0xA2, 56, 2, 0, 0, Tlv(0x30, sets), 0, "", ""});
  }

  // supplementary services
  // registerSS with every element: a 9-octet number and a 21-octet subaddress.
  cases.push_back({"register-ss-arg", 0xA1, 10, 3, 0, 0,
                   Tlv(0x30, Cat({FromHex("04 01 21 83 01 11"), Tlv(0x84, FromHex("91 44 21 43 65 87 09 21 F3")),
                                  Tlv(0x86, Cat({{0xA0}, Bytes(20, 0x21)})), FromHex("85 01 14 87 01 05")})),
                   0, "", ""});
  // interrogateSS result: seven forwarding features with every element
  // (eight would not fit in 255 octets).
  {
    // One feature is 32 octets with its header. Seven make 224, or 227 with the outer tag and
    // length; an eighth would bring the parameter to 259.
    const Bytes feature = Tlv(0x30, Cat({FromHex("83 01 11 84 01 05"), Tlv(0x85, FromHex("91 44 21 43 65 87 09 21 F3")),
                                         Tlv(0x88, FromHex("A1 21 43 65 87")), FromHex("86 01 0C 87 01 14")}));
    Bytes features;
    for (int i = 0; i < 7; ++i) features = Cat({features, feature});
    cases.push_back({"interrogate-ss-res", 0xA2, 14, 3, 0, 0, Tlv(0xA3, features), 0, "", ""});
    // The same element once, so the two cases differ only in the number of features.
    cases.push_back({"interrogate-ss-res-one-feature", 0xA2, 14, 3, 0, 0, Tlv(0xA3, feature), 0, "", ""});
  }

  // unstructured supplementary services
  // unstructuredSS-Request with a 160-octet string, alerting pattern and msisdn.
  cases.push_back({"ussd-request-160", 0xA1, 60, 2, 0, 0,
                   Tlv(0x30, Cat({FromHex("04 01 0F"), Tlv(0x04, Pack7(Repeat(kLatin, 182))), FromHex("04 01 01"),
                                  Tlv(0x80, kMsisdn)})),
                   0, "", ""});

  // call routing
  {
    // sendRoutingInfo argument: every element the decoder reads, the
    // networkSignalInfo filling the parameter to 252 octets.
    const Bytes arg = Tlv(
        0x30, Cat({Tlv(0x80, FromHex("91 44 21 43 65 87 09 21 F3")),
                   Tlv(0xA1, Cat({Tlv(0x04, FromHex("00 00 00 07")), Tlv(0x05, {}), Tlv(0x30, {})})),
                   Tlv(0x82, {0x05}), Tlv(0x83, {0x01}), Tlv(0x84, {}), Tlv(0x85, {0x02}), Tlv(0x86, kScAddress),
                   Tlv(0x87, FromHex("13 FA 3D 3D EA 01 02 03")), Tlv(0x88, {0x02}), Tlv(0xA9, Tlv(0x82, {0x16})),
                   Tlv(0xAA, Cat({Tlv(0x0A, {0x02}), Tlv(0x04, Bytes(145, 0x5A)), Tlv(0x30, {})})),
                   Tlv(0xAB, Cat({Tlv(0x03, {0x05, 0xE0}), Tlv(0x05, {}), Tlv(0x30, {})})), Tlv(0x8C, {}),
                   Tlv(0xAD, Tlv(0xA0, Tlv(0x30, Tlv(0x06, FromHex("2A 03 04"))))), Tlv(0x8E, {0x07}), Tlv(0x8F, {}),
                   Tlv(0x91, {0x01})}));
    cases.push_back({"sri-arg", 0xA1, 22, 3, 0, 0, arg, 0, "", ""});

    // sendRoutingInfo version-3 result: CAMEL routing with forwarding data,
    // a T-CSI of four trigger points and an O-CSI, then the subscriber data.
    auto tdp = [](uint8_t key) {
      // The integer is written in two octets, 00 and the key, so the entries have equal length and
      // differ only in the key.
      return Tlv(0x30, Cat({Tlv(0x0A, {0x0C}), Tlv(0x02, {0x00, key}), Tlv(0x80, kMsisdn), Tlv(0x81, {0x01})}));
    };
    Bytes tdps;
    for (uint8_t key = 1; key <= 4; ++key) tdps = Cat({tdps, tdp(key)});
    const Bytes oTdp = Tlv(0x30, Cat({Tlv(0x0A, {0x02}), Tlv(0x02, {0x07}), Tlv(0x80, kMsisdn), Tlv(0x81, {0x00})}));
    // The contents come to 230 octets and the whole to 233, inside the 255 that the driver's
    // length can carry. Four trigger points take 84 of them, so there is room for one more of 21
    // octets but not for two.
    const Bytes res = Tlv(
        0xA3,
        Cat({Tlv(0x89, kImsi),
             Tlv(0xA8, Cat({Tlv(0x30, Cat({Tlv(0x85, kMsisdn), Tlv(0x86, {0x24})})),
                            Tlv(0xA0, Cat({Tlv(0xA0, Cat({Tlv(0x30, tdps), Tlv(0x80, {0x02})})),
                                           Tlv(0xA1, Cat({Tlv(0x30, oTdp), Tlv(0x80, {0x02})}))}))})),
             Tlv(0xA3, Cat({Tlv(0x04, FromHex("00 00 00 07")), Tlv(0x05, {})})), Tlv(0x86, {}),
             Tlv(0xA7, Cat({Tlv(0xA0, Cat({Tlv(0x02, {0x01}), Tlv(0x81, kMsisdn),
                                           Tlv(0xA3, Tlv(0x80, FromHex("27 F4 43 79 9E 29 A0")))})),
                            Tlv(0xA1, Tlv(0x80, {}))})),
             Tlv(0xA1, Cat({Tlv(0x04, {0x11}), Tlv(0x04, {0x21}), Tlv(0x04, {0x92})})), Tlv(0xA5, Tlv(0x83, {0x11})),
             Tlv(0x84, {}), Tlv(0x82, kMsisdn), Tlv(0xAA, Tlv(0x80, FromHex("0F 30 05"))),
             Tlv(0xAB, Cat({Tlv(0x80, {}), Tlv(0x81, {})}))}));
    cases.push_back({"sri-res-v3", 0xA2, 22, 3, 0, 0, res, 0, "", ""});
  }

  // roaming numbers, call resumption, call reporting
  {
    // provideRoamingNumber argument: every element, the private marker, the
    // signal information filling the parameter to 250 octets.
    const Bytes signal = Tlv(0x04, Bytes(70, 0x5A));
    // The signal goes in twice, under A5 and A6, so each octet added to it lengthens the parameter
    // by two; the whole must stay within 255.
    const Bytes arg = Tlv(
        0x30, Cat({Tlv(0x80, kImsi), Tlv(0x81, kMsisdn), Tlv(0x82, kMsisdn), Tlv(0x83, kScAddress),
                   Tlv(0x84, {0x00, 0x03, 0x62, 0x27}), Tlv(0xA5, Cat({Tlv(0x0A, {0x01}), signal})),
                   Tlv(0xA6, Cat({Tlv(0x0A, {0x02}), signal, Tlv(0x30, {})})), Tlv(0x87, {}), Tlv(0x88, kScAddress),
                   Tlv(0x89, FromHex("13 FA 3D 3D EA")), Tlv(0x8A, {}), Tlv(0xAB, Tlv(0xA0, {})),
                   FromHex("E0 10 30 0E 30 0C 30 0A 30 08 30 06 30 04 30 02 05 00"), Tlv(0x8C, {0x08}),
                   Tlv(0x8D, {})}));
    cases.push_back({"prn-arg", 0xA1, 4, 3, 0, 0, arg, 0, "", ""});
  }

  // handover and access signalling
  // prepareHandover with a target cell and a bss-APDU of 200 signal octets.
  cases.push_back({"prepare-ho-arg", 0xA1, 68, 2, 0, 0,
                   Tlv(0x30, Cat({Tlv(0x04, FromHex("62 F2 20 00 01 00 0A")), Tlv(0x05, {}),
                                  Tlv(0x30, Cat({Tlv(0x0A, {0x03}), Tlv(0x04, Bytes(200, 0x5A))}))})),
                   0, "", ""});

  // private routing interrogation (opcode 255)
  cases.push_back({"private-sri-arg", 0xA1, 255, 2, 0, 0,
                   Tlv(0x30, Cat({Tlv(0x80, kMsisdn), Tlv(0xA1, Cat({Tlv(0x04, {1, 2, 3, 4}), Tlv(0x05, {})})),
                                  Tlv(0x82, {0x02}), Tlv(0xAA, Cat({Tlv(0x0A, {0x02}), Tlv(0x04, Bytes(20, 0x33))})),
                                  Tlv(0xC5, {}),
                                  Tlv(0xE3, Cat({Tlv(0x04, {1}), Tlv(0x04, {2}), Tlv(0x04, {3}), Tlv(0x04, {4})}))})),
                   0, "", ""});
  cases.push_back({"private-sri-res", 0xA2, 255, 2, 0, 0,
                   Tlv(0x30, Cat({Tlv(0x04, kImsi),
                                  Tlv(0x30, Cat({Tlv(0x85, kMsisdn), Tlv(0x84, FromHex("A0 12 34")), Tlv(0x86, {0x04})})),
                                  Tlv(0xA3, Tlv(0x04, {1, 2, 3, 4})),
                                  Tlv(0xF0, Tlv(0xF0, Cat({Tlv(0x04, {1}), Tlv(0x04, {2}), Tlv(0x04, {3}),
                                                          Tlv(0x04, {4})})))})),
                   0, "", ""});

  return cases;
}

}  // namespace

// Built on the first call and then left unchanged, so references to its elements stay valid for
// the rest of the run. The benchmarks are registered with pointers to them.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = MakeCases();
  return cases;
}

// Data coding 0x04 means 8-bit data, so the length octet counts octets and the text goes in
// unpacked. With no user data no TP-UD item is expected, and the text must end at TP-UDL:0.
Case ForwardSMWithUserData(uint8_t userData) {
  const std::string text = Repeat(kLatin, userData);
  const Bytes ud(text.begin(), text.end());
  Case c{"fsm-8bit-" + std::to_string(userData), 0xA1, 46, 3, 0, 21, MoForwardSM(Submit(0x04, userData, ud)), 1,
         kMoStart, userData ? "$TP-UD:" + text : "$TP-UDL:0"};
  return c;
}

std::string CheckCase(const Case& c) {
  static entry::MapParam scratch;
  char out[2048];
  std::memset(out, 0, sizeof out);
  const uint8_t result = entry::MapDecodeAndRender(c.call(), out);
  const std::string text(out, strnlen(out, sizeof out));
  std::string problem;
  // The driver takes the length's low octet: a case over 255 octets would be
  // timed as a shorter one.
  if (c.octets.size() > 255) problem += "parameter of " + std::to_string(c.octets.size()) + " octets, over 255; ";
  if (!c.octets.empty()) {
    entry::DecodeEntry decodeEntry;
    if (!entry::EntryOf(c.componentType, &decodeEntry)) problem += "a component type that decodes nothing; ";
    std::memset(&scratch, 0, sizeof scratch);
    const entry::BerStatus status =
        entry::MapDecodeParameter(decodeEntry, c.opcode, c.version, c.octets.data(),
                                  static_cast<uint16_t>(c.octets.size()), &scratch);
    const bool decodes = c.result == 1 || c.textStart != entry::kDecodeErrorText;
    if (entry::BerFailed(status) == decodes)
      problem += "decode status " + std::to_string(status) + (decodes ? ", expected success; " : ", expected failure; ");
  }
  if (result != c.result) problem += "result " + std::to_string(result) + ", expected " + std::to_string(c.result);
  if (!c.textStart.empty() && text.compare(0, c.textStart.size(), c.textStart) != 0)
    problem += (problem.empty() ? "" : "; ") + std::string("text does not start with the expected items");
  if (!c.textEnd.empty() &&
      (text.size() < c.textEnd.size() || text.compare(text.size() - c.textEnd.size(), c.textEnd.size(), c.textEnd)))
    problem += (problem.empty() ? "" : "; ") + std::string("text does not end with the expected items");
  if (!problem.empty()) problem += "; text: \"" + text + "\"";
  return problem;
}

// Two digits for each octet, high half first, so 0x0A gives 0A and the length is twice the number
// of octets. No octets give an empty string.
std::string Hex(const Bytes& octets) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (uint8_t o : octets) {
    out += kDigits[o >> 4];
    out += kDigits[o & 15];
  }
  return out;
}

}  // namespace md::bench
