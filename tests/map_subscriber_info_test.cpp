// The subscriber-information and tracing entries (provideSubscriberInfo,
// anyTimeInterrogation and their result, activateTraceMode,
// deactivateTraceMode and their result), through the decode entry points with
// the operation code and the version, on their edge cases and on peer vectors.
#include <gtest/gtest.h>

#include <string>

#include "map/subscriber_info.h"
#include "test_support.h"

using namespace md::ber;
using namespace md::map;
using md::entry::DecodeEntry;
using md::hex::Bytes;
using md::hex::Tlv;
using mdtest::Cat;
using mdtest::Code;
using mdtest::DecodeArg;
using mdtest::DecodeRes;
using mdtest::Hex;
using mdtest::RecordHex;
using mdtest::ToHex;

namespace {

// These are 39 octets, an [0] element of 34 and an [1] element of 5, with no wrapper around the
// two. A vector that uses them puts a tag and the length 27 hex (39) in front, as in "a327" or
// "3027", so a change of size here must be carried into those length octets and the outer ones.
constexpr const char* kExt = "a020300a06032a03040b0c0d0e0f300506032a0306300b06032a030515161718191aa1031f2021";

// T(tag, content): one element with its definite length, as hex; S: a
// SEQUENCE.
std::string T(uint8_t tag, const std::string& content) { return ToHex(Tlv(tag, Hex(content))); }
// Calls can be nested because Hex accepts both the blanks typed in the tests and the spaced
// upper-case text that ToHex returns. Lengths are worked out from the inside outwards: S("a200")
// gives 30 02 A2 00, and S(S("a200")) gives 30 04 30 02 A2 00.
std::string S(const std::string& content) { return T(0x30, content); }

// One parameter, its slot, and the error code it gives.
struct Case {
  const char* why;
  DecodeEntry component;
  uint8_t opcode;
  uint8_t version;
  std::string hex;
  // In the tables below BER_ERR_MISSING means that another element stands where a mandatory one
  // belongs, and BER_ERR_NO_DATA mostly that the octets end there. BER_ERR_OVERRUN stands for a
  // tag that fits neither an optional element's place nor a choice. An octet string that is too
  // long gives BER_ERR_SIZE, and a NULL or INTEGER of a bad length BER_ERR_LENGTH.
  uint8_t rc;
};

// Takes a half-open range and compares the return code alone, so a row that expects BER_OK says
// nothing about the decoded fields; the tests with vectors check those. EXPECT_EQ lets the
// remaining rows run after a failure.
void RunCases(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    SCOPED_TRACE(std::string(c->why) + ": " + c->hex);
    auto d = mdtest::Decode(c->component, c->opcode, c->version, Hex(c->hex));
    EXPECT_EQ(Code(d.code), Code(c->rc));
  }
}

constexpr DecodeEntry A = DecodeEntry::Argument;
constexpr DecodeEntry R = DecodeEntry::Result;

// --- provideSubscriberInfo argument -----------------------------------------

TEST(ProvideSubscriberInfoArg, EdgeCases) {
  // The order of elements decides the outcome. Behind imsi, the extension a3 is a known later
  // element, so the optional lmsi is passed over and requestedInfo is reported missing, while 85
  // is unknown there and gives BER_ERR_OVERRUN. Once requestedInfo has been read, whatever follows
  // is skipped, even an lmsi that comes too late.
  const Case cases[] = {
      {"imsi and an empty requestedInfo", A, 70, 3, S("8006112122334344 a200"), BER_OK},
      {"imsi, lmsi, requestedInfo, extension and unknown [4]", A, 70, 3,
       S("8006112122334344 81040b16212c a2028000 a300 840104"), BER_OK},
      {"imsi and extension [3] but no requestedInfo", A, 70, 3, S("8006112122334344 a300"), BER_ERR_MISSING},
      {"parameter ends behind imsi", A, 70, 3, S("8006112122334344"), BER_ERR_NO_DATA},
      {"parameter ends behind lmsi", A, 70, 3, S("8006112122334344 81040b16212c"), BER_ERR_NO_DATA},
      {"empty SEQUENCE: imsi missing at the end", A, 70, 3, "3000", BER_ERR_NO_DATA},
      {"imsi missing, requestedInfo first", A, 70, 3, S("a2028000"), BER_ERR_MISSING},
      {"second element [5]: not allowed before requestedInfo", A, 70, 3, S("8006112122334344 8500 a200"),
       BER_ERR_OVERRUN},
      {"lmsi behind requestedInfo: skipped as extension", A, 70, 3, S("8006112122334344 a200 81040b16212c"), BER_OK},
      {"imsi of 9 octets", A, 70, 3, S("8009111111111111111111 a200"), BER_ERR_SIZE},
      {"lmsi of 5 octets", A, 70, 3, S("8006112122334344 81050b16212c01 a200"), BER_ERR_SIZE},
      {"requestedInfo's NULL with content", A, 70, 3, S("8006112122334344 a203800100"), BER_ERR_LENGTH},
      {"requestedInfo with an unknown element: skipped", A, 70, 3, S("8006112122334344 a204 83008000"), BER_OK},
  };
  RunCases(std::begin(cases), std::end(cases));
}

// --- anyTimeInterrogation argument ------------------------------------------

TEST(AnyTimeInterrogationArg, EdgeCases) {
  // The three elements stand in a fixed order, and requestedInfo and gsmSCF-Address are both
  // mandatory, so swapping them gives BER_ERR_MISSING. The [0] wrapper of subscriberIdentity must
  // hold one alternative exactly: a second one inside it is refused, not skipped as it would be at
  // the end of a SEQUENCE.
  const Case cases[] = {
      {"imsi identity, empty requestedInfo, gsmSCF-Address", A, 71, 3, S("a008 8006112122334344 a100 8303914433"),
       BER_OK},
      {"extension [2] behind gsmSCF-Address", A, 71, 3, S("a0048102915f a100 8303914433 a200"), BER_OK},
      {"gsmSCF-Address before requestedInfo", A, 71, 3, S("a0048102915f 8303914433 a100"), BER_ERR_MISSING},
      {"parameter ends behind requestedInfo", A, 71, 3, S("a0048102915f a100"), BER_ERR_NO_DATA},
      {"extension [2] where gsmSCF-Address stands", A, 71, 3, S("a0048102915f a100 a200"), BER_ERR_MISSING},
      {"subscriberIdentity missing", A, 71, 3, S("a100 8303914433"), BER_ERR_MISSING},
      {"empty SEQUENCE", A, 71, 3, "3000", BER_ERR_NO_DATA},
      {"subscriberIdentity [0] holding two alternatives", A, 71, 3, S("a008 8102915f 8102915f a100 8303914433"),
       BER_ERR_NO_DATA},
      {"subscriberIdentity alternative [2]", A, 71, 3, S("a0048202915f a100 8303914433"), BER_ERR_OVERRUN},
      {"imsi identity of 9 octets", A, 71, 3, S("a00b8009111111111111111111 a100 8303914433"), BER_ERR_SIZE},
      {"gsmSCF-Address of 10 octets", A, 71, 3, S("a0048102915f a100 830a91111111111111111111"), BER_ERR_SIZE},
      {"empty gsmSCF-Address", A, 71, 3, S("a0048102915f a100 8300"), BER_ERR_LENGTH},
  };
  RunCases(std::begin(cases), std::end(cases));
}

// --- provideSubscriberInfo and anyTimeInterrogation result ------------------

TEST(SubscriberInfoRes, EdgeCasesInBothSlots) {
  // Both operations deliver their result in subscriberInfoRes, so one table runs under either
  // operation code and must give the same codes.
  for (uint8_t opcode : {70, 71}) {
    SCOPED_TRACE(opcode);
    // Read the wrappers from the outside: the first S is the result, the second subscriberInfo,
    // T(0xA0) locationInformation and T(0xA3) cellIdOrLAI. A SEQUENCE tolerates extra or misplaced
    // elements by skipping its remainder, but the wrappers of the two choices do not: a1 04 80 00
    // 80 00 holds a second alternative and fails. An element skipped in this way leaves the code
    // at BER_OK, so its absence from the record is not visible here.
    const Case cases[] = {
        {"empty subscriberInfo", R, opcode, 3, S("3000"), BER_OK},
        {"subscriberInfo and extension", R, opcode, 3, S("3000 3000"), BER_OK},
        {"empty SEQUENCE: subscriberInfo missing at the end", R, opcode, 3, "3000", BER_ERR_NO_DATA},
        {"subscriberInfo missing, [0] first", R, opcode, 3, S("a000"), BER_ERR_MISSING},
        {"subscriberState netDetNotReachable", R, opcode, 3, S(S("a1030a0101")), BER_OK},
        {"subscriberState notProvidedFromVLR", R, opcode, 3, S(S("a1028200")), BER_OK},
        {"subscriberState alternative [3]", R, opcode, 3, S(S("a1028300")), BER_ERR_OVERRUN},
        {"subscriberState [1] holding two alternatives", R, opcode, 3, S(S("a10480008000")), BER_ERR_NO_DATA},
        {"subscriberState [1] empty: the choice reads past it", R, opcode, 3, S(S("a100")), BER_ERR_NO_DATA},
        {"netDetNotReachable of two octets", R, opcode, 3, S(S("a1040a020001")), BER_ERR_LENGTH},
        {"camelBusy with content", R, opcode, 3, S(S("a103810100")), BER_ERR_LENGTH},
        {"locationInformation with element [5] behind cellIdOrLAI: skipped", R, opcode, 3,
         S(S(T(0xA0, "a3078105 42f4107530 850100"))), BER_OK},
        {"cellIdOrLAI [3] holding one more element", R, opcode, 3,
         S(S(T(0xA0, T(0xA3, "800727f443799e29a0 8000")))), BER_ERR_NO_DATA},
        {"cellIdFixedLength of 8 octets", R, opcode, 3, S(S(T(0xA0, T(0xA3, "800827f443799e29a001")))),
         BER_ERR_SIZE},
        {"laiFixedLength of 6 octets", R, opcode, 3, S(S(T(0xA0, T(0xA3, "810642f410753001")))), BER_ERR_SIZE},
        {"cellIdOrLAI alternative [2]", R, opcode, 3, S(S(T(0xA0, T(0xA3, "820342f410")))), BER_ERR_OVERRUN},
        {"geographicalInformation of 9 octets", R, opcode, 3, S(S(T(0xA0, "8009100000000000000000"))),
         BER_ERR_SIZE},
        {"geographicalInformation of 3 octets", R, opcode, 3, S(S(T(0xA0, "8003100000"))), BER_OK},
        {"locationNumber of 11 octets", R, opcode, 3, S(S(T(0xA0, "820b0000000000000000000000"))), BER_ERR_SIZE},
        {"empty locationNumber", R, opcode, 3, S(S(T(0xA0, "8200"))), BER_OK},
        {"vlr-number of 10 octets", R, opcode, 3, S(S(T(0xA0, "810a91111111111111111111"))), BER_ERR_SIZE},
        {"ageOfLocationInformation empty", R, opcode, 3, S(S(T(0xA0, "0200"))), BER_ERR_LENGTH},
        {"locationInformation elements out of order: the rest skipped", R, opcode, 3,
         S(S(T(0xA0, "810291f1 020101"))), BER_OK},
        {"subscriberState before locationInformation: skipped with it", R, opcode, 3, S(S("a1028000 a000")),
         BER_OK},
        {"an OCTET STRING where subscriberInfo stands", R, opcode, 3, S("0400"), BER_ERR_MISSING},
    };
    RunCases(std::begin(cases), std::end(cases));
  }
}

TEST(SubscriberInfoRes, PeerVectors) {
  for (const char* hex : {"30063004a1028100", "302f3004a10281003027a020300a06032a03040b0c0d0e0f300506032a0306300b06032a"
                                               "030515161718191aa1031f2021"}) {
    SCOPED_TRACE(hex);
    auto d = DecodeRes(70, 3, hex);
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    EXPECT_EQ(d.param->subscriberInfoRes.subscriberInfo.hasSubscriberState, 1);
    EXPECT_EQ(d.param->subscriberInfoRes.subscriberInfo.subscriberState.choice, 1);  // camelBusy
  }
}

TEST(SubscriberInfoRes, LaiAndNotReachableReason) {
  // The location information is valid here, so the error can come from nothing but the state that
  // follows it.
  auto d = DecodeRes(70, 3, S(S(T(0xA0, "82020102 a307810542f4107530") + "a1050a03010203")));
  // The [1] wrapper holds a netDetNotReachable of three octets: a length error.
  EXPECT_EQ(Code(d.code), Code(BER_ERR_LENGTH));

  d = DecodeRes(70, 3, S(S(T(0xA0, "82020102 a307810542f4107530") + "a1030a0103")));
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  const auto& s = d.param->subscriberInfoRes.subscriberInfo;
  // locationNumber carries its length in a field of its own, where imsi relies on FF filling.
  EXPECT_EQ(s.locationInformation.locationNumberLength, 2);
  EXPECT_EQ(ToHex(s.locationInformation.locationNumber, 2), "01 02");
  // Choice 1 is the location area, five octets long; the two octets left over from the seven of
  // the longer alternative are zero, not FF.
  EXPECT_EQ(RecordHex(s.locationInformation.cellIdOrLAI), "01 42 F4 10 75 30 00 00");
  EXPECT_EQ(s.subscriberState.choice, 2);
  // The reason is the content octet of 0a 01 03, stored beside the choice; 2 is the alternative
  // for the universal ENUMERATED tag.
  EXPECT_EQ(s.subscriberState.notReachableReason, 3u);
}

// --- activateTraceMode, deactivateTraceMode ---------------------------------

TEST(TraceModeArgs, EdgeCases) {
  // Since imsi is optional, the first tag may already be that of traceReference, and other tags
  // there are refused as BER_ERR_OVERRUN. The constructed bit counts: behind traceReference, a2 is
  // the extension of a deactivate, while the primitive 82 at its start is not accepted. A
  // traceReference has one or two octets; three and none both give BER_ERR_SIZE.
  const Case cases[] = {
      {"activate: imsi, traceReference, traceType", A, 50, 3, S("8006112122334344 81021234 820101"), BER_OK},
      {"activate: without imsi", A, 50, 2, S("81021234 820101"), BER_OK},
      {"activate: omc-Id and extension", A, 50, 3, S("81021234 820101 8305914433 2211 a400"), BER_OK},
      {"activate: omc-Id, extension and an unknown element", A, 50, 3, S("810112 820101 830191 a400 8502 0000"),
       BER_OK},
      {"activate: first element [5]", A, 50, 3, S("8500 81021234 820101"), BER_ERR_OVERRUN},
      {"activate: traceReference missing", A, 50, 3, S("8006112122334344 820101"), BER_ERR_MISSING},
      {"activate: traceType missing, parameter ends", A, 50, 3, S("81021234"), BER_ERR_NO_DATA},
      {"activate: traceType missing, omc-Id follows", A, 50, 3, S("81021234 8303914433"), BER_ERR_MISSING},
      {"activate: empty SEQUENCE", A, 50, 3, "3000", BER_ERR_NO_DATA},
      {"activate: traceReference of 3 octets", A, 50, 3, S("8103123456 820101"), BER_ERR_SIZE},
      {"activate: traceType of no octet", A, 50, 3, S("81021234 8200"), BER_ERR_LENGTH},
      {"activate: omc-Id of 21 octets", A, 50, 3,
       S("81021234 820101 8315911111111111111111111111111111111111111111"), BER_ERR_SIZE},
      {"activate: imsi of 9 octets", A, 50, 3, S("8009111111111111111111 81021234 820101"), BER_ERR_SIZE},
      {"deactivate: imsi and a traceReference of 2 octets", A, 51, 3, S("8006112122334344 81021234"), BER_OK},
      {"deactivate: traceReference only, extension", A, 51, 3, S("810112 a200"), BER_OK},
      {"deactivate: traceReference of 0 octets", A, 51, 3, S("8006112122334344 8100"), BER_ERR_SIZE},
      {"deactivate: first element [2] primitive", A, 51, 3, S("8200 81021234"), BER_ERR_OVERRUN},
      {"deactivate: extension where traceReference stands", A, 51, 3, S("8006112122334344 a200"),
       BER_ERR_MISSING},
      {"deactivate: parameter ends behind imsi", A, 51, 3, S("8006112122334344"), BER_ERR_NO_DATA},
  };
  RunCases(std::begin(cases), std::end(cases));
}

TEST(TraceModeArgs, Fields) {
  auto d = DecodeArg(50, 3, S("8006112122334344 81021234 8202 0105 8305914433 2211"));
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  const auto& a = d.param->activateTraceModeArg;
  EXPECT_EQ(a.hasImsi, 1);
  EXPECT_EQ(ToHex(a.imsi, 8), "11 21 22 33 43 44 FF FF");
  // A length octet comes before the two octets of room, so 02 12 34 is a full reference.
  EXPECT_EQ(RecordHex(a.traceReference), "02 12 34");
  EXPECT_EQ(a.traceType, 5);  // the INTEGER's last octet
  EXPECT_EQ(a.hasOmcId, 1);
  EXPECT_EQ(a.omcId.indicator, 0x91);
  // The omc-Id has four digit octets, 44 33 22 11, and each holds two digits.
  EXPECT_EQ(a.omcId.digitCount, 8);

  // From here d holds the deactivate argument, so its fields are read through d.param again and
  // not through the reference taken above.
  d = DecodeArg(51, 3, S("810177"));
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  EXPECT_EQ(d.param->deactivateTraceModeArg.hasImsi, 0);
  // A reference of one octet has length 1, and the unused second octet is zero.
  EXPECT_EQ(RecordHex(d.param->deactivateTraceModeArg.traceReference), "01 77 00");
}

TEST(TraceModeRes, VersionTable) {
  struct V {
    uint8_t version;
    std::string hex;
    uint8_t rc;
  };
  // The version is judged before the content: 0 and 4 are refused even where the octets are well
  // formed, and 4 with "ff" still gives BER_ERR_VERSION. Version 2 accepts 30 05 a0 although its
  // length runs past the end, so it is under version 3 that the SEQUENCE and its extension are
  // really checked.
  const V cases[] = {
      {1, "ff ff", BER_OK},  // not read
      {2, "30 05 a0", BER_OK},
      {3, "3000", BER_OK},
      {3, S("a000"), BER_OK},
      {3, S(std::string("a027") + kExt), BER_OK},
      {3, S("8500 a000"), BER_OK},          // unknown element and all behind it skipped
      {3, S("a000 a000"), BER_OK},          // a second extension is skipped as unknown
      {3, "3003 a000", BER_ERR_END_NO_DATA},  // the SEQUENCE claims an octet more than the parameter holds
      {3, "3004 a005 0000", BER_ERR_NO_DATA},  // the extension claims more octets than there are
      {0, "3000", BER_ERR_VERSION},
      {4, "3000", BER_ERR_VERSION},
      {4, "ff", BER_ERR_VERSION},
  };
  // The results of activate and deactivate follow the same rules, so each row runs under both
  // operation codes.
  for (uint8_t opcode : {50, 51}) {
    for (const V& c : cases) {
      SCOPED_TRACE(std::to_string(opcode) + " v" + std::to_string(c.version) + ": " + c.hex);
      auto d = mdtest::Decode(R, opcode, c.version, Hex(c.hex));
      EXPECT_EQ(Code(d.code), Code(c.rc));
    }
  }
  // An empty parameter never reaches the entry: accepted under any version.
  EXPECT_EQ(Code(DecodeRes(50, 4, "").code), Code(BER_OK));
}

}  // namespace
