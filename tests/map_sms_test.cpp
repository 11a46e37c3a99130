// The short-message operation decoders, through the decode entry points with
// the operation code and the version, on the edge cases of each operation and
// on peer vectors from other projects.
#include <gtest/gtest.h>

#include <cstddef>

#include "map/sms.h"
#include "test_support.h"

using namespace md::ber;
using namespace md::map;
using md::entry::DecodeEntry;
using mdtest::Cat;
using mdtest::Code;
using mdtest::DecodeArg;
using mdtest::DecodeRes;
using mdtest::Fill;
using mdtest::Hex;
using mdtest::RecordHex;

namespace {

// Byte-packed records in the listed field order.
static_assert(sizeof(RoutingInfoForSMArg) == 55 && offsetof(RoutingInfoForSMArg, smRpPri) == 10 &&
              offsetof(RoutingInfoForSMArg, hasCugInterlock) == 32 && offsetof(RoutingInfoForSMArg, smRpSmea) == 43);
// LocationInfo is one choice octet and a 10-octet ISDNAddressString, so 11. LocationInfoWithLMSI
// adds the node flag, the LMSI flag with its 4 octets, the additional-number flag and a second
// LocationInfo: 11 + 1 + 1 + 4 + 1 + 11 = 29. Padding anywhere would break these sums.
static_assert(sizeof(LocationInfo) == 11 && sizeof(LocationInfoWithLMSI) == 29);
// The routing part follows the 8 octets of imsi directly, and its alternatives start right after
// the single routingChoice octet.
static_assert(offsetof(RoutingInfoForSMRes, routing) == 8 && offsetof(SmRoutingInfo, locationInfoWithLMSI) == 1);
// SmRpDa takes 22 octets, one for the choice and 21 for its largest alternative, an AddressString.
// SmRpOa is as large, so the flag lands at 44, the one-octet length at 45 and the text at 46; 46 +
// 200 gives 246.
static_assert(offsetof(ForwardSMArg, smRpOa) == 22 && offsetof(ForwardSMArg, moreMessagesToSend) == 44 &&
              offsetof(ForwardSMArg, smRpUi) == 46 && sizeof(ForwardSMArg) == 246);
// A presence flag, a length octet and the same 200-octet text buffer as in the argument.
static_assert(sizeof(ForwardSMRes) == 202);
// The two addresses fill 10 + 21 = 31 octets. A flag and a four-octet outcome reach 36, five
// single-octet fields reach 41, and the second four-octet outcome with its last flag and value
// octet ends at 47.
static_assert(offsetof(ReportSMDeliveryStatusArg, hasSmDeliveryOutcome) == 31 &&
              offsetof(ReportSMDeliveryStatusArg, additionalSmDeliveryOutcome) == 41 &&
              sizeof(ReportSMDeliveryStatusArg) == 47);
// One flag and a 10-octet address come before hasMwStatus. The status pair takes the last two
// octets, the version and the decoded bits, and the decoder uses it for input as well as output.
static_assert(offsetof(InformServiceCentreArg, hasMwStatus) == 11 && offsetof(InformServiceCentreArg, status) == 12 &&
              sizeof(InformServiceCentreArg) == 14);
// ReadyForSMArg is 8 octets of imsi, a four-octet alertReason and one indicator octet.
static_assert(sizeof(ReadyForSMArg) == 13 && sizeof(ImsiOrImei) == 8);

// The extension container of the peer vectors: its payloads are no TLVs, but it
// is passed over as one constructed element.
constexpr const char* kExt = "a020300a06032a03040b0c0d0e0f300506032a0306300b06032a030515161718191aa1031f2021";

// Both overloads dump the whole record, unused octets included, so a comparison also pins the FF
// fill. The second octet of a dump is no input octet but the count of digits: six digit octets
// hold 12 half-octets, and a closing F filler leaves 11, shown as 0B.
std::string Addr(const ISDNAddressString& a) { return RecordHex(a); }
std::string Addr(const AddressString& a) { return RecordHex(a); }

// --- SendRoutingInfoForSM ---------------------------------------------------

TEST(RoutingInfoForSMArg, OrderAndUnknownElements) {
  const char* base = "80 03 91 21 F3 81 01 00 82 03 91 43 F5";
  struct Case {
    const char* why;
    const char* tail;  // elements after the three mandatory ones
    uint8_t rc;
    uint8_t hasCug, hasTele, gprs, hasMti, mti;
  };
  const Case cases[] = {
      {"mandatory elements only", "", BER_OK, 0, 0, 0, 0, 0},
      {"teleservice [5] after sm-RP-MTI [8]: only sm-RP-MTI decoded", "88 01 02 85 01 21", BER_OK, 0, 0, 0, 1, 2},
      {"sm-deliveryNotIntended [10] before sm-RP-MTI [8]: neither decoded", "8A 01 00 88 01 02", BER_OK, 0, 0, 0, 0, 0},
      {"ip-sm-gwGuidanceIndicator [11] after gprsSupportIndicator", "87 00 8B 00 8E 00 8D 00", BER_OK, 0, 0, 1, 0, 0},
      {"imsi [12] and correlationID [15] skipped", "8C 06 51 14 45 51 14 45 AF 07 80 05 11 11 21 22 22", BER_OK, 0, 0,
       0, 0, 0},
      {"sm-RP-MTI keeps its last octet", "88 02 01 03", BER_OK, 0, 0, 0, 1, 3},
      {"cug-Interlock and teleservice", "83 02 41 42 85 01 11", BER_OK, 1, 1, 0, 0, 0},
      {"teleservice of two octets", "85 02 11 12", BER_ERR_SIZE, 0, 0, 0, 0, 0},
      {"gprsSupportIndicator with content", "87 01 00", BER_ERR_LENGTH, 0, 0, 0, 0, 0},
      {"sm-RP-SMEA of 13 octets", "89 0D 00 00 00 00 00 00 00 00 00 00 00 00 00", BER_ERR_SIZE, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const auto content = Cat({Hex(base), Hex(c.tail)});
    const auto octets = Cat({{0x30, static_cast<uint8_t>(content.size())}, content});
    SCOPED_TRACE(std::string(c.why) + ": " + mdtest::ToHex(octets));
    auto d = mdtest::Decode(DecodeEntry::Argument, 45, 2, octets);
    EXPECT_EQ(Code(d.code), Code(c.rc));
    const auto& a = d.param->routingInfoForSMArg;
    EXPECT_EQ(Addr(a.msisdn), "91 03 21 F3 FF FF FF FF FF FF");
    EXPECT_EQ(a.hasCugInterlock, c.hasCug);
    EXPECT_EQ(a.hasTeleservice, c.hasTele);
    EXPECT_EQ(a.gprsSupportIndicator, c.gprs);
    EXPECT_EQ(a.hasSmRpMti, c.hasMti);
    EXPECT_EQ(a.smRpMti, c.mti);
    if (c.hasCug) {
      EXPECT_EQ(mdtest::ToHex(a.cugInterlock, 4), "41 42 FF FF");
      EXPECT_EQ(a.teleservice, 0x11);
    }
  }
}

TEST(RoutingInfoForSMArg, Errors) {
  const mdtest::CodeCase cases[] = {
      {"msisdn with another tag", "30 0D 81 03 91 21 F3 81 01 00 82 03 91 43 F5", BER_ERR_MISSING},
      {"sm-RP-PRI missing", "30 0A 80 03 91 21 F3 82 03 91 43 F5", BER_ERR_MISSING},
      {"sm-RP-PRI of two octets", "30 0E 80 03 91 21 F3 81 02 00 00 82 03 91 43 F5", BER_ERR_LENGTH},
      {"msisdn of ten octets", "30 14 80 0A 91 11 22 33 44 55 66 77 88 99 81 01 00 82 03 91 43 F5", BER_ERR_SIZE},
      {"empty msisdn", "30 0A 80 00 81 01 00 82 03 91 43 F5", BER_ERR_LENGTH},
      {"parameter ends before serviceCentreAddress", "30 0D 80 03 91 21 F3 81 01 00", BER_ERR_NO_DATA},
      {"serviceCentreAddress running past the SEQUENCE", "30 0C 80 03 91 21 F3 81 01 00 82 03 91 43 F5",
       BER_ERR_NO_DATA},
      {"indefinite SEQUENCE without end-of-contents", "30 80 80 03 91 21 F3 81 01 00 82 03 91 43 F5",
       BER_ERR_END_NO_DATA},
  };
  mdtest::ExpectCodes(DecodeEntry::Argument, 45, 3, cases);
}

TEST(RoutingInfoForSMArg, OctetsBehindTheSequenceAreIgnored) {
  // The SEQUENCE declares 13 octets and closes after the service centre address. The three octets
  // behind it would not parse as an element, which shows that decoding stops at the declared end.
  auto d = DecodeArg(45, 3, "30 0D 80 03 91 21 F3 81 01 01 82 03 91 43 F5 FF FF 04");
  EXPECT_EQ(Code(d.code), Code(BER_OK));
  EXPECT_EQ(d.param->routingInfoForSMArg.smRpPri, 1);
}

// The version is ignored: every version decodes the same octets identically.
TEST(RoutingInfoForSM, SameDecodeInEveryVersion) {
  const char* vectors[][2] = {
      {"A", "30148005911111111181010082059122222222850121"},
      {"A", "3019800591111111118101ff8205912222222287008b008e008d00"},
      {"R", "301b040802900902101122f7a00f8107912130120092f5040400036231"},
      {"R", "3016040752001111111111a0088106919799191111820100"},
      {"R", "30 0A 04 01 11 A0 05 81 03 91 21 F3"},
  };
  for (const auto& v : vectors) {
    SCOPED_TRACE(v[1]);
    const DecodeEntry comp = v[0][0] == 'A' ? DecodeEntry::Argument : DecodeEntry::Result;
    auto d1 = mdtest::Decode(comp, 45, 1, Hex(v[1]));
    auto d2 = mdtest::Decode(comp, 45, 2, Hex(v[1]));
    auto d3 = mdtest::Decode(comp, 45, 3, Hex(v[1]));
    EXPECT_EQ(Code(d1.code), Code(BER_OK));
    EXPECT_EQ(d1.code, d2.code);
    EXPECT_EQ(d1.code, d3.code);
    EXPECT_EQ(0, std::memcmp(d1.param.get(), d2.param.get(), sizeof(md::entry::MapParam)));
    EXPECT_EQ(0, std::memcmp(d1.param.get(), d3.param.get(), sizeof(md::entry::MapParam)));
  }
}

TEST(RoutingInfoForSMRes, ShapesAndErrors) {
  const mdtest::CodeCase cases[] = {
      {"forwardingData alternative", "30 0A 04 01 11 A1 05 85 03 91 21 F3", BER_OK},
      {"roamingNumber [0] as locationInfo", "30 0A 04 01 11 A0 05 80 03 91 21 F3", BER_OK},
      {"gprsNodeIndicator", "30 0C 04 01 11 A0 07 81 03 91 21 F3 85 00", BER_OK},
      {"indefinite locationInfoWithLMSI", "30 0C 04 01 11 A0 80 81 03 91 21 F3 00 00", BER_OK},
      {"additional-Number msc-Number", "30 11 04 01 11 A0 0C 81 03 91 21 F3 A6 05 80 03 91 43 F5", BER_OK},
      {"indefinite additional-Number", "30 13 04 01 11 A0 0E 81 03 91 21 F3 A6 80 80 03 91 43 F5 00 00", BER_OK},
      {"second element tagged A2", "30 0A 04 01 11 A2 05 81 03 91 21 F3", BER_ERR_MISSING},
      {"locationInfo with tag 82", "30 0A 04 01 11 A0 05 82 03 91 21 F3", BER_ERR_MISSING},
      {"additional-Number holding a [2] alternative",
       "30 11 04 01 11 A0 0C 81 03 91 21 F3 A6 05 82 03 91 43 F5", BER_ERR_OVERRUN},
      {"additional-Number with two octets behind its inner element",
       "30 13 04 01 11 A0 0E 81 03 91 21 F3 A6 07 80 03 91 43 F5 05 00", BER_ERR_NO_DATA},
      {"indefinite additional-Number without end-of-contents",
       "30 11 04 01 11 A0 0C 81 03 91 21 F3 A6 80 80 03 91 43 F5", BER_ERR_NO_DATA},
      {"imsi of nine octets", "30 12 04 09 01 02 03 04 05 06 07 08 09 A0 05 81 03 91 21 F3", BER_ERR_SIZE},
      {"empty imsi", "30 09 04 00 A0 05 81 03 91 21 F3", BER_ERR_SIZE},
      {"imsi missing", "30 07 A0 05 81 03 91 21 F3", BER_ERR_MISSING},
      {"routing info missing at the end", "30 03 04 01 11", BER_ERR_NO_DATA},
      {"lmsi of five octets", "30 11 04 01 11 A0 0C 81 03 91 21 F3 04 05 01 02 03 04 05", BER_ERR_SIZE},
      {"mwd-Set of two octets", "30 0E 04 01 11 A0 05 81 03 91 21 F3 82 02 00 00", BER_ERR_LENGTH},
  };
  mdtest::ExpectCodes(DecodeEntry::Result, 45, 3, cases);
  auto d = DecodeRes(45, 2, "30 0A 04 01 11 A1 05 85 03 91 21 F3");
  EXPECT_EQ(d.param->routingInfoForSMRes.routing.routingChoice, 1);
  EXPECT_EQ(d.param->routingInfoForSMRes.routing.forwardingData.hasForwardedToNumber, 1);
  auto e = DecodeRes(45, 2, "30 13 04 01 11 A0 0E 81 03 91 21 F3 A6 07 80 03 91 43 F5 05 00");
  EXPECT_EQ(e.param->routingInfoForSMRes.routing.locationInfoWithLMSI.additionalNumber.choice, 0)
      << "the inner element was read before the closing check failed";
  EXPECT_EQ(Addr(e.param->routingInfoForSMRes.routing.locationInfoWithLMSI.additionalNumber.number),
            "91 03 43 F5 FF FF FF FF FF FF");
}

// --- ForwardSM ----------------------------------------------------------------

std::vector<uint8_t> ForwardSM(const std::vector<uint8_t>& content) {
  // Wraps the content in a SEQUENCE header. Below 128 octets the length fits the short form, a
  // single octet.
  if (content.size() < 128) return Cat({{0x30, static_cast<uint8_t>(content.size())}, content});
  // From 128 on the octet 81 announces one length octet. That reaches 255; longer content would be
  // cut by the cast. The largest content built here is 5 + 5 + 3 + 201 = 214 octets.
  return Cat({{0x30, 0x81, static_cast<uint8_t>(content.size())}, content});
}

TEST(ForwardSMArg, UserDataBounds) {
  const auto da = Hex("80 03 21 43 F5");
  const auto oa = Hex("82 03 91 21 F3");
  {
    SCOPED_TRACE("200 octets of sm-RP-UI");
    auto d = mdtest::Decode(DecodeEntry::Argument, 46, 3, ForwardSM(Cat({da, oa, Hex("04 81 C8"), Fill(200, 0x5A)})));
    EXPECT_EQ(Code(d.code), Code(BER_OK));
    EXPECT_EQ(d.param->forwardSMArg.smRpUiLength, 200);
    EXPECT_EQ(d.param->forwardSMArg.smRpUi[199], 0x5A);
  }
  {
    SCOPED_TRACE("201 octets of sm-RP-UI");
    auto d = mdtest::Decode(DecodeEntry::Argument, 46, 3, ForwardSM(Cat({da, oa, Hex("04 81 C9"), Fill(201, 0x5A)})));
    EXPECT_EQ(Code(d.code), Code(BER_ERR_SIZE));
  }
  {
    SCOPED_TRACE("empty sm-RP-UI");
    auto d = mdtest::Decode(DecodeEntry::Argument, 44, 3, ForwardSM(Cat({da, oa, Hex("04 00")})));
    EXPECT_EQ(Code(d.code), Code(BER_OK));
    EXPECT_EQ(d.param->forwardSMArg.smRpUiLength, 0);
  }
  {
    SCOPED_TRACE("octets behind smRpUiLength stay zero");
    auto d = mdtest::Decode(DecodeEntry::Argument, 44, 3, ForwardSM(Cat({da, oa, Hex("04 02 11 22")})));
    EXPECT_EQ(mdtest::ToHex(d.param->forwardSMArg.smRpUi, 4), "11 22 00 00");
  }
}

TEST(ForwardSMArg, Alternatives) {
  struct Case {
    const char* why;
    const char* da;
    const char* oa;
    uint8_t rc;
    uint8_t daChoice, oaChoice;
    const char* daField;  // the DA alternative's octets, for the successful cases
  };
  const Case cases[] = {
      {"imsi / msisdn", "80 03 21 43 F5", "82 02 91 21", BER_OK, 0, 0, "21 43 F5 FF FF FF FF FF"},
      {"lmsi / serviceCentreAddressOA", "81 02 00 07", "84 02 91 21", BER_OK, 1, 1, "00 07 FF FF"},
      {"roamingNumber / noSM-RP-OA", "83 02 91 21", "85 00", BER_OK, 2, 2, "91 02 21 FF FF FF FF FF FF FF"},
      {"serviceCentreAddressDA", "84 02 91 21", "82 02 91 21", BER_OK, 3, 0,
       "91 02 21 FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"},
      {"noSM-RP-DA", "85 00", "85 00", BER_OK, 4, 2, ""},
      {"DA tagged 82 (an OA tag)", "82 02 91 21", "82 02 91 21", BER_ERR_MISSING, 0, 0, nullptr},
      {"OA tagged 80", "80 01 21", "80 01 21", BER_ERR_MISSING, 0, 0, nullptr},
      {"OA tagged 81", "80 01 21", "81 01 21", BER_ERR_MISSING, 0, 0, nullptr},
      {"OA tagged 83", "80 01 21", "83 01 21", BER_ERR_MISSING, 0, 0, nullptr},
      {"imsi of nine octets", "80 09 01 02 03 04 05 06 07 08 09", "85 00", BER_ERR_SIZE, 0, 0, nullptr},
      {"lmsi of five octets", "81 05 01 02 03 04 05", "85 00", BER_ERR_SIZE, 0, 0, nullptr},
      {"noSM-RP-DA with content", "85 01 00", "85 00", BER_ERR_LENGTH, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    const auto octets = ForwardSM(Cat({Hex(c.da), Hex(c.oa), Hex("04 01 00")}));
    SCOPED_TRACE(std::string(c.why) + ": " + mdtest::ToHex(octets));
    auto d = mdtest::Decode(DecodeEntry::Argument, 46, 2, octets);
    EXPECT_EQ(Code(d.code), Code(c.rc));
    if (c.rc != BER_OK) continue;
    const auto& a = d.param->forwardSMArg;
    EXPECT_EQ(a.smRpDa.choice, c.daChoice);
    EXPECT_EQ(a.smRpOa.choice, c.oaChoice);
    const auto want = Hex(c.daField);
    const uint8_t* alternative = reinterpret_cast<const uint8_t*>(&a.smRpDa) + 1;
    EXPECT_EQ(mdtest::ToHex(alternative, want.size()), mdtest::ToHex(want));
  }
}

TEST(ForwardSMArg, TrailingElements) {
  struct Case {
    const char* why;
    const char* tail;
    uint8_t rc;
    uint8_t more;
  };
  const Case cases[] = {
      {"moreMessagesToSend", "05 00", BER_OK, 1},
      {"moreMessagesToSend after the extension container is not decoded", "30 02 05 00 05 00", BER_OK, 0},
      {"extension container then an imsi", "30 00 04 02 21 43", BER_OK, 0},
      {"moreMessagesToSend with content", "05 01 00", BER_ERR_LENGTH, 0},
      {"unknown element", "86 01 00 05 00", BER_OK, 0},
  };
  for (const Case& c : cases) {
    const auto octets = ForwardSM(Cat({Hex("85 00 85 00 04 01 00"), Hex(c.tail)}));
    SCOPED_TRACE(std::string(c.why) + ": " + mdtest::ToHex(octets));
    auto d = mdtest::Decode(DecodeEntry::Argument, 46, 3, octets);
    EXPECT_EQ(Code(d.code), Code(c.rc));
    EXPECT_EQ(d.param->forwardSMArg.moreMessagesToSend, c.more);
  }
}

// A vector with its expected summary. The hex is a std::string because some entries are put
// together with the extension container at run time.
struct FsmVector {
  const char* id;
  uint8_t opcode;
  uint8_t version;
  std::string hex;
  uint8_t daChoice, oaChoice, uiLength, more;
};

// Shared by the vector test and the prefix sweep, so a new entry is covered by both. New entries
// belong at the end, since one test picks an entry by its index.
std::vector<FsmVector> ForwardSMArgVectors() {
  // Tag 30 and length 27, that is 39, the exact size of the container octets. If the constant
  // changes, this length and the enclosing ones must change with it.
  const std::string ext = std::string("3027") + kExt;
  return {
      {"MOFSM-A01", 46, 3, "3026840791223343992032820891321132214333f404110b16212c37424d00010203040506070908", 3, 0,
       17, 0},
      {"MOFSM-A02", 46, 3,
       "3047840891321132214333f482079122334399203204280b16212c37424d000102030405060709080102020202020203030303030303"
       "030303040404040404040800012132339409f2",
       3, 0, 40, 0},
      {"MOFSM-A03", 46, 3,
       "303a8500850004340b16212c37424d00010203040506070908010202020202020303030303030303030304040404040463584d42372c"
       "2c21160b0b00",
       4, 2, 52, 0},
      {"MOFSM-A04", 46, 3,
       "3050800802011132547698f08406b6103254769804090b16212c37424d5863" + ext + "040842801821324354f5", 0, 1, 9, 0},
      {"MOFSM-A05", 46, 3,
       "3047840791223343992032820891321132214333f4043251530b919989887707f00000ad29050003ef0201906536fb0d0a8542215"
       "02c1603c96432d06c3603d1683450ad5603d96c36",
       3, 0, 50, 0},
      {"MOFSM-A07", 46, 3,
       "303885008500043251530b919989887707f00000ad29050003ef0201906536fb0d0a854221502c1603c96432d06c3603d1683450ad"
       "5603d96c36",
       4, 2, 50, 0},
      {"MOFSM-A08", 46, 3,
       "3079800802011132547698f08406b61032547698043251530b919989887707f00000ad29050003ef0201906536fb0d0a854221502c"
       "1603c96432d06c3603d1683450ad5603d96c36" +
           ext + "040842801821324354f5",
       0, 1, 50, 0},
      {"MTFSM-A01", 44, 3,
       "3049800810212222118215f48407918121690090f604340b16212c37424d000102030405060709080102020202020203030303030303"
       "03030304040404040463584d42372c2c21160b0b00",
       0, 1, 52, 0},
      {"MTFSM-A02", 44, 3, "3046800801803843546576f7840691111121222204070b16212c37424d0500" + ext, 0, 1, 7, 1},
      {"MTFSM-A04", 44, 3,
       "3066800801803843546576f784069111112122220427e40a91214365870900007050515110112117050003eb0201906536fbcd02dd"
       "df723619140a85000500" +
           ext,
       0, 1, 39, 1},
      {"FSM-A01", 46, 2, "3026840791223343992032820891321132214333f404110b16212c37424d00010203040506070908", 3, 0, 17,
       0},
      {"FSM-A02", 46, 2,
       "303f840891321132214333f482079122334399203204280b16212c37424d0001020304050607090801020202020202030303030303"
       "030303030404040404040500",
       3, 0, 40, 1},
      {"FSM-A03", 46, 2,
       "303c840791223343992032820891321132214333f40427e40a91214365870900007050515110112117050003eb0201906536fbcd02"
       "dddf723619140a8500",
       3, 0, 39, 0},
      {"FSM-A04", 46, 2,
       "303e840891321132214333f48207912233439920320427e40a91214365870900007050515110112117050003eb0201906536fbcd02"
       "dddf723619140a85000500",
       3, 0, 39, 1},
  };
}

TEST(ForwardSMArg, PeerVectors) {
  for (const FsmVector& v : ForwardSMArgVectors()) {
    SCOPED_TRACE(v.id);
    auto d = DecodeArg(v.opcode, v.version, v.hex);
    // An assertion that fails here leaves the test at once, so later vectors and the detailed
    // checks below the loop do not run.
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    const auto& a = d.param->forwardSMArg;
    EXPECT_EQ(a.smRpDa.choice, v.daChoice);
    EXPECT_EQ(a.smRpOa.choice, v.oaChoice);
    EXPECT_EQ(a.smRpUiLength, v.uiLength);
    EXPECT_EQ(a.moreMessagesToSend, v.more);
  }
  // Index 3 is the fourth entry. It pairs an imsi of full 8 octets, which leaves no room for FF,
  // with a service centre as origin, and it ends with a container and a further element that must
  // not disturb the text.
  auto d = DecodeArg(46, 3, ForwardSMArgVectors()[3].hex);  // MOFSM-A04
  EXPECT_EQ(mdtest::ToHex(d.param->forwardSMArg.smRpDa.imsi, 8), "02 01 11 32 54 76 98 F0");
  EXPECT_EQ(Addr(d.param->forwardSMArg.smRpOa.serviceCentreAddressOA),
            "B6 0A 10 32 54 76 98 FF FF FF FF FF FF FF FF FF FF FF FF FF FF");
  EXPECT_EQ(mdtest::ToHex(d.param->forwardSMArg.smRpUi, 9), "0B 16 21 2C 37 42 4D 58 63");
}

// Only version 3 reads the result. In the other versions tried the decoder returns BER_OK without
// looking at the octets, so even FF FF FF is accepted and a valid version 3 result is not picked
// up.
TEST(ForwardSMRes, Versions) {
  struct Case {
    const char* why;
    uint8_t version;
    std::string hex;
    uint8_t rc;
    uint8_t has;
    const char* ui;
  };
  const std::string ext = std::string("3027") + kExt;
  // In version 3 the text is taken only as the first element, so one that follows a container or
  // an unknown tag stays unread and hasSmRpUi is 0. An empty text still counts as present. With
  // the end-of-contents missing the text has already been stored when the error is returned.
  const Case cases[] = {
      {"version 3, empty SEQUENCE", 3, "30 00", BER_OK, 0, ""},
      {"version 3, MOFSM-R01", 3, "303004050b16212c37" + ext, BER_OK, 1, "0B 16 21 2C 37"},
      {"version 3, MOFSM-R02", 3, "3035040a0101705051511011212c" + ext, BER_OK, 1,
       "01 01 70 50 51 51 10 11 21 2C"},
      {"version 3, MTFSM-R02", 3, "302e040300012c" + ext, BER_OK, 1, "00 01 2C"},
      {"version 3, extension container before sm-RP-UI", 3, "30 07 30 02 05 00 04 01 00", BER_OK, 0, ""},
      {"version 3, first element tagged 81", 3, "30 05 81 01 00 04 00", BER_OK, 0, ""},
      {"version 3, empty sm-RP-UI", 3, "30 02 04 00", BER_OK, 1, ""},
      {"version 3, sm-RP-UI of 201 octets", 3, "30 81 CC 04 81 C9" + std::string(402, '0'), BER_ERR_SIZE, 0, ""},
      {"version 3, indefinite without end-of-contents", 3, "30 80 04 01 00", BER_ERR_END_NO_DATA, 1, "00"},
      {"version 2, any content", 2, "FF FF FF", BER_OK, 0, ""},
      {"version 2, a valid version-3 result is not read", 2, "30 03 04 01 07", BER_OK, 0, ""},
      {"version 1", 1, "30 03 04 01 07", BER_OK, 0, ""},
  };
  // Both operations share one decoder, so the outcomes must agree.
  for (uint8_t opcode : {44, 46}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.why) + ", opcode " + std::to_string(opcode) + ": " + c.hex);
      auto d = DecodeRes(opcode, c.version, c.hex);
      EXPECT_EQ(Code(d.code), Code(c.rc));
      const auto& r = d.param->forwardSMRes;
      EXPECT_EQ(r.hasSmRpUi, c.has);
      // For rows without text this is empty, which turns the two checks below into a demand for
      // length 0.
      const auto ui = Hex(c.ui);
      EXPECT_EQ(r.smRpUiLength, ui.size());
      EXPECT_EQ(mdtest::ToHex(r.smRpUi, ui.size()), mdtest::ToHex(ui));
      // The whole parameter has to stay zero, not just the fields of this result, as proof that
      // nothing was written.
      if (c.version != 3) {
        EXPECT_TRUE(mdtest::IsZero(d.param.get(), sizeof(md::entry::MapParam)));
      }
    }
  }
}

// --- ReportSM-DeliveryStatus ------------------------------------------------

TEST(ReportSMDeliveryStatusArg, Elements) {
  {
    SCOPED_TRACE("RSMDS-A01: msisdn and serviceCentreAddress only");
    auto d = DecodeArg(47, 1, "3010040691272233131104069101907354f3");
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    const auto& a = d.param->reportSMDeliveryStatusArg;
    EXPECT_EQ(Addr(a.msisdn), "91 0A 27 22 33 13 11 FF FF FF");
    EXPECT_EQ(Addr(a.serviceCentreAddress),
              "91 09 01 90 73 54 F3 FF FF FF FF FF FF FF FF FF FF FF FF FF FF");
    EXPECT_TRUE(mdtest::IsZero(&a.hasSmDeliveryOutcome,
                               sizeof(a) - offsetof(ReportSMDeliveryStatusArg, hasSmDeliveryOutcome)));
  }
  {
    SCOPED_TRACE("RSMDS-A02");
    auto d = DecodeArg(47, 2, "3013040691272233131104069101907354f30a0101");
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    EXPECT_EQ(d.param->reportSMDeliveryStatusArg.hasSmDeliveryOutcome, 1);
    EXPECT_EQ(static_cast<uint32_t>(d.param->reportSMDeliveryStatusArg.smDeliveryOutcome), 1u);
  }
  {
    SCOPED_TRACE("RSMDS-A03: every element");
    auto d = DecodeArg(47, 3,
                       std::string("30490406b811212233f304069133232211f10a0102800201bca127") + kExt +
                           "82008401008502022b");
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    const auto& a = d.param->reportSMDeliveryStatusArg;
    EXPECT_EQ(Addr(a.msisdn), "B8 09 11 21 22 33 F3 FF FF FF");
    EXPECT_EQ(static_cast<uint32_t>(a.smDeliveryOutcome), 2u);
    EXPECT_EQ(a.hasAbsentSubscriberDiagnosticSM, 1);
    EXPECT_EQ(a.absentSubscriberDiagnosticSM, 0xBC);
    EXPECT_EQ(a.gprsSupportIndicator, 1);
    EXPECT_EQ(a.deliveryOutcomeIndicator, 0);
    EXPECT_EQ(a.hasAdditionalSmDeliveryOutcome, 1);
    EXPECT_EQ(static_cast<uint32_t>(a.additionalSmDeliveryOutcome), 0u);
    EXPECT_EQ(a.hasAdditionalAbsentSubscriberDiagnosticSM, 1);
    EXPECT_EQ(a.additionalAbsentSubscriberDiagnosticSM, 0x2B);
  }
  const mdtest::CodeCase cases[] = {
      {"sm-DeliveryOutcome of two octets", "30 0C 04 02 91 21 04 02 91 43 0A 02 00 01", BER_ERR_LENGTH},
      {"additionalSM-DeliveryOutcome of zero octets", "30 0A 04 02 91 21 04 02 91 43 84 00", BER_ERR_LENGTH},
      {"deliveryOutcomeIndicator", "30 0A 04 02 91 21 04 02 91 43 83 00", BER_OK},
      {"serviceCentreAddress missing at the end", "30 04 04 02 91 21", BER_ERR_NO_DATA},
      {"serviceCentreAddress with another tag", "30 08 04 02 91 21 80 02 91 43", BER_ERR_MISSING},
      {"empty SEQUENCE", "30 00", BER_ERR_NO_DATA},
  };
  mdtest::ExpectCodes(DecodeEntry::Argument, 47, 3, cases);
  EXPECT_EQ(DecodeArg(47, 3, "30 0A 04 02 91 21 04 02 91 43 83 00").param->reportSMDeliveryStatusArg.deliveryOutcomeIndicator,
            1);
}

// The form depends on the version. Version 2 sends a bare address and its identifier is not
// checked, version 3 sends a SEQUENCE whose address is optional, and versions 1 and 4 decode
// nothing and return BER_OK.
TEST(ReportSMDeliveryStatusRes, Versions) {
  struct Case {
    const char* why;
    uint8_t version;
    std::string hex;
    uint8_t rc;
    uint8_t has;
    const char* msisdn;
  };
  // In the last row the header 04 05 is accepted as that of a SEQUENCE. The address octets 91 21
  // then look like an element with a length of 33, which runs past the end. The version thus has
  // to be right for the result to be read.
  const Case cases[] = {
      {"version 2: a bare address", 2, "04 05 91 21 43 65 F7", BER_OK, 1, "91 07 21 43 65 F7 FF FF FF FF"},
      {"version 2: any identifier", 2, "99 05 91 21 43 65 F7", BER_OK, 1, "91 07 21 43 65 F7 FF FF FF FF"},
      {"version 2: RSMDS-R02", 2, "04069188787766f6", BER_OK, 1, "91 09 88 78 77 66 F6 FF FF FF"},
      {"version 2: ten octets", 2, "04 0A 91 11 22 33 44 55 66 77 88 99", BER_ERR_SIZE, 0, nullptr},
      {"version 2: empty", 2, "04 00", BER_ERR_LENGTH, 0, nullptr},
      {"version 1: nothing decoded", 1, "04 05 91 21 43 65 F7", BER_OK, 0, nullptr},
      {"version 4: nothing decoded", 4, "04 05 91 21 43 65 F7", BER_OK, 0, nullptr},
      {"version 3: RSMDS-R01", 3, "303104069188787766f63027" + std::string(kExt), BER_OK, 1,
       "91 09 88 78 77 66 F6 FF FF FF"},
      {"version 3: empty SEQUENCE", 3, "30 00", BER_OK, 0, nullptr},
      {"version 3: extension container only", 3, "30 02 30 00", BER_OK, 0, nullptr},
      {"version 3: a bare address is read as a SEQUENCE", 3, "04 05 91 21 43 65 F7", BER_ERR_NO_DATA, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + c.hex);
    auto d = DecodeRes(47, c.version, c.hex);
    EXPECT_EQ(Code(d.code), Code(c.rc));
    EXPECT_EQ(d.param->reportSMDeliveryStatusRes.hasStoredMsisdn, c.has);
    // A null pointer marks rows in which no address is expected.
    if (c.msisdn) {
      EXPECT_EQ(Addr(d.param->reportSMDeliveryStatusRes.storedMsisdn), c.msisdn);
    }
    // Success without an address must leave the whole parameter untouched. Failing rows are left
    // out because this test makes no promise about their records.
    if (c.has == 0 && c.rc == BER_OK) {
      EXPECT_TRUE(mdtest::IsZero(d.param.get(), sizeof(md::entry::MapParam)));
    }
  }
}

// --- AlertServiceCentre, InformServiceCentre, ReadyForSM, IMSI ----------------

TEST(AlertServiceCentreArg, Elements) {
  // One decoder serves both operation codes. It needs two addresses with tag 04, in order, and
  // skips whatever else the SEQUENCE holds.
  for (uint8_t opcode : {49, 64}) {
    SCOPED_TRACE(opcode);
    auto d = DecodeArg(opcode, 2, "30120407919211133213f10407919488730092f2");
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    EXPECT_EQ(Addr(d.param->alertServiceCentreArg.msisdn), "91 0B 92 11 13 32 13 F1 FF FF");
    EXPECT_EQ(Addr(d.param->alertServiceCentreArg.serviceCentreAddress),
              "91 0B 94 88 73 00 92 F2 FF FF FF FF FF FF FF FF FF FF FF FF FF");
    // Data ending after the first address give BER_ERR_NO_DATA, while another tag in place of the
    // second one gives BER_ERR_MISSING in the last check of this loop.
    EXPECT_EQ(Code(DecodeArg(opcode, 2, "30 04 04 02 91 21").code), Code(BER_ERR_NO_DATA)) << "msisdn only";
    EXPECT_EQ(Code(DecodeArg(opcode, 2, "30 0A 04 02 91 21 04 02 91 43 30 00").code), Code(BER_OK))
        << "further elements skipped";
    EXPECT_EQ(Code(DecodeArg(opcode, 2, "30 0A 04 02 91 21 04 02 91 43 86 00").code), Code(BER_OK))
        << "any further tag skipped";
    EXPECT_EQ(Code(DecodeArg(opcode, 2, "30 08 04 02 91 21 82 02 91 43").code), Code(BER_ERR_MISSING));
  }
}

// mw-Status is the one element here whose reading depends on the version. Version 1 refuses it,
// version 2 keeps three bits and version 3 keeps four.
TEST(InformServiceCentreArg, MwStatusByVersion) {
  struct Case {
    const char* why;
    uint8_t version;
    std::string hex;
    uint8_t rc;
    uint8_t hasMsisdn, hasMw, mw;
  };
  // The first content octet counts unused bits, and the string's first bit becomes bit 0 of the
  // field. So 02 50 is the six bits 010100, with bits 1 and 3 set, giving 02 + 08 = 0A. Four bits
  // F0 give 0F in version 3 but 07 in version 2, where the fourth is dropped. Seven bits are an
  // error.
  const Case cases[] = {
      {"version 2, three bits", 2, "30 04 03 02 05 E0", BER_OK, 0, 1, 0x07},
      {"version 3, four bits", 3, "30 04 03 02 04 F0", BER_OK, 0, 1, 0x0F},
      {"version 1 with mw-Status", 1, "30 04 03 02 04 F0", BER_ERR_FORM, 0, 0, 0},
      {"version 2, seven bits", 2, "30 04 03 02 01 FE", BER_ERR_BITS, 0, 0, 0},
      {"version 2, mnrg-Set not kept", 2, "30 04 03 02 04 F0", BER_OK, 0, 1, 0x07},
      {"version 1 without mw-Status", 1, "30 04 04 02 91 21", BER_OK, 1, 0, 0},
      {"ISC-A01 in version 2", 2, "300403020240", BER_OK, 0, 1, 0x02},
      {"ISC-A01 in version 3", 3, "300403020240", BER_OK, 0, 1, 0x02},
      {"ISC-A02: msisdn, mw-Status, then skipped elements", 3,
       "303d04069111212233f3030202503027" + std::string(kExt) + "0202022b800201bc", BER_OK, 1, 1, 0x0A},
      {"empty SEQUENCE", 3, "30 00", BER_OK, 0, 0, 0},
      {"mw-Status before storedMSISDN: skipped with it", 3, "30 08 03 02 04 F0 04 02 91 21", BER_OK, 0, 1, 0x0F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + c.hex);
    auto d = DecodeArg(63, c.version, c.hex);
    EXPECT_EQ(Code(d.code), Code(c.rc));
    const auto& a = d.param->informServiceCentreArg;
    EXPECT_EQ(a.hasStoredMsisdn, c.hasMsisdn);
    EXPECT_EQ(a.hasMwStatus, c.hasMw);
    EXPECT_EQ(a.status.mwStatus, c.mw);
    // The version is an input to the decoder kept in the record itself. It is there even for an
    // empty SEQUENCE or a failed decode, so this record is never entirely zero.
    EXPECT_EQ(a.status.version, c.version) << "stored by the entry point before the decode";
  }
}

TEST(ReadyForSMArg, Elements) {
  {
    SCOPED_TRACE("RFSM-A01");
    auto d = DecodeArg(66, 3, "300c8007111121222233f30a0101");
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    EXPECT_EQ(mdtest::ToHex(d.param->readyForSMArg.imsi, 8), "11 11 21 22 22 33 F3 FF");
    EXPECT_EQ(static_cast<uint32_t>(d.param->readyForSMArg.alertReason), 1u);
    EXPECT_EQ(d.param->readyForSMArg.alertReasonIndicator, 0);
  }
  {
    SCOPED_TRACE("RFSM-A02: indicator, extension container, additionalAlertReasonIndicator");
    auto d = DecodeArg(66, 3, "30398007111121222233f30a010105003027" + std::string(kExt) + "8100");
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    EXPECT_EQ(d.param->readyForSMArg.alertReasonIndicator, 1);
  }
  const mdtest::CodeCase cases[] = {
      {"alertReason missing", "30 06 80 02 11 F1 05 00", BER_ERR_MISSING},
      {"alertReason missing at the end", "30 04 80 02 11 F1", BER_ERR_NO_DATA},
      {"alertReason of two octets", "30 08 80 02 11 F1 0A 02 00 01", BER_ERR_LENGTH},
      {"imsi of nine octets", "30 0E 80 09 01 02 03 04 05 06 07 08 09 0A 01 01", BER_ERR_SIZE},
      {"imsi with another tag", "30 07 04 02 11 F1 0A 01 01", BER_ERR_MISSING},
  };
  mdtest::ExpectCodes(DecodeEntry::Argument, 66, 3, cases);
}

// The parameter is a single octet string without a SEQUENCE around it. Its identifier is not
// checked, one to eight octets are accepted, and the rest of the field is filled with FF.
TEST(ImsiOrImei, BareOctetString) {
  struct Case {
    const char* why;
    const char* hex;
    uint8_t rc;
    const char* imsi;
  };
  // On a size error the field stays zero, without even the FF fill. The cut-off row leaves the
  // field open on purpose and compares only the code.
  const Case cases[] = {
      {"NSP-A01", "0407111121222233f3", BER_OK, "11 11 21 22 22 33 F3 FF"},
      {"any identifier", "80 02 21 F3", BER_OK, "21 F3 FF FF FF FF FF FF"},
      {"octets behind it are ignored", "04 01 21 FF FF", BER_OK, "21 FF FF FF FF FF FF FF"},
      {"eight octets", "04 08 01 02 03 04 05 06 07 08", BER_OK, "01 02 03 04 05 06 07 08"},
      {"nine octets", "04 09 01 02 03 04 05 06 07 08 09", BER_ERR_SIZE, "00 00 00 00 00 00 00 00"},
      {"empty", "04 00", BER_ERR_SIZE, "00 00 00 00 00 00 00 00"},
      {"cut off", "04 03 01 02", BER_ERR_NO_DATA, nullptr},
  };
  for (const Case& c : cases) {
    // Slots below 100 are arguments under their operation code; a result is 100 plus the code, so
    // 158 is the result of operation 58.
    for (int slot : {43, 48, 56, 158}) {
      SCOPED_TRACE(std::string(c.why) + ", slot " + std::to_string(slot) + ": " + c.hex);
      auto d = slot < 100 ? DecodeArg(static_cast<uint8_t>(slot), 2, c.hex)
                          : DecodeRes(static_cast<uint8_t>(slot - 100), 2, c.hex);
      EXPECT_EQ(Code(d.code), Code(c.rc));
      if (c.imsi) {
        EXPECT_EQ(mdtest::ToHex(d.param->imsiOrImei.imsi, 8), c.imsi);
      }
    }
  }
}

// Sub-structures from the peer projects, decoded by the sub-type decoders.
TEST(ShortMessageBuildingBlocks, PeerVectors) {
  using mdtest::Input;
  {
    SCOPED_TRACE("SMSPART-01");
    // The decoders take their input through the static Input::C(), so the Input object has to be
    // created first although its name is not used again.
    Input in("a00f8107919730730022f2040400036231");
    LocationInfoWithLMSI l{};
    ASSERT_EQ(Code(DecodeLocationInfoWithLMSI(mdtest::Input::C(), &l)), Code(BER_OK));
    EXPECT_EQ(l.locationInfo.choice, 1);
    EXPECT_EQ(Addr(l.locationInfo.number), "91 0B 97 30 73 00 22 F2 FF FF");
    EXPECT_EQ(l.hasLmsi, 1);
    EXPECT_EQ(mdtest::ToHex(l.lmsi, 4), "00 03 62 31");
    EXPECT_EQ(l.gprsNodeIndicator + l.hasAdditionalNumber, 0);
  }
  {
    SCOPED_TRACE("SMSPART-02");
    // Follows the order inside the block: number, LMSI, extension container, node indicator,
    // additional number. The container lies in the middle, so the last two are found only if it is
    // skipped correctly.
    Input in(std::string("a0438106a821436587090404040302013027") + kExt + "8500a6088106b989674523f1");
    LocationInfoWithLMSI l{};
    ASSERT_EQ(Code(DecodeLocationInfoWithLMSI(mdtest::Input::C(), &l)), Code(BER_OK));
    EXPECT_EQ(Addr(l.locationInfo.number), "A8 0A 21 43 65 87 09 FF FF FF");
    EXPECT_EQ(mdtest::ToHex(l.lmsi, 4), "04 03 02 01");
    EXPECT_EQ(l.gprsNodeIndicator, 1);
    EXPECT_EQ(l.hasAdditionalNumber, 1);
    EXPECT_EQ(l.additionalNumber.choice, 1);
    EXPECT_EQ(Addr(l.additionalNumber.number), "B9 09 89 67 45 23 F1 FF FF FF");
    // The cursor ends exactly behind the block: two header octets plus the content length 43, that
    // is 2 + 67 = 69, or 45 in hex.
    EXPECT_EQ(Input::Cursor(), 0x45);
  }
  struct DaCase {
    const char* id;
    const char* hex;
    uint8_t choice;
    const char* field;  // the alternative's octets
  };
  // Together these reach choices 0, 1, 3 and 4 through the sub-type decoder itself. The
  // eight-octet imsi and the four-octet lmsi fill their fields completely, so no FF appears.
  const DaCase da[] = {
      {"SMSPART-03", "800840010422121645f7", 0, "40 01 04 22 12 16 45 F7"},
      {"SMSPART-04", "8104000790b2", 1, "00 07 90 B2"},
      {"SMSPART-05", "840791213195066900", 3,
       "91 0C 21 31 95 06 69 00 FF FF FF FF FF FF FF FF FF FF FF FF FF"},
      {"SMSPART-06", "8500", 4, ""},
  };
  for (const DaCase& c : da) {
    SCOPED_TRACE(c.id);
    Input in(c.hex);
    SmRpDa r{};
    ASSERT_EQ(Code(DecodeSmRpDa(mdtest::Input::C(), &r)), Code(BER_OK));
    EXPECT_EQ(r.choice, c.choice);
    const auto want = Hex(c.field);
    // Reads the alternative from behind the choice octet, as the argument test does; an empty
    // expectation compares nothing.
    EXPECT_EQ(mdtest::ToHex(reinterpret_cast<const uint8_t*>(&r) + 1, want.size()), mdtest::ToHex(want));
  }
  {
    // Six digit octets without a filler give the full count of 12, shown as 0C, in an address
    // record where two octets remain free.
    SCOPED_TRACE("SMSPART-07");
    Input in("820791933358266559");
    SmRpOa r{};
    ASSERT_EQ(Code(DecodeSmRpOa(mdtest::Input::C(), &r)), Code(BER_OK));
    EXPECT_EQ(r.choice, 0);
    EXPECT_EQ(Addr(r.msisdn), "91 0C 93 33 58 26 65 59 FF FF");
  }
  {
    // The same seven octets of content as an origin msisdn would have, but tag 84 selects the
    // longer 21-octet record.
    SCOPED_TRACE("SMSPART-08");
    Input in("8407918110071111f1");
    SmRpOa r{};
    ASSERT_EQ(Code(DecodeSmRpOa(mdtest::Input::C(), &r)), Code(BER_OK));
    EXPECT_EQ(r.choice, 1);
    EXPECT_EQ(Addr(r.serviceCentreAddressOA), "91 0B 81 10 07 11 11 F1 FF FF FF FF FF FF FF FF FF FF FF FF FF");
  }
  {
    SCOPED_TRACE("SM-RP-OA with a DA-only tag");
    Input in("8003112233");
    SmRpOa r;
    // The record is preset to EE because 0 is a valid choice: only a value no alternative uses can
    // show that a failed match writes nothing.
    std::memset(&r, 0xEE, sizeof r);
    // The sub-type decoder reports an unmatched alternative as BER_ERR_OVERRUN. For the same kind
    // of input the full argument returns BER_ERR_MISSING, so the two levels must not be expected
    // to agree.
    EXPECT_EQ(Code(DecodeSmRpOa(mdtest::Input::C(), &r)), Code(BER_ERR_OVERRUN));
    EXPECT_EQ(r.choice, 0xEE);
  }
  {
    SCOPED_TRACE("SM-RP-DA with an OA-only tag");
    Input in("8203112233");
    SmRpDa r;
    std::memset(&r, 0xEE, sizeof r);
    EXPECT_EQ(Code(DecodeSmRpDa(mdtest::Input::C(), &r)), Code(BER_ERR_OVERRUN));
    EXPECT_EQ(r.choice, 0xEE);
  }
  {
    SCOPED_TRACE("SMSPART-13");
    Input in("03020240");
    // The first member is the version and must be set before the call, since it decides how many
    // bits are accepted. The second receives the bits: 40 with two unused bits has only its second
    // bit set, hence 02.
    MWStatusPair pair{3, 0};
    ASSERT_EQ(Code(DecodeMWStatus(mdtest::Input::C(), &pair)), Code(BER_OK));
    EXPECT_EQ(pair.mwStatus, 0x02);
  }
  {
    SCOPED_TRACE("SmRoutingInfo with another tag");
    Input in("A2 03 81 01 11");
    SmRoutingInfo r{};
    // Choice 0 would stand for a location block, so a marker value is put in to show that tag A2
    // leaves the choice alone.
    r.routingChoice = 0xEE;
    EXPECT_EQ(Code(DecodeSmRoutingInfo(mdtest::Input::C(), &r)), Code(BER_ERR_OVERRUN));
    EXPECT_EQ(r.routingChoice, 0xEE);
  }
}

// Every proper prefix of every short-message vector decodes without a read
// behind its end (checked by AddressSanitizer in the asan build).
TEST(ShortMessageDecoders, PrefixSweep) {
  struct V {
    DecodeEntry comp;
    uint8_t opcode;
    std::string hex;
  };
  std::vector<V> vectors = {
      {DecodeEntry::Argument, 45, std::string("304680069111212233f38101ff8203b84444a627") + kExt + "87008801018906916931039761"},
      {DecodeEntry::Argument, 45, "302280059111111111810100820591222222228c06511445511445af0780051111212222"},
      {DecodeEntry::Result, 45,
       std::string("3073040711012322331311a03f8105c6000011110404000201003027") + kExt + "a6078105a699999999a427" + kExt},
      {DecodeEntry::Result, 45, "30 13 04 01 11 A0 0E 81 03 91 21 F3 A6 80 80 03 91 43 F5 00 00"},
      {DecodeEntry::Result, 45, "30 80 04 01 11 A1 80 85 03 91 21 F3 00 00 00 00"},
      {DecodeEntry::Argument, 47, std::string("30490406b811212233f304069133232211f10a0102800201bca127") + kExt +
                                    "82008401008502022b"},
      {DecodeEntry::Result, 47, "303104069188787766f63027" + std::string(kExt)},
      {DecodeEntry::Argument, 64, "30120407919211133213f10407919488730092f2"},
      {DecodeEntry::Argument, 63, "303d04069111212233f3030202503027" + std::string(kExt) + "0202022b800201bc"},
      {DecodeEntry::Argument, 66, "30398007111121222233f30a010105003027" + std::string(kExt) + "8100"},
      {DecodeEntry::Argument, 48, "0407111121222233f3"},
      {DecodeEntry::Result, 46, "303004050b16212c373027" + std::string(kExt)},
  };
  for (const FsmVector& f : ForwardSMArgVectors()) vectors.push_back({DecodeEntry::Argument, f.opcode, f.hex});
  for (const V& v : vectors) {
    SCOPED_TRACE(v.hex);
    for (uint8_t version : {1, 2, 3}) mdtest::PrefixSweep(v.comp, v.opcode, version, Hex(v.hex));
  }
}

// --- the slots --------------------------------------------------------------

TEST(ShortMessageSlots, DecodersRecordsAndSchemas) {
  // Each row ties a slot to its decoder, the decoder's name, the record size and the record's
  // name. Results sit at 100 plus the operation code, so 144 to 147 belong to operations 44 to 47.
  // Operations 44 and 46 share decoders in both directions, and 49 and 64 share one for the
  // argument. A changed record or a renamed decoder has to be updated in its rows here.
  const mdtest::SlotCase slots[] = {
      {44, DecodeForwardSMArg, "DecodeForwardSMArg", sizeof(ForwardSMArg), "ForwardSMArg"},
      {45, DecodeRoutingInfoForSMArg, "DecodeRoutingInfoForSMArg", sizeof(RoutingInfoForSMArg), "RoutingInfoForSMArg"},
      {46, DecodeForwardSMArg, "DecodeForwardSMArg", sizeof(ForwardSMArg), "ForwardSMArg"},
      {47, DecodeReportSMDeliveryStatusArg, "DecodeReportSMDeliveryStatusArg", sizeof(ReportSMDeliveryStatusArg),
       "ReportSMDeliveryStatusArg"},
      {48, DecodeImsiOrImei, "DecodeImsiOrImei", sizeof(ImsiOrImei), "ImsiOrImei"},
      {49, DecodeAlertServiceCentreArg, "DecodeAlertServiceCentreArg", sizeof(AlertServiceCentreArg),
       "AlertServiceCentreArg"},
      {63, DecodeInformServiceCentreArg, "DecodeInformServiceCentreArg", sizeof(InformServiceCentreArg),
       "InformServiceCentreArg"},
      {64, DecodeAlertServiceCentreArg, "DecodeAlertServiceCentreArg", sizeof(AlertServiceCentreArg),
       "AlertServiceCentreArg"},
      {66, DecodeReadyForSMArg, "DecodeReadyForSMArg", sizeof(ReadyForSMArg), "ReadyForSMArg"},
      {144, DecodeForwardSMRes, "DecodeForwardSMRes", sizeof(ForwardSMRes), "ForwardSMRes"},
      {145, DecodeRoutingInfoForSMRes, "DecodeRoutingInfoForSMRes", sizeof(RoutingInfoForSMRes), "RoutingInfoForSMRes"},
      {146, DecodeForwardSMRes, "DecodeForwardSMRes", sizeof(ForwardSMRes), "ForwardSMRes"},
      {147, DecodeReportSMDeliveryStatusRes, "DecodeReportSMDeliveryStatusRes", sizeof(ReportSMDeliveryStatusRes),
       "ReportSMDeliveryStatusRes"},
  };
  mdtest::ExpectSlots(slots);
}

}  // namespace
