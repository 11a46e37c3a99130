// ReportSM-DeliveryStatus, AlertServiceCentre and InformServiceCentre texts,
// through the driver.
#include <gtest/gtest.h>

#include "render_support.h"

namespace md::rtest {
namespace {

// Each test sends hex parameters for opcode 47, 49, 63 or 64 through the decode driver and
// compares the complete text, up to the first zero, with an expected string. Component type 0xA2
// turns opcode 47 into its response; calls that leave the field out take the 0xA1 default of
// RenderCall and give a request text. The tests share only constants, and each Render call fills a
// fresh buffer, so their order does not matter.
constexpr uint8_t kResult = 0xA2;

// msisdn 1234567, serviceCentreAddress 7654321.
const std::string kRsmdsMandatory = "04 05 91 21 43 65 F7 04 05 91 67 45 23 F1 ";
// Both elements carry tag 04, so their order alone decides which one is printed as MS ISDN and
// which as SC address. Digits are stored with swapped nibbles and F as filler: 21 43 65 F7 reads
// 1234567. The type octet 0x91 splits into extension 1, nature 1 and plan 1. The text has no
// closing "$", so whatever is appended to it must bring its own.
const std::string kRsmdsMandatoryText = "ReportSMDeliveryStatusReq$" +
                                        AddressItems(1, 1, 1, "MS ISDN:", "1234567") + "$" +
                                        AddressItems(1, 1, 1, "SC address:", "7654321");

// The expected text is spelled out instead of being built with AddressItems, so this test also
// pins the wording that the helper produces for the others.
TEST(ReportSMDeliveryStatusReq, Example) {
  const Rendered r = Render({.version = 2, .opcode = 47}, Tlv(0x30, kRsmdsMandatory + "0A 01 01 85 01 06"));
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.text,
            "ReportSMDeliveryStatusReq$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$MS ISDN:1234567$"
            "Numbering Plan Indicator:1$Nature of Address:1$Extension:1$SC address:7654321$sm-DeliveryOutcome:1$"
            "Additiona lAbsent Subscribe rDiagnostic SM:6");
}

// sm-DeliveryOutcome is left out of version 1 (and any other version than 2
// and 3); the rest of the text does not depend on the version.
TEST(ReportSMDeliveryStatusReq, OutcomeByVersion) {
  // The outcome element 0A 01 01 is sent for each version, so its absence from the texts of
  // versions 1 and 4 comes from the version and not from the input. Decoding still succeeds there
  // with result 1.
  const std::string hex = Tlv(0x30, kRsmdsMandatory + "0A 01 01 85 01 06");
  const std::string tail = "$Additiona lAbsent Subscribe rDiagnostic SM:6";
  const struct {
    uint8_t version;
    std::string text;
  } cases[] = {
      {1, kRsmdsMandatoryText + tail},
      {2, kRsmdsMandatoryText + "$sm-DeliveryOutcome:1" + tail},
      {3, kRsmdsMandatoryText + "$sm-DeliveryOutcome:1" + tail},
      {4, kRsmdsMandatoryText + tail},
  };
  for (const auto& c : cases) {
    // The cast makes the trace show a number; a uint8_t would be streamed as a character, here an
    // unprintable one.
    SCOPED_TRACE(static_cast<int>(c.version));
    const Rendered r = Render({.version = c.version, .opcode = 47}, hex);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.text, c.text);
  }
}

// Optional items follow the mandatory text in element order, each with a leading "$". The two
// flags print a label without a value. 80 02 01 BC holds 0x01BC, of which only 0xBC, 188, is
// printed. In the last case the empty A1 element is accepted and adds no text.
TEST(ReportSMDeliveryStatusReq, OptionalItems) {
  const struct {
    const char* why;
    std::string optional;
    std::string tail;
  } cases[] = {
      {"mandatory only", "", ""},
      {"absentSubscriberDiagnosticSM keeps its last octet", "80 02 01 BC", "$absentSubscriberDiagnosticSM:188"},
      {"the two flags", "82 00 83 00", "$GPRS Support Indicator$Delivery Outcome Indicator"},
      {"additional outcome 255", "84 01 FF", "$Additional SM-Delivery Outcome:255"},
      {"every element", "0A 01 02 80 01 07 A1 00 82 00 83 00 84 01 00 85 01 09",
       "$sm-DeliveryOutcome:2$absentSubscriberDiagnosticSM:7$GPRS Support Indicator$Delivery Outcome Indicator"
       "$Additional SM-Delivery Outcome:0$Additiona lAbsent Subscribe rDiagnostic SM:9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Tlv recomputes the sequence length for each case, so rows can change freely: the mandatory
    // part is 14 octets, and "every element" adds 18 for a length octet of 0x20.
    const Rendered r = Render({.version = 3, .opcode = 47}, Tlv(0x30, kRsmdsMandatory + c.optional));
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.text, kRsmdsMandatoryText + c.tail);
  }
}

// The encoding depends on the version: version 3 wraps the address in a sequence, while version 2
// takes it bare and ignores the tag value. Version 1 still returns 1 but prints just the name,
// even when an address is present.
TEST(ReportSMDeliveryStatusRsp, Texts) {
  const std::string stored = "$" + AddressItems(1, 1, 1, "Alert MS ISDN:", "1234567");
  const struct {
    const char* why;
    uint8_t version;
    const char* hex;
    std::string text;
  } cases[] = {
      {"version 3, empty sequence", 3, "30 00", "ReportSMDeliveryStatusRsp"},
      {"version 3, storedMSISDN", 3, "30 07 04 05 91 21 43 65 F7", "ReportSMDeliveryStatusRsp" + stored},
      {"version 2, bare address", 2, "04 05 91 21 43 65 F7", "ReportSMDeliveryStatusRsp" + stored},
      {"version 2, bare address under any tag", 2, "99 05 91 21 43 65 F7", "ReportSMDeliveryStatusRsp" + stored},
      {"version 1 decodes nothing", 1, "04 05 91 21 43 65 F7", "ReportSMDeliveryStatusRsp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // The hex goes in as it stands, because wrapping it in Tlv(0x30, ...) would destroy the bare
    // version 2 form.
    const Rendered r = Render({.version = c.version, .componentType = kResult, .opcode = 47}, c.hex);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.text, c.text);
  }
}

TEST(AlertSCReq, BothOpcodesGiveTheSameText) {
  const std::string hex = "30 0E 04 05 91 21 43 65 F7 04 05 91 67 45 23 F1";
  const std::string text = "AlertSCReq$" + AddressItems(1, 1, 1, "Alert MS ISDN:", "1234567") + "$" +
                           AddressItems(1, 1, 1, "SC address:", "7654321");
  // The loop variable has to be uint8_t: an int would be a narrowing conversion inside the braces
  // of RenderCall and would not compile.
  for (uint8_t opcode : {49, 64}) {
    SCOPED_TRACE(static_cast<int>(opcode));
    const Rendered r = Render({.version = 2, .opcode = opcode}, hex);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.text, text);
  }
}

// The status octet is read from its top bit down: 0x40 is 0100 0000, giving 0, 1, 0. The version,
// not the count of unused bits, sets how many items appear, three in version 2 and four in version
// 3. Status items close with "$", whereas a text ending in the address does not.
TEST(InformSCReq, Texts) {
  const std::string stored = "$" + AddressItems(1, 1, 1, "Alert MS ISDN:", "1234567");
  const struct {
    const char* why;
    uint8_t version;
    std::string content;
    std::string text;
  } cases[] = {
      {"example: version 2, mnrf-Set only", 2, "03 02 06 40",
       "InformSCReq$SC Address Not Include:0$mnrf Set:1$mcef Set:0$"},
      {"no elements", 2, "", "InformSCReq"},
      {"storedMSISDN only does not end with $", 3, "04 05 91 21 43 65 F7", "InformSCReq" + stored},
      {"version 2: three bits", 2, "04 05 91 21 43 65 F7 03 02 05 E0",
       "InformSCReq" + stored + "$SC Address Not Include:1$mnrf Set:1$mcef Set:1$"},
      {"version 3: four bits", 3, "03 02 04 F0",
       "InformSCReq$SC Address Not Include:1$mnrf Set:1$mcef Set:1$mnrg Set:1$"},
      {"version 3: mnrg-Set alone", 3, "03 02 04 10",
       "InformSCReq$SC Address Not Include:0$mnrf Set:0$mcef Set:0$mnrg Set:1$"},
      {"version 1 without mw-Status", 1, "04 05 91 21 43 65 F7", "InformSCReq" + stored},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const Rendered r = Render({.version = c.version, .opcode = 63}, Tlv(0x30, c.content));
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.text, c.text);
  }
}

// The only difference from the accepted version 1 case above is the status element. Result 0 does
// not mean an empty buffer here, since the error text is written to it.
TEST(InformSCReq, VersionOneWithStatusFailsToDecode) {
  const Rendered r = Render({.version = 1, .opcode = 63}, "30 04 03 02 06 40");
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.text, "MAP Decode Error");
}

// Parameters of other projects' tests. Where they assert a multi-octet
// INTEGER (444, 555), this library keeps the last octet only.
TEST(ReportAlertInform, PeerVectors) {
  // These 41 octets are appended to RSMDS-R01 and ISC-A02 and leave no trace in the expected
  // texts. The outer lengths of those vectors, 0x31 and 0x3D, already count them, so a change of
  // size here needs both adjusted.
  const std::string ext =
      "3027a020300a06032a03040b0c0d0e0f300506032a0306300b06032a030515161718191aa1031f2021";
  const struct {
    const char* id;
    RenderCall call;
    std::string hex;
    std::string text;
  } peers[] = {
      {"RSMDS-A01", {.version = 1, .opcode = 47}, "3010040691272233131104069101907354f3",
       "ReportSMDeliveryStatusReq$" + AddressItems(1, 1, 1, "MS ISDN:", "7222333111") + "$" +
           AddressItems(1, 1, 1, "SC address:", "100937453")},
      {"RSMDS-A02", {.version = 2, .opcode = 47}, "3013040691272233131104069101907354f30a0101",
       "ReportSMDeliveryStatusReq$" + AddressItems(1, 1, 1, "MS ISDN:", "7222333111") + "$" +
           AddressItems(1, 1, 1, "SC address:", "100937453") + "$sm-DeliveryOutcome:1"},
      {"RSMDS-A03", {.version = 3, .opcode = 47},
       "30490406b811212233f304069133232211f10a0102800201bca127a020300a06032a03040b0c0d0e0f300506032a0306300b"
       "06032a030515161718191aa1031f202182008401008502022b",
       "ReportSMDeliveryStatusReq$" + AddressItems(8, 3, 1, "MS ISDN:", "111222333") + "$" +
           AddressItems(1, 1, 1, "SC address:", "333222111") +
           "$sm-DeliveryOutcome:2$absentSubscriberDiagnosticSM:188$GPRS Support Indicator"
           "$Additional SM-Delivery Outcome:0$Additiona lAbsent Subscribe rDiagnostic SM:43"},
      {"RSMDS-R01", {.version = 3, .componentType = kResult, .opcode = 47}, "303104069188787766f6" + ext,
       "ReportSMDeliveryStatusRsp$" + AddressItems(1, 1, 1, "Alert MS ISDN:", "888777666")},
      {"RSMDS-R02", {.version = 2, .componentType = kResult, .opcode = 47}, "04069188787766f6",
       "ReportSMDeliveryStatusRsp$" + AddressItems(1, 1, 1, "Alert MS ISDN:", "888777666")},
      {"ASC-A01", {.version = 2, .opcode = 64}, "30120407919211133213f10407919488730092f2",
       "AlertSCReq$" + AddressItems(1, 1, 1, "Alert MS ISDN:", "29113123311") + "$" +
           AddressItems(1, 1, 1, "SC address:", "49883700292")},
      {"ISC-A01 v2", {.version = 2, .opcode = 63}, "300403020240",
       "InformSCReq$SC Address Not Include:0$mnrf Set:1$mcef Set:0$"},
      {"ISC-A01 v3", {.version = 3, .opcode = 63}, "300403020240",
       "InformSCReq$SC Address Not Include:0$mnrf Set:1$mcef Set:0$mnrg Set:0$"},
      {"ISC-A02", {.version = 3, .opcode = 63}, "303d04069111212233f303020250" + ext + "0202022b800201bc",
       "InformSCReq$" + AddressItems(1, 1, 1, "Alert MS ISDN:", "111222333") +
           "$SC Address Not Include:0$mnrf Set:1$mcef Set:0$mnrg Set:1$"},
  };
  // RSMDS-A03 shows the last-octet rule twice: 01 BC (444) prints 188 and 02 2B (555) prints 43.
  for (const auto& p : peers) {
    SCOPED_TRACE(p.id);
    const Rendered r = Render(p.call, p.hex);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.text, p.text);
  }
}

}  // namespace
}  // namespace md::rtest
