// The decode entry points: status folding, opcode ranges, null arguments,
// the versions the decoders store, and lengths beyond the input record.
#include <gtest/gtest.h>

#include "entry/decode.h"
#include "map/sms.h"
#include "test_support.h"

using namespace md::ber;
using namespace md::entry;
using mdtest::Code;
using mdtest::DecodeArg;
using mdtest::DecodeRes;
using mdtest::Hex;

namespace {

TEST(DecodeEntry, StatusFolding) {
  MapInput input{};
  auto param = mdtest::ClearedParam();
  const auto octets = Hex("30 04 04 02 91 21");  // AlertServiceCentre with msisdn only
  input.length = static_cast<uint16_t>(octets.size());
  std::memcpy(input.octets, octets.data(), octets.size());
  EXPECT_EQ(MapDecodeArgument(64, 2, &input, param.get()), 0xFA01) << "low octet 1, code in the high octet";
  const auto ok = Hex("30 08 04 02 91 21 04 02 91 43");
  input.length = static_cast<uint16_t>(ok.size());
  std::memcpy(input.octets, ok.data(), ok.size());
  EXPECT_EQ(MapDecodeArgument(64, 2, &input, param.get()), 0);
  EXPECT_EQ(MapDecodeResult(64, 2, &input, param.get()), 0) << "a result slot without a decoder";
}

TEST(DecodeEntry, Opcodes) {
  struct Case {
    const char* why;
    DecodeEntry comp;
    int opcode;
    uint8_t rc;
  };
  const Case cases[] = {
      {"an empty argument slot", DecodeEntry::Argument, 99, BER_OK},
      {"an empty argument slot at 0", DecodeEntry::Argument, 0, BER_OK},
      {"an empty result slot", DecodeEntry::Result, 99, BER_OK},
      {"a result of opcode 63: the default entry", DecodeEntry::Result, 63, BER_OK},
      {"a result of opcode 49", DecodeEntry::Result, 49, BER_OK},
      {"argument opcode 100", DecodeEntry::Argument, 100, BER_ERR_OPCODE},
      {"argument opcode 150", DecodeEntry::Argument, 150, BER_ERR_OPCODE},
      {"argument opcode 254", DecodeEntry::Argument, 254, BER_ERR_OPCODE},
      {"result opcode 100", DecodeEntry::Result, 100, BER_ERR_OPCODE},
      {"result opcode 254", DecodeEntry::Result, 254, BER_ERR_OPCODE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    auto d = mdtest::Decode(c.comp, static_cast<uint8_t>(c.opcode), 2, Hex("30 03 04 01 00"));
    EXPECT_EQ(Code(d.code), Code(c.rc));
    EXPECT_TRUE(mdtest::IsZero(d.param.get(), sizeof(MapParam))) << "nothing decoded";
  }
  // Opcode 255 goes to the private decoders, not to the opcode check.
  const char* privateArg = "30 0A 80 03 91 21 F3 E3 03 04 01 07";
  const char* privateRes = "30 03 04 01 11";
  EXPECT_EQ(Code(DecodeArg(255, 2, privateArg).code), Code(BER_OK));
  EXPECT_EQ(Code(DecodeRes(255, 2, privateRes).code), Code(BER_OK));
}

TEST(DecodeEntry, NullArgumentsAndZeroLength) {
  auto param = mdtest::ClearedParam();
  MapInput input{};
  input.length = 2;
  input.octets[0] = 0x30;
  EXPECT_EQ(MapDecodeArgument(45, 2, nullptr, param.get()), 0xF701);
  EXPECT_EQ(MapDecodeArgument(45, 2, &input, nullptr), 0xF701);
  EXPECT_EQ(MapDecodeResult(45, 2, nullptr, param.get()), 0xF701);
  EXPECT_EQ(MapDecodeResult(45, 2, &input, nullptr), 0xF701);
  EXPECT_EQ(MapDecodeParameter(DecodeEntry::Argument, 45, 2, nullptr, 2, param.get()), 0xF701);

  // A zero-length parameter succeeds before any opcode test or version store.
  for (int opcode : {45, 63, 150, 255}) {
    SCOPED_TRACE(opcode);
    auto a = DecodeArg(static_cast<uint8_t>(opcode), 3, "");
    EXPECT_EQ(Code(a.code), Code(BER_OK));
    EXPECT_TRUE(mdtest::IsZero(a.param.get(), sizeof(MapParam)));
    auto r = DecodeRes(static_cast<uint8_t>(opcode == 63 ? 14 : opcode), 3, "");
    EXPECT_EQ(Code(r.code), Code(BER_OK));
    EXPECT_TRUE(mdtest::IsZero(r.param.get(), sizeof(MapParam)));
  }
}

TEST(DecodeEntry, InformServiceCentreVersionStoredBeforeTheDecode) {
  // The mw-Status reader depends on the stored version: version 2 keeps three
  // bits, version 3 four, version 1 has no layout.
  struct Case {
    uint8_t version;
    uint8_t rc;
    uint8_t mwStatus;
  };
  const Case cases[] = {{2, BER_OK, 0x07}, {3, BER_OK, 0x0F}, {1, BER_ERR_FORM, 0x00}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    auto d = DecodeArg(63, c.version, "30 04 03 02 04 F0");
    EXPECT_EQ(Code(d.code), Code(c.rc));
    EXPECT_EQ(d.param->informServiceCentreArg.status.version, c.version);
    EXPECT_EQ(d.param->informServiceCentreArg.status.mwStatus, c.mwStatus);
  }
  // Only the argument of opcode 63 has the version stored.
  auto r = DecodeRes(63, 3, "30 04 03 02 04 F0");
  EXPECT_TRUE(mdtest::IsZero(r.param.get(), sizeof(MapParam)));
}

TEST(DecodeEntry, InterrogateSSResultVersion) {
  // Parameters cut short after their first octet, so that the result decoder
  // stores nothing of its own: what is left is the entry point's store.
  auto generic = DecodeRes(14, 3, "A4");
  EXPECT_EQ(generic.param->interrogateSSRes.genericServiceInfo.version, 3);
  auto generic2 = DecodeRes(14, 2, "A4");
  EXPECT_EQ(generic2.param->interrogateSSRes.genericServiceInfo.version, 2);
  auto status = DecodeRes(14, 3, "80");
  EXPECT_EQ(status.param->interrogateSSRes.genericServiceInfo.version, 0) << "ss-Status alternative";
  auto argument = DecodeArg(14, 3, "A4");
  EXPECT_EQ(argument.param->interrogateSSRes.genericServiceInfo.version, 0) << "only the result";
}

// A record whose length field exceeds its 255 octets: the decode stays within
// the record (the record lives on the heap at its exact size, so a read
// behind it is caught by AddressSanitizer).
TEST(DecodeEntry, LengthBeyondTheRecordIsBounded) {
  std::unique_ptr<MapInput> input(new MapInput);
  std::memset(input.get(), 0, sizeof *input);
  // A SendRoutingInfoForSM argument of 0x7FFF octets whose mandatory elements
  // are followed by empty unknown elements up to the record's end.
  const auto head = Hex("30 82 7F FF 80 03 91 21 F3 81 01 00 82 03 91 43 F5");
  std::memcpy(input->octets, head.data(), head.size());
  for (size_t i = head.size(); i + 1 < sizeof input->octets; i += 2) {
    input->octets[i] = 0x86;
    input->octets[i + 1] = 0x00;
  }
  input->length = 0xFFFF;
  auto param = mdtest::ClearedParam();
  const BerStatus s = MapDecodeArgument(45, 2, input.get(), param.get());
  EXPECT_TRUE(BerFailed(s));
  EXPECT_EQ(param->routingInfoForSMArg.smRpPri, 0);
  EXPECT_EQ(param->routingInfoForSMArg.msisdn.digitCount, 3);
}

}  // namespace
