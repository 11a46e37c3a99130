// ForwardSM request and response texts, through the driver: addresses, the
// more-messages item, the short message's direction and the TPDU text.
#include <gtest/gtest.h>

#include "render_support.h"

namespace md::rtest {
namespace {

// Given as componentType, it makes the driver render the parameter as a response, ForwardSMRsp,
// instead of a request.
constexpr uint8_t kResult = 0xA2;
// One empty element stands for the destination and one for the origin. The trailing space lets
// further hex octets be appended directly.
constexpr const char* kNoAddresses = "85 00 85 00 ";
constexpr const char* kNoAddressesText = "ForwardSMReq$No Dest Address$No Original Address$";
// The label only; the tests append the value, 0 or 1, and the "$" that separates it from the next
// item.
constexpr const char* kMore = "More Message To Send(Only Meaningful in MT):";

// A parameter whose first TPDU octet has TP-MTI 3, which no direction
// accepts: the error item does not depend on the direction.
constexpr const char* kOpaqueUi = "04 02 0B 16 ";

// Address digits are stored low nibble first, so 78 56 34 12 prints as 87654321, and the F in F7
// ends an odd count. The TPDU's first octet 11 holds TP-MTI 1 in its low two bits and TP-VPF 2 in
// bits 3 and 4, so one validity octet follows, A7 or 167. The septets packed in C8 34 are 0x48 and
// 0x69, "Hi".
TEST(ForwardSMReq, ReferenceText) {
  const Rendered r = Render({.version = 3, .opcode = 46},
                            "30 1C 84 05 91 78 56 34 12 82 05 91 21 43 65 F7 04 0C 11 05 04 91 21 43 00 00 A7 02 "
                            "C8 34");
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.text,
            "ForwardSMReq$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$Dest Address is SC "
            "address:87654321$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$Original Address is "
            "msISDN:1234567$TP-MTI:1$TP-RP:0$TP-UDHI:0$TP-SRR:0$TP-RD:0$TP-VPF:2$TP-MR:5$TP-DA-npi:1$TP-DA-ton:1$"
            "TP-DA-ext:1$TP-DA-num:4$TP-DA-ISDN:1234$TP-PID:0$TP-DCS:0$TP-VP:167$TP-UDL:2$TP-UD:Hi");
}

// IMSI and LMSI are printed as the octets stand, not as digit pairs: 31 32 00 34 gives "12" and
// stops at the zero. The other kinds go through the address items, where A1 splits into extension
// 1, nature 2 and numbering plan 1. A short IMSI shows its padding because the text runs on to the
// first zero or the eighth octet.
TEST(ForwardSMReq, Destinations) {
  const struct {
    const char* why;
    std::string da;
    std::string text;
  } cases[] = {
      {"IMSI, raw up to the first zero", "80 04 31 32 00 34", "Dest Address is IMSI:12$"},
      {"IMSI of 8 octets without a zero", "80 08 31 32 33 34 35 36 37 38", "Dest Address is IMSI:12345678$"},
      {"short IMSI prints its 0xFF padding", "80 02 31 32", "Dest Address is IMSI:12\xFF\xFF\xFF\xFF\xFF\xFF$"},
      {"LMSI", "81 04 41 42 00 44", "Dest Address is LMSI:AB$"},
      {"roaming number", "83 04 91 21 43 F5",
       AddressItems(1, 1, 1, "Dest Address is roam number:", "12345") + "$"},
      {"service centre address", "84 03 A1 21 43", AddressItems(1, 2, 1, "Dest Address is SC address:", "1234") + "$"},
      {"no destination", "85 00", "No Dest Address$"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Origin and user data stay the same for each row, so a difference in the text can only come
    // from the destination.
    const Rendered r = Render({.version = 3, .opcode = 46}, Tlv(0x30, c.da + " 85 00 " + kOpaqueUi));
    // A TPDU that fails to decode does not fail the call: the result is still 1, and the error
    // becomes the last item of the text.
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.text, "ForwardSMReq$" + c.text + "No Original Address$UI Decode Error code:36");
  }
}

// The same tag 84 that names a service centre as destination names one as origin here; only the
// position in the sequence tells them apart. The octet 81 gives nature 0, and an even count such
// as 21 43 65 needs no filler.
TEST(ForwardSMReq, Origins) {
  const struct {
    const char* why;
    std::string oa;
    std::string text;
  } cases[] = {
      {"msisdn", "82 05 91 21 43 65 F7", AddressItems(1, 1, 1, "Original Address is msISDN:", "1234567") + "$"},
      {"service centre address", "84 04 81 21 43 65",
       AddressItems(1, 0, 1, "Original Address is SC address:", "123456") + "$"},
      {"no origin", "85 00", "No Original Address$"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const Rendered r = Render({.version = 3, .opcode = 46}, Tlv(0x30, "85 00 " + c.oa + " " + kOpaqueUi));
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.text, "ForwardSMReq$No Dest Address$" + c.text + "UI Decode Error code:36");
  }
}

// The TPDUs that tell the three directions apart in a request: an
// SMS-DELIVER is refused mobile-originated, an SMS-SUBMIT mobile-terminated;
// an SMS-STATUS-REPORT decodes in every direction.
constexpr const char* kDeliverUi = "04 02 00 00";  // SMS-DELIVER: address length 0
// The same TPDU as in ReferenceText, so a difference in the outcome comes from the direction
// alone.
constexpr const char* kSubmitUi = "04 0C 11 05 04 91 21 43 00 00 A7 02 C8 34";
// After the type, reference 07 and recipient address come seven octets of 11, seven of 22 and the
// status 00. Equal nibbles read the same either way round, so the timestamps here say nothing
// about nibble order; the peer vectors do.
constexpr const char* kStatusReportUi =
    "04 15 02 07 04 91 21 43 11 11 11 11 11 11 11 22 22 22 22 22 22 22 00";
constexpr const char* kSubmitText =
    "TP-MTI:1$TP-RP:0$TP-UDHI:0$TP-SRR:0$TP-RD:0$TP-VPF:2$TP-MR:5$TP-DA-npi:1$TP-DA-ton:1$TP-DA-ext:1$"
    "TP-DA-num:4$TP-DA-ISDN:1234$TP-PID:0$TP-DCS:0$TP-VP:167$TP-UDL:2$TP-UD:Hi";
constexpr const char* kStatusReportText =
    "TP-MTI:2$TP-UDHI:0$TP-MMS:0$TP-SRQ:0$TP-MR:7$TP-RA-npi:1$TP-RA-ton:1$TP-RA-ext:1$TP-RA-num:4$"
    "TP-RA-ISDN:1234$TP-SCTS-YEAR:11$TP-SCTS-MONTH:11$TP-SCTS-DAY:11$TP-SCTS-HOUR:11$TP-SCTS-MINUTE:11$"
    "TP-SCTS-SECOND:11$TP-SCTS-LZ:11$TP-DT-YEAR:22$TP-DT-MONTH:22$TP-DT-DAY:22$TP-DT-HOUR:22$TP-DT-MINUTE:22$"
    "TP-DT-SECOND:22$TP-DT-LZ:22$TP-ST:0";

// kUnknown is a direction that refuses none of the three TPDUs, not an error.
enum Dir { kMo = 0, kMt = 1, kUnknown = 2 };

// RequestOutcome fills this by position, so the order of the members must match its braces.
struct TpduOutcome {
  std::string deliver, submit, statusReport;
};
// What each TPDU gives in an argument, by direction.
TpduOutcome RequestOutcome(Dir dir) {
  // Code 36 stands for a refused TPDU. An SMS-DELIVER that the direction admits still fails, with
  // 95, because kDeliverUi ends right after the address length; the two codes show whether it was
  // admitted. The deliver column separates kMo from kUnknown and the submit column kMt from
  // kUnknown, so both are needed to identify a direction.
  switch (dir) {
    case kMo: return {"UI Decode Error code:36", kSubmitText, kStatusReportText};
    case kMt: return {"UI Decode Error code:95", "UI Decode Error code:36", kStatusReportText};
    case kUnknown: return {"UI Decode Error code:95", kSubmitText, kStatusReportText};
  }
  // Reached only for a Dir value outside the three enumerators; the empty outcome would then match
  // no rendered text.
  return {};
}

// The row with version 2, context 21 and component direction 1 shows that the two hints work
// separately: the context makes it mobile-originated while the component direction still adds the
// item. Component directions 2 and 255 add nothing and, without a deciding context, leave the
// direction unknown.
TEST(ForwardSMReq, DirectionAndMoreMessages) {
  const struct {
    uint8_t version, opcode, appContextId, componentDirection;
    bool more;
    Dir dir;
  } cases[] = {
      // Version 3: the opcode decides; the hints are not read.
      {3, 44, 0, 0, true, kMt},
      {3, 44, 21, 0, true, kMt},
      {3, 44, 21, 9, true, kMt},
      {3, 46, 25, 1, false, kMo},
      {3, 46, 0, 0, false, kMo},
      // Version 2: the application context decides; the component direction
      // adds the more-messages item and, without a context, the direction.
      {2, 46, 25, 0, true, kMt},
      {2, 44, 25, 1, true, kMt},
      {2, 46, 21, 0, false, kMo},
      {2, 46, 21, 1, true, kMo},
      {2, 46, 0, 1, true, kUnknown},
      {2, 44, 0, 0, false, kMo},
      {2, 46, 0, 2, false, kUnknown},
      {2, 46, 24, 255, false, kUnknown},
      // Other versions: only the component direction, and never the item.
      {1, 46, 0, 0, false, kMo},
      {1, 44, 25, 1, false, kUnknown},
      {1, 46, 21, 0, false, kMo},
      {4, 44, 25, 1, false, kUnknown},
      {0, 46, 0, 0, false, kMo},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.version) + " opcode " + std::to_string(c.opcode) + " context " +
                 std::to_string(c.appContextId) + " direction " + std::to_string(c.componentDirection));
    const RenderCall call{.version = c.version,
                    .opcode = c.opcode,
                    .componentDirection = c.componentDirection,
                    .appContextId = c.appContextId};
    // The item stands between the addresses and the TPDU text. Its value is 1 because each
    // parameter below ends in the element 05 00; rows without the item carry that element too, and
    // it must leave no trace.
    const std::string head = std::string(kNoAddressesText) + (c.more ? std::string(kMore) + "1$" : "");
    const TpduOutcome expected = RequestOutcome(c.dir);
    const Rendered deliver = Render(call, Tlv(0x30, kNoAddresses + std::string(kDeliverUi) + " 05 00"));
    const Rendered submit = Render(call, Tlv(0x30, kNoAddresses + std::string(kSubmitUi) + " 05 00"));
    const Rendered report = Render(call, Tlv(0x30, kNoAddresses + std::string(kStatusReportUi) + " 05 00"));
    EXPECT_EQ(deliver.result, 1);
    EXPECT_EQ(deliver.text, head + expected.deliver);
    EXPECT_EQ(submit.text, head + expected.submit);
    EXPECT_EQ(report.text, head + expected.statusReport);
  }
}

TEST(ForwardSMReq, MoreMessagesAbsentPrintsZero) {
  const Rendered r = Render({.version = 3, .opcode = 44}, Tlv(0x30, kNoAddresses + std::string(kOpaqueUi)));
  EXPECT_EQ(r.text, std::string(kNoAddressesText) + kMore + "0$UI Decode Error code:36");
}

// Unlike kOpaqueUi, an empty TPDU has an error that depends on the direction: 95 when
// mobile-terminated, the code a cut-off SMS-DELIVER gets there, and 36 when mobile-originated.
TEST(ForwardSMReq, EmptyUi) {
  const Rendered mt = Render({.version = 3, .opcode = 44}, Tlv(0x30, kNoAddresses + std::string("04 00")));
  EXPECT_EQ(mt.result, 1);
  EXPECT_EQ(mt.text, std::string(kNoAddressesText) + kMore + "0$UI Decode Error code:95");
  const Rendered mo = Render({.version = 3, .opcode = 46}, Tlv(0x30, kNoAddresses + std::string("04 00")));
  EXPECT_EQ(mo.result, 1);
  EXPECT_EQ(mo.text, std::string(kNoAddressesText) + "UI Decode Error code:36");
}

// Septets are written as their values: a zero septet (the GSM commercial
// at) ends the user-data text, and the septet 0x24 is a "$" of the text.
TEST(ForwardSMReq, SeptetValuesAsTheyStand) {
  // The first TPDU octet 01 has TP-VPF 0, so there is neither a validity octet in the input nor a
  // TP-VP item in the text. The head stops after "TP-UDL:" and each tail starts with the septet
  // count.
  const std::string head = "ForwardSMReq$No Dest Address$No Original Address$TP-MTI:1$TP-RP:0$TP-UDHI:0$TP-SRR:0$"
                           "TP-RD:0$TP-VPF:0$TP-MR:5$TP-DA-npi:1$TP-DA-ton:1$TP-DA-ext:1$TP-DA-num:4$"
                           "TP-DA-ISDN:1234$TP-PID:0$TP-DCS:0$TP-UDL:";
  // Septets are packed from the low bits up. 41 12 gives 0x41 and then 0x12 shifted left by one,
  // 0x24, so the text ends in a "$" that is dropped like a closing separator. A4 60 10 gives 0x24,
  // 0x41 and 0x41, where the "$" comes first and stays. 00 21 gives 0x00 and 0x42, printed as
  // "@B".
  const struct {
    const char* why;
    const char* ud;  // TP-UDL and the packed septets
    std::string tail;
  } cases[] = {
      {"a zero septet is the commercial at and the text goes on", "02 41 00", "2$TP-UD:A@"},
      {"a zero first septet too", "02 00 21", "2$TP-UD:@B"},
      {"0x24 is a dollar sign, and a final one is dropped", "02 41 12", "2$TP-UD:A"},
      {"0x24 inside the text stays", "03 A4 60 10", "3$TP-UD:$AA"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string submit = "01 05 04 91 21 43 00 00 " + std::string(c.ud);
    // The inner wrapper gives the TPDU its own length, which differs between two and three packed
    // octets; the outer one closes the sequence around it.
    const Rendered r = Render({.version = 3, .opcode = 46}, Tlv(0x30, kNoAddresses + Tlv(0x04, submit)));
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.text, head + c.tail);
  }
}

// The TPDUs that tell the directions apart in a result: an
// SMS-DELIVER-REPORT is refused mobile-originated, an SMS-SUBMIT-REPORT
// mobile-terminated.
constexpr const char* kDeliverReportRsp = "30 04 04 02 00 00";
// The TPDU is 01 for the type, 00 for TP-PI and seven timestamp octets. With TP-PI 0 no further
// items follow the timestamp.
constexpr const char* kSubmitReportRsp = "30 0B 04 09 01 00 11 11 11 11 11 11 11";
constexpr const char* kDeliverReportText = "ForwardSMRsp$TP-MTI:0$TP-UDHI:0$TP-PI:0";
constexpr const char* kSubmitReportText =
    "ForwardSMRsp$TP-MTI:1$TP-UDHI:0$TP-PI:0$TP-SCTS-YEAR:11$TP-SCTS-MONTH:11$TP-SCTS-DAY:11$TP-SCTS-HOUR:11$"
    "TP-SCTS-MINUTE:11$TP-SCTS-SECOND:11$TP-SCTS-LZ:11";

// Only version 3 results carry sm-RP-UI, so only the version 3 rules are
// reachable: opcode 44 or a component towards the service centre give
// mobile-terminated, first rule first; otherwise opcode 46 gives
// mobile-originated.
TEST(ForwardSMRsp, Direction) {
  // Opcode 44 with component direction 1 stays mobile-terminated, so the opcode is looked at
  // first. With opcode 46 only component direction 0 changes the outcome; 1, 2 and 200 are alike,
  // and the context has no influence.
  const struct {
    uint8_t opcode, appContextId, componentDirection;
    Dir dir;
  } cases[] = {
      {44, 0, 0, kMt}, {44, 21, 1, kMt}, {44, 0, 7, kMt},  {46, 0, 0, kMt},
      {46, 0, 1, kMo}, {46, 25, 1, kMo}, {46, 0, 2, kMo}, {46, 25, 200, kMo},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("opcode " + std::to_string(c.opcode) + " context " + std::to_string(c.appContextId) +
                 " direction " + std::to_string(c.componentDirection));
    const RenderCall call{.version = 3,
                    .componentType = kResult,
                    .opcode = c.opcode,
                    .componentDirection = c.componentDirection,
                    .appContextId = c.appContextId};
    const Rendered deliverReport = Render(call, kDeliverReportRsp);
    const Rendered submitReport = Render(call, kSubmitReportRsp);
    EXPECT_EQ(deliverReport.result, 1);
    // No row is kUnknown, so exactly one of the two reports is accepted each time. A direction
    // that let both pass would fail here.
    EXPECT_EQ(deliverReport.text, c.dir == kMt ? kDeliverReportText : "ForwardSMRsp$UI Decode Error code:36");
    EXPECT_EQ(submitReport.text, c.dir == kMo ? kSubmitReportText : "ForwardSMRsp$UI Decode Error code:36");
  }
}

// sm-RP-UI counts only as the first element of the sequence: in 30 06 30 00 04 02 00 00 a usable
// TPDU follows the empty container and is still not printed. The version 1 row passes a complete
// version 3 result, which shows that the version decides before the content is looked at.
TEST(ForwardSMRsp, WithoutUi) {
  const struct {
    const char* why;
    uint8_t version;
    const char* hex;
  } cases[] = {
      {"version 3, empty sequence", 3, "30 00"},
      {"version 3, extension container before sm-RP-UI", 3, "30 06 30 00 04 02 00 00"},
      {"version 3, unknown first element", 3, "30 03 81 01 00"},
      {"version 2, any content", 2, "04 02 00 00"},
      {"version 2, one octet", 2, "FF"},
      {"version 1", 1, kDeliverReportRsp},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const Rendered r = Render({.version = c.version, .componentType = kResult, .opcode = 44}, c.hex);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.text, "ForwardSMRsp");
  }
}

// An element that is present but empty is an error, while a missing one leaves the bare title. The
// code is 36 even for opcode 44, where the empty request gives 95.
TEST(ForwardSMRsp, EmptyUiFails) {
  const Rendered r = Render({.version = 3, .componentType = kResult, .opcode = 44}, "30 02 04 00");
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.text, "ForwardSMRsp$UI Decode Error code:36");
}

// Parameters of other projects' tests. Their opaque sm-RP-UI octets are no
// TPDU here (TP-MTI 3); the real TPDUs show the user-data header decoded as
// text: its first septet 0x05 and then a zero that ends the text.
TEST(ForwardSM, PeerVectors) {
  // An extension container to append to the parameters. No expected text mentions it, so it has to
  // be passed over silently.
  const std::string ext =
      "3027a020300a06032a03040b0c0d0e0f300506032a0306300b06032a030515161718191aa1031f2021";
  // The first octet 51 sets TP-UDHI. The six header octets 05 00 03 EF 02 01 fill 48 bits and take
  // seven septets, printed as \x05, @, \f, x, a full stop, a space and @. With the 34 characters
  // from "Hello" on they make up the TP-UDL of 41.
  const std::string j01Ui =
      "51530b919989887707f00000ad29050003ef0201906536fb0d0a854221502c1603c96432d06c3603d1683450ad5603d96c36";
  // An SMS-DELIVER whose timestamp 70 50 51 51 10 11 21 is read with swapped nibbles, as 07 05 15
  // 15 01 11 12, and printed without leading zeros. The header differs from the one above in EB
  // for EF, which turns the "x" into "X".
  const std::string j04Ui = "e40a91214365870900007050515110112117050003eb0201906536fbcd02dddf723619140a8500";
  const std::string j01Text =
      "TP-MTI:1$TP-RP:0$TP-UDHI:1$TP-SRR:0$TP-RD:0$TP-VPF:2$TP-MR:83$TP-DA-npi:1$TP-DA-ton:1$TP-DA-ext:1$"
      "TP-DA-num:11$TP-DA-ISDN:99988877700$TP-PID:0$TP-DCS:0$TP-VP:173$TP-UDL:41$"
      "TP-UD:\x05@\fx. @Hello !!!! 111 222 333 444 555 666";
  const std::string j04Text =
      "TP-MTI:0$TP-MMS:1$TP-RP:1$TP-UDHI:1$TP-SRI:1$TP-OA-npi:1$TP-OA-ton:1$TP-OA-ext:1$TP-OA-num:10$"
      "TP-OA-ISDN:1234567890$TP-PID:0$TP-DCS:0$TP-SCTS-YEAR:7$TP-SCTS-MONTH:5$TP-SCTS-DAY:15$TP-SCTS-HOUR:15$"
      "TP-SCTS-MINUTE:1$TP-SCTS-SECOND:11$TP-SCTS-LZ:12$TP-UDL:23$TP-UD:\x05@\fX. @Hello, world !!!";
  const std::string scDa223 = AddressItems(1, 1, 1, "Dest Address is SC address:", "223334990223") + "$";
  const std::string msisdnOa231 = AddressItems(1, 1, 1, "Original Address is msISDN:", "2311231234334") + "$";
  const std::string scDa231 = AddressItems(1, 1, 1, "Dest Address is SC address:", "2311231234334") + "$";
  const std::string msisdnOa223 = AddressItems(1, 1, 1, "Original Address is msISDN:", "223334990223") + "$";
  // The eight IMSI octets 10 21 22 22 11 82 15 F4 appear as raw characters, so 21 is "!" and 22 a
  // quotation mark.
  const std::string imsiDa011 = "Dest Address is IMSI:\x10!\"\"\x11\x82\x15\xF4$";
  const std::string scOa181 = AddressItems(1, 1, 1, "Original Address is SC address:", "18129600096") + "$";
  const std::string imsiDa100 = "Dest Address is IMSI:\x01\x80\x38\x43\x54\x65\x76\xF7$";
  const std::string scOa111 = AddressItems(1, 1, 1, "Original Address is SC address:", "1111122222") + "$";
  const RenderCall mo3{.version = 3, .opcode = 46};
  // For requests of version 3 the opcode alone gives the direction, so neither call needs hints.
  // The results further down with opcode 46 do set component direction 1, because 0 would make
  // them mobile-terminated.
  const RenderCall mt3{.version = 3, .opcode = 44};
  // The sequence lengths are written out in the hex here, so a change to ext or to a TPDU string
  // means correcting them: MOFSM-A05 has 47, or 71, for 9 and 10 octets of addresses and 52 of
  // user data. j01Ui and j04Ui each occur in both directions, once decoded and once refused with
  // 36.
  const struct {
    const char* id;
    RenderCall call;
    std::string hex;
    std::string text;
  } peers[] = {
      {"MOFSM-A01", mo3, "3026840791223343992032820891321132214333f404110b16212c37424d00010203040506070908",
       "ForwardSMReq$" + scDa223 + msisdnOa231 + "UI Decode Error code:36"},
      {"MOFSM-A03", mo3,
       "303a8500850004340b16212c37424d00010203040506070908010202020202020303030303030303030304040404040463584d42"
       "372c2c21160b0b00",
       "ForwardSMReq$No Dest Address$No Original Address$UI Decode Error code:36"},
      {"MOFSM-A04", mo3,
       "3050800802011132547698f08406b6103254769804090b16212c37424d5863" + ext + "040842801821324354f5",
       "ForwardSMReq$Dest Address is IMSI:\x02\x01\x11\x32\x54\x76\x98\xF0$" +
           AddressItems(6, 3, 1, "Original Address is SC address:", "0123456789") + "$UI Decode Error code:36"},
      {"MOFSM-A05", mo3, "3047840791223343992032820891321132214333f40432" + j01Ui,
       "ForwardSMReq$" + scDa223 + msisdnOa231 + j01Text},
      {"MOFSM-A06", mo3, "3051840891321132214333f4820791223343992032" "0432" + j01Ui + "040800012132339409f2",
       "ForwardSMReq$" + scDa231 + msisdnOa223 + j01Text},
      {"MOFSM-A07 as mt-ForwardSM: SMS-SUBMIT refused", mt3, "30388500850004 32" + j01Ui,
       "ForwardSMReq$No Dest Address$No Original Address$" + std::string(kMore) + "0$UI Decode Error code:36"},
      {"MTFSM-A01", mt3,
       "3049800810212222118215f48407918121690090f604340b16212c37424d00010203040506070908010202020202020303030303"
       "030303030304040404040463584d42372c2c21160b0b00",
       "ForwardSMReq$" + imsiDa011 + scOa181 + kMore + "0$UI Decode Error code:36"},
      {"MTFSM-A03", mt3, "303c800810212222118215f48407918121690090f60427" + j04Ui,
       "ForwardSMReq$" + imsiDa011 + scOa181 + kMore + "0$" + j04Text},
      {"MTFSM-A04", mt3, "3066800801803843546576f784069111112122220427" + j04Ui + "0500" + ext,
       "ForwardSMReq$" + imsiDa100 + scOa111 + kMore + "1$" + j04Text},
      {"FSM-A03 in the MO relay context: SMS-DELIVER refused",
       {.version = 2, .opcode = 46, .componentDirection = 0, .appContextId = 21},
       "303c840791223343992032820891321132214333f40427" + j04Ui,
       "ForwardSMReq$" + scDa223 + msisdnOa231 + "UI Decode Error code:36"},
      {"FSM-A04 in the MT relay context",
       {.version = 2, .opcode = 46, .componentDirection = 1, .appContextId = 25},
       "303e840891321132214333f48207912233439920320427" + j04Ui + "0500",
       "ForwardSMReq$" + scDa231 + msisdnOa223 + kMore + "1$" + j04Text},
      {"MOFSM-R02", {.version = 3, .componentType = kResult, .opcode = 46, .componentDirection = 1},
       "3035040a0101705051511011212c" + ext,
       "ForwardSMRsp$TP-MTI:1$TP-UDHI:0$TP-PI:1$TP-SCTS-YEAR:7$TP-SCTS-MONTH:5$TP-SCTS-DAY:15$TP-SCTS-HOUR:15$"
       "TP-SCTS-MINUTE:1$TP-SCTS-SECOND:11$TP-SCTS-LZ:12$TP-PID:44"},
      {"MOFSM-R01: opaque sm-RP-UI", {.version = 3, .componentType = kResult, .opcode = 46, .componentDirection = 1},
       "303004050b16212c37" + ext, "ForwardSMRsp$UI Decode Error code:36"},
      {"MTFSM-R02", {.version = 3, .componentType = kResult, .opcode = 44},
       "302e040300012c" + ext, "ForwardSMRsp$TP-MTI:0$TP-UDHI:0$TP-PI:1$TP-PID:44"},
  };
  for (const auto& p : peers) {
    SCOPED_TRACE(p.id);
    const Rendered r = Render(p.call, p.hex);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.text, p.text);
  }
}

}  // namespace
}  // namespace md::rtest
