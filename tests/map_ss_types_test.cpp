// The supplementary-service data types, through the operations that carry
// them: the registerSS result (SS-Info, slot 110) and the interrogateSS
// result (slot 114) reach every type of the family.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "map/ss.h"
#include "map/ss_types.h"
#include "test_support.h"

using namespace md::ber;
using namespace md::map;
using md::entry::DecodeEntry;
using md::hex::Tlv;
using mdtest::Cat;
using mdtest::Code;
using mdtest::Hex;
using mdtest::RecordHex;

namespace {

using Bytes = std::vector<uint8_t>;

// Byte-packed records in the listed field order.
static_assert(offsetof(ForwardingFeature, forwardedToNumber) == 6 &&
              offsetof(ForwardingFeature, noReplyConditionTime) == 42);
// Offsets such as 11 and 31 are odd, so a padding octet slipping in ahead of one of these members
// would move it and stop the build here. The RecordHex comparisons further down depend on the same
// packing, since they compare a record octet by octet.
static_assert(offsetof(CUGSubscription, intraCugOptions) == 6 && offsetof(CUGSubscription, basicServiceGroupList) == 11);
static_assert(offsetof(CUGInfo, hasCugFeatureList) == 205 && offsetof(SSData, ccbsFeature) == 31);
static_assert(offsetof(GenericServiceInfo, ccbsFeatureList) == 11 && offsetof(GenericServiceInfoPair, info) == 1);
// One octet of choice is followed by alternatives that share their storage from offset 1, and
// ForwardingInfo sets the size. Read an alternative only after checking choice, otherwise the
// octets belong to another type.
static_assert(offsetof(SSInfo, ssData) == 1 && sizeof(SSInfo) == 1 + sizeof(ForwardingInfo));

using md::hex::Repeat;

mdtest::Decoded Res(uint8_t opcode, uint8_t version, const Bytes& octets) {
  return mdtest::Decode(DecodeEntry::Result, opcode, version, octets);
}

// An SS-Info whose alternative is an SS-Data (registerSS result).
Bytes SsData(const Bytes& content) { return Tlv(0xA3, content); }

// --- Lists: capacity, emptiness ----------------------------------------------

struct ListCase {
  const char* what;
  uint8_t opcode;  // result slot 100 + opcode
  uint8_t version;
  // Returns the complete parameter with n entries in the list under test. A plain function pointer
  // is enough because the lambdas capture nothing.
  Bytes (*build)(size_t n);
  // The tests decode this many entries and then one more, so a changed array size in the record
  // has to be changed here too.
  size_t capacity;
  // Also called after a failed decode, so it must read the count directly and not depend on a
  // choice or an outer count having been set.
  size_t (*count)(const md::entry::MapParam&);
};

// Entries within a row are identical, and the decoder accepts such duplicates. Sizes follow
// directly: eight times 30 03 84 01 05 is 40 octets of list content, and the four CUG
// subscriptions of the overfull case, 14 octets each, make 56.
const ListCase kLists[] = {
    {"ForwardingFeatureList (interrogateSS [3])", 14, 2,
     [](size_t n) { return Tlv(0xA3, Repeat(Hex("30 03 84 01 05"), n)); }, 8,
     [](const md::entry::MapParam& p) -> size_t { return p.interrogateSSRes.forwardingFeatureList.count; }},
    {"BasicServiceGroupList (interrogateSS [2])", 14, 2,
     [](size_t n) { return Tlv(0xA2, Repeat(Hex("83 01 11"), n)); }, 8,
     [](const md::entry::MapParam& p) -> size_t { return p.interrogateSSRes.basicServiceGroupList.count; }},
    {"CallBarringFeatureList (SS-Info [1])", 10, 2,
     [](size_t n) { return Tlv(0xA1, Tlv(0x30, Repeat(Hex("30 03 84 01 05"), n))); }, 8,
     [](const md::entry::MapParam& p) -> size_t { return p.ssInfo.callBarringInfo.callBarringFeatureList.count; }},
    {"CUG-SubscriptionList (SS-Info [2])", 10, 3,
     [](size_t n) { return Tlv(0xA2, Tlv(0x30, Repeat(Hex("30 0C 02 01 01 04 04 00 00 00 01 0A 01 00"), n))); }, 3,
     [](const md::entry::MapParam& p) -> size_t { return p.ssInfo.cugInfo.cugSubscriptionList.count; }},
    {"CUG-FeatureList (SS-Info [2])", 10, 3,
     [](size_t n) {
       // Both lists of a CUG-Info carry tag 0x30, so position alone tells them apart. The
       // subscription list in front, holding one minimal subscription, is needed for the second
       // 0x30 to be taken as the feature list.
       return Tlv(0xA2, Cat({Hex("30 0B 30 09 02 01 01 04 01 07 0A 01 00"), Tlv(0x30, Repeat(Hex("30 03 04 01 00"), n))}));
     },
     8, [](const md::entry::MapParam& p) -> size_t { return p.ssInfo.cugInfo.cugFeatureList.count; }},
    {"Ext-BasicServiceGroupList (CUG-Subscription)", 10, 3,
     [](size_t n) {
       // Four levels deep: CUG-Info, subscription list, subscription, and its own list. The
       // entries carry two-octet codes, 83 02 11 12, which the extended type accepts while the
       // plain BasicServiceCode fails on that length with BER_ERR_SIZE.
       return Tlv(0xA2, Tlv(0x30, Tlv(0x30, Cat({Hex("02 01 01 04 04 00 00 00 01 0A 01 00"),
                                                 Tlv(0x30, Repeat(Hex("83 02 11 12"), n))}))));
     },
     8,
     [](const md::entry::MapParam& p) -> size_t {
       // Entry 0 is read whatever the outer count says. When the inner list is overfull, its own
       // count is still 0 there.
       return p.ssInfo.cugInfo.cugSubscriptionList.entries[0].basicServiceGroupList.count;
     }},
    {"BasicServiceGroupList (SS-Data)", 10, 2,
     [](size_t n) { return SsData(Tlv(0x30, Repeat(Hex("82 01 10"), n))); }, 8,
     [](const md::entry::MapParam& p) -> size_t { return p.ssInfo.ssData.basicServiceGroupList.count; }},
    {"CCBS-FeatureList (genericServiceInfo, version 3)", 14, 3,
     [](size_t n) { return Tlv(0xA4, Cat({Hex("04 01 05"), Tlv(0xA2, Repeat(Hex("30 03 80 01 01"), n))})); }, 5,
     [](const md::entry::MapParam& p) -> size_t { return p.interrogateSSRes.genericServiceInfo.info.ccbsFeatureList.count; }},
};

TEST(SSTypes, ListsHoldExactlyTheirCapacity) {
  for (const ListCase& c : kLists) {
    SCOPED_TRACE(c.what);
    // Filling the array to the last entry must succeed, so the limit test has to come after a list
    // of exactly this size and not one entry early.
    auto full = Res(c.opcode, c.version, c.build(c.capacity));
    ASSERT_EQ(Code(full.code), Code(BER_OK));
    EXPECT_EQ(c.count(*full.param), c.capacity);
    auto one = Res(c.opcode, c.version, c.build(1));
    ASSERT_EQ(Code(one.code), Code(BER_OK));
    EXPECT_EQ(c.count(*one.param), 1u);
    // With a capacity of 8 the ninth entry fails the whole decode; the list is not cut down to the
    // first eight.
    auto over = Res(c.opcode, c.version, c.build(c.capacity + 1));
    EXPECT_EQ(Code(over.code), Code(BER_ERR_TOO_MANY));
    EXPECT_EQ(c.count(*over.param), 0u) << "the count is written only on success";
  }
}

// Which error an empty list gives depends on what lies behind it. After A2 00 the parameter is
// over, hence BER_ERR_NO_DATA. In A3 05 30 00 02 01 03 the entry reader finds tag 0x02, which is
// neither 0x82 nor 0x83, hence BER_ERR_OVERRUN.
TEST(SSTypes, EmptyListIsRejected) {
  // The first entry is read before any end test: it reads what follows.
  EXPECT_EQ(Code(Res(14, 2, Hex("A2 00")).code), Code(BER_ERR_NO_DATA));
  EXPECT_EQ(Code(Res(14, 2, Hex("A3 00")).code), Code(BER_ERR_NO_DATA));
  // Inside SS-Data the empty list's entry reader meets the next element.
  EXPECT_EQ(Code(Res(10, 2, SsData(Hex("30 00 02 01 03"))).code), Code(BER_ERR_OVERRUN));
}

// --- BasicServiceCode and the explicit tag ----------------------------------

TEST(SSTypes, BasicServiceCode) {
  struct Case {
    const char* hex;  // an interrogateSS basicServiceGroupList
    uint8_t rc;
    // Compared for rows that expect BER_OK; the zeros in the failing rows are not looked at.
    uint8_t choice, code;
  };
  // Tag 0x82 is stored as choice 0 and 0x83 as choice 1, and the code must be exactly one octet.
  // 83 02 11 12 and 83 00 miss that from either side, while 0x84 is no alternative at all and
  // fails before its length matters.
  const Case cases[] = {
      {"A2 03 82 01 10", BER_OK, 0, 0x10},
      {"A2 03 83 01 60", BER_OK, 1, 0x60},
      {"A2 03 84 01 11", BER_ERR_OVERRUN, 0, 0},
      {"A2 04 83 02 11 12", BER_ERR_SIZE, 0, 0},
      {"A2 02 83 00", BER_ERR_SIZE, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hex);
    auto d = Res(14, 2, Hex(c.hex));
    EXPECT_EQ(Code(d.code), Code(c.rc));
    if (c.rc == BER_OK) {
      // The choice of this result is the context tag number, so 0xA2 gives 2.
      EXPECT_EQ(d.param->interrogateSSRes.choice, 2);
      const BasicServiceCode& b = d.param->interrogateSSRes.basicServiceGroupList.entries[0];
      EXPECT_EQ(b.choice, c.choice);
      EXPECT_EQ(b.code, c.code);
    }
  }
}

// A tag on a CHOICE is explicit, so the code keeps its own tag inside the wrapper: A3 03 is
// basicServiceGroup and 83 01 11 the teleservice within it. The wrapper has to end where the code
// ends. A length of 3 fits the octets 83 01 11, a length of 4 leaves one over and is an error.
TEST(SSTypes, TaggedBasicServiceGroupMustFillItsOuterElement) {
  // SS-Data { ccbs-Feature [5] { basicServiceGroup [3] { teleservice } } }
  auto ok = Res(10, 3, SsData(Hex("A5 05 A3 03 83 01 11")));
  ASSERT_EQ(Code(ok.code), Code(BER_OK));
  const CCBSFeature& f = ok.param->ssInfo.ssData.ccbsFeature;
  EXPECT_EQ(ok.param->ssInfo.ssData.hasCcbsFeature, 1);
  EXPECT_EQ(f.hasBasicServiceGroup, 1);
  // Choice first, then the code: 83 is stored as 01, followed by the octet 11.
  EXPECT_EQ(RecordHex(f.basicServiceGroup), "01 11");
  // The explicit tag's definite length is one octet longer than the code.
  EXPECT_EQ(Code(Res(10, 3, SsData(Hex("A5 06 A3 04 83 01 11 00"))).code), Code(BER_ERR_NO_DATA));
  // The indefinite form closes with its end-of-contents octets.
  EXPECT_EQ(Code(Res(10, 3, SsData(Hex("A5 07 A3 80 83 01 11 00 00"))).code), Code(BER_OK));
}

// --- ForwardingInfo, CallBarringInfo and their features --------------------

TEST(SSTypes, ForwardingInfoFirstElement) {
  // SS-Info forwardingInfo [0]
  const mdtest::CodeCase cases[] = {
      {"ss-Code and list", "A0 07 04 01 21 30 02 30 00", BER_OK},
      {"list without ss-Code", "A0 04 30 02 30 00", BER_OK},
      {"first tag 0x82", "A0 05 82 01 10 30 00", BER_ERR_OVERRUN},
      {"ss-Code only, parameter ends", "A0 03 04 01 21", BER_ERR_NO_DATA},
      {"ss-Code then another element", "A0 06 04 01 21 82 01 10", BER_ERR_MISSING},
      {"ss-Code of two octets", "A0 08 04 02 21 22 30 02 30 00", BER_ERR_SIZE},
  };
  mdtest::ExpectCodes(DecodeEntry::Result, 10, 2, cases);
}

TEST(SSTypes, CallBarringInfoFirstElement) {
  // SS-Info callBarringInfo [1]
  const mdtest::CodeCase cases[] = {
      {"ss-Status without octets", "A1 09 04 01 92 30 04 30 02 84 00", BER_ERR_SIZE},
      {"ss-Code and list", "A1 0A 04 01 92 30 05 30 03 84 01 05", BER_OK},
      {"list without ss-Code", "A1 04 30 02 30 00", BER_OK},
      {"first tag 0x84", "A1 05 84 01 05 30 00", BER_ERR_OVERRUN},
      {"ss-Code only, parameter ends", "A1 03 04 01 92", BER_ERR_NO_DATA},
      {"ss-Code then another element", "A1 06 04 01 92 84 01 05", BER_ERR_MISSING},
  };
  mdtest::ExpectCodes(DecodeEntry::Result, 10, 2, cases);
}

// The elements stand in the order the decoder expects, which is not by rising tag: [8] comes
// before [6] and [7]. Sorting the octets by tag would make the decoder skip some of them.
TEST(SSTypes, ForwardingFeatureElements) {
  // A forwardingFeatureList [3] of one feature.
  auto all = Res(14, 2,
                 Hex("A3 1A 30 18 83 01 11 84 01 05 85 04 91 21 43 F5 88 03 A1 21 43 86 01 0C 87 02 00 14"));
  ASSERT_EQ(Code(all.code), Code(BER_OK));
  const ForwardingFeature& f = all.param->interrogateSSRes.forwardingFeatureList.entries[0];
  EXPECT_EQ(all.param->interrogateSSRes.choice, 3);
  EXPECT_EQ(f.hasBasicService, 1);
  EXPECT_EQ(RecordHex(f.basicService), "01 11");
  EXPECT_EQ(f.hasSsStatus, 1);
  EXPECT_EQ(f.ssStatus, 5);
  EXPECT_EQ(f.hasForwardedToNumber, 1);
  // The second octet counts digits, not octets. 21 43 F5 holds the digits 1 2 3 4 5 with F as
  // filler, so the count is 5, and the unused rest of the field is set to FF.
  EXPECT_EQ(RecordHex(f.forwardedToNumber), "91 05 21 43 F5 FF FF FF FF FF");
  EXPECT_EQ(f.hasForwardedToSubaddress, 1);
  EXPECT_EQ(RecordHex(f.forwardedToSubaddress),
            "A1 04 21 43 FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF");
  EXPECT_EQ(f.hasForwardingOptions, 1);
  EXPECT_EQ(f.forwardingOptions, 0x0C);
  EXPECT_EQ(f.hasNoReplyConditionTime, 1);
  // Sent as 87 02 00 14: an INTEGER with a leading zero octet is accepted and gives the same value
  // as 87 01 14.
  EXPECT_EQ(f.noReplyConditionTime, 0x14);

  struct Case {
    const char* why;
    const char* hex;
    uint8_t rc;
    uint8_t hasNumber, hasNoReply;
  };
  // An element that is not due ends the walk without an error, even when a known one follows:
  // behind 89 03 91 21 F3 the 87 01 14 is never read. Wrong lengths still fail. In the last row
  // the list has 4 octets but its feature needs 5, two of header and three of content.
  const Case cases[] = {
      {"empty feature", "A3 02 30 00", BER_OK, 0, 0},
      {"noReplyConditionTime [7] before forwardedToNumber [5]: the number and all behind skipped",
       "A3 0B 30 09 87 01 14 85 04 91 21 43 F5", BER_OK, 0, 1},
      {"longForwardedToNumber [9] skipped", "A3 0A 30 08 89 03 91 21 F3 87 01 14", BER_OK, 0, 0},
      {"forwardedToNumber of ten octets", "A3 0E 30 0C 85 0A 91 11 22 33 44 55 66 77 88 99", BER_ERR_SIZE, 0, 0},
      {"ss-Status of two octets", "A3 06 30 04 84 02 05 05", BER_ERR_SIZE, 0, 0},
      {"feature running past the list", "A3 04 30 03 84 01 05", BER_ERR_NO_DATA, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + c.hex);
    auto d = Res(14, 2, Hex(c.hex));
    EXPECT_EQ(Code(d.code), Code(c.rc));
    if (c.rc != BER_OK) continue;
    const ForwardingFeature& e = d.param->interrogateSSRes.forwardingFeatureList.entries[0];
    // The flags are unsigned, so a sum of 0 means that each of the four is 0.
    EXPECT_EQ(e.hasBasicService + e.hasSsStatus + e.hasForwardedToSubaddress + e.hasForwardingOptions, 0);
    EXPECT_EQ(e.hasForwardedToNumber, c.hasNumber);
    EXPECT_EQ(e.hasNoReplyConditionTime, c.hasNoReply);
  }
}

// An empty SEQUENCE is valid where every element is optional, and it must leave zeros in the
// values as well as in the flags. IsZero over the whole record covers both.
TEST(SSTypes, EmptySequencesDecodeWithEveryFlagZero) {
  {
    SCOPED_TRACE("CallBarringFeature");
    auto d = Res(10, 2, Hex("A1 04 30 02 30 00"));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    const CallBarringInfo& i = d.param->ssInfo.callBarringInfo;
    EXPECT_EQ(d.param->ssInfo.choice, 1);
    EXPECT_EQ(i.hasSsCode, 0);
    // An entry without content still counts, unlike a list without entries, which is refused.
    EXPECT_EQ(i.callBarringFeatureList.count, 1);
    EXPECT_TRUE(mdtest::IsZero(&i.callBarringFeatureList.entries[0], sizeof(CallBarringFeature)));
  }
  {
    SCOPED_TRACE("SS-Data with an empty CCBS-Feature");
    auto d = Res(10, 2, SsData(Hex("A5 00")));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    EXPECT_EQ(d.param->ssInfo.choice, 3);
    // The flag reports that the element was present, not that anything was in it.
    EXPECT_EQ(d.param->ssInfo.ssData.hasCcbsFeature, 1);
    EXPECT_TRUE(mdtest::IsZero(&d.param->ssInfo.ssData.ccbsFeature, sizeof(CCBSFeature)));
  }
  {
    SCOPED_TRACE("SS-Data");
    auto d = Res(10, 2, Hex("A3 00"));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    EXPECT_EQ(d.param->ssInfo.choice, 3);
    EXPECT_TRUE(mdtest::IsZero(&d.param->ssInfo.ssData, sizeof(SSData)));
  }
}

// --- SS-Data, SS-SubscriptionOption, CCBS-Feature ----------------------------

TEST(SSTypes, SSDataElements) {
  // Tags must follow the order 04, 84, 81, 30, 02, A5 to be read in one walk. The length 11 of the
  // ccbs-Feature is 17 octets: 3 for the index, 5 for the number, 4 for the subaddress and 5 for
  // the tagged basic service.
  auto d = Res(10, 3,
               SsData(Hex("04 01 43 84 01 05 81 01 01 30 03 82 01 10 02 02 00 03 "
                          "A5 11 80 01 02 81 03 91 21 F3 82 02 A1 21 A3 03 83 01 11")));
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  const SSData& s = d.param->ssInfo.ssData;
  EXPECT_EQ(s.hasSsCode, 1);
  EXPECT_EQ(s.ssCode, 0x43);
  EXPECT_EQ(s.hasSsStatus, 1);
  EXPECT_EQ(s.ssStatus, 5);
  EXPECT_EQ(s.hasSsSubscriptionOption, 1);
  // Here the choice follows the listed alternatives and not the tag in general: 0x82 is stored as
  // 0 and 0x81 as 1.
  EXPECT_EQ(s.ssSubscriptionOption.choice, 1);  // overrideCategory [1]
  EXPECT_EQ(s.ssSubscriptionOption.value, 1u);
  EXPECT_EQ(s.hasBasicServiceGroupList, 1);
  EXPECT_EQ(s.basicServiceGroupList.count, 1);
  EXPECT_EQ(RecordHex(s.basicServiceGroupList.entries[0]), "00 10");
  EXPECT_EQ(s.hasDefaultPriority, 1);
  EXPECT_EQ(s.defaultPriority, 3);
  EXPECT_EQ(s.hasCcbsFeature, 1);
  EXPECT_EQ(s.ccbsFeature.hasCcbsIndex, 1);
  EXPECT_EQ(s.ccbsFeature.ccbsIndex, 2);
  EXPECT_EQ(s.ccbsFeature.hasBSubscriberNumber, 1);
  EXPECT_EQ(RecordHex(s.ccbsFeature.bSubscriberNumber), "91 03 21 F3 FF FF FF FF FF FF");
  EXPECT_EQ(s.ccbsFeature.hasBSubscriberSubaddress, 1);
  EXPECT_EQ(s.ccbsFeature.bSubscriberSubaddress.indicator, 0xA1);
  EXPECT_EQ(s.ccbsFeature.hasBasicServiceGroup, 1);

  struct Case {
    const char* why;
    const char* content;
    uint8_t rc;
    uint8_t hasOption, optionChoice, hasCcbs;
  };
  // Tags are compared as whole octets, so 0x85 and 0xA5 differ by the constructed bit although
  // both carry number 5. The primitive one is not expected and ends the walk, which is why the A5
  // 00 behind it sets no flag. An option of two octets gives BER_ERR_LENGTH, whereas octet strings
  // of a wrong size give BER_ERR_SIZE.
  const Case cases[] = {
      {"cliRestrictionOption [2]", "82 01 02", BER_OK, 1, 0, 0},
      {"overrideCategory [1]", "81 01 00", BER_OK, 1, 1, 0},
      {"option of two octets", "82 02 00 01", BER_ERR_LENGTH, 0, 0, 0},
      {"primitive nbrUser [5] skipped", "04 01 21 85 01 02", BER_OK, 0, 0, 0},
      {"constructed [5] after the primitive one is skipped too", "85 01 02 A5 00", BER_OK, 0, 0, 0},
      {"ccbs-Index [0] after b-subscriberNumber [1] skipped", "A5 08 81 03 91 21 F3 80 01 01", BER_OK, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + c.content);
    auto e = Res(10, 3, SsData(Hex(c.content)));
    EXPECT_EQ(Code(e.code), Code(c.rc));
    if (c.rc != BER_OK) continue;
    const SSData& t = e.param->ssInfo.ssData;
    EXPECT_EQ(t.hasSsSubscriptionOption, c.hasOption);
    // Choice 0 means cliRestrictionOption but is also what an absent option leaves behind. The
    // flag has to be read first to tell the two apart.
    EXPECT_EQ(t.ssSubscriptionOption.choice, c.optionChoice);
    EXPECT_EQ(t.hasCcbsFeature, c.hasCcbs);
    if (c.hasCcbs) {
      // 81 is taken, then 80 is behind its turn. The number is kept although the index after it is
      // dropped.
      EXPECT_EQ(t.ccbsFeature.hasBSubscriberNumber, 1);
      EXPECT_EQ(t.ccbsFeature.hasCcbsIndex, 0);
    }
  }
}

// --- CUG-Info ------------------------------------------------------------------

TEST(SSTypes, CUGInfoAlternativeOfSSInfo) {
  // Uses opcode 11, so slot 111 also fills ssInfo, not just slot 110. The outer length 22 is 34
  // octets: 21 for the subscription list and 13 for the feature list.
  auto d = Res(11, 3,
               Hex("A2 22 30 13 30 11 02 01 01 04 04 00 00 00 01 0A 01 00 30 03 83 01 11 "
                   "30 0B 30 09 83 01 11 02 01 01 04 01 00"));
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  EXPECT_EQ(d.param->ssInfo.choice, 2);
  const CUGInfo& c = d.param->ssInfo.cugInfo;
  ASSERT_EQ(c.cugSubscriptionList.count, 1);
  const CUGSubscription& s = c.cugSubscriptionList.entries[0];
  EXPECT_EQ(s.cugIndex, 1);
  EXPECT_EQ(mdtest::ToHex(s.cugInterlock, 4), "00 00 00 01");
  EXPECT_EQ(s.intraCugOptions, 0u);
  EXPECT_EQ(s.hasBasicServiceGroupList, 1);
  // Choice 1, length 1, then the code 11. The unused code octets are 00 here, not the FF that pads
  // numbers and the cug-Interlock.
  EXPECT_EQ(RecordHex(s.basicServiceGroupList.entries[0]), "01 01 11 00 00 00 00");
  EXPECT_EQ(c.hasCugFeatureList, 1);
  ASSERT_EQ(c.cugFeatureList.count, 1);
  const CUGFeature& f = c.cugFeatureList.entries[0];
  EXPECT_EQ(f.hasBasicService, 1);
  EXPECT_EQ(f.hasPreferentialCugIndicator, 1);
  EXPECT_EQ(f.preferentialCugIndicator, 1);
  EXPECT_EQ(f.interCugRestrictions, 0);
}

TEST(SSTypes, CUGSubscriptionAndFeatureEdges) {
  // A CUG-Info with one subscription (its content given) and no feature list.
  auto sub = [](const char* content) { return Tlv(0xA2, Tlv(0x30, Tlv(0x30, Hex(content)))); };
  // A CUG-Info with a minimal subscription and one feature (its content given).
  auto feat = [](const char* content) {
    // The subscription list is mandatory and comes first, so a feature can't be reached without
    // it. Tlv computes the lengths around the varying content.
    return Tlv(0xA2, Cat({Hex("30 0B 30 09 02 01 01 04 01 07 0A 01 00"), Tlv(0x30, Tlv(0x30, Hex(content)))}));
  };
  struct Case {
    const char* why;
    Bytes octets;
    uint8_t rc;
  };
  // Absent required elements give BER_ERR_NO_DATA when the parameter ends and BER_ERR_MISSING when
  // another known element stands in their place. In a feature a tag such as 0x05 gives
  // BER_ERR_OVERRUN as long as interCUG-Restrictions has not been read; behind it, unknown
  // elements are skipped.
  const Case cases[] = {
      {"cug-Interlock of one octet, padded", sub("02 01 01 04 01 07 0A 01 00"), BER_OK},
      {"cug-Index keeps its last two octets", sub("02 03 01 02 03 04 01 07 0A 01 00"), BER_OK},
      {"intraCUG-Options of two octets", sub("02 01 01 04 01 07 0A 02 00 01"), BER_ERR_LENGTH},
      {"cug-Interlock of five octets", sub("02 01 01 04 05 01 02 03 04 05 0A 01 00"), BER_ERR_SIZE},
      {"cug-Index missing", sub("04 01 07 0A 01 00"), BER_ERR_MISSING},
      {"intraCUG-Options missing at the end", sub("02 01 01 04 01 07"), BER_ERR_NO_DATA},
      {"extension container [0] passed over", sub("02 01 01 04 01 07 0A 01 00 A0 00"), BER_OK},
      {"feature: interCUG-Restrictions only", feat("04 01 00"), BER_OK},
      {"feature: extension container first", feat("30 00"), BER_ERR_MISSING},
      {"feature: unknown first tag", feat("05 00 04 01 00"), BER_ERR_OVERRUN},
      {"feature: unknown tag after the basic service", feat("83 01 11 05 00 04 01 00"), BER_ERR_OVERRUN},
      {"feature: interCUG-Restrictions due, 0x02 after the indicator", feat("02 01 01 02 01 01"), BER_ERR_MISSING},
      {"feature: interCUG-Restrictions missing at the end", feat("83 01 11"), BER_ERR_NO_DATA},
      {"feature: unknown tag behind interCUG-Restrictions skipped", feat("04 01 00 85 00"), BER_OK},
      {"subscription list missing", Tlv(0xA2, Hex("A0 00")), BER_ERR_MISSING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + mdtest::ToHex(c.octets));
    auto d = Res(10, 3, c.octets);
    EXPECT_EQ(Code(d.code), Code(c.rc));
  }
  // The table above compares codes alone, so the stored values of the two lenient cases, a short
  // interlock and a long index, are checked here.
  auto padded = Res(10, 3, sub("02 03 01 02 03 04 01 07 0A 01 00"));
  ASSERT_EQ(Code(padded.code), Code(BER_OK));
  const CUGSubscription& s = padded.param->ssInfo.cugInfo.cugSubscriptionList.entries[0];
  // Padding goes behind the octets received: 07 becomes 07 FF FF FF, not 00 00 00 07.
  EXPECT_EQ(mdtest::ToHex(s.cugInterlock, 4), "07 FF FF FF");
  // Of 01 02 03 the leading 01 is dropped without an error, so different indexes on the wire can
  // end up as the same stored value.
  EXPECT_EQ(s.cugIndex, 0x0203);
}

// --- SS-Info -------------------------------------------------------------------

TEST(SSTypes, SSInfoAlternatives) {
  struct Case {
    const char* hex;
    uint8_t rc;
    uint8_t choice;
  };
  // The low bits of 0xA0 to 0xA3 become choice 0 to 3. 83 01 11 has number 3 too but lacks the
  // constructed bit, so it is refused like any unknown tag.
  const Case cases[] = {
      {"A0 04 30 02 30 00", BER_OK, 0},
      {"A1 04 30 02 30 00", BER_OK, 1},
      {"A2 0D 30 0B 30 09 02 01 01 04 01 07 0A 01 00", BER_OK, 2},
      {"A3 00", BER_OK, 3},
      {"A4 00", BER_ERR_OVERRUN, 0},
      {"30 00", BER_ERR_OVERRUN, 0},
      {"83 01 11", BER_ERR_OVERRUN, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hex);
    auto d = Res(10, 2, Hex(c.hex));
    EXPECT_EQ(Code(d.code), Code(c.rc));
    // Checked for failing rows as well. They leave 0, the same value as forwardingInfo, so choice
    // means nothing until the code is known to be BER_OK.
    EXPECT_EQ(d.param->ssInfo.choice, c.choice);
  }
}

// --- GenericServiceInfo ----------------------------------------------------------

TEST(SSTypes, GenericServiceInfoVersionTable) {
  // ss-Status, cliRestrictionOption, maximumEntitledPriority [0],
  // defaultPriority [1], ccbs-FeatureList [2] of one feature.
  const Bytes full = Hex("A4 13 04 01 05 0A 01 01 80 01 0F 81 01 02 A2 05 30 03 80 01 01");
  struct Case {
    uint8_t version;
    uint8_t rc;
    // Serves as a flag and, because the vector holds a single CCBS feature, also as the expected
    // list count.
    uint8_t priorities;  // the version-3 elements decoded
  };
  // Versions 1 and 2 stop after cliRestrictionOption and skip the rest without an error; version 3
  // reads on. Versions 0 and 4 have no entry and fail with BER_ERR_FORM whatever the octets are.
  const Case cases[] = {{1, BER_OK, 0}, {2, BER_OK, 0}, {3, BER_OK, 1}, {0, BER_ERR_FORM, 0}, {4, BER_ERR_FORM, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    auto d = Res(14, c.version, full);
    EXPECT_EQ(Code(d.code), Code(c.rc));
    const GenericServiceInfoPair& g = d.param->interrogateSSRes.genericServiceInfo;
    EXPECT_EQ(g.version, c.version) << "stored by the decode entry for a first octet 0xA4";
    if (c.rc != BER_OK) {
      EXPECT_TRUE(mdtest::IsZero(&g.info, sizeof g.info)) << "nothing read";
      // Unlike version, choice is not set when the decode is refused.
      EXPECT_EQ(d.param->interrogateSSRes.choice, 0);
      continue;
    }
    EXPECT_EQ(d.param->interrogateSSRes.choice, 4);
    EXPECT_EQ(g.info.ssStatus, 5);
    EXPECT_EQ(g.info.hasCliRestrictionOption, 1);
    EXPECT_EQ(g.info.cliRestrictionOption, 1u);
    EXPECT_EQ(g.info.hasMaximumEntitledPriority, c.priorities);
    EXPECT_EQ(g.info.maximumEntitledPriority, c.priorities ? 0x0F : 0);
    EXPECT_EQ(g.info.hasDefaultPriority, c.priorities);
    EXPECT_EQ(g.info.hasCcbsFeatureList, c.priorities);
    EXPECT_EQ(g.info.ccbsFeatureList.count, c.priorities);
  }
}

// ss-Status is the one element that must be there, in version 2 as in version 3. With A4 00 the
// parameter ends in its place; with 0A 01 01 the cliRestrictionOption stands there instead, which
// gives a different error.
TEST(SSTypes, GenericServiceInfoMissingSsStatus) {
  EXPECT_EQ(Code(Res(14, 3, Hex("A4 00")).code), Code(BER_ERR_NO_DATA));
  EXPECT_EQ(Code(Res(14, 3, Hex("A4 03 0A 01 01")).code), Code(BER_ERR_MISSING));
  EXPECT_EQ(Code(Res(14, 2, Hex("A4 03 0A 01 01")).code), Code(BER_ERR_MISSING));
  // nbrSB [3] of later releases is skipped as an extension under version 3.
  EXPECT_EQ(Code(Res(14, 3, Hex("A4 06 04 01 05 83 01 02")).code), Code(BER_OK));
}

}  // namespace
