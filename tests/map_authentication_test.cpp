// The sendParameters, sendAuthenticationInfo, checkIMEI and sendIMSI
// decoders, through the decode entry points: the version-1 sendParameters
// argument and result with its SubscriberData and SS types, the capacities,
// the readers that are the whole parameter, and the peer vectors.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "map/authentication.h"
#include "map/sms.h"
#include "test_support.h"

using namespace md::ber;
using namespace md::map;
using md::entry::DecodeEntry;
using md::hex::Bytes;
using md::hex::Tlv;
using mdtest::Cat;
using mdtest::Code;
using mdtest::Fill;
using mdtest::Hex;
using mdtest::RecordHex;
using mdtest::ToHex;

namespace {

// Builds BER parameters by hand, decodes them through mdtest::Decode and compares the return code
// and the fields of the decoded record. Small helpers assemble the elements; Arg and Res choose
// the argument or result side of an opcode. Where a record is inspected, the code is asserted
// first, so that fields are not looked at after a failed decode. ExpectCodes tables then hold
// variations of an input, many with a single fault, next to the code expected for it. The static
// assertions fix record layouts at compile time, and the last tests cover the slot table and
// prefixes of complete parameters.
static_assert(offsetof(SendParametersArg, requestParameterList) == 9);
// ki lies behind subscriberData, so its offset also notices a change in the size of that large
// record.
static_assert(offsetof(SentParameterList, authenticationSets) == 9 && offsetof(SentParameterList, subscriberData) == 151 &&
              offsetof(SentParameterList, ki) == 3137);
// An offset of 1 leaves exactly one octet in front of forwardingInfo.
static_assert(offsetof(SubscriberDataV1, provisionedSS) == 32 && offsetof(SSInfoV1, forwardingInfo) == 1);

using md::hex::Seq;
// Takes the contents as hex text and lets Tlv add the length, so a wrong length in these tests has
// to be written out as raw octets.
Bytes El(uint8_t tag, const char* hex) { return Tlv(tag, Hex(hex)); }
// The counterpart of El for elements that contain other elements: the parts are joined in the
// given order and wrapped once.
Bytes Tagged(uint8_t tag, std::initializer_list<Bytes> parts) { return Tlv(tag, Cat(parts)); }

mdtest::Decoded Arg(uint8_t opcode, uint8_t version, const Bytes& b) {
  return mdtest::Decode(DecodeEntry::Argument, opcode, version, b);
}
mdtest::Decoded Res(uint8_t opcode, uint8_t version, const Bytes& b) {
  return mdtest::Decode(DecodeEntry::Result, opcode, version, b);
}

// --- sendParameters argument ------------------------------------------------

TEST(SendParametersArg, SubscriberIdAndRequests) {
  {
    auto d = Arg(9, 1, Seq({El(0x81, "01 02 03 04"), Seq({El(0x0A, "00"), El(0x0A, "01")})}));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    const SendParametersArg& a = d.param->sendParametersArg;
    EXPECT_EQ(a.subscriberId.choice, 1);
    EXPECT_EQ(ToHex(a.subscriberId.tmsi, 4), "01 02 03 04");
    EXPECT_EQ(a.requestParameterList.count, 2);
    EXPECT_EQ(a.requestParameterList.entries[0], 0u);
    EXPECT_EQ(a.requestParameterList.entries[1], 1u);
  }
  {
    auto d = Arg(9, 1, Seq({El(0x80, "11 11 21 22 22"), Seq({El(0x0A, "04")})}));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    EXPECT_EQ(d.param->sendParametersArg.subscriberId.choice, 0);
    EXPECT_EQ(ToHex(d.param->sendParametersArg.subscriberId.imsi, 8), "11 11 21 22 22 FF FF FF");
    EXPECT_EQ(d.param->sendParametersArg.requestParameterList.entries[0], 4u);
  }
  const Bytes tmsi = El(0x81, "01 02 03 04");
  const Bytes two = Seq({El(0x0A, "00"), El(0x0A, "01")});
  // The version is ignored: the one form is read under every version.
  for (uint8_t version : {1, 2, 3}) {
    SCOPED_TRACE("version " + std::to_string(version));
    mdtest::ExpectCodes(DecodeEntry::Argument, 9, version,
             {{"indefinite form closed by 00 00", Cat({Hex("30 80"), tmsi, two, Hex("00 00")}), BER_OK},
              {"three request parameters", Seq({tmsi, Seq({El(0x0A, "00"), El(0x0A, "01"), El(0x0A, "02")})}),
               BER_ERR_TOO_MANY},
              {"a third element", Seq({tmsi, two, El(0x05, "")}), BER_ERR_NO_DATA},
              {"subscriberId missing", Seq({two}), BER_ERR_MISSING},
              {"subscriberId missing, parameter ends", Hex("30 00"), BER_ERR_NO_DATA},
              {"subscriberId under [2]", Seq({El(0x82, "01"), two}), BER_ERR_MISSING},
              {"requestParameterList missing, parameter ends", Seq({tmsi}), BER_ERR_NO_DATA},
              {"requestParameterList missing, NULL follows", Seq({tmsi, El(0x05, "")}), BER_ERR_MISSING},
              {"tmsi of 5 octets", Seq({El(0x81, "01 02 03 04 05"), two}), BER_ERR_SIZE},
              {"request parameter of 2 octets", Seq({tmsi, Seq({El(0x0A, "00 01")})}), BER_ERR_LENGTH},
              {"empty request list", Seq({tmsi, Hex("30 00")}), BER_ERR_NO_DATA}});
  }
}

// --- sendParameters result --------------------------------------------------

Bytes AuthSetContent(uint8_t n) {
  // The rand, sres and kc elements in that order, with n in every content octet so that a check
  // can tell which set it is looking at. The length is 18 + 6 + 10 = 34 octets, or 36 once wrapped
  // in a tag and a length.
  return Cat({Tlv(0x04, Fill(16, n)), Tlv(0x04, Fill(4, n)), Tlv(0x04, Fill(8, n))});
}
// n authentication sets [1], numbered from 1.
Bytes SentSets(int n) {
  Bytes out;
  for (int i = 1; i <= n; ++i) out = Cat({out, Tlv(0xA1, AuthSetContent(static_cast<uint8_t>(i)))});
  return out;
}
// Seven octets with its header; the list lengths worked out below build on this.
const Bytes kSentImsi = El(0x80, "11 11 21 22 22");
const Bytes kKi = Tlv(0x84, Fill(16, 0x4B));

TEST(SendParametersRes, AuthenticationSetsAndCapacity) {
  {
    auto d = Res(9, 1, Seq({kSentImsi, SentSets(5)}));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    const SentParameterList& r = d.param->sentParameterList;
    EXPECT_EQ(r.hasImsi, 1);
    EXPECT_EQ(ToHex(r.imsi, 8), "11 11 21 22 22 FF FF FF");
    EXPECT_EQ(r.authenticationSets.count, 5);
    EXPECT_EQ(ToHex(r.authenticationSets.entries[4].sres, 4), "05 05 05 05");
  }
  {
    auto d = Res(9, 1, Seq({kKi, SentSets(5)}));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    EXPECT_EQ(d.param->sentParameterList.hasKi, 1);
    EXPECT_EQ(ToHex(d.param->sentParameterList.ki, 16), ToHex(Fill(16, 0x4B)));
    EXPECT_EQ(d.param->sentParameterList.authenticationSets.count, 5);
  }
  const Bytes five = Cat({kSentImsi, SentSets(5)});
  mdtest::ExpectCodes(DecodeEntry::Result, 9, 1,
           {{"six sets", Seq({kSentImsi, SentSets(6)}), BER_ERR_TOO_MANY},
            {"five sets, then ki", Seq({kSentImsi, SentSets(5), kKi}), BER_ERR_TOO_MANY},
            {"five sets, then imsi", Seq({SentSets(5), kSentImsi}), BER_ERR_TOO_MANY},
            // The list claims one octet more than the parameter holds: the
            // capacity test comes before the peek that would fail.
            {"five sets, list not at its end, parameter ends",
             Cat({Hex("30 81"), {static_cast<uint8_t>(five.size() + 1)}, five}), BER_ERR_TOO_MANY},
            {"four sets, list not at its end, parameter ends",
             Cat({Hex("30 81"), {static_cast<uint8_t>(five.size() - 36 + 1)}, kSentImsi, SentSets(4)}),
             BER_ERR_NO_DATA},
            {"set without kc", Seq({Tagged(0xA1, {El(0x04, "01"), El(0x04, "02")}), SentSets(1)}), BER_ERR_MISSING},
            {"unknown element [3]", Seq({kSentImsi, El(0x83, "00")}), BER_ERR_OVERRUN},
            {"primitive authenticationSet [1]", Seq({El(0x81, "00")}), BER_ERR_OVERRUN},
            {"empty list", Hex("30 00"), BER_ERR_NO_DATA},
            {"imsi of 9 octets", Seq({El(0x80, "11 11 11 11 11 11 11 11 11")}), BER_ERR_SIZE},
            {"ki of 17 octets", Seq({Tlv(0x84, Fill(17, 1))}), BER_ERR_SIZE},
            {"element running past the list", Cat({Hex("30 03"), kSentImsi}), BER_ERR_NO_DATA},
            {"indefinite list closed by 00 00", Cat({Hex("30 80"), kSentImsi, SentSets(1), Hex("00 00")}), BER_OK},
            // The list's identifier is neither checked nor tested for the
            // constructed bit.
            {"primitive list identifier", Tagged(0x04, {kSentImsi}), BER_OK}});
}

TEST(SendParametersRes, RepeatedElementsOverwrite) {
  auto d = Res(9, 1, Seq({El(0x80, "11"), El(0x80, "22 33"), kKi, El(0x84, "01")}));
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  EXPECT_EQ(ToHex(d.param->sentParameterList.imsi, 8), "22 33 FF FF FF FF FF FF");
  // The first ki filled the field with 4B. FF behind the 01 shows that the repeated element resets
  // the whole field and not just its first octet.
  EXPECT_EQ(ToHex(d.param->sentParameterList.ki, 4), "01 FF FF FF");
}

// A forwarding entry with every element of the version-1 ForwardingFeature.
const Bytes kForwardingFeature =
    Seq({El(0x83, "11"), El(0x84, "05"), El(0x85, "91 21 43 F5"), El(0x86, "A4"), El(0x87, "14")});

TEST(SendParametersRes, SubscriberData) {
  // The elements stand in ascending tag order, which the decoder insists on;
  // SubscriberDataIsStrict has the swapped case.
  const Bytes data = Tagged(0xA2, {El(0x81, "91 21 43 F5"), El(0x82, "0A"), El(0x83, "01"), El(0xA4, "82 01 10"),
                                   El(0xA6, "83 01 11"),
                                   Tagged(0xA7, {Tagged(0xA0, {El(0x04, "21"), Seq({kForwardingFeature})})})});
  auto d = Res(9, 1, Seq({kSentImsi, data}));
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  const SentParameterList& r = d.param->sentParameterList;
  ASSERT_EQ(r.hasSubscriberData, 1);
  const SubscriberDataV1& s = r.subscriberData;
  // The record holds the address octet 91, then the number of digits, then the digits padded with
  // FF. Three digit octets make six half-octets, and the final F is filler, so the count is 5.
  EXPECT_EQ(RecordHex(s.msisdn), "91 05 21 43 F5 FF FF FF FF FF");
  EXPECT_EQ(s.hasCategory, 1);
  EXPECT_EQ(s.category, 0x0A);
  EXPECT_EQ(s.subscriberStatus, 1u);
  EXPECT_EQ(s.hasBearerServiceList, 1);
  // Service codes become bits: the received bearer code 0x10 sets 02 in the first octet, and the
  // teleservice code 0x11 sets 0x04 in the word below.
  EXPECT_EQ(ToHex(s.bearerServiceList, 7), "02 00 00 00 00 00 00");
  EXPECT_EQ(s.teleserviceList, 0x04u);
  ASSERT_EQ(s.provisionedSS.count, 1);
  const SSInfoV1& ss = s.provisionedSS.entries[0];
  // Choice 0 is the entry tagged [0], the forwarding information.
  EXPECT_EQ(ss.choice, 0);
  EXPECT_EQ(ss.forwardingInfo.hasSsCode, 1);
  EXPECT_EQ(ss.forwardingInfo.ssCode, 0x21);
  ASSERT_EQ(ss.forwardingInfo.forwardingFeatureList.count, 1);
  const ForwardingFeatureV1& f = ss.forwardingInfo.forwardingFeatureList.entries[0];
  // The basic service arrived under [3] in kForwardingFeature and is recorded as choice 1 with its
  // code.
  EXPECT_EQ(f.basicService.choice, 1);
  EXPECT_EQ(f.basicService.code, 0x11);
  EXPECT_EQ(f.ssStatus, 0x05);
  EXPECT_EQ(RecordHex(f.forwardedToNumber), "91 05 21 43 F5 FF FF FF FF FF");
  EXPECT_EQ(f.forwardingOptions, 0xA4);
  EXPECT_EQ(f.noReplyConditionTime, 0x14);
}

TEST(SendParametersRes, SubscriberDataIsStrict) {
  const Bytes msisdn = El(0x81, "91 21 43 F5");
  const Bytes ss = Tagged(0xA7, {El(0xA2, "")});
  auto withData = [](std::initializer_list<Bytes> parts) { return Seq({Tlv(0xA2, Cat(parts))}); };
  mdtest::ExpectCodes(DecodeEntry::Result, 9, 1,
           {{"msisdn, category and provisionedSS", withData({msisdn, El(0x82, "0A"), ss}), BER_OK},
            {"empty subscriberData", withData({}), BER_OK},
            {"odb-Data [8]", withData({msisdn, El(0xA8, "")}), BER_ERR_OVERRUN},
            {"category before msisdn", withData({El(0x82, "0A"), msisdn}), BER_ERR_OVERRUN},
            {"an element behind provisionedSS", withData({ss, El(0x88, "")}), BER_ERR_NO_DATA},
            {"category of 2 octets", withData({El(0x82, "0A 0B")}), BER_ERR_SIZE},
            {"subscriberStatus of 2 octets", withData({El(0x83, "00 01")}), BER_ERR_LENGTH},
            {"empty provisionedSS", withData({El(0xA7, "")}), BER_ERR_NO_DATA},
            {"provisionedSS entry of an unknown kind", withData({Tagged(0xA7, {El(0xA4, "")})}), BER_ERR_OVERRUN}});
}

// provisionedSS of n ss-Data entries, each with an ss-Code.
Bytes WithSSData(int n) {
  // Each entry takes five octets, A3 03 04 01 11, so even 19 of them make only 95 octets and the
  // count is what fails.
  Bytes entries;
  for (int i = 0; i < n; ++i) entries = Cat({entries, El(0xA3, "04 01 11")});
  return Seq({Tagged(0xA2, {Tlv(0xA7, entries)})});
}
// One forwarding entry whose feature list holds n empty features.
Bytes WithFeatures(int n) {
  // An empty feature is valid, so the list can be filled to its capacity with two octets per
  // entry.
  Bytes features;
  for (int i = 0; i < n; ++i) features = Cat({features, Hex("30 00")});
  return Seq({Tagged(0xA2, {Tagged(0xA7, {Tagged(0xA0, {Tlv(0x30, features)})})})});
}

// Each capacity is tested from both sides: 18 entries and 8 features are accepted, one more of
// either is refused.
TEST(SendParametersRes, ProvisionedSSCapacities) {
  {
    auto d = Res(9, 1, WithSSData(18));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    const SSInfoListV1& list = d.param->sentParameterList.subscriberData.provisionedSS;
    EXPECT_EQ(list.count, 18);
    // The last slot is checked, to show that the list is filled to its end. The tag [3] is
    // recorded as choice 2, so from here on choice and tag number differ.
    EXPECT_EQ(list.entries[17].choice, 2);
    EXPECT_EQ(list.entries[17].ssData.ssCode, 0x11);
  }
  EXPECT_EQ(Code(Res(9, 1, WithSSData(19)).code), Code(BER_ERR_TOO_MANY));
  {
    auto d = Res(9, 1, WithFeatures(8));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    EXPECT_EQ(d.param->sentParameterList.subscriberData.provisionedSS.entries[0].forwardingInfo.forwardingFeatureList.count,
              8);
  }
  EXPECT_EQ(Code(Res(9, 1, WithFeatures(9)).code), Code(BER_ERR_TOO_MANY));
}

TEST(SendParametersRes, SSInfoV1Alternatives) {
  {
    // cug-Info is passed over, leaves its entry as cleared and is counted.
    auto d = Res(9, 1,
                 Seq({Tagged(0xA2, {Tagged(0xA7, {El(0xA2, "30 03 02 01 05"),
                                                  Tagged(0xA1, {El(0x04, "92"), Seq({Seq({El(0x84, "05")})})})})})}));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    const SSInfoListV1& list = d.param->sentParameterList.subscriberData.provisionedSS;
    ASSERT_EQ(list.count, 2);
    EXPECT_TRUE(mdtest::IsZero(&list.entries[0], sizeof(SSInfoV1)));
    EXPECT_EQ(list.entries[1].choice, 1);
    EXPECT_EQ(list.entries[1].callBarringInfo.ssCode, 0x92);
  }
  {
    // forwardedToSubaddress [8] is no element of the version-1 feature: it
    // ends the walk, and what follows it is skipped.
    auto d = Res(9, 1,
                 Seq({Tagged(0xA2, {Tagged(0xA7, {Tagged(0xA0, {Seq({Seq({El(0x84, "05"), El(0x88, "91 21"),
                                                                          El(0x86, "A4")})})})})})}));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    const ForwardingFeatureV1& f =
        d.param->sentParameterList.subscriberData.provisionedSS.entries[0].forwardingInfo.forwardingFeatureList.entries[0];
    EXPECT_EQ(f.hasSsStatus, 1);
    EXPECT_EQ(f.hasForwardingOptions, 0);
  }
  auto withSS = [](const Bytes& entry) { return Seq({Tagged(0xA2, {Tagged(0xA7, {entry})})}); };
  mdtest::ExpectCodes(DecodeEntry::Result, 9, 1,
           {{"forwardingInfo beginning with a basic service", withSS(El(0xA0, "82 01 10")), BER_ERR_OVERRUN},
            {"forwardingInfo without its list, parameter ends", withSS(El(0xA0, "04 01 21")), BER_ERR_NO_DATA},
            {"forwardingInfo without its list, NULL follows", withSS(El(0xA0, "04 01 21 05 00")), BER_ERR_MISSING},
            {"ss-Code of 2 octets", withSS(El(0xA0, "04 02 21 22 30 02 30 00")), BER_ERR_SIZE},
            {"forwardingInfo with unknown elements behind its list",
             withSS(El(0xA0, "30 02 30 00 80 00")), BER_OK},
            {"ss-Data with ss-Status", withSS(El(0xA3, "04 01 11 84 01 05")), BER_OK}});
}

// A second subscriberData is decoded into the same record: its provisionedSS
// entries follow the first one's.
TEST(SendParametersRes, RepeatedSubscriberDataCarriesTheListOn) {
  auto d = Res(9, 1,
               Seq({Tagged(0xA2, {Tagged(0xA7, {El(0xA2, "")})}),
                    Tagged(0xA2, {Tagged(0xA7, {El(0xA3, "04 01 11")})})}));
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  const SSInfoListV1& list = d.param->sentParameterList.subscriberData.provisionedSS;
  // Unlike a repeated imsi or ki, the second list does not replace the first: the cug-Info entry
  // stays at index 0 and the ss-Data entry follows it.
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(list.entries[1].choice, 2);
}

// --- the readers that are the whole parameter --------------------------------

Bytes Triplets(int n) {
  // The sets have the same contents as in SentSets, but each is a plain SEQUENCE here instead of
  // [1].
  Bytes sets;
  for (int i = 1; i <= n; ++i) sets = Cat({sets, Tlv(0x30, AuthSetContent(static_cast<uint8_t>(i)))});
  return Tlv(0x30, sets);
}

TEST(SendAuthenticationInfoRes, TripletList) {
  auto d = Res(56, 2, Triplets(5));
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  EXPECT_EQ(d.param->sendAuthenticationInfoRes.count, 5);
  EXPECT_EQ(ToHex(d.param->sendAuthenticationInfoRes.entries[2].rand, 16), ToHex(Fill(16, 3)));
  mdtest::ExpectCodes(DecodeEntry::Result, 56, 2,
           {{"six triplets", Triplets(6), BER_ERR_TOO_MANY},
            {"one triplet, octets behind ignored", Cat({Triplets(1), Hex("FF FF")}), BER_OK},
            {"primitive list identifier", Tlv(0x04, AuthSetContent(1)), BER_ERR_FORM},
            {"triplet without kc", Seq({Seq({El(0x04, "01"), El(0x04, "02")})}), BER_ERR_NO_DATA},
            {"sres of 5 octets", Seq({Seq({El(0x04, "01"), El(0x04, "01 02 03 04 05"), El(0x04, "03")})}),
             BER_ERR_SIZE}});
}

TEST(CheckIMEIRes, EquipmentStatus) {
  auto d = Res(43, 2, Hex("0A 01 02"));
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  EXPECT_EQ(d.param->checkIMEIRes.equipmentStatus, 2u);
  mdtest::ExpectCodes(DecodeEntry::Result, 43, 2,
           {{"two octets", Hex("0A 02 00 01"), BER_ERR_LENGTH},
            {"empty", Hex("0A 00"), BER_ERR_LENGTH},
            {"octets behind ignored", Hex("0A 01 01 30 00"), BER_OK},
            {"identifier not checked", Hex("04 01 00"), BER_OK},
            {"value cut off", Hex("0A 01"), BER_ERR_NO_DATA}});
}

TEST(SendIMSIArg, Msisdn) {
  auto d = Arg(58, 2, Hex("04 06 91 32 32 78 41 26"));
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  EXPECT_EQ(RecordHex(d.param->sendIMSIArg.msisdn), "91 0A 32 32 78 41 26 FF FF FF");
  mdtest::ExpectCodes(DecodeEntry::Argument, 58, 2,
           {{"10 address octets", Tlv(0x04, Fill(10, 0x91)), BER_ERR_SIZE},
            {"9 address octets", Tlv(0x04, Fill(9, 0x91)), BER_OK},
            {"no octet", Hex("04 00"), BER_ERR_LENGTH},
            {"octets behind ignored", Hex("04 02 91 21 04 00"), BER_OK}});
}

// The checkIMEI and sendAuthenticationInfo arguments and the sendIMSI result
// are one IMSI-like octet string.
TEST(ImsiOrImeiSlots, ArgumentsAndResult) {
  struct Slot {
    DecodeEntry component;
    uint8_t opcode;
  };
  for (const Slot s : {Slot{DecodeEntry::Argument, 43}, Slot{DecodeEntry::Argument, 56}, Slot{DecodeEntry::Result, 58}}) {
    SCOPED_TRACE("opcode " + std::to_string(s.opcode));
    auto d = mdtest::Decode(s.component, s.opcode, 2, Hex("04 08 53 08 19 10 86 35 55 F0 00 08"));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    EXPECT_EQ(ToHex(d.param->imsiOrImei.imsi, 8), "53 08 19 10 86 35 55 F0");
  }
}

// --- peer vectors -----------------------------------------------------------

TEST(AuthenticationPeerVectors, SendAuthenticationInfo) {
  // The version-3 forms are not decoded: the [0] or [1] list inside is read
  // as an AuthenticationSet whose first element is no OCTET STRING.
  mdtest::ExpectCodes(DecodeEntry::Result, 56, 3,
           {{"SAI-R01: version-3 triplet list, not decoded",
             Hex("a326a024302204100ffe12a4cf2bddb9b29e6d53b4a94d800404e052eff204081f48a3614eefcc00"), BER_ERR_MISSING},
            {"SAI-R02: version-3 quintuplet list, not decoded",
             Hex("a350a24e304c041001010101010101010101010101010101040402020202041003030303030303030303030303030303042004"
                 "04040404040404040404040404040404040404040404040404040404040404"),
             BER_ERR_MISSING},
            {"LOOP-01: version-3 indefinite quintuplet list, not decoded",
             Hex("a380a18030520410fd64776829377694c4aafd7b759733850408cff064891b6bdb010410e1d3e1c790eec41329552ed442f528"
                 "a204100bd24194a30d47906d4d0c2d71e001ad0410c108a2d426ca000039f62268c252855100000000"),
             BER_ERR_MISSING}});
}

TEST(AuthenticationPeerVectors, CheckIMEIAndSendIMSI) {
  mdtest::ExpectCodes(DecodeEntry::Result, 43, 3,
           {{"CHI-R01: version-3 SEQUENCE, not decoded", Hex("300d0a010030088002078081020700"), BER_ERR_LENGTH}});
}

// --- the slots --------------------------------------------------------------

TEST(AuthenticationSlots, DecodersRecordsAndViews) {
  // An argument is listed under its opcode and a result under its opcode plus 100: sendParameters
  // has 9 and 109. DecodeImsiOrImei appears three times because two arguments and the result of
  // opcode 58 share it.
  const mdtest::SlotCase slots[] = {
      {9, DecodeSendParametersArg, "DecodeSendParametersArg", sizeof(SendParametersArg), "SendParametersArg"},
      {58, DecodeSendIMSIArg, "DecodeSendIMSIArg", sizeof(SendIMSIArg), "SendIMSIArg"},
      {109, DecodeSendParametersRes, "DecodeSendParametersRes", sizeof(SentParameterList), "SentParameterList"},
      {143, DecodeCheckIMEIRes, "DecodeCheckIMEIRes", sizeof(CheckIMEIRes), "CheckIMEIRes"},
      {156, DecodeSendAuthenticationInfoRes, "DecodeSendAuthenticationInfoRes", sizeof(AuthenticationSetList),
       "AuthenticationSetList"},
      {43, DecodeImsiOrImei, "DecodeImsiOrImei", sizeof(ImsiOrImei), "ImsiOrImei"},
      {56, DecodeImsiOrImei, "DecodeImsiOrImei", sizeof(ImsiOrImei), "ImsiOrImei"},
      {158, DecodeImsiOrImei, "DecodeImsiOrImei", sizeof(ImsiOrImei), "ImsiOrImei"},
  };
  mdtest::ExpectSlots(slots);
}

TEST(AuthenticationPrefixes, FullParameters) {
  mdtest::PrefixSweep(DecodeEntry::Result, 9, 1,
                      Seq({kSentImsi, SentSets(2), kKi,
                           Tagged(0xA2, {El(0x81, "91 21 43 F5"), El(0xA4, "82 01 10"),
                                         Tagged(0xA7, {El(0xA2, ""), Tagged(0xA0, {El(0x04, "21"),
                                                                                   Seq({kForwardingFeature})})})})}));
  mdtest::PrefixSweep(DecodeEntry::Argument, 9, 1, Seq({El(0x81, "01 02 03 04"), Seq({El(0x0A, "00"), El(0x0A, "01")})}));
  mdtest::PrefixSweep(DecodeEntry::Result, 56, 2, Triplets(3));
}

}  // namespace
