// The provisioned supplementary services of the subscriber profile: the
// Ext-SS-Info list and its alternatives, read straight from the cursor (the
// subscriber-profile entry that carries them has its own tests).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "map/provisioned_ss.h"
#include "test_support.h"

using namespace md::ber;
using namespace md::map;
using md::hex::Tlv;
using mdtest::Cat;
using mdtest::Code;
using mdtest::Hex;
using mdtest::RecordHex;

namespace {

using Bytes = std::vector<uint8_t>;

// Wraps hand-written BER octets in a provisionedSS list, decodes them and compares the return code
// and parts of the record with fixed expectations. Content is built from the inside out by
// Feature, ForwInfo or CallBarInfo and then List, and DecodeList runs DecodeExtSSInfoList over the
// result, so the nested decoders are reached through the list. Each call starts from a new zeroed
// record, which gives a count or choice of 0 after a failure its meaning. The offsets are asserted
// first because the RecordHex comparisons depend on the record layout.
static_assert(offsetof(ExtForwFeature, ssStatus) == 9 && offsetof(ExtForwFeature, forwardingOptions) == 51);
static_assert(offsetof(ExtSSData, basicServiceGroupList) == 17 && offsetof(ExtSSInfo, emlppInfo) == 1);

using md::hex::Repeat;

// Owns the decoded record: references such as f and s in the tests point into list, so the Listed
// they come from has to stay in a named variable while they are used.
struct Listed {
  uint8_t rc;
  std::unique_ptr<ExtSSInfoList> list;
  int32_t cursor;
};

// Decodes one provisionedSS list from an exactly sized copy into a cleared
// record.
Listed DecodeList(const Bytes& octets) {
  Listed r{0, std::make_unique<ExtSSInfoList>(), 0};
  std::memset(r.list.get(), 0, sizeof(ExtSSInfoList));
  // C() and Cursor() are called on the class, not on in, so in has to be constructed before them
  // and stay alive until the cursor has been read.
  mdtest::Input in(octets);
  r.rc = DecodeExtSSInfoList(mdtest::Input::C(), r.list.get());
  r.cursor = mdtest::Input::Cursor();
  return r;
}
Bytes List(const Bytes& entries) { return Tlv(0x30, entries); }

const Bytes kEmlpp = Hex("A4 06 02 01 01 02 01 02");

TEST(ExtSSInfoList, HoldsEighteenServices) {
  // Eighteen entries of eight octets make 144 octets of content, more than the 127 a short-form
  // BER length can express, so the capacity check also runs through the long form.
  auto full = DecodeList(List(Repeat(kEmlpp, 18)));
  ASSERT_EQ(Code(full.rc), Code(BER_OK));
  EXPECT_EQ(full.list->count, 18);
  EXPECT_EQ(full.list->entries[17].choice, 4);
  EXPECT_EQ(RecordHex(full.list->entries[17].emlppInfo), "01 02");
  // The nineteenth entry has no slot. The whole list is refused and count reads 0, so the eighteen
  // entries before it are not offered as a partial result.
  auto over = DecodeList(List(Repeat(kEmlpp, 19)));
  EXPECT_EQ(Code(over.rc), Code(BER_ERR_TOO_MANY));
  EXPECT_EQ(over.list->count, 0);
  EXPECT_EQ(Code(DecodeList(Hex("30 00")).rc), Code(BER_ERR_NO_DATA));
  EXPECT_EQ(Code(DecodeList(Hex("04 08 A4 06 02 01 01 02 01 02")).rc), Code(BER_ERR_FORM));
}

TEST(ExtSSInfo, Alternatives) {
  struct Case {
    const char* why;
    const char* entry;
    uint8_t rc;
    uint8_t choice;
  };
  // The choice equals the number of the context tag, 0xA0 to 0xA4 giving 0 to 4; another tag is an
  // error, not an element to skip. The last row lacks its second priority and leaves choice at 0
  // instead of 4. Since 0 also stands for forwardingInfo, the return code has to be read before
  // the choice.
  const Case cases[] = {
      {"forwardingInfo [0]", "A0 07 04 01 21 30 02 30 00", BER_OK, 0},
      {"callBarringInfo [1]", "A1 07 04 01 92 30 02 30 00", BER_OK, 1},
      {"cug-Info [2]", "A2 0D 30 0B 30 09 02 01 01 04 01 07 0A 01 00", BER_OK, 2},
      {"ss-Data [3]", "A3 03 04 01 43", BER_OK, 3},
      {"emlpp-Info [4]", "A4 06 02 01 01 02 01 02", BER_OK, 4},
      {"tag 0xA5", "A5 03 04 01 43", BER_ERR_OVERRUN, 0},
      {"tag 0x30", "30 03 04 01 43", BER_ERR_OVERRUN, 0},
      {"emlpp-Info that fails: no choice written", "A4 03 02 01 01", BER_ERR_NO_DATA, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + c.entry);
    auto d = DecodeList(List(Hex(c.entry)));
    EXPECT_EQ(Code(d.rc), Code(c.rc));
    EXPECT_EQ(d.list->entries[0].choice, c.choice);
  }
}

// --- forwarding information ---------------------------------------------------------

Bytes ForwInfo(const Bytes& content) { return List(Tlv(0xA0, content)); }

TEST(ExtForwInfo, FirstElementAndFeatureCapacity) {
  const Bytes feature = Hex("30 03 84 01 05");
  auto full = DecodeList(ForwInfo(Cat({Hex("04 01 21"), Tlv(0x30, Repeat(feature, 8))})));
  ASSERT_EQ(Code(full.rc), Code(BER_OK));
  const ExtForwInfo& f = full.list->entries[0].forwardingInfo;
  EXPECT_EQ(f.hasSsCode, 1);
  EXPECT_EQ(f.ssCode, 0x21);
  EXPECT_EQ(f.forwardingFeatureList.count, 8);
  EXPECT_EQ(Code(DecodeList(ForwInfo(Cat({Hex("04 01 21"), Tlv(0x30, Repeat(feature, 9))}))).rc),
            Code(BER_ERR_TOO_MANY));

  struct Case {
    const char* why;
    const char* content;
    uint8_t rc;
    uint8_t hasSsCode;
  };
  // What is left in the input decides the code for an absent list: nothing behind ss-Code gives
  // BER_ERR_NO_DATA, a different element there gives BER_ERR_MISSING. Elements behind the list are
  // passed over, while a first tag such as 0x85 is refused.
  const Case cases[] = {
      {"without ss-Code", "30 02 30 00", BER_OK, 0},
      {"extension container [0] after the list", "04 01 21 30 02 30 00 A0 00", BER_OK, 1},
      {"unknown element after the list skipped", "30 02 30 00 85 00", BER_OK, 0},
      {"first tag 0x85", "85 03 91 21 F3 30 02 30 00", BER_ERR_OVERRUN, 0},
      {"extension container first: the list is missing", "A0 00 30 02 30 00", BER_ERR_MISSING, 0},
      {"ss-Code only, parameter ends", "04 01 21", BER_ERR_NO_DATA, 0},
      {"ss-Code then another element", "04 01 21 A0 00", BER_ERR_MISSING, 0},
      {"ss-Code of two octets", "04 02 21 22 30 02 30 00", BER_ERR_SIZE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + c.content);
    auto d = DecodeList(ForwInfo(Hex(c.content)));
    EXPECT_EQ(Code(d.rc), Code(c.rc));
    if (c.rc == BER_OK) {
      EXPECT_EQ(d.list->entries[0].forwardingInfo.hasSsCode, c.hasSsCode);
    }
  }
}

// One Ext-ForwFeature (its content given) in a forwarding information.
Bytes Feature(const Bytes& content) { return ForwInfo(Tlv(0x30, Tlv(0x30, content))); }

TEST(ExtForwFeature, Elements) {
  // [8] stands before [6] and [7] because the decoder expects the elements in that order.
  auto all = DecodeList(Feature(Hex("83 01 11 84 06 01 02 03 04 05 06 85 04 91 21 43 F5 88 02 A1 21 "
                                    "86 02 0C 0D 87 01 14 A9 00")));
  ASSERT_EQ(Code(all.rc), Code(BER_OK));
  const ExtForwFeature& f = all.list->entries[0].forwardingInfo.forwardingFeatureList.entries[0];
  EXPECT_EQ(f.hasBasicService, 1);
  EXPECT_EQ(RecordHex(f.basicService), "01 01 11 00 00 00 00");
  EXPECT_EQ(f.hasSsStatus, 1);
  EXPECT_EQ(RecordHex(f.ssStatus), "06 01 02 03 04 05 06");
  EXPECT_EQ(f.hasForwardedToNumber, 1);
  // The second octet is the digit count: 21 43 F5 has six half-octets, one of them the filler F,
  // which leaves 5. The digits have eight octets of room, padded with FF, so an input of ten
  // octets, nine of them behind the 91, does not fit.
  EXPECT_EQ(RecordHex(f.forwardedToNumber), "91 05 21 43 F5 FF FF FF FF FF");
  EXPECT_EQ(f.hasForwardedToSubaddress, 1);
  EXPECT_EQ(f.forwardedToSubaddress.indicator, 0xA1);
  EXPECT_EQ(f.hasForwardingOptions, 1);
  EXPECT_EQ(RecordHex(f.forwardingOptions), "02 0C 0D 00 00 00 00");
  EXPECT_EQ(f.hasNoReplyConditionTime, 1);
  EXPECT_EQ(f.noReplyConditionTime, 0x14);

  struct Case {
    const char* why;
    const char* content;
    uint8_t rc;
    uint8_t hasStatus, hasSubaddress, hasOptions, hasNoReply;
  };
  // No element of a feature is mandatory, so empty content passes. An element out of order ends
  // the walk: after [6], the [8] and even the [7] behind it stay unread, and hasOptions is the one
  // flag set. The size rows each go one octet over their limit.
  const Case cases[] = {
      {"empty", "", BER_OK, 0, 0, 0, 0},
      {"without ss-Status", "83 01 11 85 04 91 21 43 F5", BER_OK, 0, 0, 0, 0},
      {"empty ss-Status", "84 00", BER_OK, 1, 0, 0, 0},
      {"forwardingOptions [6] before forwardedToSubaddress [8]: the subaddress and all behind skipped",
       "86 01 0C 88 02 A1 21 87 01 14", BER_OK, 0, 0, 1, 0},
      {"ss-Status of seven octets", "84 07 01 02 03 04 05 06 07", BER_ERR_SIZE, 0, 0, 0, 0},
      {"forwardingOptions of seven octets", "86 07 01 02 03 04 05 06 07", BER_ERR_SIZE, 0, 0, 0, 0},
      {"basic service of six octets", "83 06 01 02 03 04 05 06", BER_ERR_SIZE, 0, 0, 0, 0},
      {"forwardedToNumber of ten octets", "85 0A 91 11 22 33 44 55 66 77 88 99", BER_ERR_SIZE, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + c.content);
    auto d = DecodeList(Feature(Hex(c.content)));
    EXPECT_EQ(Code(d.rc), Code(c.rc));
    if (c.rc != BER_OK) continue;
    const ExtForwFeature& e = d.list->entries[0].forwardingInfo.forwardingFeatureList.entries[0];
    EXPECT_EQ(e.hasSsStatus, c.hasStatus);
    EXPECT_EQ(e.hasForwardedToSubaddress, c.hasSubaddress);
    EXPECT_EQ(e.hasForwardingOptions, c.hasOptions);
    EXPECT_EQ(e.hasNoReplyConditionTime, c.hasNoReply);
  }
}

// --- call barring information --------------------------------------------------------

Bytes CallBarInfo(const Bytes& content) { return List(Tlv(0xA1, content)); }

TEST(ExtCallBarInfo, FirstElementAndFeatureCapacity) {
  const Bytes feature = Hex("30 05 83 01 11 84 00");
  // The trailing 30 00 has the same tag as the feature list but is passed over, so count stays at
  // 8 and nothing overflows.
  auto full = DecodeList(CallBarInfo(Cat({Hex("04 01 92"), Tlv(0x30, Repeat(feature, 8)), Hex("30 00")})));
  ASSERT_EQ(Code(full.rc), Code(BER_OK));
  const ExtCallBarInfo& b = full.list->entries[0].callBarringInfo;
  EXPECT_EQ(full.list->entries[0].choice, 1);
  EXPECT_EQ(b.hasSsCode, 1);
  EXPECT_EQ(b.ssCode, 0x92);
  ASSERT_EQ(b.callBarringFeatureList.count, 8);
  EXPECT_EQ(b.callBarringFeatureList.entries[7].hasBasicService, 1);
  EXPECT_EQ(b.callBarringFeatureList.entries[7].hasSsStatus, 1);
  EXPECT_EQ(b.callBarringFeatureList.entries[7].ssStatus.count, 0);
  EXPECT_EQ(Code(DecodeList(CallBarInfo(Cat({Hex("04 01 92"), Tlv(0x30, Repeat(feature, 9))}))).rc),
            Code(BER_ERR_TOO_MANY));

  struct Case {
    const char* why;
    const char* content;
    uint8_t rc;
    uint8_t hasSsCode, count;
  };
  // Unlike in forwarding information, an unexpected first tag is no error here: the content is
  // passed over, with hasSsCode and the count left at 0. Once ss-Code has been read, though, the
  // list is mandatory.
  const Case cases[] = {
      {"without ss-Code", "30 02 30 00", BER_OK, 0, 1},
      {"first tag 0x85: nothing read", "85 03 91 21 F3 30 02 30 00", BER_OK, 0, 0},
      {"first tag 0xA0: nothing read", "A0 00", BER_OK, 0, 0},
      {"ss-Code only, parameter ends", "04 01 92", BER_ERR_NO_DATA, 0, 0},
      {"ss-Code then another element", "04 01 92 A0 00", BER_ERR_MISSING, 0, 0},
      {"unknown element after the list skipped", "30 02 30 00 85 00", BER_OK, 0, 1},
      {"feature: unknown element skipped", "30 06 30 04 85 00 84 00", BER_OK, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + c.content);
    auto d = DecodeList(CallBarInfo(Hex(c.content)));
    EXPECT_EQ(Code(d.rc), Code(c.rc));
    if (c.rc != BER_OK) continue;
    EXPECT_EQ(d.list->entries[0].choice, 1);
    EXPECT_EQ(d.list->entries[0].callBarringInfo.hasSsCode, c.hasSsCode);
    EXPECT_EQ(d.list->entries[0].callBarringInfo.callBarringFeatureList.count, c.count);
  }
}

// An unknown first element ends the walk: the rest of the element is passed
// over under the end-test rule, so an element that runs past it fails.
TEST(ExtCallBarInfo, UnknownFirstElementIsSkippedToTheEnd) {
  // The five skipped octets end exactly where A4 begins, so eMLPP is decoded as the second entry.
  // With a length of 4 instead, 85 03 and its content run one octet past the wrapper.
  auto next = DecodeList(List(Cat({Hex("A1 05 85 03 91 21 F3"), kEmlpp})));
  ASSERT_EQ(Code(next.rc), Code(BER_OK));
  EXPECT_EQ(next.list->count, 2);
  EXPECT_EQ(next.list->entries[1].choice, 4);
  EXPECT_EQ(Code(DecodeList(List(Hex("A1 04 85 03 91 21 F3"))).rc), Code(BER_ERR_NO_DATA));
  // An empty call barring information peeks at what follows it.
  EXPECT_EQ(Code(DecodeList(List(Cat({Hex("A1 00"), kEmlpp}))).rc), Code(BER_OK));
  // No octet is left to peek at, whereas the case above finds the 0xA4 of the next entry. An empty
  // ss-Data at the end of the list passes, as the next test shows.
  EXPECT_EQ(Code(DecodeList(Hex("30 02 A1 00")).rc), Code(BER_ERR_NO_DATA));
}

// --- SS data and eMLPP ------------------------------------------------------------------

TEST(ExtSSData, Elements) {
  auto d = DecodeList(List(Tlv(0xA3, Hex("04 01 43 84 01 05 82 01 01 30 08 82 01 10 83 03 11 12 13 A5 00"))));
  ASSERT_EQ(Code(d.rc), Code(BER_OK));
  const ExtSSData& s = d.list->entries[0].ssData;
  EXPECT_EQ(d.list->entries[0].choice, 3);
  EXPECT_EQ(s.hasSsCode, 1);
  EXPECT_EQ(s.ssCode, 0x43);
  EXPECT_EQ(s.hasSsStatus, 1);
  EXPECT_EQ(RecordHex(s.ssStatus), "01 05 00 00 00 00 00");
  // The flag has to be checked with the choice, because 0 is both a real alternative and the
  // cleared value.
  EXPECT_EQ(s.hasSsSubscriptionOption, 1);
  EXPECT_EQ(s.ssSubscriptionOption.choice, 0);  // cliRestrictionOption [2]
  EXPECT_EQ(s.ssSubscriptionOption.value, 1u);
  EXPECT_EQ(s.hasBasicServiceGroupList, 1);
  ASSERT_EQ(s.basicServiceGroupList.count, 2);
  EXPECT_EQ(RecordHex(s.basicServiceGroupList.entries[1]), "01 03 11 12 13 00 00");

  // These lists stand without ss-Code or ss-Status, which is allowed: the elements of ss-Data are
  // optional, down to A3 00.
  const Bytes group = Hex("82 01 10");
  EXPECT_EQ(Code(DecodeList(List(Tlv(0xA3, Tlv(0x30, Repeat(group, 8))))).rc), Code(BER_OK));
  EXPECT_EQ(Code(DecodeList(List(Tlv(0xA3, Tlv(0x30, Repeat(group, 9))))).rc), Code(BER_ERR_TOO_MANY));
  EXPECT_EQ(Code(DecodeList(List(Hex("A3 00"))).rc), Code(BER_OK));
  EXPECT_EQ(Code(DecodeList(List(Hex("A3 03 04 02 43 44"))).rc), Code(BER_ERR_SIZE));
  EXPECT_EQ(Code(DecodeList(List(Hex("A3 09 84 07 01 02 03 04 05 06 07"))).rc), Code(BER_ERR_SIZE));
}

TEST(EMLPPInfo, BothPrioritiesMandatory) {
  struct Case {
    const char* why;
    Bytes list;
    uint8_t rc;
  };
  // The search for the second priority goes by the next octet of the input and is not stopped by
  // the entry's own length: A4 03 02 01 01 gives BER_ERR_NO_DATA at the end of the list, but
  // BER_ERR_MISSING when the 0xA4 of another entry follows.
  const Case cases[] = {
      {"both", List(kEmlpp), BER_OK},
      {"extension container behind", List(Hex("A4 08 02 01 01 02 01 02 30 00")), BER_OK},
      {"priorities keep their last octet", List(Hex("A4 08 02 02 00 07 02 02 00 03")), BER_OK},
      {"one priority, the list ends", List(Hex("A4 03 02 01 01")), BER_ERR_NO_DATA},
      {"one priority, another entry follows", List(Cat({Hex("A4 03 02 01 01"), kEmlpp})), BER_ERR_MISSING},
      {"none", List(Hex("A4 02 30 00")), BER_ERR_MISSING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + mdtest::ToHex(c.list));
    auto d = DecodeList(c.list);
    EXPECT_EQ(Code(d.rc), Code(c.rc));
  }
  // 02 02 00 07 is an INTEGER of two octets; the one-octet field keeps the 07, and the octet
  // before it is dropped without an error.
  auto last = DecodeList(List(Hex("A4 08 02 02 00 07 02 02 00 03")));
  EXPECT_EQ(RecordHex(last.list->entries[0].emlppInfo), "07 03");
}

}  // namespace
