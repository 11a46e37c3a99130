// SendRoutingInfoForSM request and response texts, through the driver.
#include <gtest/gtest.h>

#include "render_support.h"

namespace md::rtest {
namespace {

// The tests render opcode 45 from hex parameters and compare the complete text, with kReq and kRsp
// selecting request or response by component type alone. Reference texts are written out in full,
// tables then vary one element at a time around a fixed mandatory part, and vectors from other
// projects close the file. Several fields are printed as raw octets, so expected strings contain
// 0xFF padding and stop early where a field holds a zero octet.
constexpr RenderCall kReq{.version = 3, .componentType = 0xA1, .opcode = 45};
constexpr RenderCall kRsp{.version = 3, .componentType = 0xA2, .opcode = 45};

const std::string kMsisdn1234567 = AddressItems(1, 1, 1, "msISDN:", "1234567");
const std::string kSc87654321 = AddressItems(1, 1, 1, "Service Center Address:", "87654321");
// msisdn 1234567, sm-RP-PRI false, serviceCentreAddress 87654321.
const std::string kMandatory = "80 05 91 21 43 65 F7 81 01 00 82 05 91 78 56 34 12 ";
// This string is built at start-up from the two above it, so it must stay below them: within one
// source file such constants are initialised in order of definition. It ends without "$", which is
// why each tail begins with one.
const std::string kMandatoryText = "SendRoutingInfoForSMReq$" + kMsisdn1234567 + "$sm-rp-pri:0$" + kSc87654321;

// The length 0x16 is written by hand and counts 22 octets: 17 mandatory ones, 3 for the
// teleservice and 2 for the GPRS flag. Teleservice 0x21 prints in decimal as 33.
TEST(SendRoutingInfoForSMReq, ReferenceText) {
  const Rendered r = Render(kReq, "30 16 80 05 91 21 43 65 F7 81 01 00 82 05 91 78 56 34 12 85 01 21 87 00");
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.text,
            "SendRoutingInfoForSMReq$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$msISDN:1234567$"
            "sm-rp-pri:0$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$Service Center Address:87654321$"
            "TeleService:33$GPRS Supported");
}

struct ReqCase {
  const char* why;
  std::string optional;  // elements behind the mandatory ones
  std::string tail;      // text behind the mandatory items
};

// The first octet of sm-RP-SMEA is taken as a count of octets to copy, the second as the type of
// address. Count 4 copies 31 32 33 34 and drops the 35; count 5 with two octets received adds
// three of 0xFF; count 20 is cut to 10. With the type octet missing, the padding 0xFF is split
// instead, giving plan 15, nature 7, extension 1. Elements are matched in order, so a teleservice
// after sm-RP-MTI is skipped without an error.
TEST(SendRoutingInfoForSMReq, OptionalItems) {
  const ReqCase cases[] = {
      {"mandatory elements only", "", ""},
      {"cug-Interlock of two octets is padded with 0xFF and printed raw", "83 02 41 42",
       "$CUG-InterLock:AB\xFF\xFF"},
      {"cug-Interlock starting with a zero octet prints empty", "83 04 00 41 42 43", "$CUG-InterLock:"},
      {"teleservice", "85 01 FF", "$TeleService:255"},
      {"gprsSupportIndicator", "87 00", "$GPRS Supported"},
      {"sm-RP-MTI keeps its last octet", "88 02 01 05", "$RP Message Type Indicator:5"},
      {"sm-RP-SMEA", "89 07 04 A1 31 32 33 34 35",
       "$Numbering Plan Indicator:1$Nature of Address:2$Extension:1$RP Short Message Entity Address:1234"},
      {"sm-RP-SMEA length 0 gives an empty item", "89 03 00 91 31",
       "$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$RP Short Message Entity Address:"},
      {"sm-RP-SMEA longer than received copies the 0xFF padding", "89 04 05 91 31 32",
       "$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$RP Short Message Entity Address:12\xFF\xFF\xFF"},
      {"sm-RP-SMEA length 20 copies 10 octets", "89 0C 14 91 31 32 33 34 35 36 37 38 39 41",
       "$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$RP Short Message Entity Address:123456789A"},
      {"sm-RP-SMEA of one octet: type of address is padding", "89 01 02",
       "$Numbering Plan Indicator:15$Nature of Address:7$Extension:1$RP Short Message Entity Address:\xFF\xFF"},
      {"every optional element, in order", "83 04 31 32 33 34 85 01 11 A6 00 87 00 88 01 02 89 05 02 81 41 42 43",
       "$CUG-InterLock:1234$TeleService:17$GPRS Supported$RP Message Type Indicator:2"
       "$Numbering Plan Indicator:1$Nature of Address:0$Extension:1$RP Short Message Entity Address:AB"},
      {"teleservice behind sm-RP-MTI is not decoded", "88 01 01 85 01 21", "$RP Message Type Indicator:1"},
  };
  for (const ReqCase& c : cases) {
    SCOPED_TRACE(c.why);
    // The mandatory part comes first in each case, and Tlv works out the sequence length, so a new
    // row needs only its own elements and their text.
    const Rendered r = Render(kReq, Tlv(0x30, kMandatory + c.optional));
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.text, kMandatoryText + c.tail);
  }
}

// A true priority is encoded as 0xFF but prints as 1, not 255. The type octet 0x81 covers nature
// 0: its bits 1 000 0001 give extension 1, nature 0, plan 1.
TEST(SendRoutingInfoForSMReq, PriorityTrue) {
  const Rendered r = Render(kReq, Tlv(0x30, "80 03 91 21 F3 81 01 FF 82 03 81 21 43"));
  EXPECT_EQ(r.text, "SendRoutingInfoForSMReq$" + AddressItems(1, 1, 1, "msISDN:", "123") + "$sm-rp-pri:1$" +
                        AddressItems(1, 0, 1, "Service Center Address:", "1234"));
}

// The IMSI is printed as its eight raw octets, not as digits. The LMSI 00 00 00 07 prints empty
// because its first octet is zero, which ends the item. Inside A0, tag 81 gives "Net Node Num";
// the same tag one level deeper, inside A6, gives "sgsn-Number".
TEST(SendRoutingInfoForSMRsp, ReferenceText) {
  const Rendered r = Render(kRsp,
                            "30 20 04 08 62 02 11 32 54 76 98 F0 A0 14 81 05 91 78 56 34 12 04 04 00 00 00 07 "
                            "A6 05 81 03 91 78 56");
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.text,
            "SendRoutingInfoForSMRsp$IMSI:\x62\x02\x11\x32\x54\x76\x98\xF0"
            "$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$Net Node Num:87654321$LMSI:"
            "$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$sgsn-Number:8765");
}

// Comparing the two texts shows that 0xA7 changes nothing, and the last check pins what that
// common text is. The IMSI 41 00 stops at its zero and prints "A"; the two-octet LMSI is filled up
// with 0xFF to four.
TEST(SendRoutingInfoForSMRsp, ReturnResultNotLastRendersTheSame) {
  const std::string hex = Tlv(0x30, "04 02 41 00 A0 09 80 03 91 21 43 04 02 41 42");
  RenderCall notLast = kRsp;
  notLast.componentType = 0xA7;
  const Rendered last = Render(kRsp, hex);
  const Rendered other = Render(notLast, hex);
  EXPECT_EQ(other.result, 1);
  EXPECT_EQ(other.text, last.text);
  EXPECT_EQ(last.text, "SendRoutingInfoForSMRsp$IMSI:A$" + AddressItems(1, 1, 1, "Roam Num:", "1234") +
                           "$LMSI:AB\xFF\xFF");
}

// Unlike ReqCase, each row holds the complete content and the complete text, since the response
// has several shapes and no common mandatory part beyond the IMSI.
struct RspCase {
  const char* why;
  std::string content;  // the result's elements
  std::string text;
};

// Within A1, the first printed item follows the "$" after the IMSI directly and later ones add
// their own, so mwd-Set appears both with and without it. With nothing to print, that "$" is left
// at the end. The subaddress type octet 0xA8 is 1 010 1 000: extension 1, type 2, indicator 1,
// plan 0. An indicator of 1 does not shorten the digits: 21 43 65 still prints all six.
TEST(SendRoutingInfoForSMRsp, Alternatives) {
  // The IMSI is 41 00 in the rows that use this, so it prints as "A".
  const std::string head = "SendRoutingInfoForSMRsp$IMSI:A$";
  const RspCase cases[] = {
      {"an IMSI without a zero octet prints its 8 octets and nothing behind",
       "04 08 31 32 33 34 35 36 37 38 A0 05 81 03 91 21 43",
       "SendRoutingInfoForSMRsp$IMSI:12345678$" + AddressItems(1, 1, 1, "Net Node Num:", "1234")},
      {"roamingNumber, gprsNodeIndicator, msc-Number, mwd-Set",
       "04 02 41 00 A0 0E 80 03 91 21 43 85 00 A6 05 80 03 A1 65 87 82 01 01",
       head + AddressItems(1, 1, 1, "Roam Num:", "1234") + "$GPRS Node Indicator$" +
           AddressItems(1, 2, 1, "msc-Number:", "5678") + "$mwd Set:1"},
      {"forwarding data with mwd-Set only", "04 02 41 00 A1 00 82 01 01", head + "mwd Set:1"},
      {"forwarding data without any item ends with $", "04 02 41 00 A1 00", head},
      {"forwarding data: number, subaddress, options (unprinted), mwd-Set",
       "04 02 41 00 A1 0E 85 03 91 21 43 84 04 A8 21 43 65 86 01 04 82 01 00",
       head + AddressItems(1, 1, 1, "Forward Data Number:", "1234") +
           "$Numbering Plan Indicator:0$odd/event indicator:1$Type of Subaddress:2$Extension:1"
           "$ISDN Sub Address:123456$mwd Set:0"},
      {"forwarding data: subaddress first needs no $ of its own", "04 02 41 00 A1 05 84 03 57 21 F3",
       head + "Numbering Plan Indicator:7$odd/event indicator:0$Type of Subaddress:5$Extension:0"
              "$ISDN Sub Address:123"},
      {"forwarding data: options alone print nothing", "04 02 41 00 A1 03 86 01 FF", head},
  };
  for (const RspCase& c : cases) {
    SCOPED_TRACE(c.why);
    const Rendered r = Render(kRsp, Tlv(0x30, c.content));
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.text, c.text);
  }
}

TEST(SendRoutingInfoForSMRsp, FortyDigitSubaddress) {
  // One type octet and 20 digit octets make a 21-octet subaddress. Each 0x21 has its nibbles
  // swapped to "12", which the loop below repeats 20 times for 40 digits.
  const Rendered r = Render(kRsp, Tlv(0x30, "04 02 41 00 " + Tlv(0xA1, Tlv(0x84, "80 " + Repeat("21", 20)))));
  std::string digits;
  for (int i = 0; i < 20; ++i) digits += "12";
  EXPECT_EQ(r.text, "SendRoutingInfoForSMRsp$IMSI:A$Numbering Plan Indicator:0$odd/event indicator:0"
                    "$Type of Subaddress:0$Extension:1$ISDN Sub Address:" + digits);
}

// Parameters of other projects' tests: what they show is the raw printing of
// IMSI, LMSI and sm-RP-SMEA, and the natures and plans of their addresses.
TEST(SendRoutingInfoForSM, PeerVectors) {
  struct Peer {
    const char* id;
    // Each vector carries its own call because SRISM-A04 runs as version 1, where the teleservice
    // is printed too.
    RenderCall call;
    const char* hex;
    std::string text;
  };
  // In SRISM-A02 the sm-RP-SMEA starts 91 69, so 0x91 is the count, 145, cut to 10: the four
  // octets 31 03 97 61 are followed by six of 0xFF. Type 0x69 is 0 110 1001, giving extension 0,
  // nature 6, plan 9. The literal is split before "a" because a hex escape takes in every hex
  // digit that follows it. In SRISM-R02 a seven-octet IMSI gets one 0xFF as padding.
  const Peer peers[] = {
      {"SRISM-A01", kReq, "30148007913154775455f18101008206918912113333",
       "SendRoutingInfoForSMReq$" + AddressItems(1, 1, 1, "msISDN:", "13457745551") + "$sm-rp-pri:0$" +
           AddressItems(1, 1, 1, "Service Center Address:", "9821113333")},
      {"SRISM-A02", kReq, "301e8007913154775455f18101008206918912113333870089069169310397 61",
       "SendRoutingInfoForSMReq$" + AddressItems(1, 1, 1, "msISDN:", "13457745551") + "$sm-rp-pri:0$" +
           AddressItems(1, 1, 1, "Service Center Address:", "9821113333") +
           "$GPRS Supported$Numbering Plan Indicator:9$Nature of Address:6$Extension:0"
           "$RP Short Message Entity Address:1\x03\x97" "a\xFF\xFF\xFF\xFF\xFF\xFF"},
      {"SRISM-A03", kReq,
       "304680069111212233f38101ff8203b84444a627a020300a06032a03040b0c0d0e0f300506032a0306300b06032a03051516"
       "1718191aa1031f202187008801018906916931039761",
       "SendRoutingInfoForSMReq$" + AddressItems(1, 1, 1, "msISDN:", "111222333") + "$sm-rp-pri:1$" +
           AddressItems(8, 3, 1, "Service Center Address:", "4444") +
           "$GPRS Supported$RP Message Type Indicator:1$Numbering Plan Indicator:9$Nature of Address:6"
           "$Extension:0$RP Short Message Entity Address:1\x03\x97" "a\xFF\xFF\xFF\xFF\xFF\xFF"},
      {"SRISM-A04", {.version = 1, .opcode = 45}, "30148005911111111181010082059122222222850121",
       "SendRoutingInfoForSMReq$" + AddressItems(1, 1, 1, "msISDN:", "11111111") + "$sm-rp-pri:0$" +
           AddressItems(1, 1, 1, "Service Center Address:", "22222222") + "$TeleService:33"},
      {"SRISM-A08", kReq, "30208007913154775455f18101008206918912113333870089080b912722834823f1",
       "SendRoutingInfoForSMReq$" + AddressItems(1, 1, 1, "msISDN:", "13457745551") + "$sm-rp-pri:0$" +
           AddressItems(1, 1, 1, "Service Center Address:", "9821113333") +
           "$GPRS Supported$Numbering Plan Indicator:1$Nature of Address:1$Extension:1"
           "$RP Short Message Entity Address:'\"\x83H#\xF1\xFF\xFF\xFF\xFF"},
      {"SRISM-R01", kRsp, "301b040802900902101122f7a00f8107912130120092f5040400036231",
       "SendRoutingInfoForSMRsp$IMSI:\x02\x90\x09\x02\x10\x11\x22\xF7$" +
           AddressItems(1, 1, 1, "Net Node Num:", "12032100295") + "$LMSI:"},
      {"SRISM-R02", kRsp,
       "3073040711012322331311a03f8105c6000011110404000201003027a020300a06032a03040b0c0d0e0f300506032a0306300b"
       "06032a030515161718191aa1031f2021a6078105a699999999a427a020300a06032a03040b0c0d0e0f300506032a0306300b06"
       "032a030515161718191aa1031f2021",
       "SendRoutingInfoForSMRsp$IMSI:\x11\x01#\"3\x13\x11\xFF$" + AddressItems(6, 4, 1, "Net Node Num:", "00001111") +
           "$LMSI:$" + AddressItems(6, 2, 1, "sgsn-Number:", "99999999")},
      {"SRISM-R03", kRsp, "3016040752001111111111a0088106919799191111820100",
       "SendRoutingInfoForSMRsp$IMSI:R$" + AddressItems(1, 1, 1, "Net Node Num:", "7999911111") + "$mwd Set:0"},
  };
  for (const Peer& p : peers) {
    SCOPED_TRACE(p.id);
    const Rendered r = Render(p.call, p.hex);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.text, p.text);
  }
}

}  // namespace
}  // namespace md::rtest
