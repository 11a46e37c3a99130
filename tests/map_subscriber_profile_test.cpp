// The insertSubscriberData argument (slot 7) through the decode entry points:
// a whole profile of close to 255 octets, the order and capacity rules of its
// elements, its sub-records, and the peer vectors.
#include <gtest/gtest.h>

#include <string>

#include "map/subscriber_profile.h"
#include "test_support.h"

using namespace md::ber;
using namespace md::map;
using md::entry::DecodeEntry;
using md::hex::Tlv;
using mdtest::Code;
using mdtest::DecodeArg;
using mdtest::Hex;
using mdtest::RecordHex;
using mdtest::ToHex;

namespace {

// T(tag, content): one element with its definite length, as hex; S: a
// SEQUENCE; N(n, unit): n copies of a hex unit.
std::string T(uint8_t tag, const std::string& content) { return ToHex(Tlv(tag, Hex(content))); }
// Lengths of 128 octets and more take the long form, so wrapping 245 octets adds three octets and
// not two; the size sums further down depend on this.
std::string S(const std::string& content) { return T(0x30, content); }
// Repeats plain text and adds no header, so the copies need a T or S around them to become a list.
// A count of zero gives an empty string.
std::string N(int n, const std::string& unit) {
  std::string s;
  for (int i = 0; i < n; ++i) s += unit;
  return s;
}

mdtest::Decoded Isd(const std::string& content, uint8_t version = 3) {
  return mdtest::Decode(DecodeEntry::Argument, 7, version, Hex(S(content)));
}

// A whole profile of 251 octets: every element of the argument but the
// eMLPP alternative of the provisioned services, with nested CAMEL and GPRS
// data.
const std::string kProfile =
    "3081f8800862021132547698f08107914421436587f982010a830101a406040126040111a606040111040121a730a01704012130123010"
    "83011184010785059144214365870114a10a04019230053003840105a309040111840105820100a80803020280030204f08900aa040402"
    "0001ab09300704030000110500ac0730050403000021ad45a031302c302a0a0102020105800491443322810100a319a00f800101a10504"
    "03914433a203020105a103830111820101800102a210300e3006040121040192040491443322ae00af058003010203b0200500a11c301a"
    "0201019002f12191040a000001920312345693009404036170699700980102";

TEST(InsertSubscriberDataArg, WholeProfileNear255Octets) {
  // The header 30 81 f8 announces 248 octets, which makes 251 with itself. The check guards the
  // constant against a lost or added digit before the decoder sees it.
  ASSERT_EQ(Hex(kProfile).size(), 251u);
  auto d = DecodeArg(7, 3, kProfile);
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  const InsertSubscriberDataArg& a = d.param->insertSubscriberDataArg;
  EXPECT_EQ(a.hasImsi, 1);
  // This imsi fills its 8 octets, so no FF filler appears.
  EXPECT_EQ(ToHex(a.imsi, 8), "62 02 11 32 54 76 98 F0");
  EXPECT_EQ(a.hasMsisdn, 1);
  // The last octet f9 holds one digit and a filler, so six digit octets give 0B, which is 11
  // digits.
  EXPECT_EQ(RecordHex(a.msisdn), "91 0B 44 21 43 65 87 F9 FF FF");
  EXPECT_EQ(a.hasCategory, 1);
  EXPECT_EQ(a.category, 0x0A);
  EXPECT_EQ(a.hasSubscriberStatus, 1);
  EXPECT_EQ(a.subscriberStatus, 1u);
  EXPECT_EQ(a.hasBearerServiceList, 1);
  // The codes become bits in a map, so their order on the wire (26 before 11) is not kept. Index
  // 21 is octet 2, bit 5, hence the 20 in third place; index 2 is octet 0, bit 2, hence 04.
  EXPECT_EQ(ToHex(a.bearerServiceList, 7), "04 00 20 00 00 00 00");  // 0x11 index 2, 0x26 index 21
  EXPECT_EQ(a.hasTeleserviceList, 1);
  EXPECT_EQ(a.teleserviceList, 0x24u);  // 0x11 index 2, 0x21 index 5

  ASSERT_EQ(a.hasProvisionedSS, 1);
  // The three entries carry the tags a0, a1 and a3, and the choice of each entry is that tag
  // number; 2 is the alternative the profile leaves out.
  ASSERT_EQ(a.provisionedSS.count, 3);
  const ExtSSInfo& fwd = a.provisionedSS.entries[0];
  EXPECT_EQ(fwd.choice, 0);
  EXPECT_EQ(fwd.forwardingInfo.ssCode, 0x21);
  ASSERT_EQ(fwd.forwardingInfo.forwardingFeatureList.count, 1);
  const ExtForwFeature& feature = fwd.forwardingInfo.forwardingFeatureList.entries[0];
  EXPECT_EQ(feature.basicService.choice, 1);
  EXPECT_EQ(feature.hasForwardedToNumber, 1);
  EXPECT_EQ(feature.hasNoReplyConditionTime, 1);
  // Taken from 87 01 14, the last element of the feature; 14 hex is 20.
  EXPECT_EQ(feature.noReplyConditionTime, 0x14);
  EXPECT_EQ(a.provisionedSS.entries[1].choice, 1);
  EXPECT_EQ(a.provisionedSS.entries[1].callBarringInfo.ssCode, 0x92);
  EXPECT_EQ(a.provisionedSS.entries[2].choice, 3);
  EXPECT_EQ(a.provisionedSS.entries[2].ssData.ssCode, 0x11);

  ASSERT_EQ(a.hasOdbData, 1);
  // The form tells how the bits were sent. The short string 03 02 02 80 gives form 2 with its
  // content octet in shortBits; a string with four content octets gives form 3 and uses longBits,
  // as the OdbData test shows.
  EXPECT_EQ(a.odbData.odbGeneralData.form, 2);
  EXPECT_EQ(a.odbData.odbGeneralData.shortBits, 0x80);
  EXPECT_EQ(a.odbData.hasOdbHplmnData, 1);
  EXPECT_EQ(a.odbData.odbHplmnData.plmnSpecificBarring, 0xF0);
  EXPECT_EQ(a.roamingRestrictionDueToUnsupportedFeature, 1);
  ASSERT_EQ(a.hasRegionalSubscriptionData, 1);
  ASSERT_EQ(a.regionalSubscriptionData.count, 1);
  EXPECT_EQ(ToHex(a.regionalSubscriptionData.entries[0], 2), "00 01");
  ASSERT_EQ(a.hasVbsSubscriptionData, 1);
  ASSERT_EQ(a.vbsSubscriptionData.count, 1);
  // A VBS entry is three octets of group identity and the entitlement flag, set here by 05 00. The
  // VGCS entry below has no such flag and ends after its three octets.
  EXPECT_EQ(RecordHex(a.vbsSubscriptionData.entries[0]), "00 00 11 01");
  ASSERT_EQ(a.hasVgcsSubscriptionData, 1);
  ASSERT_EQ(a.vgcsSubscriptionData.count, 1);
  EXPECT_EQ(RecordHex(a.vgcsSubscriptionData.entries[0]), "00 00 21");

  ASSERT_EQ(a.hasVlrCamelSubscriptionInfo, 1);
  const VlrCamelSubscriptionInfo& camel = a.vlrCamelSubscriptionInfo;
  ASSERT_EQ(camel.hasOCsi, 1);
  EXPECT_EQ(camel.oCsi.hasCamelCapabilityHandling, 1);
  EXPECT_EQ(camel.oCsi.camelCapabilityHandling, 2);
  // The list is mandatory inside the O-CSI and comes before the capability handling, which is 80
  // 01 02 at the very end of the element.
  ASSERT_EQ(camel.oCsi.oBcsmCamelTDPDataList.count, 1);
  const OBcsmCamelTDPData& tdp = camel.oCsi.oBcsmCamelTDPDataList.entries[0];
  EXPECT_EQ(tdp.oBcsmTriggerDetectionPoint, 2u);
  EXPECT_EQ(tdp.serviceKey, 5u);
  EXPECT_EQ(RecordHex(tdp.gsmSCFAddress), "91 06 44 33 22 FF FF FF FF FF");
  EXPECT_EQ(tdp.defaultCallHandling, 0u);
  ASSERT_EQ(tdp.hasOBcsmCamelTDPCriteria, 1);
  const OBcsmCamelTDPCriteria& crit = tdp.oBcsmCamelTDPCriteria;
  // The criteria nest three levels below the CSI, and their inner lengths must add up: 25 octets
  // are 17 for the destination numbers, 5 for the basic services and 3 for the call type.
  ASSERT_EQ(crit.hasDestinationNumberCriteria, 1);
  EXPECT_EQ(crit.destinationNumberCriteria.matchType, 1u);
  EXPECT_EQ(crit.destinationNumberCriteria.hasDestinationNumberList, 1);
  EXPECT_EQ(crit.destinationNumberCriteria.destinationNumberList.count, 1);
  EXPECT_EQ(crit.destinationNumberCriteria.hasDestinationNumberLengthList, 1);
  EXPECT_EQ(crit.destinationNumberCriteria.destinationNumberLengthList.count, 1);
  EXPECT_EQ(crit.destinationNumberCriteria.destinationNumberLengthList.entries[0], 5);
  ASSERT_EQ(crit.hasBasicServiceCriteria, 1);
  EXPECT_EQ(crit.basicServiceCriteria.count, 1);
  // The record is the choice, the length of the code and the code itself, then zeros for the room
  // not used. The wire form is 83 01 11.
  EXPECT_EQ(RecordHex(crit.basicServiceCriteria.entries[0]), "01 01 11 00 00 00 00");
  EXPECT_EQ(crit.hasCallTypeCriteria, 1);
  EXPECT_EQ(crit.callTypeCriteria, 1u);
  ASSERT_EQ(camel.hasSsCsi, 1);
  EXPECT_EQ(camel.ssCsi.ssCamelData.ssEventList.count, 2);
  EXPECT_EQ(camel.ssCsi.ssCamelData.ssEventList.entries[1], 0x92);
  EXPECT_EQ(RecordHex(camel.ssCsi.ssCamelData.gsmSCFAddress), "91 06 44 33 22 FF FF FF FF FF");

  EXPECT_EQ(a.hasNaeaPreferredCI, 1);
  // Element [14], an empty extension, stands just before this one in the profile and must not stop
  // the reading of what follows.
  EXPECT_EQ(RecordHex(a.naeaPreferredCI), "01 02 03");
  ASSERT_EQ(a.hasGprsSubscriptionData, 1);
  EXPECT_EQ(a.gprsSubscriptionData.completeDataListIncluded, 1);
  ASSERT_EQ(a.gprsSubscriptionData.gprsDataList.count, 1);
  const PDPContext& pdp = a.gprsSubscriptionData.gprsDataList.entries[0];
  EXPECT_EQ(pdp.pdpContextId, 1);
  EXPECT_EQ(ToHex(pdp.pdpType, 2), "F1 21");
  EXPECT_EQ(pdp.hasPdpAddress, 1);
  // Address and access point name vary in length and so have length fields; type and quality of
  // service have a fixed width.
  EXPECT_EQ(pdp.pdpAddressLength, 4);
  EXPECT_EQ(ToHex(pdp.pdpAddress, 4), "0A 00 00 01");
  EXPECT_EQ(ToHex(pdp.qosSubscribed, 3), "12 34 56");
  EXPECT_EQ(pdp.vplmnAddressAllowed, 1);
  EXPECT_EQ(pdp.apnLength, 4);
  EXPECT_EQ(ToHex(pdp.apn, 4), "03 61 70 69");
  EXPECT_EQ(a.roamingRestrictedInSgsnDueToUnsupportedFeature, 1);
  EXPECT_EQ(a.hasNetworkAccessMode, 1);
  EXPECT_EQ(a.networkAccessMode, 2u);

  // The version is not used.
  for (uint8_t version : {1, 2, 4}) EXPECT_EQ(Code(DecodeArg(7, version, kProfile).code), Code(BER_OK));
}

// Parameters whose content is given, and the error code they give.
struct Case {
  const char* why;
  std::string content;
  // Compared with the code of a decode under version 3, the default of Isd.
  uint8_t rc;
};

// The trace prints the content inside its outer SEQUENCE, which is what the decoder received, and
// not the shorter text of the row.
void RunCases(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    SCOPED_TRACE(std::string(c->why) + ": " + S(c->content));
    EXPECT_EQ(Code(Isd(c->content).code), Code(c->rc));
  }
}

const std::string kImsi = "8005 1111212222";
const std::string kMsisdn = "8104 912232f4";
// A minimal PDP context: id, type, qos, empty apn.
const std::string kPdp = S("020101 9002f121 9201aa 9400");

TEST(InsertSubscriberDataArg, OrderAndTopLevelElements) {
  // The elements are optional but must come in rising order. One that comes too late is treated as
  // unknown and ends the reading without an error, so a msisdn behind category still gives BER_OK.
  // A category of two octets is an octet string of a bad size, a subscriberStatus of two octets an
  // ENUMERATED of a bad length, hence the different codes. In "8201" the outer length is right,
  // but the element claims an octet that is not there.
  const Case cases[] = {
      {"empty SEQUENCE", "", BER_OK},
      {"imsi and msisdn only", kImsi + kMsisdn, BER_OK},
      {"msisdn behind category: skipped with the rest", kImsi + "820105" + kMsisdn, BER_OK},
      {"lsaInformation [25] behind networkAccessMode: skipped", kImsi + "980101" + T(0xB9, "0500"), BER_OK},
      {"[21] and [22] are extension elements", kImsi + "b500 9600 8201ff", BER_OK},
      {"extension container [14] between vlrCamel and naea", "ae03 300100 af03800101", BER_OK},
      {"imsi of 9 octets", "8009 111111111111111111", BER_ERR_SIZE},
      {"empty imsi", "8000", BER_ERR_SIZE},
      {"msisdn of 10 octets", "810a 91111111111111111111", BER_ERR_SIZE},
      {"category of 2 octets", "82020505", BER_ERR_SIZE},
      {"subscriberStatus of 2 octets", "83020001", BER_ERR_LENGTH},
      {"roamingRestrictionDueToUnsupportedFeature with content", "890100", BER_ERR_LENGTH},
      {"roamingRestrictedInSgsn with content", "970100", BER_ERR_LENGTH},
      {"networkAccessMode of 2 octets", "98020001", BER_ERR_LENGTH},
      {"naea-PreferredCI without its code", "af02 a100", BER_ERR_MISSING},
      {"naea-PreferredCI of 4 octets", "af06 800401020304", BER_ERR_SIZE},
      {"naea-PreferredCI of 1 octet, padded", "af03 800101", BER_OK},
      {"category cut by the end of the parameter", "8201", BER_ERR_NO_DATA},
      {"bearerServiceList entry runs past the list", "a403 040226", BER_ERR_NO_DATA},
  };
  RunCases(std::begin(cases), std::end(cases));
}

TEST(InsertSubscriberDataArg, ProvisionedSSCapacity) {
  // Six octets per entry, so 19 of them need 114 octets and stay far below the parameter's limit:
  // the error comes from the room in the record, not from the octets.
  const std::string entry = "a004 3002 3000";  // forwardingInfo with one empty feature
  auto d = Isd(T(0xA7, N(18, entry)));
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  EXPECT_EQ(d.param->insertSubscriberDataArg.provisionedSS.count, 18);
  d = Isd(T(0xA7, N(19, entry)));
  EXPECT_EQ(Code(d.code), Code(BER_ERR_TOO_MANY));
  // The record can be read after an error, and a list that failed must then show neither a count
  // nor its presence flag, although 18 entries did fit.
  EXPECT_EQ(d.param->insertSubscriberDataArg.provisionedSS.count, 0);
  EXPECT_EQ(d.param->insertSubscriberDataArg.hasProvisionedSS, 0);
  EXPECT_EQ(Code(Isd("a700").code), Code(BER_ERR_NO_DATA));  // an empty list is not accepted
}

TEST(InsertSubscriberDataArg, OdbData) {
  // The first bit string is mandatory. When a8 is empty, the next tag of the parameter decides: 89
  // behind it gives BER_ERR_MISSING, the end of the parameter BER_ERR_NO_DATA. The limit is
  // counted in bits without the unused ones: 03 05 00 carries 4 octets, 32 bits, and 03 06 07
  // carries 5 octets less 7 bits, 33.
  const Case cases[] = {
      {"only the extension container", T(0xA8, "3000"), BER_ERR_MISSING},
      {"empty, an element behind it", "a800 8900", BER_ERR_MISSING},
      {"empty at the end of the parameter", "a800", BER_ERR_NO_DATA},
      {"general data of 32 bits and extension", T(0xA8, "0305004ad55550 3000"), BER_OK},
      {"general data of 33 bits", T(0xA8, "030607ffffffff80"), BER_ERR_BITS},
      {"HPLMN data of 33 bits", T(0xA8, "03020280 030607ffffffff80"), BER_ERR_BITS},
      {"a third bit string: skipped", T(0xA8, "03020280 030204f0 03020280"), BER_OK},
  };
  RunCases(std::begin(cases), std::end(cases));

  // A general data of length 1 is not read: the same element is then taken
  // for the HPLMN data.
  auto d = Isd(T(0xA8, "030100"));
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  const ODBData& odb = d.param->insertSubscriberDataArg.odbData;
  EXPECT_EQ(odb.odbGeneralData.form, 0);
  EXPECT_EQ(odb.hasOdbHplmnData, 1);
  // The one octet that is not zero is the presence flag of the HPLMN data, whose barring bits stay
  // zero because the string has no content octet.
  EXPECT_EQ(RecordHex(odb), "00 00 00 00 01 00");

  d = Isd(T(0xA8, "0305004ad55551"));
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  EXPECT_EQ(d.param->insertSubscriberDataArg.odbData.odbGeneralData.form, 3);
  // The value is made of the first two content octets, 4A D5, with the lowest bit cleared; the 55
  // 51 behind them leaves no trace.
  EXPECT_EQ(d.param->insertSubscriberDataArg.odbData.odbGeneralData.longBits, 0x4AD4);
}

TEST(InsertSubscriberDataArg, ZoneCodesAndGroupCallLists) {
  // Zone codes are limited by the record (10), the group call lists here by the size of the
  // parameter. A group identity takes 1 to 3 octets: none and 4 are refused as BER_ERR_SIZE, while
  // an entry that starts with another tag lacks it and gives BER_ERR_MISSING. The entitlement is
  // known to VBS entries alone, so a VGCS entry skips it.
  const Case cases[] = {
      {"10 zone codes", T(0xAA, N(10, "04020001")), BER_OK},
      {"11 zone codes", T(0xAA, N(11, "04020001")), BER_ERR_TOO_MANY},
      {"zone code of 3 octets", T(0xAA, "0403000102"), BER_ERR_SIZE},
      {"zone code of 1 octet", T(0xAA, "040101"), BER_OK},
      {"49 VBS entries: the most a parameter holds", T(0xAB, N(49, "3003040101")), BER_OK},
      {"49 VGCS entries: the most a parameter holds", T(0xAC, N(49, "3003040101")), BER_OK},
      {"VBS entry without groupId", T(0xAB, S("0500")), BER_ERR_MISSING},
      {"VBS entry with an empty groupId", T(0xAB, S("0400")), BER_ERR_SIZE},
      {"VBS groupId of 4 octets", T(0xAB, S("040401020304")), BER_ERR_SIZE},
      {"VBS entry with entitlement and extension", T(0xAB, S("0403010203 0500 3000")), BER_OK},
      {"VBS entitlement with content", T(0xAB, S("0403010203 050100")), BER_ERR_LENGTH},
      {"VGCS entry with an entitlement: skipped", T(0xAC, S("0403010203 0500")), BER_OK},
      {"VGCS entry without groupId", T(0xAC, S("3000")), BER_ERR_MISSING},
  };
  RunCases(std::begin(cases), std::end(cases));
  // 49 entries of 5 octets are 245, and two headers of 3 octets make 251. A fiftieth entry would
  // give 256, one more than a parameter can hold, so 49 is the largest case that can be tested.
  ASSERT_LE(Hex(S(T(0xAB, N(49, "3003040101")))).size(), 255u);

  auto d = Isd(T(0xAB, N(49, "3003040101")));
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  EXPECT_EQ(d.param->insertSubscriberDataArg.vbsSubscriptionData.count, 49);
  // The last entry is checked because it shows that the whole list was stored. The group identity
  // of one octet is filled with FF, and the entitlement flag is zero.
  EXPECT_EQ(RecordHex(d.param->insertSubscriberDataArg.vbsSubscriptionData.entries[48]), "01 FF FF 00");
  d = Isd(T(0xAA, N(10, "04020001")));
  EXPECT_EQ(d.param->insertSubscriberDataArg.regionalSubscriptionData.count, 10);
  d = Isd(T(0xAA, "040101"));
  // A zone code of one octet is filled with FF to its two octets.
  EXPECT_EQ(ToHex(d.param->insertSubscriberDataArg.regionalSubscriptionData.entries[0], 2), "01 FF");
}

TEST(InsertSubscriberDataArg, VlrCamelSubscriptionInfo) {
  // The smallest trigger entry used here: detection point, service key, address and default
  // handling, without the criteria.
  const std::string tdp = S("0a0102 020105 800291f1 810100");
  const std::string ocsi = T(0xA0, S(tdp));
  // The address as a universal OCTET STRING, the form that ss-CamelData uses; the trigger entry
  // above carries it under the tag [0].
  const std::string scf = "040391f1f2";
  // In the SS-CSI rows the outer S is ss-CamelData and the inner S its event list, with the
  // address behind it. Both parts are mandatory: with the list left out, the address tag 04 stands
  // in its place and gives BER_ERR_MISSING. O-CSI must come before SS-CSI, and in the other order
  // it is skipped without an error.
  const Case cases[] = {
      {"O-CSI and an SS-CSI of 10 events", T(0xAD, ocsi + T(0xA2, S(S(N(10, "040121")) + scf))), BER_OK},
      {"SS-CSI of 11 events", T(0xAD, ocsi + T(0xA2, S(S(N(11, "040121")) + scf))), BER_ERR_TOO_MANY},
      {"empty vlrCamelSubscriptionInfo", "ad00", BER_OK},
      {"extension [1] only", "ad02 a100", BER_OK},
      {"SS-CSI before O-CSI: O-CSI skipped", T(0xAD, T(0xA2, S(S("040121") + scf)) + ocsi), BER_OK},
      {"SS-CSI without ss-CamelData", T(0xAD, T(0xA2, "a000")), BER_ERR_MISSING},
      {"ss-CamelData with an extension behind it", T(0xAD, T(0xA2, S(S("040121") + scf) + "3000")), BER_OK},
      {"ss-CamelData without gsmSCF-Address, an element follows", T(0xAD, T(0xA2, S(S("040121") + "a000"))),
       BER_ERR_MISSING},
      {"ss-CamelData without gsmSCF-Address at the end", T(0xAD, T(0xA2, S(S("040121")))), BER_ERR_NO_DATA},
      {"ss-CamelData without ss-EventList", T(0xAD, T(0xA2, S(scf))), BER_ERR_MISSING},
      {"SS event of 2 octets", T(0xAD, T(0xA2, S(S("04022121") + scf))), BER_ERR_SIZE},
      {"ss-CamelData extension [0]", T(0xAD, T(0xA2, S(S("040121") + scf + "a000"))), BER_OK},
      {"O-CSI without its list", T(0xAD, T(0xA0, "800102")), BER_ERR_MISSING},
  };
  RunCases(std::begin(cases), std::end(cases));

  auto d = Isd(T(0xAD, ocsi + T(0xA2, S(S(N(10, "040121")) + scf))));
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  const VlrCamelSubscriptionInfo& v = d.param->insertSubscriberDataArg.vlrCamelSubscriptionInfo;
  EXPECT_EQ(v.hasOCsi, 1);
  // The O-CSI built above has no element behind its list, so the optional capability handling must
  // show as absent.
  EXPECT_EQ(v.oCsi.hasCamelCapabilityHandling, 0);
  EXPECT_EQ(v.hasSsCsi, 1);
  EXPECT_EQ(v.ssCsi.ssCamelData.ssEventList.count, 10);
}

TEST(InsertSubscriberDataArg, GprsSubscriptionData) {
  // completeDataListIncluded is an optional NULL, so the first tag may be 05 or that of the list;
  // 80 is neither and gives BER_ERR_OVERRUN. Once the NULL has been read, the list must follow,
  // and the extension in its place gives BER_ERR_MISSING.
  const Case cases[] = {
      {"only its gprsDataList", T(0xB0, T(0xA1, kPdp)), BER_OK},
      {"completeDataListIncluded, list, extension and more", T(0xB0, "0500" + T(0xA1, kPdp) + "a200 8300"), BER_OK},
      {"first element 0x80", T(0xB0, "8000" + T(0xA1, kPdp)), BER_ERR_OVERRUN},
      {"extension [2] where the list stands", T(0xB0, "0500 a200"), BER_ERR_MISSING},
      {"completeDataListIncluded only, parameter ends", T(0xB0, "0500"), BER_ERR_NO_DATA},
      {"completeDataListIncluded with content", T(0xB0, "050100" + T(0xA1, kPdp)), BER_ERR_LENGTH},
      {"17 PDP contexts: the most a parameter holds", T(0xB0, T(0xA1, N(17, kPdp))), BER_OK},
  };
  RunCases(std::begin(cases), std::end(cases));
  // One context takes 14 octets, so 17 take 238, and three headers of 3 octets make 247. With 18
  // the sum would be 261, which no parameter can hold.
  ASSERT_LE(Hex(S(T(0xB0, T(0xA1, N(17, kPdp))))).size(), 255u);

  auto d = Isd(T(0xB0, T(0xA1, N(17, kPdp))));
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  const GPRSSubscriptionData& g = d.param->insertSubscriberDataArg.gprsSubscriptionData;
  EXPECT_EQ(g.completeDataListIncluded, 0);
  EXPECT_EQ(g.gprsDataList.count, 17);
  EXPECT_EQ(g.gprsDataList.entries[16].pdpContextId, 1);
  // One octet of quality of service was sent and the other two are filled with FF. The last of the
  // 17 entries is read to show that filling works at the end of the list too.
  EXPECT_EQ(ToHex(g.gprsDataList.entries[16].qosSubscribed, 3), "AA FF FF");
  EXPECT_EQ(g.gprsDataList.entries[16].apnLength, 0);
  EXPECT_EQ(g.gprsDataList.entries[16].hasPdpAddress, 0);
}

TEST(InsertSubscriberDataArg, PdpContext) {
  // Wraps the content as one context in the list [1] inside the GPRS element, so that rows show
  // the context's own elements and nothing else.
  auto pdp = [](const std::string& content) { return T(0xB0, T(0xA1, S(content))); };
  // 3f is 63, the longest name accepted; the table has 64 octets as the failing neighbour.
  const std::string apn63 = "943f" + N(63, "61");
  // At an optional place, a tag known from further on passes over the option, and the next
  // mandatory element is then reported missing; an unknown one such as 95 gives BER_ERR_OVERRUN.
  // So 94 behind the type leads to a missing quality of service. The type takes two octets
  // whatever its length says: in 90 03 f1 21 00 the 00 is read as the next tag.
  const Case cases[] = {
      {"every element", pdp("020105 9002f121 9110" + N(16, "0a") + "9203123456 9300 " + apn63 + " b500 8500"),
       BER_OK},
      {"pdp-ContextId of two octets: last octet kept", pdp("02020105 9002f121 9201aa 9400"), BER_OK},
      {"pdp-ContextId missing", pdp("9002f121 9201aa 9400"), BER_ERR_MISSING},
      {"pdp-Type missing", pdp("020101 9201aa 9400"), BER_ERR_MISSING},
      {"pdp-Address of 17 octets", pdp("020101 9002f121 9111" + N(17, "0a") + "9201aa 9400"), BER_ERR_SIZE},
      {"empty pdp-Address", pdp("020101 9002f121 9100 9201aa 9400"), BER_OK},
      {"qos-Subscribed missing", pdp("020101 9002f121 9300 9400"), BER_ERR_MISSING},
      {"qos-Subscribed of 4 octets", pdp("020101 9002f121 920401020304 9400"), BER_ERR_SIZE},
      {"APN of 64 octets", pdp("020101 9002f121 9201aa 9440" + N(64, "61")), BER_ERR_SIZE},
      {"extension [21] but no apn", pdp("020101 9002f121 9201aa b500"), BER_ERR_MISSING},
      {"apn missing at the end", pdp("020101 9002f121 9201aa"), BER_ERR_NO_DATA},
      {"unexpected tag where pdp-Address may stand", pdp("020101 9002f121 9500 9201aa 9400"), BER_ERR_OVERRUN},
      {"unexpected tag where vplmnAddressAllowed may stand", pdp("020101 9002f121 9201aa 9500 9400"),
       BER_ERR_OVERRUN},
      {"apn where pdp-Address may stand: qos missing", pdp("020101 9002f121 9400"), BER_ERR_MISSING},
      {"extension [21] where vplmnAddressAllowed may stand: apn missing", pdp("020101 9002f121 9201aa b500 9400"),
       BER_ERR_MISSING},
      {"pdp-Type of 3 octets: its third octet read as the next identifier", pdp("020101 9003f12100 9201aa 9400"),
       BER_ERR_OVERRUN},
      {"pdp-Type of 1 octet: two octets taken, a length octet then read as identifier",
       pdp("020101 9001f1 9201aa 9400"), BER_ERR_OVERRUN},
      {"pdp-Type of 1 octet ending the parameter", "b00a a108 3006 020101 9001f1", BER_ERR_NO_DATA},
  };
  RunCases(std::begin(cases), std::end(cases));

  auto d = Isd(pdp("020105 9002f121 9110" + N(16, "0a") + "9203123456 9300 " + apn63));
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  const PDPContext& p = d.param->insertSubscriberDataArg.gprsSubscriptionData.gprsDataList.entries[0];
  // Address and name are both at their limits, 16 and 63 octets, in one context, and the last
  // octet of the name is checked below to show that it was stored whole.
  EXPECT_EQ(p.pdpAddressLength, 16);
  EXPECT_EQ(p.apnLength, 63);
  EXPECT_EQ(p.apn[62], 0x61);
}

// The peer vectors are 1062 and 4293 octets long; their first 255 octets end
// inside the voice broadcast data, whose extension container runs past the
// parameter: skipping the rest of the entry meets the end of the parameter.
TEST(InsertSubscriberDataArg, PeerVectorsCutAt255OctetsAreRejectedAsTruncated) {
  const std::string common =
      "800511112122228104912232f4820105830101a403040126a603040110a777a0750401003047304582012684010f8504912222f8880202"
      "058601a4870102a927a020300a06032a03040b0c0d0e0f300506032a0306300b06032a030515161718191aa1031f20218a04912222f7"
      "a027a020300a06032a03040b0c0d0e0f300506032a0306300b06032a030515161718191aa1031f2021a8340305034ad5555003020450"
      "3027a020300a06032a03040b0c0d0e0f300506032a0306300b06032a030515161718191aa1031f20218900aa0404020002ab38303604"
      "03ffffff05003027a020300a06032a03040b0c0d0e0f300506032a0306300b06032a";
  for (const char* head : {"30820422", "308210c1"}) {
    SCOPED_TRACE(head);
    const auto octets = Hex(head + common);
    ASSERT_EQ(octets.size(), 255u);
    auto d = mdtest::Decode(DecodeEntry::Argument, 7, 3, octets);
    EXPECT_EQ(Code(d.code), Code(BER_ERR_END_NO_DATA));
    // Everything before the VBS data decoded.
    const InsertSubscriberDataArg& a = d.param->insertSubscriberDataArg;
    EXPECT_EQ(ToHex(a.imsi, 8), "11 11 21 22 22 FF FF FF");
    EXPECT_EQ(a.category, 5);
    EXPECT_EQ(a.subscriberStatus, 1u);
    EXPECT_EQ(a.provisionedSS.count, 1);
    EXPECT_EQ(a.odbData.odbGeneralData.form, 3);
    EXPECT_EQ(a.roamingRestrictionDueToUnsupportedFeature, 1);
    EXPECT_EQ(a.regionalSubscriptionData.count, 1);
    EXPECT_EQ(a.hasVbsSubscriptionData, 0);
  }
}

}  // namespace
