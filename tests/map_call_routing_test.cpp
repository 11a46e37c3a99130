// The sendRoutingInfo decoders, through the decode entry points: the argument
// with its optional elements and the elements it passes over, the result in
// its version-1/2 and version-3 forms with the CAMEL routing information, the
// list capacities, and the peer vectors of the operation.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "map/call_routing.h"
#include "test_support.h"

using namespace md::ber;
using namespace md::map;
using md::entry::DecodeEntry;
using md::hex::Bytes;
using md::hex::Tlv;
using mdtest::Cat;
using mdtest::Code;
using mdtest::Hex;
using mdtest::RecordHex;
using mdtest::ToHex;

namespace {

using md::hex::Seq;
using md::hex::Repeat;

mdtest::Decoded Arg(const Bytes& octets) { return mdtest::Decode(DecodeEntry::Argument, 22, 3, octets); }
mdtest::Decoded Res(uint8_t version, const Bytes& octets) { return mdtest::Decode(DecodeEntry::Result, 22, version, octets); }

// 0x91 is the address octet. The digits follow with the low half of each octet first, so 21 43 F5
// reads 1 2 3 4 5 and the F fills the odd place. A decoded record holds 91, the digit count 05,
// the digit octets, and FF up to eight digit octets.
const Bytes kMsisdn = Hex("91 21 43 F5");
// Fifteen digits and one filler take eight octets, the whole width of the IMSI field, so a decoded
// copy shows no FF padding. One octet more is refused with BER_ERR_SIZE in the edge cases.
const Bytes kImsi = Hex("62 02 11 32 54 76 98 F0");
// The extension container of the peer vectors.
const Bytes kExt = Hex("a020300a06032a03040b0c0d0e0f300506032a0306300b06032a030515161718191aa1031f2021");

// One T-BcsmCamelTDPData: trigger 12, serviceKey n, gsmSCF 91 21 43 65,
// defaultCallHandling `dch`.
Bytes Tdp(uint8_t n, uint8_t dch = 0x01) {
  // The service key is sent in two octets with a leading zero, so 00 02 has to come out as 2. The
  // octet `dch` goes in as given, while the record holds what the exception rule makes of it: 0x05
  // becomes 0 and 0x40 becomes 1.
  return Seq({Tlv(0x0A, {0x0C}), Tlv(0x02, {0x00, n}), Tlv(0x80, Hex("91 21 43 65")), Tlv(0x81, {dch})});
}
// One O-BcsmCamelTDPData.
Bytes OTdp(uint8_t n) {
  // Trigger 2, a one-octet service key and handling 0 differ from what Tdp builds, so an entry
  // that landed in the wrong list would show in the values.
  return Seq({Tlv(0x0A, {0x02}), Tlv(0x02, {n}), Tlv(0x80, Hex("91 21 43 65")), Tlv(0x81, {0x00})});
}
// A version-3 result (outer [3]) around the given elements.
Bytes ResV3(std::initializer_list<Bytes> parts) { return Seq(0xA3, parts); }
// camelRoutingInfo [8] around the GmscCamelSubscriptionInfo content.
Bytes CamelRouting(std::initializer_list<Bytes> gmscContent) { return Seq(0xA8, {Seq(0xA0, gmscContent)}); }

// --- Argument ----------------------------------------------------------------

TEST(SendRoutingInfoArg, EveryElement) {
  // The elements stand in the order in which the walk tries them. Keep that order when adding one:
  // an element that comes too late is passed over together with everything behind it, and the
  // decoder still returns BER_OK. [2] and [17] carry two content octets to show how longer
  // integers are stored.
  const Bytes octets = Seq({Tlv(0x80, kMsisdn),
                            Seq(0xA1, {Tlv(0x04, Hex("01 02 03")), Tlv(0x05, {})}),
                            Tlv(0x82, {0x01, 0x05}),
                            Tlv(0x83, {0x01}),
                            Tlv(0x84, {}),
                            Tlv(0x85, {0x02}),
                            Tlv(0x86, Hex("91 44 77 58 10 06 50")),
                            Tlv(0x87, Hex("13 FA 3D 3D EA")),
                            Tlv(0x88, {0x02}),
                            Tlv(0xA9, Tlv(0x82, {0x16})),
                            Seq(0xAA, {Tlv(0x0A, {0x02}), Tlv(0x04, Hex("0A 14 1E 28"))}),
                            Seq(0xAB, {Tlv(0x03, {0x05, 0xE0}), Tlv(0x05, {})}),
                            Tlv(0x8C, {}),
                            Tlv(0xAD, kExt),
                            Tlv(0x8E, {0x07}),
                            Tlv(0x8F, {}),
                            Tlv(0x91, {0x01, 0x03})});
  auto d = Arg(octets);
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  const SendRoutingInfoArg& a = d.param->sendRoutingInfoArg;
  EXPECT_EQ(RecordHex(a.msisdn), "91 05 21 43 F5 FF FF FF FF FF");
  EXPECT_EQ(a.hasCugCheckInfo, 1);
  // The three interlock octets are filled with FF to four. The closing 01 is the flag set by the
  // empty 0x05 element.
  EXPECT_EQ(RecordHex(a.cugCheckInfo), "01 02 03 FF 01");
  EXPECT_EQ(a.hasNumberOfForwarding, 1);
  // The content is 01 05. The last octet is what the field keeps, not the number 261.
  EXPECT_EQ(a.numberOfForwarding, 5);
  EXPECT_EQ(a.hasInterrogationType, 1);
  EXPECT_EQ(a.interrogationType, 1u);
  EXPECT_EQ(a.hasOrInterrogation, 1);
  EXPECT_EQ(a.hasOrCapability, 1);
  EXPECT_EQ(a.orCapability, 2);
  // Six digit octets without a filler half give twelve digits, hence the count 0x0C. Two FF octets
  // fill the remaining digit places.
  EXPECT_EQ(RecordHex(a.gmscOrGsmSCFAddress), "91 0C 44 77 58 10 06 50 FF FF");
  EXPECT_EQ(a.hasCallReferenceNumber, 1);
  // Five octets were sent and the field holds eight, so three FF octets follow. Nine octets are
  // refused in EdgeCases.
  EXPECT_EQ(ToHex(a.callReferenceNumber, 8), "13 FA 3D 3D EA FF FF FF");
  EXPECT_EQ(a.hasForwardingReason, 1);
  EXPECT_EQ(a.forwardingReason, 2u);
  EXPECT_EQ(a.hasBasicServiceGroup, 1);
  // The record is the alternative (0 for tag [2]), the code length 1, the code 0x16 and four
  // unused places. These stay zero, unlike the FF filling of addresses.
  EXPECT_EQ(RecordHex(a.basicServiceGroup), "00 01 16 00 00 00 00");
  EXPECT_EQ(a.hasNetworkSignalInfo, 1);
  EXPECT_EQ(a.networkSignalInfo.protocolId, 2u);
  EXPECT_EQ(a.networkSignalInfo.signalInfoLength, 4);
  EXPECT_EQ(a.hasCamelInfo, 1);
  // The BIT STRING 05 E0 declares five unused bits in its one octet, which leaves the three bits
  // 111. The first bit sent lands in 0x01 and the second in 0x02.
  EXPECT_EQ(a.camelInfo.supportedCamelPhases, 0x03);  // phases 1 and 2 kept, phase 3 dropped
  EXPECT_EQ(a.camelInfo.hasSuppressTCsi, 1);
  EXPECT_EQ(a.hasSuppressionOfAnnouncement, 1);
  EXPECT_EQ(a.hasAlertingPattern, 1);
  EXPECT_EQ(a.alertingPattern, 7);
  EXPECT_EQ(a.hasCcbsCall, 1);
  EXPECT_EQ(a.hasElement17, 1);
  // 01 03 would be 259 as a whole integer; as with [2], the last octet is kept.
  EXPECT_EQ(a.element17, 3);
}

// SRI-A01 is 260 octets; its first 255 form a parameter whose SEQUENCE says
// 256 octets of content. The walk reaches supportedCCBS-Phase [16], skips the
// rest as extensions and runs out of octets.
TEST(SendRoutingInfoArg, PeerVectorCutTo255OctetsIsRejected) {
  // The header 30 82 01 00 takes 4 octets and announces 256, which makes the 260 of the full
  // vector. The 255 given here hold 251 octets of that content, so the announced end lies 5 octets
  // past the parameter.
  auto d = mdtest::DecodeArg(
      22, 3,
      "308201008007919211133213f1a13104040102030405003027a020300a06032a03040b0c0d0e0f300506032a0306300b06032a03051516"
      "1718191aa1031f202182010583010184008501058607919488730092f2870513fa3d3dea880102a903820116aa090a010204040a141e28ab"
      "04030204e08c00ad27a020300a06032a03040b0c0d0e0f300506032a0306300b06032a030515161718191aa1031f20218e01078f0090010"
      "5b1320a010104040a141e283027a020300a06032a03040b0c0d0e0f300506032a0306300b06032a030515161718191aa1031f2021920101"
      "93009401029500960097009800b903820116ba090a010204040a141e289b0206c0");
  // This code comes from the closing skip to the end of the SEQUENCE. A mandatory element that is
  // missing where the parameter ends gives BER_ERR_NO_DATA instead.
  EXPECT_EQ(Code(d.code), Code(BER_ERR_END_NO_DATA));
  // The elements decoded before the failure stay in the record. A caller therefore has to look at
  // the code first, since set flags alone do not mean that the parameter was accepted.
  const SendRoutingInfoArg& a = d.param->sendRoutingInfoArg;
  EXPECT_EQ(a.hasCcbsCall, 1);
  EXPECT_EQ(a.hasElement17, 0);
  EXPECT_EQ(a.camelInfo.supportedCamelPhases, 0x03);
}

TEST(SendRoutingInfoArg, EdgeCases) {
  const Bytes msisdn = Tlv(0x80, kMsisdn);
  const mdtest::CodeCase cases[] = {
      {"msisdn only", Seq({msisdn}), BER_OK},
      {"msisdn missing, parameter ends", Seq({}), BER_ERR_NO_DATA},
      {"msisdn missing, [1] first", Seq({Seq(0xA1, {Tlv(0x04, {0x01})})}), BER_ERR_MISSING},
      {"msisdn under tag 0x04", Seq({Tlv(0x04, kMsisdn)}), BER_ERR_MISSING},
      {"interrogationType without gmsc-OrGsmSCF-Address", Seq({msisdn, Tlv(0x83, {0x00})}), BER_OK},
      {"interrogationType of two octets", Seq({msisdn, Tlv(0x83, {0x00, 0x01})}), BER_ERR_LENGTH},
      {"callReferenceNumber of nine octets", Seq({msisdn, Tlv(0x87, Bytes(9, 0x11))}), BER_ERR_SIZE},
      {"gmsc-OrGsmSCF-Address of ten octets", Seq({msisdn, Tlv(0x86, Bytes(10, 0x11))}), BER_ERR_SIZE},
      {"or-Interrogation with content", Seq({msisdn, Tlv(0x84, {0x00})}), BER_ERR_LENGTH},
      {"basicServiceGroup whose content goes on behind the code",
       Seq({msisdn, Tlv(0xA9, Cat({Tlv(0x82, {0x16}), Tlv(0x82, {0x16})}))}), BER_ERR_NO_DATA},
      {"basicServiceGroup with an unknown alternative", Seq({msisdn, Tlv(0xA9, Tlv(0x84, {0x16}))}), BER_ERR_OVERRUN},
      {"camelInfo without supportedCamelPhases", Seq({msisdn, Seq(0xAB, {Tlv(0x05, {})})}), BER_ERR_MISSING},
      {"camelInfo with 17 phase bits", Seq({msisdn, Seq(0xAB, {Tlv(0x03, {0x07, 0xFF, 0xFF, 0x80})})}), BER_ERR_BITS},
      {"camelInfo with offeredCamel4CSIs [0] behind", Seq({msisdn, Seq(0xAB, {Tlv(0x03, {0x05, 0xE0}), Tlv(0x80, {0x00})})}),
       BER_OK},
      {"[17] of content length 0", Seq({msisdn, Tlv(0x91, {})}), BER_ERR_LENGTH},
      {"elements out of order: [5] before [2] ends the walk", Seq({msisdn, Tlv(0x85, {0x02}), Tlv(0x82, {})}), BER_OK},
      {"networkSignalInfo without signalInfo", Seq({msisdn, Seq(0xAA, {Tlv(0x0A, {0x02})})}), BER_ERR_NO_DATA},
      {"networkSignalInfo without protocolId", Seq({msisdn, Seq(0xAA, {Tlv(0x04, {0x01}), Tlv(0x30, {})})}),
       BER_ERR_MISSING},
      {"msisdn running past the SEQUENCE", Cat({{0x30, 0x03}, msisdn}), BER_ERR_NO_DATA},
  };
  mdtest::ExpectCodes(DecodeEntry::Argument, 22, 3, cases);
}

// [16] supportedCCBS-Phase and the constructed [17] additionalSignalInfo are
// no elements here: each ends the walk, and the primitive [17] behind them is
// not decoded.
TEST(SendRoutingInfoArg, ElementsPassedOverAsExtensions) {
  const Bytes msisdn = Tlv(0x80, kMsisdn);
  struct Case {
    const char* why;
    Bytes octets;
    uint8_t hasElement17;
  };
  // Each [17] carries 7, so the flag alone tells whether the walk got that far. In the last row
  // [18] comes after [17] has been stored, and skipping it takes nothing back.
  const Case cases[] = {
      {"[17] primitive alone", Seq({msisdn, Tlv(0x91, {0x07})}), 1},
      {"[16] before [17]", Seq({msisdn, Tlv(0x90, {0x05}), Tlv(0x91, {0x07})}), 0},
      {"constructed [17] before [17]", Seq({msisdn, Seq(0xB1, {Tlv(0x0A, {0x01})}), Tlv(0x91, {0x07})}), 0},
      {"[18] after [17]", Seq({msisdn, Tlv(0x91, {0x07}), Tlv(0x92, {0x01})}), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + ToHex(c.octets));
    auto d = Arg(c.octets);
    // Passing over unknown elements is a success, so the code cannot tell these rows apart; the
    // flag below has to.
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    EXPECT_EQ(d.param->sendRoutingInfoArg.hasElement17, c.hasElement17);
    if (c.hasElement17) {
      EXPECT_EQ(d.param->sendRoutingInfoArg.element17, 7);
    }
  }
}

// --- Result: version table ------------------------------------------------------

TEST(SendRoutingInfoRes, VersionChoosesTheForm) {
  // 0x04 is the IMSI in the version-1/2 form and the roaming number in the
  // version-3 form.
  const Bytes octets = Seq({Tlv(0x04, kMsisdn)});
  // Both versions have to give the same record, because they share one form.
  for (uint8_t version : {1, 2}) {
    SCOPED_TRACE(version);
    auto d = Res(version, octets);
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    EXPECT_EQ(d.param->sendRoutingInfoRes.hasImsi, 1);
    // As an IMSI the content is copied octet by octet: 0x91 gets no special place, no digit count
    // is put in, and FF fills the field to eight octets.
    EXPECT_EQ(ToHex(d.param->sendRoutingInfoRes.imsi, 8), "91 21 43 F5 FF FF FF FF");
    EXPECT_EQ(d.param->sendRoutingInfoRes.hasExtendedRoutingInfo, 0);
  }
  {
    // The same octets, with the outer tag 0x30 and not the [3] that ResV3 writes, are accepted
    // under version 3 as well.
    auto d = Res(3, octets);
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    const SendRoutingInfoRes& r = d.param->sendRoutingInfoRes;
    EXPECT_EQ(r.hasImsi, 0);
    EXPECT_EQ(r.hasExtendedRoutingInfo, 1);
    // Two choices are nested here. The outer 0 means routingInfo rather than camelRoutingInfo, and
    // the inner 0 means a roaming number rather than forwarding data.
    EXPECT_EQ(r.extendedRoutingInfo.choice, 0);
    EXPECT_EQ(r.extendedRoutingInfo.routingInfo.choice, 0);
    EXPECT_EQ(RecordHex(r.extendedRoutingInfo.routingInfo.roamingNumber), "91 05 21 43 F5 FF FF FF FF FF");
  }
  // Any other version: success without reading, even of a broken parameter.
  for (uint8_t version : {0, 4, 5, 255}) {
    SCOPED_TRACE(version);
    // The parameters are a readable one, a lone octet, and a SEQUENCE that announces more than it
    // holds. The last two could not pass if a decoder looked at them.
    for (const Bytes& o : {octets, Hex("FF"), Hex("30 05 04 09")}) {
      auto d = Res(version, o);
      EXPECT_EQ(Code(d.code), Code(BER_OK));
      // The whole parameter record is compared, not just the result type, so a stray write into
      // any other member would show too. A caller cannot tell this success from an empty result by
      // the code.
      EXPECT_TRUE(mdtest::IsZero(d.param.get(), sizeof(md::entry::MapParam)));
    }
  }
}

// SRI-R03 is 354 octets. Its first 255 decode up to ccbs-Indicators, whose
// extension container runs off the parameter; the skip of the elements
// behind it then runs out of octets.
TEST(SendRoutingInfoRes, PeerVectorCutTo255OctetsIsRejected) {
  // The outer length 0x015E is 350, and with the 4 header octets that makes 354. The vector stops
  // inside the container [2] of ccbs-Indicators, after both of its flags have been read.
  auto d = mdtest::DecodeRes(
      22, 3,
      "a382015e890810210202108922f7300c8507919772635018f9860124a33104040102030405003027a020300a06032a03040b0c0d0e0f3005"
      "06032a0306300b06032a030515161718191aa1031f20218600a732a02c020101800810000000000000008107919772635018f9a30980072"
      "7f443799e29a08607919772635018f98900a1028000a103040160a50382011684008207919772635018f9a027a020300a06032a03040b0c0"
      "d0e0f300506032a0306300b06032a030515161718191aa1031f2021aa2e80030f3005a127a020300a06032a03040b0c0d0e0f300506032a"
      "0306300b06032a030515161718191aa1031f2021ab2d80008100a227a020300a");
  EXPECT_EQ(Code(d.code), Code(BER_ERR_END_NO_DATA));
  // As with the cut argument, the record keeps what was decoded before the failure. The checks
  // follow the elements in the order sent and so show how far the walk came.
  const SendRoutingInfoRes& r = d.param->sendRoutingInfoRes;
  EXPECT_EQ(r.hasCugSubscriptionFlag, 1);
  EXPECT_EQ(r.hasSubscriberInfo, 1);
  EXPECT_EQ(r.subscriberInfo.locationInformation.ageOfLocationInformation, 1);
  EXPECT_EQ(r.hasSsList, 1);
  EXPECT_EQ(r.ssList.count, 1);
  EXPECT_EQ(r.ssList.entries[0], 0x60);
  EXPECT_EQ(r.hasForwardingInterrogationRequired, 1);
  EXPECT_EQ(r.hasNaeaPreferredCI, 1);
  EXPECT_EQ(ToHex(r.naeaPreferredCI.naeaPreferredCIC, 3), "0F 30 05");
  // The presence flag is set even though the container inside this element is incomplete, so it
  // does not vouch for the element's end.
  EXPECT_EQ(r.hasCcbsIndicators, 1);
  EXPECT_EQ(r.ccbsIndicators.locationInformation + r.ccbsIndicators.subscriberState, 2);
}

// --- Result: version 1 and 2 ---------------------------------------------------

TEST(SendRoutingInfoRes, VersionTwoForm) {
  // The four flags are the whole expectation of a row. routingChoice counts just where hasRouting
  // is 1, and should stay 0 elsewhere.
  struct Case {
    const char* why;
    Bytes octets;
    uint8_t rc;
    uint8_t hasImsi, hasRouting, routingChoice, hasCug;
  };
  const Bytes imsi = Tlv(0x04, kImsi);
  // Forwarding data and cug-CheckInfo both have the tag 0x30 in this form, so nothing but position
  // tells them apart: the first 0x30 is routing information and the next one is cug-CheckInfo.
  const Bytes fd = Seq({Tlv(0x85, kMsisdn)});
  const Bytes cug = Seq({Tlv(0x04, {0x00, 0x01})});
  // The first 0x04 goes to the IMSI and the second to the roaming number, whatever they hold. In
  // the row with a lone cug-CheckInfo, its inner 0x04 is no element of forwarding data and is
  // passed over, so the result is routing information without content and hasCug 0. A caller that
  // relies on cug-CheckInfo must have routing information in front of it.
  const Case cases[] = {
      {"empty", Seq({}), BER_OK, 0, 0, 0, 0},
      {"roaming number alone, stored as the IMSI", Seq({Tlv(0x04, kMsisdn)}), BER_OK, 1, 0, 0, 0},
      {"a lone 0x04 of nine octets fails as an IMSI", Seq({Tlv(0x04, Bytes(9, 0x11))}), BER_ERR_SIZE, 0, 0, 0, 0},
      {"forwarding data first: no IMSI", Seq({fd}), BER_OK, 0, 1, 0, 0},
      {"forwarding data then cug-CheckInfo", Seq({fd, cug}), BER_OK, 0, 1, 0, 1},
      {"imsi, roaming number", Seq({imsi, Tlv(0x04, kMsisdn)}), BER_OK, 1, 1, 0, 0},
      {"imsi, CAMEL routing [8] accepted under version 2",
       Seq({imsi, CamelRouting({Seq(0xA0, {Seq({Tdp(1)})})})}), BER_OK, 1, 1, 1, 0},
      {"imsi and a lone cug-CheckInfo: the 0x30 is taken for forwarding data", Seq({imsi, cug}), BER_OK, 1, 1, 0, 0},
      {"a third 0x04 ends the walk", Seq({imsi, Tlv(0x04, kMsisdn), Tlv(0x04, kMsisdn)}), BER_OK, 1, 1, 0, 0},
      {"version-3 imsi [9] ends the walk", Seq({Tlv(0x89, kImsi), Tlv(0x04, kMsisdn)}), BER_OK, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + ToHex(c.octets));
    auto d = Res(2, c.octets);
    ASSERT_EQ(Code(d.code), Code(c.rc));
    const SendRoutingInfoRes& r = d.param->sendRoutingInfoRes;
    // In the failing row this stays 0: the flag is set after the IMSI has been accepted, not when
    // its tag is seen.
    EXPECT_EQ(r.hasImsi, c.hasImsi);
    EXPECT_EQ(r.hasExtendedRoutingInfo, c.hasRouting);
    if (c.hasRouting) {
      EXPECT_EQ(r.extendedRoutingInfo.choice, c.routingChoice);
    }
    EXPECT_EQ(r.hasCugCheckInfo, c.hasCug);
  }
}

// --- Result: version 3 -----------------------------------------------------------

TEST(SendRoutingInfoRes, VersionThreeElements) {
  // This order is the one the walk follows, and it is not the order of the tag numbers: [9],
  // routing information, [3], [6], [7], [1], [5], [4], [2], [0], [10], [11]. Sorting the list by
  // tag would leave most elements undecoded while the code stayed BER_OK. [12] ends the walk.
  const Bytes octets = ResV3({Tlv(0x89, kImsi),
                              Tlv(0x04, kMsisdn),
                              Seq(0xA3, {Tlv(0x04, Hex("00 00 00 07"))}),
                              Tlv(0x86, {}),
                              Seq(0xA7, {Tlv(0xA1, Tlv(0x81, {}))}),
                              Seq(0xA1, {Tlv(0x04, {0x11}), Tlv(0x04, {0x21})}),
                              Tlv(0xA5, Tlv(0x83, {0x11})),
                              Tlv(0x84, {}),
                              Tlv(0x82, kMsisdn),
                              Tlv(0xA0, kExt),
                              Seq(0xAA, {Tlv(0x80, Hex("0F 30 05"))}),
                              Seq(0xAB, {Tlv(0x81, {})}),
                              Tlv(0x8C, kMsisdn)});
  auto d = Res(3, octets);
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  const SendRoutingInfoRes& r = d.param->sendRoutingInfoRes;
  EXPECT_EQ(r.hasImsi, 1);
  EXPECT_EQ(r.hasExtendedRoutingInfo, 1);
  EXPECT_EQ(r.hasCugCheckInfo, 1);
  // The element [3] has the same tag octet, 0xA3, as the outer wrapper of the result. The level at
  // which it is read keeps the two apart.
  EXPECT_EQ(ToHex(r.cugCheckInfo.cugInterlock, 4), "00 00 00 07");
  EXPECT_EQ(r.hasCugSubscriptionFlag, 1);
  EXPECT_EQ(r.hasSubscriberInfo, 1);
  EXPECT_EQ(r.subscriberInfo.hasSubscriberState, 1);
  // Inside [7], the state is wrapped in [1] and its own tag 0x81 selects alternative 1.
  EXPECT_EQ(r.subscriberInfo.subscriberState.choice, 1);
  EXPECT_EQ(r.hasSsList, 1);
  EXPECT_EQ(r.ssList.count, 2);
  EXPECT_EQ(r.ssList.entries[1], 0x21);
  EXPECT_EQ(r.hasBasicService, 1);
  // Tag 0x83 gives alternative 1, where 0x82 gave 0 in the argument test.
  EXPECT_EQ(r.basicService.choice, 1);
  EXPECT_EQ(r.hasForwardingInterrogationRequired, 1);
  EXPECT_EQ(r.hasVmscAddress, 1);
  EXPECT_EQ(r.hasNaeaPreferredCI, 1);
  EXPECT_EQ(r.hasCcbsIndicators, 1);
  EXPECT_EQ(r.ccbsIndicators.locationInformation, 0);  // ccbs-Possible
  EXPECT_EQ(r.ccbsIndicators.subscriberState, 1);      // keepCCBS-CallIndicator
}

TEST(SendRoutingInfoRes, VersionThreeEdgeCases) {
  const Bytes imsi = Tlv(0x89, kImsi);
  const Bytes ss = Tlv(0x04, {0x11});
  const Bytes tdpList10 = Seq({Tdp(0), Tdp(1), Tdp(2), Tdp(3), Tdp(4), Tdp(5), Tdp(6), Tdp(7), Tdp(8), Tdp(9)});
  const Bytes tdpList11 = Seq({Tdp(0), Tdp(1), Tdp(2), Tdp(3), Tdp(4), Tdp(5), Tdp(6), Tdp(7), Tdp(8), Tdp(9), Tdp(10)});
  const mdtest::CodeCase cases[] = {
      {"empty", ResV3({}), BER_OK},
      {"ss-List of 18 entries", ResV3({Tlv(0xA1, Repeat(ss, 18))}), BER_OK},
      {"ss-List of 19 entries", ResV3({Tlv(0xA1, Repeat(ss, 19))}), BER_ERR_TOO_MANY},
      {"ss-List entry of two octets", ResV3({Tlv(0xA1, Tlv(0x04, {0x11, 0x12}))}), BER_ERR_SIZE},
      {"empty ss-List", ResV3({Tlv(0xA1, {})}), BER_ERR_NO_DATA},
      {"imsi of nine octets", ResV3({Tlv(0x89, Bytes(9, 0x11))}), BER_ERR_SIZE},
      {"routing information under a tag of neither alternative ends the walk", ResV3({imsi, Tlv(0xA9, {})}), BER_OK},
      {"cugSubscriptionFlag with content", ResV3({Tlv(0x86, {0x00})}), BER_ERR_LENGTH},
      {"basicService with an unknown alternative", ResV3({Tlv(0xA5, Tlv(0x81, {0x11}))}), BER_ERR_OVERRUN},
      {"naea-PreferredCI without its code", ResV3({Seq(0xAA, {Tlv(0xA1, {})})}), BER_ERR_MISSING},
      {"msisdn [12] and everything behind it skipped", ResV3({imsi, Tlv(0x8C, kMsisdn), Tlv(0x86, {0x00})}), BER_OK},
      {"elements out of order: vmsc-Address before ss-List", ResV3({Tlv(0x82, kMsisdn), Tlv(0xA1, Repeat(ss, 19))}),
       BER_OK},
      {"T-CSI of 10 entries", ResV3({CamelRouting({Seq(0xA0, {tdpList10})})}), BER_OK},
      {"T-CSI of 11 entries", ResV3({CamelRouting({Seq(0xA0, {tdpList11})})}), BER_ERR_TOO_MANY},
  };
  mdtest::ExpectCodes(DecodeEntry::Result, 22, 3, cases);
}

TEST(SendRoutingInfoRes, CamelRoutingWithTCsiAndOCsi) {
  // The tag 0x30 has three uses here, told apart by position: forwarding data in front of the
  // subscription info, the trigger list at the head of a CSI, and the extension container behind
  // that list. 0xA0 likewise wraps first the subscription info and then the T-CSI in it.
  const Bytes octets =
      ResV3({Tlv(0x89, kImsi),
             Seq(0xA8, {Seq({Tlv(0x85, kMsisdn), Tlv(0x86, {0x24})}),
                        Seq(0xA0, {Seq(0xA0, {Seq({Tdp(1), Tdp(2, 0x05), Tdp(3, 0x40)}), Tlv(0x30, kExt), Tlv(0x80, {0x02})}),
                                   Seq(0xA1, {Seq({OTdp(7)}), Tlv(0x80, {0x03})}), Tlv(0xA2, {}),
                                   Tlv(0xA3, {})}),
                        Tlv(0xA1, {})})});
  auto d = Res(3, octets);
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  const ExtendedRoutingInfo& e = d.param->sendRoutingInfoRes.extendedRoutingInfo;
  // The checks stop here if the choice is wrong, because everything below reads the CAMEL
  // alternative.
  ASSERT_EQ(e.choice, 1);
  const CamelRoutingInfo& c = e.camelRoutingInfo;
  EXPECT_EQ(c.hasForwardingData, 1);
  EXPECT_EQ(c.forwardingData.forwardingOptions, 0x24);
  const GmscCamelSubscriptionInfo& g = c.gmscCamelSubscriptionInfo;
  ASSERT_EQ(g.hasTCsi, 1);
  EXPECT_EQ(g.tCsi.hasCamelCapabilityHandling, 1);
  EXPECT_EQ(g.tCsi.camelCapabilityHandling, 2);
  ASSERT_EQ(g.tCsi.tBcsmCamelTDPDataList.count, 3);
  // The middle entry is examined in full, which also shows that each entry is written at its own
  // index.
  const TBcsmCamelTDPData& t1 = g.tCsi.tBcsmCamelTDPDataList.entries[1];
  EXPECT_EQ(t1.tBcsmTriggerDetectionPoint, 12u);
  EXPECT_EQ(t1.serviceKey, 2u);
  EXPECT_EQ(RecordHex(t1.gsmSCFAddress), "91 06 21 43 65 FF FF FF FF FF");
  EXPECT_EQ(g.tCsi.tBcsmCamelTDPDataList.entries[0].defaultCallHandling, 1u);
  EXPECT_EQ(t1.defaultCallHandling, 0u);                                            // 5 -> continueCall
  EXPECT_EQ(g.tCsi.tBcsmCamelTDPDataList.entries[2].defaultCallHandling, 1u);      // 64 -> releaseCall
  ASSERT_EQ(g.hasOCsi, 1);
  EXPECT_EQ(g.oCsi.camelCapabilityHandling, 3);
  EXPECT_EQ(g.oCsi.oBcsmCamelTDPDataList.count, 1);
  EXPECT_EQ(g.oCsi.oBcsmCamelTDPDataList.entries[0].serviceKey, 7u);
}

TEST(SendRoutingInfoRes, CamelRoutingEdgeCases) {
  const Bytes fd = Seq({Tlv(0x86, {0x24})});
  const Bytes gmsc = Seq(0xA0, {});
  const Bytes tdpList = Seq({Tdp(1)});
  struct Case {
    const char* why;
    Bytes camel;  // the content of camelRoutingInfo [8]
    uint8_t rc;
  };
  // The content opens with a test of its first tag: 0x30, 0xA0 and 0xA1 are known and any other is
  // an overrun. After that gmscCamelSubscriptionInfo is mandatory, so an extension container in
  // its place is BER_ERR_MISSING. In the row with notificationToCSE the empty [0] behind it is not
  // read, since the walk has already ended.
  const Case cases[] = {
      {"gmscCamelSubscriptionInfo alone, empty", gmsc, BER_OK},
      {"forwardingData, gmscCamelSubscriptionInfo, extension container", Cat({fd, gmsc, Tlv(0xA1, {})}), BER_OK},
      {"first tag of no element: overrun, not skipped", Cat({Tlv(0x81, {0x00}), gmsc}), BER_ERR_OVERRUN},
      {"extension container first: gmscCamelSubscriptionInfo missing", Cat({Tlv(0xA1, {}), gmsc}), BER_ERR_MISSING},
      {"forwardingData, then extension container", Cat({fd, Tlv(0xA1, {})}), BER_ERR_MISSING},
      {"empty content at the parameter's end: no end test before the mandatory element", {}, BER_ERR_NO_DATA},
      {"later components [3]..[5] skipped", Seq(0xA0, {Seq(0xA0, {tdpList}), Tlv(0xA3, {}), Tlv(0x85, {})}), BER_OK},
      {"t-CSI without its list", Seq(0xA0, {Seq(0xA0, {Tlv(0x80, {0x02})})}), BER_ERR_MISSING},
      {"t-CSI with a primitive list", Seq(0xA0, {Seq(0xA0, {Tlv(0x10, Tdp(1))})}), BER_ERR_MISSING},
      {"t-CSI notificationToCSE [1] skipped", Seq(0xA0, {Seq(0xA0, {tdpList, Tlv(0x81, {}), Tlv(0x80, {})})}), BER_OK},
      {"o-CSI without its list", Seq(0xA0, {Seq(0xA1, {Tlv(0x80, {0x02})})}), BER_ERR_MISSING},
      {"t-CSI after o-CSI: out of order, skipped", Seq(0xA0, {Seq(0xA1, {Seq({OTdp(1)})}), Seq(0xA0, {Tlv(0x30, {})})}),
       BER_OK},
  };
  for (const Case& c : cases) {
    // [8] is built by hand because CamelRouting would wrap the content in a further [0], and
    // several rows need that [0] to be absent or misplaced.
    const Bytes octets = ResV3({Tlv(0xA8, c.camel)});
    SCOPED_TRACE(std::string(c.why) + ": " + ToHex(octets));
    EXPECT_EQ(Code(Res(3, octets).code), Code(c.rc));
  }
}

TEST(SendRoutingInfoRes, TriggerDetectionPointMandatoryElements) {
  // The four elements are kept apart so that each row can leave one out or replace one.
  const Bytes trigger = Tlv(0x0A, {0x0C}), key = Tlv(0x02, {0x01}), scf = Tlv(0x80, Hex("91 21 43")),
              dch = Tlv(0x81, {0x00});
  struct Case {
    const char* why;
    Bytes tdp;
    uint8_t rc;
  };
  const Case cases[] = {
      {"all four", Seq({trigger, key, scf, dch}), BER_OK},
      {"all four and extension container", Seq({trigger, key, scf, dch, Tlv(0xA2, {})}), BER_OK},
      {"trigger missing", Seq({key, scf, dch}), BER_ERR_MISSING},
      {"serviceKey missing", Seq({trigger, scf, dch}), BER_ERR_MISSING},
      {"gsmSCF-Address missing", Seq({trigger, key, dch}), BER_ERR_MISSING},
      {"defaultCallHandling missing", Seq({trigger, key, scf}), BER_ERR_MISSING},
      {"defaultCallHandling of two octets", Seq({trigger, key, scf, Tlv(0x81, {0x00, 0x01})}), BER_ERR_LENGTH},
      {"empty serviceKey", Seq({trigger, Tlv(0x02, {}), scf, dch}), BER_ERR_LENGTH},
  };
  // A second entry follows each, so a missing element meets its tag.
  for (const Case& c : cases) {
    // For example, when defaultCallHandling is left out, the next octet is the 0x30 of Tdp(5)
    // where 0x81 is due, and that gives BER_ERR_MISSING.
    const Bytes octets = ResV3({CamelRouting({Seq(0xA0, {Seq({c.tdp, Tdp(5)})})})});
    SCOPED_TRACE(std::string(c.why) + ": " + ToHex(octets));
    EXPECT_EQ(Code(Res(3, octets).code), Code(c.rc));
  }
  // The last element missing where the parameter ends.
  const Bytes cut = ResV3({CamelRouting({Seq(0xA0, {Seq({Seq({trigger, key, scf})})})})});
  EXPECT_EQ(Code(Res(3, cut).code), Code(BER_ERR_NO_DATA)) << ToHex(cut);
}

// The CHOICE itself: a tag of neither alternative is an overrun (the result
// walks pass such a tag over before the CHOICE is reached).
TEST(ExtendedRoutingInfo, UnknownAlternative) {
  // The calls to C() and Cursor() are static and work on the input set up here, so this object has
  // to stay alive until the last check.
  mdtest::Input in("A9 00");
  ExtendedRoutingInfo e{};
  EXPECT_EQ(Code(DecodeExtendedRoutingInfo(mdtest::Input::C(), &e)), Code(BER_ERR_OVERRUN));
  // The cursor has not moved: the tag is looked at but not consumed when no alternative fits.
  EXPECT_EQ(mdtest::Input::Cursor(), 0);
}

TEST(SendRoutingInfo, SlotsAndViews) {
  const auto arg = md::entry::DescribeSlot(DecodeEntry::Argument, 22);
  const auto res = md::entry::DescribeSlot(DecodeEntry::Result, 22);
  EXPECT_STREQ(arg.decoder, "DecodeSendRoutingInfoArg");
  EXPECT_STREQ(res.decoder, "DecodeSendRoutingInfoRes");
  EXPECT_EQ(md::entry::DecodeRecordSize(DecodeEntry::Argument, 22), sizeof(SendRoutingInfoArg));
  EXPECT_EQ(md::entry::DecodeRecordSize(DecodeEntry::Result, 22), sizeof(SendRoutingInfoRes));
  ASSERT_NE(res.schema, nullptr);
  const RecordSchema* v = res.schema();
  EXPECT_STREQ(v->name, "SendRoutingInfoRes");
  bool imsiDigits = false;
  for (uint8_t i = 0; i < v->fieldCount; ++i)
    if (std::strcmp(v->fields[i].name, "imsi") == 0) imsiDigits = v->fields[i].kind == FieldKind::Digits;
  EXPECT_TRUE(imsiDigits);
}

TEST(SendRoutingInfo, PrefixSweep) {
  const Bytes arg = Seq({Tlv(0x80, kMsisdn), Seq(0xA1, {Tlv(0x04, {0x01})}), Tlv(0x83, {0x01}), Tlv(0x86, kMsisdn),
                         Seq(0xAB, {Tlv(0x03, {0x06, 0xC0})}), Tlv(0x91, {0x01})});
  mdtest::PrefixSweep(DecodeEntry::Argument, 22, 3, arg);
  const Bytes res = ResV3({Tlv(0x89, kImsi), CamelRouting({Seq(0xA0, {Seq({Tdp(1)})}), Seq(0xA1, {Seq({OTdp(1)})})}),
                           Tlv(0xA1, Repeat(Tlv(0x04, {0x11}), 3)), Seq(0xAB, {Tlv(0x80, {})})});
  for (uint8_t version : {2, 3}) mdtest::PrefixSweep(DecodeEntry::Result, 22, version, res);
}

}  // namespace
