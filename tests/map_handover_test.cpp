// The handover and access-signalling decoders, through the decode entry
// points: the version-1 strict forms (performHandover, its result,
// performSubsequentHandover, noteInternalHandover), the version-2 forms
// (prepareHandover and its result, prepareSubsequentHandover) and the
// parameters that are one ExternalSignalInfo.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "map/handover.h"
#include "test_support.h"

using namespace md::ber;
using namespace md::map;
using md::entry::DecodeEntry;
using md::hex::Tlv;
using mdtest::Cat;
using mdtest::Code;
using mdtest::Fill;
using mdtest::Hex;
using mdtest::RecordHex;
using mdtest::ToHex;

namespace {

// These offsets pin the octet layout of the record, so a member that is added, widened or padded
// in front of them stops the build before a test runs. Two cell fields of 7 octets put the channel
// type length at 14. That octet and 10 content octets lead to 14 + 1 + 10 = 25, and another length
// octet with 2 content octets leads to 28. Three single octets later kc starts at 31.
static_assert(offsetof(PerformHOArg, channelTypeLength) == 14 && offsetof(PerformHOArg, classmarkInfoLength) == 25 &&
              offsetof(PerformHOArg, hasHandoverPriority) == 28 && offsetof(PerformHOArg, kc) == 31);
// Two 7-octet cells again end at 14. The number record takes 10 octets, as the RecordHex strings
// below show, which puts the flag at 24.
static_assert(offsetof(PerformSubsequentHOArg, targetMscNumber) == 14 &&
              offsetof(PerformSubsequentHOArg, hasClassmarkInfo) == 24);
// The flag at 4 follows a handoverType of four octets. Flag, 7-octet cell and second flag then
// give 4 + 1 + 7 + 1 = 13, an odd offset that holds only while the record has no alignment
// padding.
static_assert(offsetof(NoteInternalHOArg, hasTargetCellId) == 4 && offsetof(NoteInternalHOArg, channelId) == 13);
// One flag and a 7-octet cell give 8; the NULL's flag and the flag of the bss-APDU give 10.
static_assert(offsetof(PrepareHOArg, hoNumberNotRequired) == 8 && offsetof(PrepareHOArg, bssApdu) == 10);
// A flag and the 10-octet number record give 11. In the subsequent form both leading elements are
// mandatory and have no flags, so the offset is just 7 + 10 = 17.
static_assert(offsetof(PrepareHORes, hasBssApdu) == 11 && offsetof(PrepareSubsequentHOArg, bssApdu) == 17);

using Bytes = std::vector<uint8_t>;

// A SEQUENCE around the given content (hex).
Bytes Seq(const std::string& content) { return Tlv(0x30, Hex(content)); }

// Tag and length are part of the string, so it can stand wherever a universal OCTET STRING is
// wanted. Its 7 octets fill the cell field exactly, with no padding.
const char* kCell = "04 07 62 F2 20 00 01 00 0A";  // a whole GlobalCellId
// Two octets shorter than the field: the decoders accept it and fill the rest, so it reads back as
// 62 F2 20 00 01 FF FF.
const char* kCell5 = "04 05 62 F2 20 00 01";       // a short one
// It decodes to 91 07 21 43 65 F7 and four octets of FF. The 07 is the digit count: four octets
// hold eight half-octets, and the F in the last one is filler and not counted.
const char* kMsc = "04 05 91 21 43 65 F7";
// These are 7 octets without an outer tag, because the operations wrap them differently. Callers
// write 30 07 or A2 07 in front by hand, so a change of size here must be followed in each of
// those length octets.
const char* kSignal = "0A 01 01 04 02 AB CD";  // ExternalSignalInfo content

// Joins hex fragments with a space behind each one. It adds no tag or length; Seq computes the
// outer length from the joined text, while inner lengths stay as written.
std::string S(std::initializer_list<const char*> parts) {
  std::string s;
  for (const char* p : parts) (s += p) += ' ';
  return s;
}

// --- performHandover (version 1, strict) ------------------------------------

TEST(PerformHOArg, Fields) {
  {
    SCOPED_TRACE("the four 0x04 elements only; a 5-octet cell is padded");
    auto d = mdtest::Decode(DecodeEntry::Argument, 28, 1, Seq(S({kCell, kCell5, "04 01 0A", "04 02 01 02"})));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    const PerformHOArg& a = d.param->performHOArg;
    EXPECT_EQ(ToHex(a.targetCellId, 7), "62 F2 20 00 01 00 0A");
    EXPECT_EQ(ToHex(a.servingCellId, 7), "62 F2 20 00 01 FF FF");
    EXPECT_EQ(a.channelTypeLength, 1);
    EXPECT_EQ(a.channelType[0], 0x0A);
    EXPECT_EQ(a.classmarkInfoLength, 2);
    EXPECT_EQ(ToHex(a.classmarkInfo, 2), "01 02");
    EXPECT_EQ(a.hasHandoverPriority, 0);
    EXPECT_EQ(a.hasKc, 0);
  }
  {
    SCOPED_TRACE("kc directly after classmarkInfo");
    auto d = mdtest::Decode(DecodeEntry::Argument, 28, 1, Seq(S({kCell, kCell, "04 00", "04 00", "8C 03 01 02 03"})));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    const PerformHOArg& a = d.param->performHOArg;
    EXPECT_EQ(a.channelTypeLength, 0);
    EXPECT_EQ(a.classmarkInfoLength, 0);
    EXPECT_EQ(a.hasHandoverPriority, 0);
    EXPECT_EQ(a.hasKc, 1);
    EXPECT_EQ(ToHex(a.kc, 8), "01 02 03 FF FF FF FF FF");
  }
  {
    SCOPED_TRACE("both optional elements, largest sizes");
    auto d = mdtest::Decode(DecodeEntry::Argument, 28, 1,
                            Seq(S({kCell, kCell, "04 0A 01 02 03 04 05 06 07 08 09 0A", "04 02 01 02", "8B 01 05",
                                   "8C 08 11 12 13 14 15 16 17 18"})));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    const PerformHOArg& a = d.param->performHOArg;
    EXPECT_EQ(a.channelTypeLength, 10);
    EXPECT_EQ(ToHex(a.channelType, 10), "01 02 03 04 05 06 07 08 09 0A");
    EXPECT_EQ(a.hasHandoverPriority, 1);
    EXPECT_EQ(a.handoverPriority, 5);
    EXPECT_EQ(ToHex(a.kc, 8), "11 12 13 14 15 16 17 18");
  }
}

TEST(PerformHOArg, Errors) {
  const std::string head = S({kCell, kCell, "04 01 0A", "04 02 01 02"});
  mdtest::ExpectCodes(DecodeEntry::Argument, 28, 1,
      {
          {"0x8D after classmarkInfo", Seq(head + "8D 01 00"), BER_ERR_OVERRUN},
          {"0x8D after handoverPriority", Seq(head + "8B 01 05 8D 01 00"), BER_ERR_OVERRUN},
          {"handoverPriority after kc", Seq(head + "8C 01 01 8B 01 05"), BER_ERR_NO_DATA},
          {"an element after kc", Seq(head + "8C 01 01 80 00"), BER_ERR_NO_DATA},
          {"handoverPriority twice", Seq(head + "8B 01 05 8B 01 05"), BER_ERR_OVERRUN},
          {"the parameter ends after targetCellId", Seq(kCell), BER_ERR_NO_DATA},
          {"servingCellId missing, 0x8B follows", Seq(S({kCell, "8B 01 05"})), BER_ERR_MISSING},
          {"channelType missing, 0x8C follows", Seq(S({kCell, kCell, "8C 01 01"})), BER_ERR_MISSING},
          {"classmarkInfo missing at the end", Seq(S({kCell, kCell, "04 00"})), BER_ERR_NO_DATA},
          {"classmarkInfo missing, 0x8B follows", Seq(S({kCell, kCell, "04 00", "8B 01 05"})), BER_ERR_MISSING},
          {"targetCellId with a context tag", Seq(S({"80 01 00", kCell, "04 00", "04 00"})), BER_ERR_MISSING},
          {"a GlobalCellId of 8 octets", Seq(S({"04 08 62 F2 20 00 01 00 0A 0B", kCell, "04 00", "04 00"})),
           BER_ERR_SIZE},
          {"an empty GlobalCellId", Seq(S({kCell, "04 00", "04 00", "04 00"})), BER_ERR_SIZE},
          {"a channelType of 11 octets", Seq(S({kCell, kCell, "04 0B 01 02 03 04 05 06 07 08 09 0A 0B", "04 00"})),
           BER_ERR_SIZE},
          {"a classmarkInfo of 3 octets", Seq(S({kCell, kCell, "04 00", "04 03 01 02 03"})), BER_ERR_SIZE},
          {"a handoverPriority of 2 octets", Seq(head + "8B 02 05 05"), BER_ERR_SIZE},
          {"a kc of 9 octets", Seq(head + "8C 09 01 02 03 04 05 06 07 08 09"), BER_ERR_SIZE},
          {"indefinite form with its end-of-contents", Cat({Hex("30 80"), Hex(head), Hex("00 00")}), BER_OK},
          {"indefinite form after kc with its end-of-contents", Cat({Hex("30 80"), Hex(head), Hex("8C 01 01 00 00")}),
           BER_OK},
          {"indefinite form without end-of-contents", Cat({Hex("30 80"), Hex(head)}), BER_ERR_END_NO_DATA},
          {"kc running past the SEQUENCE", Cat({Tlv(0x30, Cat({Hex(head), Hex("8C 02")})), Hex("01 02")}),
           BER_ERR_NO_DATA},
      });
}

TEST(PerformHORes, Cases) {
  auto d = mdtest::Decode(DecodeEntry::Result, 28, 1, Seq(S({kMsc, "30 07", kSignal})));
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  EXPECT_EQ(RecordHex(d.param->performHORes.handoverNumber), "91 07 21 43 65 F7 FF FF FF FF");
  EXPECT_EQ(d.param->performHORes.accessSignalInfo.signalInfoLength, 2);

  mdtest::ExpectCodes(DecodeEntry::Result, 28, 1,
      {
          {"accessSignalInfo missing at the end", Seq(kMsc), BER_ERR_NO_DATA},
          {"accessSignalInfo missing, another element follows", Seq(S({kMsc, "05 00"})), BER_ERR_MISSING},
          {"handoverNumber missing", Seq(S({"30 07", kSignal})), BER_ERR_MISSING},
          {"an element after accessSignalInfo", Seq(S({kMsc, "30 07", kSignal, "30 00"})), BER_ERR_NO_DATA},
          {"a handoverNumber of 10 octets", Seq(S({"04 0A 91 11 22 33 44 55 66 77 88 99", "30 07", kSignal})),
           BER_ERR_SIZE},
          {"accessSignalInfo without protocolId", Seq(S({kMsc, "30 04 04 02 AB CD"})), BER_ERR_MISSING},
      });
}

TEST(PerformSubsequentHOArg, Cases) {
  {
    auto d = mdtest::Decode(DecodeEntry::Argument, 30, 1, Seq(S({kCell, kCell5, kMsc, "8A 01 07"})));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    const PerformSubsequentHOArg& a = d.param->performSubsequentHOArg;
    EXPECT_EQ(ToHex(a.servingCellId, 7), "62 F2 20 00 01 FF FF");
    EXPECT_EQ(RecordHex(a.targetMscNumber), "91 07 21 43 65 F7 FF FF FF FF");
    EXPECT_EQ(a.hasClassmarkInfo, 1);
    EXPECT_EQ(a.classmarkInfoLength, 1);
    EXPECT_EQ(a.classmarkInfo[0], 0x07);
  }
  mdtest::ExpectCodes(DecodeEntry::Argument, 30, 1,
      {
          {"without classmarkInfo", Seq(S({kCell, kCell, kMsc})), BER_OK},
          {"an empty classmarkInfo", Seq(S({kCell, kCell, kMsc, "8A 00"})), BER_OK},
          {"another tag after targetMSC-Number", Seq(S({kCell, kCell, kMsc, "8B 01 07"})), BER_ERR_OVERRUN},
          {"an element after classmarkInfo", Seq(S({kCell, kCell, kMsc, "8A 01 07", "8A 01 07"})), BER_ERR_NO_DATA},
          {"a classmarkInfo of 3 octets", Seq(S({kCell, kCell, kMsc, "8A 03 01 02 03"})), BER_ERR_SIZE},
          {"targetMSC-Number missing at the end", Seq(S({kCell, kCell})), BER_ERR_NO_DATA},
          {"targetMSC-Number missing, classmarkInfo follows", Seq(S({kCell, kCell, "8A 01 07"})), BER_ERR_MISSING},
          {"an empty targetMSC-Number", Seq(S({kCell, kCell, "04 00"})), BER_ERR_LENGTH},
      });
}

TEST(NoteInternalHOArg, Cases) {
  {
    SCOPED_TRACE("handoverType only");
    auto d = mdtest::Decode(DecodeEntry::Argument, 35, 1, Hex("30 03 0A 01 01"));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    EXPECT_EQ(uint32_t{d.param->noteInternalHOArg.handoverType}, 1u);
    EXPECT_EQ(d.param->noteInternalHOArg.hasTargetCellId, 0);
    EXPECT_EQ(d.param->noteInternalHOArg.hasChannelId, 0);
  }
  {
    SCOPED_TRACE("every element");
    auto d = mdtest::Decode(DecodeEntry::Argument, 35, 1, Seq(S({"0A 01 00", "81 05 62 F2 20 00 01", "A2 07", kSignal})));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    const NoteInternalHOArg& a = d.param->noteInternalHOArg;
    EXPECT_EQ(a.hasTargetCellId, 1);
    EXPECT_EQ(ToHex(a.targetCellId, 7), "62 F2 20 00 01 FF FF");
    EXPECT_EQ(a.hasChannelId, 1);
    EXPECT_EQ(uint32_t{a.channelId.protocolId}, 1u);
    EXPECT_EQ(ToHex(a.channelId.signalInfo, 2), "AB CD");
  }
  mdtest::ExpectCodes(DecodeEntry::Argument, 35, 1,
      {
          {"channelId without targetCellId", Seq(S({"0A 01 00", "A2 07", kSignal})), BER_OK},
          {"any handoverType value", Hex("30 03 0A 01 07"), BER_OK},
          {"another tag after handoverType", Seq(S({"0A 01 00", "82 01 00"})), BER_ERR_OVERRUN},
          {"another tag after targetCellId", Seq(S({"0A 01 00", "81 01 00", "83 00"})), BER_ERR_OVERRUN},
          {"targetCellId after channelId", Seq(S({"0A 01 00", "A2 07", kSignal, "81 01 00"})), BER_ERR_NO_DATA},
          {"a handoverType of two octets", Hex("30 04 0A 02 00 01"), BER_ERR_LENGTH},
          {"handoverType missing at the end", Hex("30 00"), BER_ERR_NO_DATA},
          {"handoverType missing, targetCellId follows", Hex("30 03 81 01 00"), BER_ERR_MISSING},
          {"a targetCellId of 8 octets", Seq(S({"0A 01 00", "81 08 01 02 03 04 05 06 07 08"})), BER_ERR_SIZE},
      });
}

// --- The parameters that are one ExternalSignalInfo --------------------------

TEST(BssApdu, EveryOperationThatCarriesIt) {
  const Bytes signal20 = Tlv(0x30, Cat({Hex("0A 01 03"), Tlv(0x04, Fill(20, 0x5A))}));
  struct Slot {
    DecodeEntry component;
    uint8_t opcode;
  };
  for (const Slot s : {Slot{DecodeEntry::Argument, 33}, Slot{DecodeEntry::Argument, 34}, Slot{DecodeEntry::Result, 30},
                       Slot{DecodeEntry::Result, 69}}) {
    SCOPED_TRACE(int{s.opcode});
    {
      auto d = mdtest::Decode(s.component, s.opcode, 2, signal20);
      ASSERT_EQ(Code(d.code), Code(BER_OK));
      EXPECT_EQ(uint32_t{d.param->bssApdu.protocolId}, 3u);
      EXPECT_EQ(d.param->bssApdu.signalInfoLength, 20);
      EXPECT_EQ(ToHex(d.param->bssApdu.signalInfo, 20), ToHex(Fill(20, 0x5A)));
    }
    EXPECT_EQ(Code(mdtest::Decode(s.component, s.opcode, 2, Cat({signal20, Hex("FF 04 01")})).code), Code(BER_OK))
        << "octets behind the value are ignored";
    EXPECT_EQ(Code(mdtest::Decode(s.component, s.opcode, 2, Hex("30 04 04 02 AB CD")).code), Code(BER_ERR_MISSING));
    EXPECT_EQ(Code(mdtest::Decode(s.component, s.opcode, 2, Tlv(0x30, Cat({Hex("0A 01 03"), Tlv(0x04, Fill(201, 0))})))
                       .code),
              Code(BER_ERR_SIZE));
    EXPECT_EQ(Code(mdtest::Decode(s.component, s.opcode, 2, Hex("30 07 0A 01 03 04 02 AB")).code),
              Code(BER_ERR_NO_DATA));
  }
}

TEST(SendEndSignalArg, TheParameterIsTheBssApdu) {
  auto d = mdtest::Decode(DecodeEntry::Argument, 29, 2, Cat({Seq(kSignal), Hex("30 00")}));
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  EXPECT_EQ(d.param->sendEndSignalArg.hasBssApdu, 1);
  EXPECT_EQ(d.param->sendEndSignalArg.bssApdu.signalInfoLength, 2);

  auto bad = mdtest::Decode(DecodeEntry::Argument, 29, 2, Hex("30 03 0A 01 01"));
  EXPECT_EQ(Code(bad.code), Code(BER_ERR_NO_DATA));
  EXPECT_EQ(bad.param->sendEndSignalArg.hasBssApdu, 0) << "the flag is set only on success";
}

TEST(SendEndSignalRes, StaysTheDefaultEntry) {
  auto d = mdtest::Decode(DecodeEntry::Result, 29, 2, Hex("30 03 04 01 00"));
  EXPECT_EQ(Code(d.code), Code(BER_OK));
  EXPECT_TRUE(mdtest::IsZero(d.param.get(), sizeof(md::entry::MapParam)));
}

// --- prepareHandover, prepareSubsequentHandover (version 2) ------------------

TEST(PrepareHOArg, Cases) {
  {
    SCOPED_TRACE("ho-NumberNotRequired alone");
    auto d = mdtest::Decode(DecodeEntry::Argument, 68, 2, Hex("30 02 05 00"));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    EXPECT_EQ(d.param->prepareHOArg.hoNumberNotRequired, 1);
    EXPECT_EQ(d.param->prepareHOArg.hasTargetCellId, 0);
    EXPECT_EQ(d.param->prepareHOArg.hasBssApdu, 0);
  }
  {
    SCOPED_TRACE("every element");
    auto d = mdtest::Decode(DecodeEntry::Argument, 68, 2, Seq(S({kCell5, "05 00", "30 07", kSignal})));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    const PrepareHOArg& a = d.param->prepareHOArg;
    EXPECT_EQ(a.hasTargetCellId, 1);
    EXPECT_EQ(ToHex(a.targetCellId, 7), "62 F2 20 00 01 FF FF");
    EXPECT_EQ(a.hoNumberNotRequired, 1);
    EXPECT_EQ(a.hasBssApdu, 1);
    EXPECT_EQ(a.bssApdu.signalInfoLength, 2);
  }
  {
    SCOPED_TRACE("a version-3 encoding: unknown first tag, nothing decoded");
    auto d = mdtest::Decode(DecodeEntry::Argument, 68, 3,
                            Seq(S({"A0 09 81 07 62 F2 20 00 01 00 0A", "82 02 01 02", "83 00", "A9 07", kSignal})));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    EXPECT_TRUE(mdtest::IsZero(&d.param->prepareHOArg, sizeof(PrepareHOArg)));
  }
  {
    SCOPED_TRACE("targetCellId after ho-NumberNotRequired: out of order, skipped");
    auto d = mdtest::Decode(DecodeEntry::Argument, 68, 2, Seq(S({"05 00", kCell})));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    EXPECT_EQ(d.param->prepareHOArg.hoNumberNotRequired, 1);
    EXPECT_EQ(d.param->prepareHOArg.hasTargetCellId, 0);
  }
  mdtest::ExpectCodes(DecodeEntry::Argument, 68, 1,
      {
          {"an empty SEQUENCE", Hex("30 00"), BER_OK},
          {"a GlobalCellId of 8 octets", Seq("04 08 01 02 03 04 05 06 07 08"), BER_ERR_SIZE},
          {"ho-NumberNotRequired with content", Seq("05 01 00"), BER_ERR_LENGTH},
          {"bss-APDU without signalInfo", Seq("30 03 0A 01 01"), BER_ERR_NO_DATA},
          {"bss-APDU whose signalInfo runs past it", Cat({Seq("30 05 0A 01 01 04 02"), Hex("AB CD")}), BER_ERR_NO_DATA},
      });
}

TEST(PrepareHORes, Cases) {
  {
    auto d = mdtest::Decode(DecodeEntry::Result, 68, 2, Seq(S({kMsc, "30 07", kSignal})));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    EXPECT_EQ(d.param->prepareHORes.hasHandoverNumber, 1);
    EXPECT_EQ(RecordHex(d.param->prepareHORes.handoverNumber), "91 07 21 43 65 F7 FF FF FF FF");
    EXPECT_EQ(d.param->prepareHORes.hasBssApdu, 1);
  }
  {
    auto d = mdtest::Decode(DecodeEntry::Result, 68, 2, Seq(S({"30 07", kSignal})));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    EXPECT_EQ(d.param->prepareHORes.hasHandoverNumber, 0);
    EXPECT_EQ(d.param->prepareHORes.hasBssApdu, 1);
  }
  mdtest::ExpectCodes(DecodeEntry::Result, 68, 1,
      {
          {"an empty SEQUENCE", Hex("30 00"), BER_OK},
          {"a version-3 encoding: passed over", Seq(S({"80 05 91 21 43 65 F7", "A1 07", kSignal})), BER_OK},
          {"bss-APDU before handoverNumber: the number is skipped", Seq(S({"30 07", kSignal, kMsc})), BER_OK},
          {"a handoverNumber of 10 octets", Seq("04 0A 91 11 22 33 44 55 66 77 88 99"), BER_ERR_SIZE},
          {"an empty handoverNumber", Seq("04 00"), BER_ERR_LENGTH},
      });
}

TEST(PrepareSubsequentHOArg, Cases) {
  {
    auto d = mdtest::Decode(DecodeEntry::Argument, 69, 2, Seq(S({kCell, kMsc, "30 07", kSignal})));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    const PrepareSubsequentHOArg& a = d.param->prepareSubsequentHOArg;
    EXPECT_EQ(ToHex(a.targetCellId, 7), "62 F2 20 00 01 00 0A");
    EXPECT_EQ(RecordHex(a.targetMscNumber), "91 07 21 43 65 F7 FF FF FF FF");
    EXPECT_EQ(ToHex(a.bssApdu.signalInfo, 2), "AB CD");
  }
  mdtest::ExpectCodes(DecodeEntry::Argument, 69, 1,
      {
          {"trailing extension elements are skipped", Seq(S({kCell, kMsc, "30 07", kSignal, "A0 02 05 00", "05 00"})),
           BER_OK},
          {"the second element is 0x30", Seq(S({kCell, "30 07", kSignal})), BER_ERR_MISSING},
          {"the first element is 0x30", Seq(S({"30 07", kSignal})), BER_ERR_MISSING},
          {"bss-APDU with another tag", Seq(S({kCell, kMsc, "A0 07", kSignal})), BER_ERR_MISSING},
          {"the parameter ends after targetCellId", Seq(kCell), BER_ERR_NO_DATA},
          {"the parameter ends after targetMSC-Number", Seq(S({kCell, kMsc})), BER_ERR_NO_DATA},
          {"an empty SEQUENCE", Hex("30 00"), BER_ERR_NO_DATA},
      });
}

TEST(Handover, Slots) {
  // Results sit 100 above their operation code: 128 is the result of 28 and 169 that of 69. A size
  // of 0 with a null name marks a slot without a record of its own, as for 129.
  const mdtest::SlotCase slots[] = {
      {28, DecodePerformHOArg, "DecodePerformHOArg", sizeof(PerformHOArg), "PerformHOArg"},
      {29, DecodeSendEndSignalArg, "DecodeSendEndSignalArg", sizeof(SendEndSignalArg), "SendEndSignalArg"},
      {30, DecodePerformSubsequentHOArg, "DecodePerformSubsequentHOArg", sizeof(PerformSubsequentHOArg), "PerformSubsequentHOArg"},
      {33, DecodeBssApdu, "DecodeBssApdu", sizeof(ExternalSignalInfo), "ExternalSignalInfo"},
      {34, DecodeBssApdu, "DecodeBssApdu", sizeof(ExternalSignalInfo), "ExternalSignalInfo"},
      {35, DecodeNoteInternalHOArg, "DecodeNoteInternalHOArg", sizeof(NoteInternalHOArg), "NoteInternalHOArg"},
      {68, DecodePrepareHOArg, "DecodePrepareHOArg", sizeof(PrepareHOArg), "PrepareHOArg"},
      {69, DecodePrepareSubsequentHOArg, "DecodePrepareSubsequentHOArg", sizeof(PrepareSubsequentHOArg), "PrepareSubsequentHOArg"},
      {128, DecodePerformHORes, "DecodePerformHORes", sizeof(PerformHORes), "PerformHORes"},
      {129, md::entry::DecodeNotSupported, "DecodeNotSupported", 0, nullptr},
      {130, DecodeBssApdu, "DecodeBssApdu", sizeof(ExternalSignalInfo), "ExternalSignalInfo"},
      {168, DecodePrepareHORes, "DecodePrepareHORes", sizeof(PrepareHORes), "PrepareHORes"},
      {169, DecodeBssApdu, "DecodeBssApdu", sizeof(ExternalSignalInfo), "ExternalSignalInfo"},
  };
  mdtest::ExpectSlots(slots);
}

// The version is not used: the same octets decode alike under versions 1 to 3.
TEST(Handover, VersionIsIgnored) {
  struct Vector {
    DecodeEntry component;
    uint8_t opcode;
    Bytes octets;
  };
  const Vector vectors[] = {
      {DecodeEntry::Argument, 28, Seq(S({kCell, kCell, "04 00", "04 00", "8B 01 05"}))},
      {DecodeEntry::Result, 28, Seq(S({kMsc, "30 07", kSignal}))},
      {DecodeEntry::Argument, 29, Seq(kSignal)},
      {DecodeEntry::Argument, 30, Seq(S({kCell, kCell, kMsc}))},
      {DecodeEntry::Argument, 35, Hex("30 03 0A 01 01")},
      {DecodeEntry::Argument, 68, Hex("30 02 05 00")},
      {DecodeEntry::Argument, 69, Seq(S({kCell, kMsc, "30 07", kSignal}))},
      {DecodeEntry::Result, 68, Seq(kMsc)},
  };
  for (const Vector& v : vectors) {
    SCOPED_TRACE(ToHex(v.octets));
    auto d1 = mdtest::Decode(v.component, v.opcode, 1, v.octets);
    ASSERT_EQ(Code(d1.code), Code(BER_OK));
    for (uint8_t version : {0, 2, 3, 4}) {
      auto d = mdtest::Decode(v.component, v.opcode, version, v.octets);
      EXPECT_EQ(d.code, d1.code);
      EXPECT_EQ(0, std::memcmp(d.param.get(), d1.param.get(), sizeof(md::entry::MapParam)));
    }
  }
}

}  // namespace
