// The roaming-number, call-resumption and call-reporting decoders, through the
// decode entry points: provideRoamingNumber (argument with its private-class
// marker, result by version), resumeCallHandling, the CCBS reporting
// operations with their value mappings, remoteUserFree, sendRoutingInfoForGprs
// and failureReport, with the peer vectors of these operations.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "map/roaming.h"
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

mdtest::Decoded Arg(uint8_t opcode, const Bytes& octets) {
  return mdtest::Decode(DecodeEntry::Argument, opcode, 3, octets);
}
mdtest::Decoded Res(uint8_t opcode, uint8_t version, const Bytes& octets) {
  return mdtest::Decode(DecodeEntry::Result, opcode, version, octets);
}

// Eight octets fill an imsi field completely, so this one is stored unchanged; a shorter one is
// padded with FF.
const Bytes kImsi = Hex("62 02 11 32 54 76 98 F0");
// The octet 91 and the digits 12345, low half-octet first, with F filling the sixth place. Decoded
// it reads 91 05 21 43 F5 and then five octets of FF.
const Bytes kMsisdn = Hex("91 21 43 F5");
// 04 and the four address octets behind it, five octets in all, the shortest address that the
// tables here see accepted.
const Bytes kIpv4 = Hex("04 C0 A8 04 16");
// The extension container of the peer vectors.
const Bytes kExt = Hex("a020300a06032a03040b0c0d0e0f300506032a0306300b06032a030515161718191aa1031f2021");
// The private-class marker: seven nested SEQUENCE headers closing on a NULL.
const Bytes kMarker = Hex("E0 10 30 0E 30 0C 30 0A 30 08 30 06 30 04 30 02 05 00");

using Case = mdtest::CodeCase;
template <size_t N>
void CheckArgs(uint8_t opcode, const Case (&cases)[N]) {
  mdtest::ExpectCodes(DecodeEntry::Argument, opcode, 3, cases);
}
template <size_t N>
void CheckResults(uint8_t opcode, const Case (&cases)[N]) {
  mdtest::ExpectCodes(DecodeEntry::Result, opcode, 3, cases);
}

// --- provideRoamingNumber argument ---------------------------------------------

// PRN-A01 (265 octets) and PRN-A03 (283 octets) cut to 255: the walk reaches
// the elements from [15] on, skips them as extensions and runs out of octets.
TEST(ProvideRoamingNumberArg, PeerVectorsCutTo255OctetsAreRejected) {
  // Both vectors share the elements [0] to [6] but not the SEQUENCE header, so each adds its own.
  // Length 0105 hex is 261 content octets plus 4 of header, 265 in all; 0117 hex is 279 plus 4,
  // 283 in all.
  const char* prefix =
      "800810210202108922f78104912222f88204912222f7840400036227a5320a010204040a141e283027a020300a06032a03040b0c0d0e0f"
      "300506032a0306300b06032a030515161718191aa1031f2021a6320a010204040a141e283027a020300a06032a03040b0c0d0e0f300506"
      "032a0306300b06032a030515161718191aa1031f2021";
  {
    SCOPED_TRACE("PRN-A01");
    auto d = mdtest::DecodeArg(4, 3,
                               std::string("30820105") + prefix +
                                   "8804912222f6890513fa3d3deaab27a020300a06032a03040b0c0d0e0f300506032a0306300b06032a"
                                   "030515161718191aa1031f20218c01088f0204c0ae2f04040a141e283027a020300a06032a03040b0c"
                                   "0d0e0f300506032a0306300b06032a030515161718191aa1031f20219402010eb604810200");
    // The record keeps what was decoded before the failure, as the checks below show, so filled
    // fields are no sign of success.
    EXPECT_EQ(Code(d.code), Code(BER_ERR_END_NO_DATA));
    const ProvideRoamingNumberArg& a = d.param->provideRoamingNumberArg;
    EXPECT_EQ(a.hasGmscAddress, 1);
    EXPECT_EQ(ToHex(a.callReferenceNumber, 8), "13 FA 3D 3D EA FF FF FF");
    EXPECT_EQ(a.hasAlertingPattern, 1);
    EXPECT_EQ(a.alertingPattern, 8);
    EXPECT_EQ(a.hasCcbsCall, 0);
  }
  {
    SCOPED_TRACE("PRN-A03");
    auto d = mdtest::DecodeArg(4, 3,
                               std::string("30820117") + prefix +
                                   "87008804912222f6890513fa3d3dea8a00ab27a020300a06032a03040b0c0d0e0f300506032a030630"
                                   "0b06032a030515161718191aa1031f20218c01088d008f0204c0ae2f04040a141e283027a020300a06"
                                   "032a03040b0c0d0e0f300506032a0306300b06032a030515161718191aa1031f2021900091");
    EXPECT_EQ(Code(d.code), Code(BER_ERR_END_NO_DATA));
    const ProvideRoamingNumberArg& a = d.param->provideRoamingNumberArg;
    // 87 00, 8A 00 and 8D 00 are NULL elements: their presence is their whole value, and each sets
    // its flag to 1. They lie before the point where the octets run out.
    EXPECT_EQ(a.hasSuppressionOfAnnouncement + a.hasOrInterrogation + a.hasCcbsCall, 3);
  }
}

TEST(ProvideRoamingNumberArg, EdgeCases) {
  const Bytes imsi = Tlv(0x80, kImsi);
  // Two codes tell why a mandatory element is absent: BER_ERR_NO_DATA when the octets end,
  // BER_ERR_MISSING when another element stands in its place. An element out of order ends the
  // walk with BER_OK, so the empty [1] behind [2] is not read. In the last row the private element
  // announces five content octets and one is there.
  const Case cases[] = {
      {"imsi only", Seq({imsi}), BER_OK},
      {"imsi missing, parameter ends", Seq({}), BER_ERR_NO_DATA},
      {"msc-Number first", Seq({Tlv(0x81, kMsisdn), imsi}), BER_ERR_MISSING},
      {"imsi of nine octets", Seq({Tlv(0x80, Bytes(9, 0x11))}), BER_ERR_SIZE},
      {"lmsi of five octets", Seq({imsi, Tlv(0x84, Bytes(5, 0x11))}), BER_ERR_SIZE},
      {"alertingPattern of two octets", Seq({imsi, Tlv(0x8C, {0x01, 0x02})}), BER_ERR_SIZE},
      {"ccbs-Call with content", Seq({imsi, Tlv(0x8D, {0x00})}), BER_ERR_LENGTH},
      {"elements out of order: [2] before [1] ends the walk", Seq({imsi, Tlv(0x82, kMsisdn), Tlv(0x81, {})}), BER_OK},
      {"[14] and later skipped", Seq({imsi, Tlv(0x8D, {}), Tlv(0x8E, {}), Tlv(0x8F, {0x01})}), BER_OK},
      {"gsm-BearerCapability with an empty signalInfo", Seq({imsi, Seq(0xA5, {Tlv(0x0A, {0x01}), Tlv(0x04, {})})}),
       BER_OK},
      {"networkSignalInfo of 201 octets", Seq({imsi, Seq(0xA6, {Tlv(0x0A, {0x01}), Tlv(0x04, Bytes(201, 0))})}),
       BER_ERR_SIZE},
      {"private element running past the SEQUENCE", Cat({{0x30, 0x0C}, imsi, {0xE0, 0x05, 0x00}}), BER_ERR_NO_DATA},
  };
  CheckArgs(4, cases);
}

TEST(ProvideRoamingNumberArg, ElementThree) {
  // Four digit octets without a filler give eight digits, so the count is 08, against 05 for the
  // number in kMsisdn that ends in F5.
  auto d = Arg(4, Seq({Tlv(0x80, kImsi), Tlv(0x83, Hex("91 21 43 65 87"))}));
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  EXPECT_EQ(d.param->provideRoamingNumberArg.hasElement3, 1);
  EXPECT_EQ(RecordHex(d.param->provideRoamingNumberArg.element3), "91 08 21 43 65 87 FF FF FF FF");
}

// Only the marker element sets privateMarker; other private-class elements
// are passed over and set nothing. The private row has no flag of its own.
TEST(ProvideRoamingNumberArg, PrivateClassElement) {
  const Bytes imsi = Tlv(0x80, kImsi);
  // Placed behind the private element as a probe: whether alertingPattern was read tells if the
  // walk went on or ended there.
  const Bytes tail = Cat({Tlv(0x8C, {0x08}), Tlv(0x8D, {})});
  struct PrivateCase {
    const char* why;
    Bytes octets;
    uint8_t marker;
    uint8_t hasAlertingPattern;  // whether the elements behind it were read
  };
  // Index 0 and 1 of kMarker are the E0 tag and its length, so content position n is index n + 2.
  // Position 6 is one of the nested 30 tags; position 1 is the length octet behind the first of
  // them.
  Bytes wrongInner = kMarker;
  wrongInner[8] = 0x31;  // content position 6 is no SEQUENCE header
  Bytes oddPositions = kMarker;
  oddPositions[3] = 0x77;  // content position 1: not looked at
  // The marker is recognised by its content, not by the E0 tag alone, and its place is behind [11]
  // and before [12]. C0 opens a run in which the C1 and E2 after it are passed over as well,
  // whereas C1 on its own ends the walk, so the tail stays unread. Each row still returns BER_OK.
  const PrivateCase cases[] = {
      {"marker after the extension container", Seq({imsi, Tlv(0xAB, kExt), kMarker, tail}), 1, 1},
      {"marker without an extension container", Seq({imsi, kMarker, tail}), 1, 1},
      {"marker whose odd positions differ", Seq({imsi, oddPositions, tail}), 1, 1},
      {"constructed private element of another content", Seq({imsi, wrongInner, tail}), 0, 1},
      {"constructed private element of another length", Seq({imsi, Tlv(0xE0, {0x01, 0x02, 0x03}), tail}), 0, 1},
      {"run of primitive private elements", Seq({imsi, Tlv(0xC0, {0x01}), Tlv(0xC1, {}), Tlv(0xE2, {0x05}), tail}), 0, 1},
      {"other private tag (0xC1) is no element here: the walk ends", Seq({imsi, Tlv(0xC1, {0x01}), tail}), 0, 0},
      {"marker before the extension container: the container, out of order, ends the walk", Seq({imsi, kMarker, Tlv(0xAB, {}), tail}), 1, 0},
      {"marker after alertingPattern: skipped", Seq({imsi, Tlv(0x8C, {0x08}), kMarker}), 0, 1},
  };
  for (const PrivateCase& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + ToHex(c.octets));
    auto d = Arg(4, c.octets);
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    const ProvideRoamingNumberArg& a = d.param->provideRoamingNumberArg;
    EXPECT_EQ(a.privateMarker, c.marker);
    EXPECT_EQ(a.hasAlertingPattern, c.hasAlertingPattern);
    // Nothing but imsi, the marker and the elements behind it is written.
    ProvideRoamingNumberArg expected{};
    std::memcpy(expected.imsi, kImsi.data(), 8);
    expected.privateMarker = c.marker;
    // The next three values are copied from the decoded record, so the comparison does not judge
    // them; it pins the imsi, the marker and the zeros everywhere else.
    expected.hasAlertingPattern = a.hasAlertingPattern;
    expected.alertingPattern = a.alertingPattern;
    expected.hasCcbsCall = a.hasCcbsCall;
    EXPECT_EQ(RecordHex(a), RecordHex(expected));
  }
}

// --- provideRoamingNumber result -----------------------------------------------

TEST(ProvideRoamingNumberRes, VersionTable) {
  struct VersionCase {
    const char* why;
    uint8_t version;
    Bytes octets;
    uint8_t rc;
    const char* roamingNumber;  // null: the record stays zero
  };
  // Tag 04, length 3, then 91 and two octets with the digits 1234: the decoded count is 04 and six
  // octets of FF follow the digits.
  const Bytes bare = Hex("04 03 91 21 43");
  // Versions 1 and 2 take one bare element, under tag 80 as well as 04. Version 3 wants the
  // address inside a SEQUENCE, and versions 0, 4 and 5 return BER_OK without reading, even for a
  // lone FF. When version 3 gets the bare address, 04 03 is used up as the outer header and the
  // next tag it sees is 91.
  const VersionCase cases[] = {
      {"bare address, version 1", 1, bare, BER_OK, "91 04 21 43 FF FF FF FF FF FF"},
      {"bare address, version 2", 2, bare, BER_OK, "91 04 21 43 FF FF FF FF FF FF"},
      {"bare address under another tag", 2, Hex("80 03 91 21 43"), BER_OK, "91 04 21 43 FF FF FF FF FF FF"},
      {"octets behind the address are ignored", 2, Cat({bare, Hex("FF 04 00")}), BER_OK,
       "91 04 21 43 FF FF FF FF FF FF"},
      {"empty address", 2, Hex("04 00"), BER_ERR_LENGTH, nullptr},
      {"address of ten octets", 2, Tlv(0x04, Bytes(10, 0x11)), BER_ERR_SIZE, nullptr},
      {"bare address, version 3: 0x91 is not the tag 0x04", 3, bare, BER_ERR_MISSING, nullptr},
      {"sequence, version 3", 3, Seq({Tlv(0x04, Hex("91 21 43"))}), BER_OK, "91 04 21 43 FF FF FF FF FF FF"},
      {"sequence without the address, version 3", 3, Seq({Tlv(0x30, {})}), BER_ERR_MISSING, nullptr},
      {"empty sequence, version 3", 3, Seq({}), BER_ERR_NO_DATA, nullptr},
      {"version 0: not read", 0, bare, BER_OK, nullptr},
      {"version 4: not read", 4, Hex("FF"), BER_OK, nullptr},
      {"version 5: not read", 5, bare, BER_OK, nullptr},
  };
  for (const VersionCase& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + ToHex(c.octets));
    auto d = Res(4, c.version, c.octets);
    EXPECT_EQ(Code(d.code), Code(c.rc));
    // A null roamingNumber is read together with rc: under BER_OK the whole MapParam has to be
    // zero, under an error just the code is compared.
    if (c.roamingNumber) {
      EXPECT_EQ(RecordHex(d.param->provideRoamingNumberRes.roamingNumber), c.roamingNumber);
    } else if (c.rc == BER_OK) {
      EXPECT_TRUE(mdtest::IsZero(d.param.get(), sizeof(md::entry::MapParam)));
    }
  }
}

TEST(ProvideRoamingNumberRes, PeerVectors) {
  struct Peer {
    const char* id;
    uint8_t version;
    const char* hex;
  };
  // Version 3 (R01, R02): the untagged vmsc-Address behind the extension
  // container, and releaseResourcesSupported, end the walk as extensions.
  const Peer peers[] = {
      {"PRN-R01", 3,
       "303b0407919488730092f23027a020300a06032a03040b0c0d0e0f300506032a0306300b06032a030515161718191aa1031f2021040791"
       "9211133213f1"},
      {"PRN-R02", 3,
       "303d0407919488730092f23027a020300a06032a03040b0c0d0e0f300506032a0306300b06032a030515161718191aa1031f2021050004"
       "07919211133213f1"},
      {"PRN-R03", 2, "0407919488730092f2"},
  };
  for (const Peer& p : peers) {
    SCOPED_TRACE(p.id);
    auto d = mdtest::DecodeRes(4, p.version, p.hex);
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    EXPECT_EQ(RecordHex(d.param->provideRoamingNumberRes.roamingNumber), "91 0B 94 88 73 00 92 F2 FF FF");
  }
}

// --- resumeCallHandling ----------------------------------------------------------

TEST(ResumeCallHandlingArg, Elements) {
  // [5] is nested: its content starts with a list, the list holds one SEQUENCE, and that one holds
  // four elements; the [0] with value 2 stands behind the list, not in it. The closing [9] is not
  // decoded, which the table of mandatory elements shows as well.
  const Bytes octets = Seq({Tlv(0x80, Hex("01 02 03 04")), Tlv(0xA1, Tlv(0x83, {0x11})),
                            Seq(0xA2, {Tlv(0x85, kMsisdn), Tlv(0x86, {0x04})}), Tlv(0x83, kImsi),
                            Seq(0xA4, {Tlv(0x04, Hex("00 00 00 01")), Tlv(0x05, {})}),
                            Seq(0xA5, {Seq({Seq({Tlv(0x0A, {0x02}), Tlv(0x02, {0x03}), Tlv(0x80, kMsisdn),
                                                 Tlv(0x81, {0x21})})}),
                                       Tlv(0x80, {0x02})}),
                            Tlv(0xA7, kExt), Tlv(0x88, {}), Tlv(0x89, kMsisdn)});
  auto d = Arg(6, octets);
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  const ResumeCallHandlingArg& a = d.param->resumeCallHandlingArg;
  EXPECT_EQ(ToHex(a.callReferenceNumber, 8), "01 02 03 04 FF FF FF FF");
  // A1 wraps a CHOICE, so the inner tag 83 gives choice 1, followed by the count 1 and the code
  // 11. The padding is zero here, not FF as in the call reference.
  EXPECT_EQ(RecordHex(a.basicServiceGroup), "01 01 11 00 00 00 00");
  EXPECT_EQ(a.forwardingData.hasForwardedToNumber, 1);
  EXPECT_EQ(a.forwardingData.forwardingOptions, 0x04);
  EXPECT_EQ(ToHex(a.imsi, 8), "62 02 11 32 54 76 98 F0");
  EXPECT_EQ(a.hasCugCheckInfo, 1);
  EXPECT_EQ(a.cugCheckInfo.hasCugOutgoingAccess, 1);
  ASSERT_EQ(a.hasOCsi, 1);
  EXPECT_EQ(a.oCsi.camelCapabilityHandling, 2);
  ASSERT_EQ(a.oCsi.oBcsmCamelTDPDataList.count, 1);
  EXPECT_EQ(a.oCsi.oBcsmCamelTDPDataList.entries[0].defaultCallHandling, 1u);  // 33 -> releaseCall
  EXPECT_EQ(a.hasCcbsPossible, 1);
}

TEST(ResumeCallHandlingArg, MandatoryElements) {
  // fd is an empty SEQUENCE: forwardingData has to be present, but its own elements may be absent.
  const Bytes ref = Tlv(0x80, Hex("01 02 03 04")), bsg = Tlv(0xA1, Tlv(0x82, {0x16})), fd = Seq(0xA2, {}),
              imsi = Tlv(0x83, kImsi), trailer = Tlv(0x88, {});
  // Each mandatory element is left out at least once. A1 01 16 has no inner tag and length, so the
  // 16 is met where an alternative's tag belongs. An o-CSI is optional, but once present it needs
  // its list. In the last row [9] ends the walk, so the non-empty [8] behind it passes, while the
  // same [8] in its place is refused.
  const Case cases[] = {
      {"the four mandatory elements", Seq({ref, bsg, fd, imsi}), BER_OK},
      {"callReferenceNumber missing", Seq({bsg, fd, imsi}), BER_ERR_MISSING},
      {"basicServiceGroup missing", Seq({ref, fd, imsi}), BER_ERR_MISSING},
      {"forwardingData missing", Seq({ref, bsg, imsi}), BER_ERR_MISSING},
      {"imsi missing, ccbs-Possible in its place", Seq({ref, bsg, fd, trailer}), BER_ERR_MISSING},
      {"imsi missing, parameter ends", Seq({ref, bsg, fd}), BER_ERR_NO_DATA},
      {"forwardingData missing, parameter ends", Seq({ref, bsg}), BER_ERR_NO_DATA},
      {"basicServiceGroup of a primitive code: the wrapper holds no CHOICE", Seq({ref, Tlv(0xA1, {0x16}), fd, imsi}),
       BER_ERR_OVERRUN},
      {"o-CSI without its list", Seq({ref, bsg, fd, imsi, Seq(0xA5, {Tlv(0x80, {0x02})})}), BER_ERR_MISSING},
      {"ccbs-Possible with content", Seq({ref, bsg, fd, imsi, Tlv(0x88, {0x00})}), BER_ERR_LENGTH},
      {"msisdn [9] and later skipped", Seq({ref, bsg, fd, imsi, Tlv(0x89, kMsisdn), Tlv(0x88, {0x00})}), BER_OK},
  };
  CheckArgs(6, cases);
}

// --- CCBS reporting: the value mappings ---------------------------------------

TEST(CallReporting, EnumeratedMappings) {
  struct Mapping {
    uint8_t value;
    uint32_t reportingState, ccbsSubscriberStatus, rufOutcome;
  };
  // Many values sit at the edges where a column changes: 10 and 11, 20 and 21, and so on up to 60
  // and 61. Small values are kept where the column has them: 3 becomes 0 as a ccbsSubscriberStatus
  // but stays 3 as a rufOutcome. As an example, 25 gives 1, 2 and 1, and 255 gives the highest
  // value of each column.
  const Mapping mappings[] = {
      {0, 0, 0, 0},   {1, 1, 1, 1},   {2, 0, 2, 2},   {3, 0, 0, 3},   {5, 0, 0, 5},   {6, 0, 0, 0},
      {7, 0, 0, 0},   {10, 0, 0, 0},  {11, 1, 1, 0},  {15, 1, 1, 0},  {20, 1, 1, 0},  {21, 1, 2, 1},
      {25, 1, 2, 1},  {30, 1, 2, 1},  {31, 1, 2, 2},  {40, 1, 2, 2},  {41, 1, 2, 3},  {45, 1, 2, 3},
      {50, 1, 2, 3},  {51, 1, 2, 4},  {60, 1, 2, 4},  {61, 1, 2, 5},  {200, 1, 2, 5}, {255, 1, 2, 5},
  };
  for (const Mapping& m : mappings) {
    SCOPED_TRACE(m.value);
    const Bytes imsi = Tlv(0x80, kImsi);
    {
      auto d = Arg(73, Seq({imsi, Tlv(0x82, {m.value})}));
      ASSERT_EQ(Code(d.code), Code(BER_OK));
      EXPECT_EQ(d.param->setReportingStateArg.ccbsMonitoring, m.reportingState);
    }
    {
      auto d = Res(73, 3, Seq({Tlv(0x80, {m.value})}));
      ASSERT_EQ(Code(d.code), Code(BER_OK));
      EXPECT_EQ(d.param->setReportingStateRes.ccbsSubscriberStatus, m.ccbsSubscriberStatus);
    }
    {
      auto d = Arg(74, Seq({imsi, Seq(0xA1, {Tlv(0x80, {m.value})}),
                             Seq(0xA2, {Tlv(0x80, {m.value}), Tlv(0x81, {m.value})})}));
      ASSERT_EQ(Code(d.code), Code(BER_OK));
      const StatusReportArg& s = d.param->statusReportArg;
      EXPECT_EQ(s.eventReportData.ccbsSubscriberStatus, m.ccbsSubscriberStatus);
      // monitoringMode follows the reportingState column and callOutcome the ccbsSubscriberStatus
      // column, so the table has no columns of their own for them.
      EXPECT_EQ(s.callReportData.monitoringMode, m.reportingState);
      EXPECT_EQ(s.callReportData.callOutcome, m.ccbsSubscriberStatus);
    }
    {
      auto d = Res(75, 3, Seq({Tlv(0x80, {m.value})}));
      ASSERT_EQ(Code(d.code), Code(BER_OK));
      EXPECT_EQ(d.param->remoteUserFreeRes.rufOutcome, m.rufOutcome);
    }
  }
}

TEST(SetReportingState, Elements) {
  {
    auto d = Arg(73, Seq({Tlv(0x80, kImsi), Tlv(0x81, Hex("01 02 03")), Tlv(0x82, {0x01}), Tlv(0xA3, kExt)}));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    const SetReportingStateArg& a = d.param->setReportingStateArg;
    EXPECT_EQ(a.hasImsi + a.hasLmsi + a.hasCcbsMonitoring, 3);
    // Three octets were sent, and the fourth is filled with FF; the table below refuses five.
    EXPECT_EQ(ToHex(a.lmsi, 4), "01 02 03 FF");
  }
  // The elements are optional, so an empty SEQUENCE passes. ccbs-Monitoring has to be exactly one
  // octet and fails with BER_ERR_LENGTH, where an oversized lmsi gives BER_ERR_SIZE. The
  // nine-octet imsi of the last row would be too long if it were read, but behind lmsi it is
  // skipped.
  const Case args[] = {
      {"empty", Seq({}), BER_OK},
      {"ccbs-Monitoring alone", Seq({Tlv(0x82, {0x00})}), BER_OK},
      {"ccbs-Monitoring of two octets", Seq({Tlv(0x82, {0x00, 0x01})}), BER_ERR_LENGTH},
      {"ccbs-Monitoring empty", Seq({Tlv(0x82, {})}), BER_ERR_LENGTH},
      {"lmsi of five octets", Seq({Tlv(0x81, Bytes(5, 0x01))}), BER_ERR_SIZE},
      {"lmsi before imsi: imsi skipped", Seq({Tlv(0x81, {0x01}), Tlv(0x80, Bytes(9, 0x01))}), BER_OK},
  };
  CheckArgs(73, args);
  const Case results[] = {
      {"empty", Seq({}), BER_OK},
      {"status and extension", Seq({Tlv(0x80, {0x01}), Tlv(0xA1, {})}), BER_OK},
      {"status of two octets", Seq({Tlv(0x80, {0x00, 0x01})}), BER_ERR_LENGTH},
  };
  CheckResults(73, results);
}

TEST(StatusReportArg, Elements) {
  const Bytes imsi = Tlv(0x80, kImsi);
  // imsi is the one mandatory element; both report elements may be present and empty. Two rows
  // hide an empty [0], a wrong length for an enumerated value, behind something that ends the
  // walk: [1] after [2] in the outer SEQUENCE, and an unknown [3] in the inner one. BER_OK there
  // shows that the empty element was not read.
  const Case cases[] = {
      {"imsi only", Seq({imsi}), BER_OK},
      {"imsi missing, parameter ends", Seq({}), BER_ERR_NO_DATA},
      {"imsi missing, eventReportData first", Seq({Seq(0xA1, {}), imsi}), BER_ERR_MISSING},
      {"empty eventReportData and callReportdata", Seq({imsi, Seq(0xA1, {}), Seq(0xA2, {}), Tlv(0xA3, {})}), BER_OK},
      {"callOutcome of two octets", Seq({imsi, Seq(0xA2, {Tlv(0x81, {0x00, 0x01})})}), BER_ERR_LENGTH},
      {"callReportdata before eventReportData: skipped", Seq({imsi, Seq(0xA2, {}), Seq(0xA1, {Tlv(0x80, {})})}), BER_OK},
      {"unknown element inside callReportdata skipped", Seq({imsi, Seq(0xA2, {Tlv(0x83, {}), Tlv(0x80, {})})}), BER_OK},
  };
  CheckArgs(74, cases);
}

// --- remoteUserFree ----------------------------------------------------------------

TEST(RemoteUserFreeArg, Elements) {
  const Bytes octets = Seq({Tlv(0x80, kImsi), Seq(0xA1, {Tlv(0x0A, {0x01}), Tlv(0x04, Hex("0A 14 1E 28")), Tlv(0x30, {})}),
                            Seq(0xA2, {Tlv(0x80, {0x02}), Tlv(0x81, kMsisdn), Tlv(0xA3, Tlv(0x83, {0x11}))}),
                            Tlv(0x83, kMsisdn), Tlv(0x84, {}), Tlv(0x85, {0x07}), Tlv(0xA6, kExt)});
  auto d = Arg(75, octets);
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  const RemoteUserFreeArg& a = d.param->remoteUserFreeArg;
  EXPECT_EQ(a.callInfo.protocolId, 1u);
  EXPECT_EQ(ToHex(a.callInfo.signalInfo, 6), "0A 14 1E 28 FF FF");
  // Index 199 is the last octet that a signalInfo of the full 200 octets would use, so this shows
  // the FF padding running to the end and not just behind the four octets received.
  EXPECT_EQ(a.callInfo.signalInfo[199], 0xFF);
  EXPECT_EQ(a.ccbsFeature.hasCcbsIndex, 1);
  EXPECT_EQ(a.ccbsFeature.ccbsIndex, 2);
  EXPECT_EQ(a.ccbsFeature.hasBSubscriberNumber, 1);
  EXPECT_EQ(a.ccbsFeature.hasBasicServiceGroup, 1);
  EXPECT_EQ(RecordHex(a.translatedBNumber), "91 05 21 43 F5 FF FF FF FF FF");
  EXPECT_EQ(a.hasReplaceBNumber, 1);
  EXPECT_EQ(a.hasAlertingPattern, 1);
  EXPECT_EQ(a.alertingPattern, 7);
}

TEST(RemoteUserFreeArg, EdgeCases) {
  // callInfo has a single signal octet and ccbs is empty, the smallest contents of the two that
  // are accepted.
  const Bytes imsi = Tlv(0x80, kImsi), callInfo = Seq(0xA1, {Tlv(0x0A, {0x01}), Tlv(0x04, {0x11})}),
              ccbs = Seq(0xA2, {}), number = Tlv(0x83, kMsisdn);
  // Exchanges the signal octets in an argument that otherwise decodes, so that the result of a row
  // depends on signalInfo alone.
  auto withSignal = [&](const Bytes& signal) {
    return Seq({imsi, Seq(0xA1, {Tlv(0x0A, {0x01}), Tlv(0x04, signal)}), ccbs, number});
  };
  // An empty signalInfo is refused here, whereas gsm-BearerCapability in provideRoamingNumber
  // accepts one; 200 octets fit and 201 do not. An error inside an optional part, such as the
  // basic service of ccbs-Feature, fails the whole argument.
  const Case cases[] = {
      {"the four mandatory elements", Seq({imsi, callInfo, ccbs, number}), BER_OK},
      {"imsi missing", Seq({callInfo, ccbs, number}), BER_ERR_MISSING},
      {"callInfo missing", Seq({imsi, ccbs, number}), BER_ERR_MISSING},
      {"ccbs-Feature missing", Seq({imsi, callInfo, number}), BER_ERR_MISSING},
      {"translatedB-Number missing, replaceB-Number in its place", Seq({imsi, callInfo, ccbs, Tlv(0x84, {})}),
       BER_ERR_MISSING},
      {"translatedB-Number missing, parameter ends", Seq({imsi, callInfo, ccbs}), BER_ERR_NO_DATA},
      {"empty signalInfo", withSignal({}), BER_ERR_SIZE},
      {"signalInfo of 200 octets", withSignal(Bytes(200, 0x22)), BER_OK},
      {"signalInfo of 201 octets", withSignal(Bytes(201, 0x22)), BER_ERR_SIZE},
      {"callInfo without protocolId", Seq({imsi, Seq(0xA1, {Tlv(0x04, {0x11})}), ccbs, number}), BER_ERR_MISSING},
      {"ccbs-Feature with a basic service of two octets",
       Seq({imsi, callInfo, Seq(0xA2, {Tlv(0xA3, Tlv(0x83, {0x11, 0x12}))}), number}), BER_ERR_SIZE},
  };
  CheckArgs(75, cases);
}

TEST(RemoteUserFreeRes, Elements) {
  const Case cases[] = {
      {"ruf-Outcome", Seq({Tlv(0x80, {0x00})}), BER_OK},
      {"ruf-Outcome and extension", Seq({Tlv(0x80, {0x00}), Tlv(0xA1, {})}), BER_OK},
      {"ruf-Outcome missing, parameter ends", Seq({}), BER_ERR_NO_DATA},
      {"ruf-Outcome missing, extension first", Seq({Tlv(0xA1, {})}), BER_ERR_MISSING},
      {"ruf-Outcome of two octets", Seq({Tlv(0x80, {0x00, 0x01})}), BER_ERR_LENGTH},
  };
  CheckResults(75, cases);
}

// --- sendRoutingInfoForGprs and failureReport -------------------------------------

TEST(SendRoutingInfoForGprs, EdgeCases) {
  const Bytes imsi = Tlv(0x80, kImsi);
  // A ggsn-Address of 4 octets is too short and one of 18 too long. The rows with [2], constructed
  // or primitive, place a malformed ggsn-Address behind it, and BER_OK shows that it was not read.
  const Case args[] = {
      {"imsi only", Seq({imsi}), BER_OK},
      {"imsi missing, ggsn-Address first", Seq({Tlv(0x81, kIpv4)}), BER_ERR_MISSING},
      {"imsi missing, parameter ends", Seq({}), BER_ERR_NO_DATA},
      {"ggsn-Address of four octets", Seq({imsi, Tlv(0x81, Hex("04 C0 A8 04"))}), BER_ERR_SIZE},
      {"ggsn-Address of 18 octets", Seq({imsi, Tlv(0x81, Bytes(18, 0x04))}), BER_ERR_SIZE},
      {"constructed [2] passed over", Seq({imsi, Tlv(0xA2, {0x01, 0x02}), Tlv(0x81, Bytes(4, 0x04))}), BER_OK},
      {"ggsn-Number [2] ends the walk before a broken ggsn-Address", Seq({imsi, Tlv(0x82, {}), Tlv(0x81, {})}), BER_OK},
  };
  CheckArgs(24, args);
  // Seventeen octets pass although the first of them says 04, so surplus octets behind that count
  // are no error. mobileNotReachableReason refuses empty content but takes two octets and keeps
  // the last, here 06.
  const Case results[] = {
      {"sgsn-Address only", Seq({Tlv(0x80, kIpv4)}), BER_OK},
      {"sgsn-Address missing", Seq({Tlv(0x81, kIpv4)}), BER_ERR_MISSING},
      {"sgsn-Address missing, parameter ends", Seq({}), BER_ERR_NO_DATA},
      {"sgsn-Address of 17 octets", Seq({Tlv(0x80, Bytes(17, 0x04))}), BER_OK},
      {"mobileNotReachableReason empty", Seq({Tlv(0x80, kIpv4), Tlv(0x82, {})}), BER_ERR_LENGTH},
      {"mobileNotReachableReason keeps its last octet", Seq({Tlv(0x80, kIpv4), Tlv(0x82, {0x01, 0x06})}), BER_OK},
  };
  CheckResults(24, results);
}

TEST(FailureReportArg, Elements) {
  {
    auto d = Arg(25, Seq({Tlv(0x80, kImsi), Tlv(0x81, kMsisdn), Tlv(0x82, kIpv4), Tlv(0xA3, kExt)}));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    const FailureReportArg& a = d.param->failureReportArg;
    EXPECT_EQ(RecordHex(a.ggsnNumber), "91 05 21 43 F5 FF FF FF FF FF");
    EXPECT_EQ(a.hasGgsnAddress, 1);
  }
  const Bytes imsi = Tlv(0x80, kImsi), number = Tlv(0x81, kMsisdn);
  // imsi and ggsn-Number are mandatory and ggsn-Address is not, but a ggsn-Address that is present
  // has to have a valid size, or the whole report fails.
  const Case cases[] = {
      {"imsi and ggsn-Number", Seq({imsi, number}), BER_OK},
      {"ggsn-Number missing, ggsn-Address in its place", Seq({imsi, Tlv(0x82, kIpv4)}), BER_ERR_MISSING},
      {"ggsn-Number missing, parameter ends", Seq({imsi}), BER_ERR_NO_DATA},
      {"imsi missing", Seq({number}), BER_ERR_MISSING},
      {"empty ggsn-Number", Seq({imsi, Tlv(0x81, {})}), BER_ERR_LENGTH},
      {"ggsn-Address of four octets", Seq({imsi, number, Tlv(0x82, Hex("04 C0 A8 04"))}), BER_ERR_SIZE},
  };
  CheckArgs(25, cases);
}

// --- Wiring ------------------------------------------------------------------------

TEST(Roaming, SlotsRecordsAndViews) {
  struct Slot {
    DecodeEntry component;
    uint8_t opcode;
    const char* decoder;
    size_t recordSize;
  };
  const Slot slots[] = {
      {DecodeEntry::Argument, 4, "DecodeProvideRoamingNumberArg", sizeof(ProvideRoamingNumberArg)},
      {DecodeEntry::Result, 4, "DecodeProvideRoamingNumberRes", sizeof(ProvideRoamingNumberRes)},
      {DecodeEntry::Argument, 6, "DecodeResumeCallHandlingArg", sizeof(ResumeCallHandlingArg)},
      {DecodeEntry::Argument, 24, "DecodeSendRoutingInfoForGprsArg", sizeof(SendRoutingInfoForGprsArg)},
      {DecodeEntry::Result, 24, "DecodeSendRoutingInfoForGprsRes", sizeof(SendRoutingInfoForGprsRes)},
      {DecodeEntry::Argument, 25, "DecodeFailureReportArg", sizeof(FailureReportArg)},
      {DecodeEntry::Argument, 73, "DecodeSetReportingStateArg", sizeof(SetReportingStateArg)},
      {DecodeEntry::Result, 73, "DecodeSetReportingStateRes", sizeof(SetReportingStateRes)},
      {DecodeEntry::Argument, 74, "DecodeStatusReportArg", sizeof(StatusReportArg)},
      {DecodeEntry::Argument, 75, "DecodeRemoteUserFreeArg", sizeof(RemoteUserFreeArg)},
      {DecodeEntry::Result, 75, "DecodeRemoteUserFreeRes", sizeof(RemoteUserFreeRes)},
  };
  for (const Slot& s : slots) {
    SCOPED_TRACE(s.decoder);
    const auto info = md::entry::DescribeSlot(s.component, s.opcode);
    EXPECT_STREQ(info.decoder, s.decoder);
    EXPECT_EQ(md::entry::DecodeRecordSize(s.component, s.opcode), s.recordSize);
    ASSERT_NE(info.schema, nullptr);
    const RecordSchema* v = info.schema();
    EXPECT_EQ(v->size, s.recordSize);
    for (uint8_t i = 0; i < v->fieldCount; ++i)
      if (std::strcmp(v->fields[i].name, "imsi") == 0) {
        EXPECT_EQ(v->fields[i].kind, FieldKind::Digits);
      }
  }
}

TEST(Roaming, PrefixSweep) {
  const Bytes prn = Seq({Tlv(0x80, kImsi), Tlv(0x81, kMsisdn), Seq(0xA5, {Tlv(0x0A, {0x01}), Tlv(0x04, {0x01})}),
                         Tlv(0xAB, {}), kMarker, Tlv(0x8D, {})});
  mdtest::PrefixSweep(DecodeEntry::Argument, 4, 3, prn);
  for (uint8_t version : {2, 3}) mdtest::PrefixSweep(DecodeEntry::Result, 4, version, Seq({Tlv(0x04, kMsisdn)}));
  mdtest::PrefixSweep(DecodeEntry::Argument, 75, 3,
                      Seq({Tlv(0x80, kImsi), Seq(0xA1, {Tlv(0x0A, {0x01}), Tlv(0x04, {0x11})}),
                           Seq(0xA2, {Tlv(0x80, {0x01})}), Tlv(0x83, kMsisdn), Tlv(0x85, {0x01})}));
  mdtest::PrefixSweep(DecodeEntry::Argument, 6, 3,
                      Seq({Tlv(0x80, {0x01}), Tlv(0xA1, Tlv(0x82, {0x16})), Seq(0xA2, {Tlv(0x86, {0x01})}),
                           Tlv(0x83, kImsi), Tlv(0x88, {})}));
}

}  // namespace
