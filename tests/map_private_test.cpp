// The opcode-255 decoders (private routing interrogation): through the decode
// entry points and through the driver, which writes "MAP Decode Error" for a
// parameter that does not decode and nothing for one that does.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "entry/driver.h"
#include "text/text.h"
#include "map/private.h"
#include "test_support.h"

using namespace md::ber;
using namespace md::map;
using md::entry::DecodeEntry;
using md::hex::Tlv;
using mdtest::Cat;
using mdtest::Code;
using mdtest::Hex;
using mdtest::RecordHex;
using mdtest::ToHex;

namespace {

// Pins the byte offsets of the argument record, so a field that is added, resized or moved in
// front of one of these stops the build here instead of shifting data under code that relies on
// the layout.
static_assert(offsetof(PrivateSendRoutingInfoArg, hasCugCheckInfo) == 10 &&
              offsetof(PrivateSendRoutingInfoArg, privateFlag) == 18 &&
              offsetof(PrivateSendRoutingInfoArg, privateCodes) == 19 &&
              offsetof(PrivateSendRoutingInfoArg, networkSignalInfo) == 25);
// The same guard for the result record, whose offsets are independent of the argument's.
static_assert(offsetof(PrivateSendRoutingInfoRes, routingInfo) == 9 &&
              offsetof(PrivateSendRoutingInfoRes, hasCugCheckInfo) == 47 &&
              offsetof(PrivateSendRoutingInfoRes, privateCodes) == 54);

using Bytes = std::vector<uint8_t>;

// A complete element, not a bare value: tag 80, length 3, then the three octets 91 21 43. The
// argument cases start from it because msisdn has to come first.
const char* kMsisdn = "80 03 91 21 43";
const char* kImsi = "04 08 62 02 11 32 54 76 98 F0";

// Wraps the content in a SEQUENCE and leaves the outer length to Tlv, so a case can change its
// elements without recounting. Seq(kMsisdn) is 30 05 80 03 91 21 43. Lengths inside the content
// are still written by hand.
Bytes Seq(const std::string& content) { return Tlv(0x30, Hex(content)); }
// Puts a space after each part, so that octets of neighbouring elements stay apart in the hex
// text.
std::string S(std::initializer_list<const char*> parts) {
  std::string s;
  for (const char* p : parts) (s += p) += ' ';
  return s;
}

struct Example {
  const char* why;
  DecodeEntry component;
  Bytes octets;
  uint8_t rc;
};

// The worked examples, each through the entry points and through the driver.
std::vector<Example> WorkedExamples() {
  return {
      {"argument: msisdn and a one-entry list", DecodeEntry::Argument, Seq(S({kMsisdn, "E3 03 04 01 07"})), BER_OK},
      {"argument: msisdn only (no end test before the list)", DecodeEntry::Argument, Seq(kMsisdn), BER_ERR_NO_DATA},
      {"argument: msisdn, then 83 01 01", DecodeEntry::Argument, Seq(S({kMsisdn, "83 01 01", "E3 03 04 01 07"})),
       BER_ERR_OVERRUN},
      {"argument: [0], [PRIVATE 5], [2]", DecodeEntry::Argument, Seq(S({kMsisdn, "C5 00", "82 01 01"})),
       BER_ERR_MISSING},
      {"argument: a list of five entries", DecodeEntry::Argument,
       Seq(S({kMsisdn, "E3 0F 04 01 01 04 01 02 04 01 03 04 01 04 04 01 05"})), BER_ERR_TOO_MANY},
      {"result: imsi only", DecodeEntry::Result, Seq(kImsi), BER_OK},
      {"result: imsi, roamingNumber, [PRIVATE 16]", DecodeEntry::Result,
       Seq(S({kImsi, "04 05 91 21 43 65 F7", "F0 05 F0 03 04 01 02"})), BER_OK},
      {"result: [PRIVATE 16] holding a primitive list", DecodeEntry::Result, Seq(S({kImsi, "F0 03 D0 01 02"})),
       BER_ERR_MISSING},
  };
}

TEST(Private, WorkedExamplesThroughTheEntryPoints) {
  for (const Example& e : WorkedExamples()) {
    SCOPED_TRACE(std::string(e.why) + ": " + ToHex(e.octets));
    EXPECT_EQ(Code(mdtest::Decode(e.component, 255, 2, e.octets).code), Code(e.rc));
  }
}

TEST(Private, WorkedExamplesThroughTheDriver) {
  for (const Example& e : WorkedExamples()) {
    SCOPED_TRACE(std::string(e.why) + ": " + ToHex(e.octets));
    for (uint8_t type : {md::entry::kInvoke, md::entry::kReturnResultLast, md::entry::kReturnResultNotLast}) {
      if ((type == md::entry::kInvoke) != (e.component == DecodeEntry::Argument)) continue;
      char out[md::text::kOutputSize];
      std::memset(out, 'x', sizeof out);
      const uint8_t result = md::entry::MapDecodeAndRender(3, type, 255, static_cast<uint8_t>(e.octets.size()),
                                                           e.octets.data(), out, 0, 0);
      EXPECT_EQ(result, 0);
      if (e.rc == BER_OK) {
        EXPECT_EQ(std::string(out, 4), "xxxx") << "nothing written";
      } else {
        EXPECT_STREQ(out, md::entry::kDecodeErrorText);
      }
    }
  }
}

TEST(PrivateSendRoutingInfoArg, Fields) {
  {
    SCOPED_TRACE("minimal: every flag 0");
    auto d = mdtest::DecodeArg(255, 2, "30 0A 80 03 91 21 43 E3 03 04 01 07");
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    const PrivateSendRoutingInfoArg& a = d.param->privateSendRoutingInfoArg;
    EXPECT_EQ(RecordHex(a.msisdn), "91 04 21 43 FF FF FF FF FF FF");
    EXPECT_EQ(a.privateCodes.count, 1);
    EXPECT_EQ(a.privateCodes.entries[0], 0x07);
    EXPECT_EQ(a.hasCugCheckInfo + a.hasNumberOfForwarding + a.privateFlag + a.hasNetworkSignalInfo, 0);
  }
  {
    SCOPED_TRACE("every element, four codes of any tag, trailing elements passed over");
    auto d = mdtest::Decode(DecodeEntry::Argument, 255, 2,
                            Seq(S({kMsisdn, "A1 08 04 04 01 02 03 04 05 00", "82 02 01 03", "AA 07 0A 01 01 04 02 AB CD",
                                   "C5 00", "E3 0C 04 01 01 80 01 02 02 01 03 C1 01 04", "30 00", "E3 03 04 01 09"})));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    const PrivateSendRoutingInfoArg& a = d.param->privateSendRoutingInfoArg;
    EXPECT_EQ(a.hasCugCheckInfo, 1);
    EXPECT_EQ(ToHex(a.cugCheckInfo.cugInterlock, 4), "01 02 03 04");
    EXPECT_EQ(a.cugCheckInfo.hasCugOutgoingAccess, 1);
    EXPECT_EQ(a.hasNumberOfForwarding, 1);
    EXPECT_EQ(a.numberOfForwarding, 3) << "the last octet of the INTEGER";
    EXPECT_EQ(a.hasNetworkSignalInfo, 1);
    EXPECT_EQ(ToHex(a.networkSignalInfo.signalInfo, 2), "AB CD");
    EXPECT_EQ(a.privateFlag, 1);
    EXPECT_EQ(a.privateCodes.count, 4);
    EXPECT_EQ(ToHex(a.privateCodes.entries, 4), "01 02 03 04");
  }
}

TEST(PrivateSendRoutingInfoArg, Errors) {
  const mdtest::CodeCase cases[] = {
      {"msisdn with another tag", Seq("81 03 91 21 43 E3 03 04 01 07"), BER_ERR_MISSING},
      {"an empty SEQUENCE", Hex("30 00"), BER_ERR_NO_DATA},
      {"the parameter ends after cug-CheckInfo", Seq(S({kMsisdn, "A1 06 04 04 01 02 03 04"})), BER_ERR_NO_DATA},
      {"cug-CheckInfo after numberOfForwarding", Seq(S({kMsisdn, "82 01 01", "A1 03 04 01 01", "E3 03 04 01 07"})),
       BER_ERR_OVERRUN},
      {"the list as the first element after msisdn twice", Seq(S({kMsisdn, kMsisdn, "E3 03 04 01 07"})),
       BER_ERR_OVERRUN},
      {"[PRIVATE 5] with content", Seq(S({kMsisdn, "C5 01 00", "E3 03 04 01 07"})), BER_ERR_LENGTH},
      {"an entry of two octets", Seq(S({kMsisdn, "E3 04 04 02 01 02"})), BER_ERR_SIZE},
      {"an empty entry", Seq(S({kMsisdn, "E3 02 04 00"})), BER_ERR_SIZE},
      {"an empty list at the end", Seq(S({kMsisdn, "E3 00"})), BER_ERR_NO_DATA},
      {"an entry running past the list", Cat({Seq(S({kMsisdn, "E3 02 04 01"})), Hex("07")}), BER_ERR_NO_DATA},
      {"exactly four entries", Seq(S({kMsisdn, "E3 0C 04 01 01 04 01 02 04 01 03 04 01 04"})), BER_OK},
      {"a numberOfForwarding of no octet", Seq(S({kMsisdn, "82 00", "E3 03 04 01 07"})), BER_ERR_LENGTH},
      {"networkSignalInfo without signalInfo", Seq(S({kMsisdn, "AA 03 0A 01 01", "E3 03 04 01 07"})),
       BER_ERR_MISSING},
      {"indefinite SEQUENCE with its end-of-contents", Cat({Hex("30 80"), Hex(S({kMsisdn, "E3 03 04 01 07"})),
                                                            Hex("00 00")}),
       BER_OK},
  };
  mdtest::ExpectCodes(DecodeEntry::Argument, 255, 2, cases);
}

TEST(PrivateSendRoutingInfoRes, Fields) {
  {
    SCOPED_TRACE("imsi only: every flag 0");
    auto d = mdtest::Decode(DecodeEntry::Result, 255, 2, Seq(kImsi));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    const PrivateSendRoutingInfoRes& r = d.param->privateSendRoutingInfoRes;
    EXPECT_EQ(ToHex(r.imsi, 8), "62 02 11 32 54 76 98 F0");
    EXPECT_EQ(r.hasRoutingInfo + r.hasCugCheckInfo + r.hasPrivateCodes, 0);
  }
  {
    SCOPED_TRACE("imsi, roamingNumber, [PRIVATE 16]");
    auto d = mdtest::Decode(DecodeEntry::Result, 255, 2, Seq(S({kImsi, "04 05 91 21 43 65 F7", "F0 05 F0 03 04 01 02"})));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    const PrivateSendRoutingInfoRes& r = d.param->privateSendRoutingInfoRes;
    EXPECT_EQ(r.hasRoutingInfo, 1);
    EXPECT_EQ(r.routingInfo.choice, 0);
    EXPECT_EQ(RecordHex(r.routingInfo.roamingNumber), "91 07 21 43 65 F7 FF FF FF FF");
    EXPECT_EQ(r.hasPrivateCodes, 1);
    EXPECT_EQ(r.privateCodes.count, 1);
    EXPECT_EQ(r.privateCodes.entries[0], 0x02);
  }
  {
    SCOPED_TRACE("a short imsi, forwardingData, cug-CheckInfo");
    auto d = mdtest::Decode(DecodeEntry::Result, 255, 2,
                            Seq(S({"04 05 62 02 11 32 F4", "30 03 86 01 04", "A3 06 04 04 00 00 00 01"})));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    const PrivateSendRoutingInfoRes& r = d.param->privateSendRoutingInfoRes;
    EXPECT_EQ(ToHex(r.imsi, 8), "62 02 11 32 F4 FF FF FF");
    EXPECT_EQ(r.routingInfo.choice, 1);
    EXPECT_EQ(r.routingInfo.forwardingData.forwardingOptions, 0x04);
    EXPECT_EQ(r.hasCugCheckInfo, 1);
    EXPECT_EQ(ToHex(r.cugCheckInfo.cugInterlock, 4), "00 00 00 01");
  }
}

TEST(PrivateSendRoutingInfoRes, Errors) {
  const mdtest::CodeCase cases[] = {
      {"imsi missing at the end", Hex("30 00"), BER_ERR_NO_DATA},
      {"imsi missing, cug-CheckInfo follows", Seq("A3 03 04 01 01"), BER_ERR_MISSING},
      {"an imsi of 9 octets", Seq("04 09 62 02 11 32 54 76 98 F0 01"), BER_ERR_SIZE},
      {"elements out of order are passed over", Seq(S({kImsi, "A3 03 04 01 01", "04 03 91 21 43"})), BER_OK},
      {"a second [PRIVATE 16] is passed over", Seq(S({kImsi, "F0 05 F0 03 04 01 02", "F0 00"})), BER_OK},
      {"an element after the inner list", Seq(S({kImsi, "F0 07 F0 03 04 01 02 05 00"})), BER_ERR_NO_DATA},
      {"the container in the indefinite form", Seq(S({kImsi, "F0 80 F0 03 04 01 02 00 00"})), BER_OK},
      {"an empty container at the end", Seq(S({kImsi, "F0 00"})), BER_ERR_NO_DATA},
      {"five codes in the container", Seq(S({kImsi, "F0 11 F0 0F 04 01 01 04 01 02 04 01 03 04 01 04 04 01 05"})),
       BER_ERR_TOO_MANY},
      {"a routingInfo of another alternative tag", Seq(S({kImsi, "31 00"})), BER_OK},
      {"a roamingNumber of 10 octets", Seq(S({kImsi, "04 0A 91 11 22 33 44 55 66 77 88 99"})), BER_ERR_SIZE},
  };
  mdtest::ExpectCodes(DecodeEntry::Result, 255, 2, cases);
}

TEST(Private, VersionIsIgnoredAndRecordsAreDescribed) {
  for (const Example& e : WorkedExamples()) {
    SCOPED_TRACE(e.why);
    auto d1 = mdtest::Decode(e.component, 255, 1, e.octets);
    for (uint8_t version : {0, 2, 3, 4}) {
      auto d = mdtest::Decode(e.component, 255, version, e.octets);
      EXPECT_EQ(d.code, d1.code);
      EXPECT_EQ(0, std::memcmp(d.param.get(), d1.param.get(), sizeof(md::entry::MapParam)));
    }
  }
  EXPECT_EQ(md::entry::DecodeRecordSize(DecodeEntry::Argument, 255), sizeof(PrivateSendRoutingInfoArg));
  EXPECT_EQ(md::entry::DecodeRecordSize(DecodeEntry::Result, 255), sizeof(PrivateSendRoutingInfoRes));
  const md::entry::SlotInfo arg = md::entry::DescribeSlot(DecodeEntry::Argument, 255);
  const md::entry::SlotInfo res = md::entry::DescribeSlot(DecodeEntry::Result, 255);
  EXPECT_STREQ(arg.decoder, "DecodePrivateSendRoutingInfoArg");
  EXPECT_STREQ(res.decoder, "DecodePrivateSendRoutingInfoRes");
  ASSERT_TRUE(arg.schema && res.schema);
  EXPECT_EQ(arg.schema(), RecordSchemaOf(static_cast<const PrivateSendRoutingInfoArg*>(nullptr)));
  EXPECT_EQ(res.schema(), RecordSchemaOf(static_cast<const PrivateSendRoutingInfoRes*>(nullptr)));
}

}  // namespace
