// The insertSubscriberData result and the deleteSubscriberData argument and
// result, through the decode entry points, on their edge cases and on the
// peer vectors of these operations.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "map/subscriber_data.h"
#include "test_support.h"

using namespace md::ber;
using namespace md::map;
using md::entry::DecodeEntry;
using md::hex::Tlv;
using mdtest::Cat;
using mdtest::Code;
using mdtest::Hex;
using mdtest::ToHex;

namespace {

// The 12 octets from 8 to 20 are a flag and four octets of teleserviceList, then a flag and six
// octets of ssList. That leaves no room for padding, and widening one of the sets breaks the build
// here.
static_assert(offsetof(InsertSubscriberDataRes, hasTeleserviceList) == 8 &&
              offsetof(InsertSubscriberDataRes, hasOdbGeneralData) == 20 &&
              offsetof(InsertSubscriberDataRes, supportedCamelPhases) == 31);
// The 52 octets from 36 to 88 hold the choice, the list count and fifty one-octet context
// identifiers. This is the capacity that the ContextListCapacity test fills.
static_assert(offsetof(DeleteSubscriberDataArg, hasSsList) == 21 &&
              offsetof(DeleteSubscriberDataArg, regionalSubscriptionIdentifier) == 30 &&
              offsetof(DeleteSubscriberDataArg, gprsSubscriptionDataWithdraw) == 36 &&
              offsetof(DeleteSubscriberDataArg, roamingRestrictedInSgsnDueToUnsupportedFeature) == 88);

using Bytes = std::vector<uint8_t>;

// The extension container of the peer vectors.
constexpr const char* kExt = "a020300a06032a03040b0c0d0e0f300506032a0306300b06032a030515161718191aa1031f2021";
// A complete element with tag and length, so tests can append further elements to it as text.
constexpr const char* kImsi = "80 06 11 21 22 33 43 44";

// Computes the outer length from the content. Cases that need a wrong or an indefinite outer
// length are therefore written out in full with Hex.
Bytes Seq(const std::string& content) { return Tlv(0x30, Hex(content)); }

// --- insertSubscriberData result --------------------------------------------

TEST(InsertSubscriberDataRes, OrderAndShapes) {
  {
    SCOPED_TRACE("an empty SEQUENCE: every flag 0");
    auto d = mdtest::DecodeRes(7, 3, "30 00");
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    EXPECT_TRUE(mdtest::IsZero(&d.param->insertSubscriberDataRes, sizeof(InsertSubscriberDataRes)));
  }
  {
    SCOPED_TRACE("ss-List before teleserviceList: the SS list is kept, the rest skipped");
    auto d = mdtest::Decode(DecodeEntry::Result, 7, 3, Seq("A3 03 04 01 21 A1 03 04 01 11 85 01 02"));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    const InsertSubscriberDataRes& r = d.param->insertSubscriberDataRes;
    EXPECT_EQ(r.hasSsList, 1);
    EXPECT_EQ(ToHex(r.ssList, 6), "00 04 00 00 00 00");
    EXPECT_EQ(r.hasTeleserviceList, 0);
    EXPECT_EQ(r.hasRegionalSubscriptionResponse, 0);
  }
  {
    SCOPED_TRACE("the one-octet odb-GeneralData form");
    auto d = mdtest::Decode(DecodeEntry::Result, 7, 3, Seq("84 02 02 80 85 01 00"));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    const InsertSubscriberDataRes& r = d.param->insertSubscriberDataRes;
    EXPECT_EQ(r.odbGeneralData.form, 2);
    EXPECT_EQ(r.odbGeneralData.shortBits, 0x80);
    EXPECT_EQ(r.hasRegionalSubscriptionResponse, 1);
  }
  {
    SCOPED_TRACE("an odb-GeneralData of length 1 is not read: its flag is set, the element ends the walk");
    auto d = mdtest::Decode(DecodeEntry::Result, 7, 3, Seq("84 01 00 85 01 00"));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    const InsertSubscriberDataRes& r = d.param->insertSubscriberDataRes;
    EXPECT_EQ(r.hasOdbGeneralData, 1);
    EXPECT_EQ(r.odbGeneralData.form, 0);
    EXPECT_EQ(r.hasRegionalSubscriptionResponse, 0);
  }
  mdtest::ExpectCodes(DecodeEntry::Result, 7, 3,
      {
          {"the extension container before regionalSubscriptionResponse", Seq("A7 00 85 01 00"), BER_OK},
          {"teleservice codes outside the table set no bit", Seq("A1 06 04 01 13 04 01 FF"), BER_OK},
          {"a regionalSubscriptionResponse of two octets", Seq("85 02 00 01"), BER_ERR_LENGTH},
          {"supportedCamelPhases of 24 bits", Seq("86 04 00 01 02 03"), BER_ERR_BITS},
          {"odb-GeneralData of 33 bits", Seq("84 06 07 00 00 00 00 80"), BER_ERR_BITS},
          {"a teleservice entry running past the list", Seq("A1 03 04 02 11 11"), BER_ERR_NO_DATA},
          {"an indefinite SEQUENCE without end-of-contents", Hex("30 80 85 01 00"), BER_ERR_END_NO_DATA},
      });
}

// --- deleteSubscriberData argument --------------------------------------------

TEST(DeleteSubscriberDataArg, PeerVectors) {
  {
    SCOPED_TRACE("DSD-A01: imsi only");
    auto d = mdtest::DecodeArg(8, 3, "30088006112122334344");
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    EXPECT_EQ(ToHex(d.param->deleteSubscriberDataArg.imsi, 8), "11 21 22 33 43 44 FF FF");
    EXPECT_TRUE(mdtest::IsZero(&d.param->deleteSubscriberDataArg.hasBearerServices,
                               sizeof(DeleteSubscriberDataArg) - offsetof(DeleteSubscriberDataArg, hasBearerServices)));
  }
}

TEST(DeleteSubscriberDataArg, Elements) {
  {
    SCOPED_TRACE("imsi and camelSubscriptionInfoWithdraw");
    auto d = mdtest::Decode(DecodeEntry::Argument, 8, 3, Seq(std::string(kImsi) + " 89 00"));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    EXPECT_EQ(d.param->deleteSubscriberDataArg.camelSubscriptionInfoWithdraw, 1);
  }
  {
    SCOPED_TRACE("a teleservice basicServiceList entry");
    auto d = mdtest::Decode(DecodeEntry::Argument, 8, 3, Seq(std::string(kImsi) + " A1 03 83 01 21"));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    const DeleteSubscriberDataArg& a = d.param->deleteSubscriberDataArg;
    EXPECT_EQ(a.hasBearerServices, 0);
    EXPECT_EQ(a.hasTeleservices, 1);
    EXPECT_EQ(uint32_t{a.teleservices}, 0x20u);
  }
  {
    SCOPED_TRACE("a context list of 3 identifiers, the last octet of each kept");
    auto d = mdtest::Decode(DecodeEntry::Argument, 8, 3,
                            Seq(std::string(kImsi) + " AA 0C 30 0A 02 01 01 02 02 01 05 02 01 0F 8B 00"));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    const GPRSSubscriptionDataWithdraw& g = d.param->deleteSubscriberDataArg.gprsSubscriptionDataWithdraw;
    EXPECT_EQ(g.choice, 1);
    EXPECT_EQ(g.contextIdList.count, 3);
    EXPECT_EQ(ToHex(g.contextIdList.entries, 3), "01 05 0F");
    EXPECT_EQ(d.param->deleteSubscriberDataArg.roamingRestrictedInSgsnDueToUnsupportedFeature, 1);
  }
  {
    SCOPED_TRACE("the extension container [6] between [5] and [7] ends the walk");
    auto d = mdtest::Decode(DecodeEntry::Argument, 8, 3, Seq(std::string(kImsi) + " 85 01 07 A6 00 87 00 8B 00"));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    const DeleteSubscriberDataArg& a = d.param->deleteSubscriberDataArg;
    EXPECT_EQ(a.hasRegionalSubscriptionIdentifier, 1);
    EXPECT_EQ(ToHex(a.regionalSubscriptionIdentifier, 2), "07 FF");
    EXPECT_EQ(a.vbsGroupIndication, 0);
    EXPECT_EQ(a.roamingRestrictedInSgsnDueToUnsupportedFeature, 0);
  }
}

// Each identifier equals its index, so a test can tell from a value whether it landed in the right
// entry. Fifty entries of 3 octets are 150, more than the 127 a short-form length can express, so
// this also takes the decoder through the long form.
Bytes ContextList(size_t n) {
  Bytes entries;
  for (size_t i = 0; i < n; ++i) entries = Cat({entries, Tlv(0x02, {static_cast<uint8_t>(i)})});
  return Tlv(0x30, Cat({Hex(kImsi), Tlv(0xAA, Tlv(0x30, entries))}));
}

TEST(DeleteSubscriberDataArg, ContextListCapacity) {
  auto d = mdtest::Decode(DecodeEntry::Argument, 8, 3, ContextList(50));
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  EXPECT_EQ(d.param->deleteSubscriberDataArg.gprsSubscriptionDataWithdraw.contextIdList.count, 50);
  EXPECT_EQ(d.param->deleteSubscriberDataArg.gprsSubscriptionDataWithdraw.contextIdList.entries[49], 49);
  auto over = mdtest::Decode(DecodeEntry::Argument, 8, 3, ContextList(51));
  EXPECT_EQ(Code(over.code), Code(BER_ERR_TOO_MANY));
  EXPECT_EQ(over.param->deleteSubscriberDataArg.gprsSubscriptionDataWithdraw.contextIdList.count, 0)
      << "the count is written only on success";
}

TEST(DeleteSubscriberDataArg, Errors) {
  const std::string imsi = kImsi;
  mdtest::ExpectCodes(DecodeEntry::Argument, 8, 3,
      {
          {"first element not imsi [0]", Seq("81 06 11 21 22 33 43 44"), BER_ERR_MISSING},
          {"imsi missing at the end", Hex("30 00"), BER_ERR_NO_DATA},
          {"an imsi of 9 octets", Seq("80 09 11 21 22 33 43 44 55 66 77"), BER_ERR_SIZE},
          {"a NULL [4] with content", Seq(imsi + " 84 01 00"), BER_ERR_LENGTH},
          {"a zone code of 3 octets", Seq(imsi + " 85 03 00 01 02"), BER_ERR_SIZE},
          {"gprsSubscriptionDataWithdraw holding another tag", Seq(imsi + " AA 02 04 00"), BER_ERR_OVERRUN},
          {"gprsSubscriptionDataWithdraw holding more than the choice", Seq(imsi + " AA 04 05 00 05 00"),
           BER_ERR_NO_DATA},
          {"an empty gprsSubscriptionDataWithdraw at the end", Seq(imsi + " AA 00"), BER_ERR_NO_DATA},
          {"allGPRSData with content", Seq(imsi + " AA 03 05 01 00"), BER_ERR_LENGTH},
          {"an empty contextIdList at the end", Seq(imsi + " AA 02 30 00"), BER_ERR_NO_DATA},
          {"an empty context identifier", Seq(imsi + " AA 04 30 02 02 00"), BER_ERR_LENGTH},
          {"gprsSubscriptionDataWithdraw in the indefinite form", Seq(imsi + " AA 80 05 00 00 00"), BER_OK},
      });
}

// --- deleteSubscriberData result --------------------------------------------

TEST(DeleteSubscriberDataRes, Cases) {
  for (const char* hex : {"3003800102", "302c8001023027a020300a06032a03040b0c0d0e0f300506032a0306300b06032a030515161718191aa1031f2021"}) {
    SCOPED_TRACE(hex);
    auto d = mdtest::DecodeRes(8, 3, hex);
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    EXPECT_EQ(d.param->deleteSubscriberDataRes.hasRegionalSubscriptionResponse, 1);
    EXPECT_EQ(uint32_t{d.param->deleteSubscriberDataRes.regionalSubscriptionResponse}, 2u);
  }
  mdtest::ExpectCodes(DecodeEntry::Result, 8, 3,
      {
          {"an empty SEQUENCE", Hex("30 00"), BER_OK},
          {"the extension container only", Seq("30 00"), BER_OK},
          {"an unknown element first", Seq("81 01 00 80 01 02"), BER_OK},
          {"an ENUMERATED of two octets", Seq("80 02 00 02"), BER_ERR_LENGTH},
          {"an ENUMERATED running past the parameter", Hex("30 03 80 01"), BER_ERR_NO_DATA},
      });
}

TEST(SubscriberData, Slots) {
  // Arguments use the opcode as their slot and results use 100 + opcode, so opcode 8 fills both 8
  // and 108. Name and record size are pinned together with the function, and a changed entry has
  // to be updated in both places.
  const mdtest::SlotCase slots[] = {
      {8, DecodeDeleteSubscriberDataArg, "DecodeDeleteSubscriberDataArg", sizeof(DeleteSubscriberDataArg), "DeleteSubscriberDataArg"},
      {107, DecodeInsertSubscriberDataRes, "DecodeInsertSubscriberDataRes", sizeof(InsertSubscriberDataRes), "InsertSubscriberDataRes"},
      {108, DecodeDeleteSubscriberDataRes, "DecodeDeleteSubscriberDataRes", sizeof(DeleteSubscriberDataRes), "DeleteSubscriberDataRes"},
  };
  mdtest::ExpectSlots(slots);
}

// The version is not used.
TEST(SubscriberData, VersionIsIgnored) {
  struct Vector {
    DecodeEntry component;
    uint8_t opcode;
    const char* hex;
  };
  const Vector vectors[] = {
      {DecodeEntry::Result, 7, "3019a103040110a203040126a3030401008405034ad55550850101"},
      {DecodeEntry::Argument, 8, "302a8006112122334344aa0205008b00ac0205008d008e008f0302900090009100b205300302010f93009400"},
      {DecodeEntry::Result, 8, "3003800102"},
  };
  for (const Vector& v : vectors) {
    SCOPED_TRACE(v.hex);
    auto d1 = mdtest::Decode(v.component, v.opcode, 1, Hex(v.hex));
    ASSERT_EQ(Code(d1.code), Code(BER_OK));
    for (uint8_t version : {0, 2, 3, 4}) {
      auto d = mdtest::Decode(v.component, v.opcode, version, Hex(v.hex));
      EXPECT_EQ(d.code, d1.code);
      EXPECT_EQ(0, std::memcmp(d.param.get(), d1.param.get(), sizeof(md::entry::MapParam)));
    }
  }
}

}  // namespace
