// The USSD operations through the decode entry points: the shared argument
// of opcodes 59, 60 and 61 and the two results, on their edge cases and the
// peer vectors.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "entry/decode.h"
#include "map/ussd.h"
#include "test_support.h"

using namespace md::ber;
using namespace md::map;
using md::entry::DecodeEntry;
using md::hex::Tlv;
using mdtest::Cat;
using mdtest::Code;
using mdtest::DecodeArg;
using mdtest::DecodeRes;
using mdtest::Fill;
using mdtest::Hex;
using mdtest::RecordHex;

namespace {

using Bytes = std::vector<uint8_t>;

// The string field starts at octet 2 and the next field at 162, which leaves exactly the 160
// octets that StringCapacity fills. A field added, resized or moved in the record stops the build
// here, before any test runs.
static_assert(offsetof(USSDArg, ussdString) == 2 && offsetof(USSDArg, hasAlertingPattern) == 162 &&
              offsetof(USSDArg, msisdn) == 165);
// The length lies at offset 3 here, while USSDArg already has string octets at that offset, so
// offsets for one record cannot be used on the other.
static_assert(offsetof(USSRequestRes, ussdStringLength) == 3);

// The three opcodes share one argument layout, so each vector has to decode to the same record
// under 59, 60 and 61.
TEST(USSDArg, PeerVectors) {
  for (uint8_t opcode : {59, 60, 61}) {
    SCOPED_TRACE(static_cast<int>(opcode));
    {
      SCOPED_TRACE("PUSSR-A01: '*234#'");
      // The SEQUENCE length 0a is 10: three octets for the coding scheme element plus seven for
      // the string element (tag, length and five octets of text).
      auto d = DecodeArg(opcode, 2, "300a04010f04052ad98c3602");
      ASSERT_EQ(Code(d.code), Code(BER_OK));
      const USSDArg& a = d.param->ussdArg;
      EXPECT_EQ(a.ussdDataCodingScheme, 0x0F);
      EXPECT_EQ(a.ussdStringLength, 5);
      // Six octets are compared although the count is 5, so the last 00 shows that nothing was
      // written behind the string.
      EXPECT_EQ(mdtest::ToHex(a.ussdString, 6), "2A D9 8C 36 02 00");
      EXPECT_EQ(a.hasAlertingPattern + a.hasMsisdn, 0);
    }
    {
      SCOPED_TRACE("USSR-A01: a 57-octet string");
      auto d = DecodeArg(opcode, 2,
                         "303e04010f0439d5e994089ad2e569f719a40321cb6cf61b747dcbd964106f28f581622e9030cc0ebbc765106f2"
                         "8f581642e10b58ca7cf41d2723b9c76a7dd67");
      ASSERT_EQ(Code(d.code), Code(BER_OK));
      EXPECT_EQ(d.param->ussdArg.ussdStringLength, 57);
      EXPECT_EQ(d.param->ussdArg.ussdString[56], 0x67);
      EXPECT_EQ(d.param->ussdArg.ussdString[57], 0x00) << "octets behind the count stay as cleared";
    }
  }
}

// Elements are matched by tag and position: alertingPattern has the same tag 04 as the coding
// scheme and the string, and only its place after them tells it apart.
TEST(USSDArg, Elements) {
  struct Case {
    const char* why;
    const char* hex;
    uint8_t rc;
    uint8_t length, hasAlerting, hasMsisdn;
  };
  // A missing mandatory element gives BER_ERR_NO_DATA when the SEQUENCE has ended, but
  // BER_ERR_MISSING when another tag stands in its place. In the last row the SEQUENCE holds 5
  // octets, so the string header 04 01 fits but its octet 2A lies outside, and the decode fails
  // although that octet is in the input. The length and flag columns of failing rows are
  // placeholders.
  const Case cases[] = {
      {"one-octet string", "30 06 04 01 0F 04 01 2A", BER_OK, 1, 0, 0},
      {"empty string", "30 05 04 01 0F 04 00", BER_OK, 0, 0, 0},
      {"alertingPattern and msisdn [0]", "30 10 04 01 0F 04 02 AA BB 04 01 01 80 04 91 21 43 F5", BER_OK, 2, 1, 1},
      {"msisdn [0] before alertingPattern: the pattern skipped",
       "30 10 04 01 0F 04 02 AA BB 80 04 91 21 43 F5 04 01 01", BER_OK, 2, 0, 1},
      {"a fourth OCTET STRING skipped", "30 0D 04 01 0F 04 02 AA BB 04 01 01 04 01 02", BER_OK, 2, 1, 0},
      {"string missing, parameter ends", "30 03 04 01 0F", BER_ERR_NO_DATA, 0, 0, 0},
      {"string missing, msisdn follows", "30 09 04 01 0F 80 04 91 21 43 F5", BER_ERR_MISSING, 0, 0, 0},
      {"coding scheme missing, parameter ends", "30 00", BER_ERR_NO_DATA, 0, 0, 0},
      {"coding scheme with another tag", "30 06 80 01 0F 04 01 2A", BER_ERR_MISSING, 0, 0, 0},
      {"coding scheme of two octets", "30 07 04 02 0F 00 04 01 2A", BER_ERR_SIZE, 0, 0, 0},
      {"empty coding scheme", "30 05 04 00 04 01 2A", BER_ERR_SIZE, 0, 0, 0},
      {"alertingPattern of two octets", "30 0A 04 01 0F 04 01 2A 04 02 01 02", BER_ERR_SIZE, 0, 0, 0},
      {"empty msisdn", "30 08 04 01 0F 04 01 2A 80 00", BER_ERR_LENGTH, 0, 0, 0},
      {"string running past the SEQUENCE", "30 05 04 01 0F 04 01 2A", BER_ERR_NO_DATA, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + c.hex);
    auto d = DecodeArg(60, 2, c.hex);
    EXPECT_EQ(Code(d.code), Code(c.rc));
    // After an error only the code is checked; the test makes no demand on what the record holds
    // then.
    if (c.rc != BER_OK) continue;
    const USSDArg& a = d.param->ussdArg;
    EXPECT_EQ(a.ussdDataCodingScheme, 0x0F);
    EXPECT_EQ(a.ussdStringLength, c.length);
    EXPECT_EQ(a.hasAlertingPattern, c.hasAlerting);
    // Each row that expects a pattern encodes it as 01, and an absent or skipped one must leave
    // the field at 0.
    EXPECT_EQ(a.alertingPattern, c.hasAlerting ? 1 : 0);
    EXPECT_EQ(a.hasMsisdn, c.hasMsisdn);
    if (c.hasMsisdn) {
      // The record keeps the 91 octet, then the digit count, then the digits. Octets 21 43 F5 hold
      // 1 2 3 4 5 with the low half first and F as filler, hence the count 05; unused octets are
      // FF.
      EXPECT_EQ(RecordHex(a.msisdn), "91 05 21 43 F5 FF FF FF FF FF");
    }
  }
}

TEST(USSDArg, StringCapacity) {
  const Bytes string160 = Tlv(0x04, Fill(160, 0x55));
  auto full = mdtest::Decode(DecodeEntry::Argument, 59, 2, Tlv(0x30, Cat({Hex("04 01 0F"), string160})));
  ASSERT_EQ(Code(full.code), Code(BER_OK));
  EXPECT_EQ(full.param->ussdArg.ussdStringLength, 160);
  EXPECT_EQ(full.param->ussdArg.ussdString[159], 0x55);
  EXPECT_EQ(full.param->ussdArg.hasAlertingPattern, 0);

  auto over = mdtest::Decode(DecodeEntry::Argument, 59, 2, Tlv(0x30, Cat({Hex("04 01 0F"), Tlv(0x04, Fill(161, 0x55))})));
  EXPECT_EQ(Code(over.code), Code(BER_ERR_SIZE));
  EXPECT_EQ(Code(mdtest::Decode(DecodeEntry::Result, 59, 2, Tlv(0x30, Cat({Hex("04 01 0F"), Tlv(0x04, Fill(161, 0))})))
                     .code),
            Code(BER_ERR_SIZE));
  EXPECT_EQ(Code(mdtest::Decode(DecodeEntry::Result, 60, 2, Tlv(0x30, Cat({Hex("04 01 0F"), Tlv(0x04, Fill(161, 0))})))
                     .code),
            Code(BER_ERR_SIZE));
}

TEST(ProcessUSSRequestRes, Elements) {
  {
    SCOPED_TRACE("PUSSR-R01: 'Your balance = 350'");
    auto d = DecodeRes(59, 2, "301504010f0410d9775d0e1287d961f7b80cea81663518");
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    EXPECT_EQ(d.param->processUSSRequestRes.ussdDataCodingScheme, 0x0F);
    EXPECT_EQ(d.param->processUSSRequestRes.ussdStringLength, 16);
    EXPECT_EQ(mdtest::ToHex(d.param->processUSSRequestRes.ussdString, 3), "D9 77 5D");
  }
  const mdtest::CodeCase cases[] = {
      {"empty string", "30 05 04 01 0F 04 00", BER_OK},
      {"string missing, parameter ends", "30 03 04 01 0F", BER_ERR_NO_DATA},
      {"string missing, another element follows", "30 06 04 01 0F 80 01 00", BER_ERR_MISSING},
      {"coding scheme missing", "30 00", BER_ERR_NO_DATA},
      {"element behind the string skipped", "30 09 04 01 0F 04 01 2A 80 01 00", BER_OK},
  };
  mdtest::ExpectCodes(DecodeEntry::Result, 59, 2, cases);
}

TEST(USSRequestRes, BothElementsOptional) {
  struct Case {
    const char* why;
    const char* hex;
    uint8_t rc;
    uint8_t hasScheme, hasString, length;
  };
  // Position decides here too. A lone string has the tag expected for the coding scheme, so its
  // two octets fail the one-octet size check. After an unknown element the following 04 01 0F is
  // no longer taken as the coding scheme, so that row succeeds with nothing set.
  const Case cases[] = {
      {"empty SEQUENCE", "30 00", BER_OK, 0, 0, 0},
      {"coding scheme only", "30 03 04 01 0F", BER_OK, 1, 0, 0},
      {"both", "30 07 04 01 0F 04 02 2A 2B", BER_OK, 1, 1, 2},
      {"a lone string is taken for the coding scheme", "30 04 04 02 2A 2B", BER_ERR_SIZE, 0, 0, 0},
      {"unknown element first skipped", "30 06 80 01 00 04 01 0F", BER_OK, 0, 0, 0},
      {"indefinite, empty", "30 80 00 00", BER_OK, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + c.hex);
    auto d = DecodeRes(60, 2, c.hex);
    EXPECT_EQ(Code(d.code), Code(c.rc));
    if (c.rc != BER_OK) continue;
    const USSRequestRes& r = d.param->ussRequestRes;
    EXPECT_EQ(r.hasUssdDataCodingScheme, c.hasScheme);
    // An absent coding scheme reads as 0, so only the presence flag separates it from a
    // transmitted 0.
    EXPECT_EQ(r.ussdDataCodingScheme, c.hasScheme ? 0x0F : 0);
    EXPECT_EQ(r.hasUssdString, c.hasString);
    EXPECT_EQ(r.ussdStringLength, c.length);
  }
}

// The decoded-record view of every USSD record carries the keys of its text:
// the coding scheme, the length and the string.
TEST(USSDViews, UssdTextCompanion) {
  struct Case {
    DecodeEntry component;
    uint8_t opcode;
    const char* record;
    uint16_t scheme, length, string;
  };
  const Case cases[] = {
      {DecodeEntry::Argument, 59, "USSDArg", offsetof(USSDArg, ussdDataCodingScheme), offsetof(USSDArg, ussdStringLength),
       offsetof(USSDArg, ussdString)},
      {DecodeEntry::Argument, 61, "USSDArg", offsetof(USSDArg, ussdDataCodingScheme), offsetof(USSDArg, ussdStringLength),
       offsetof(USSDArg, ussdString)},
      {DecodeEntry::Result, 59, "ProcessUSSRequestRes", offsetof(ProcessUSSRequestRes, ussdDataCodingScheme),
       offsetof(ProcessUSSRequestRes, ussdStringLength), offsetof(ProcessUSSRequestRes, ussdString)},
      {DecodeEntry::Result, 60, "USSRequestRes", offsetof(USSRequestRes, ussdDataCodingScheme),
       offsetof(USSRequestRes, ussdStringLength), offsetof(USSRequestRes, ussdString)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    const md::entry::SlotInfo info = md::entry::DescribeSlot(c.component, c.opcode);
    ASSERT_NE(info.schema, nullptr);
    const RecordSchema* v = info.schema();
    EXPECT_STREQ(v->name, c.record);
    EXPECT_EQ(v->companion, Companion::UssdText);
    EXPECT_EQ(v->companionOffsets[0], c.scheme);
    EXPECT_EQ(v->companionOffsets[1], c.length);
    EXPECT_EQ(v->companionOffsets[2], c.string);
  }
}

}  // namespace
