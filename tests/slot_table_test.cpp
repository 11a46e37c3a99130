// The decode entry's tables, joined from the families' operation rows: every
// entry and opcode against the properties a row must have (its slot, its
// decoder named once, its record's size that of its schema), and every
// operation of the MAP application decoded through its entry.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "entry/testing.h"
#include "test_support.h"

using md::entry::DecodeEntry;
using md::entry::DecoderOf;
using md::entry::DescribeSlot;

namespace {

constexpr DecodeEntry kEntries[] = {DecodeEntry::Argument, DecodeEntry::Result};

// The operations whose argument (or result) the library decodes.
const std::set<int> kArgumentOpcodes = {2,  3,  4,  6,  7,  8,  9,  10, 11, 12, 13, 14, 17, 18, 22, 23, 24, 25,
                                        26, 28, 29, 30, 33, 34, 35, 37, 43, 44, 45, 46, 47, 48, 49, 50, 51, 54,
                                        55, 56, 57, 58, 59, 60, 61, 63, 64, 66, 67, 68, 69, 70, 71, 72, 73, 74,
                                        75, 255};
const std::set<int> kResultOpcodes = {2,  4,  6,  7,  8,  9,  10, 11, 12, 13, 14, 17, 18, 22, 23, 24, 25, 26, 28,
                                      30, 43, 44, 45, 46, 47, 50, 51, 55, 56, 57, 58, 59, 60, 66, 67, 68, 69, 70,
                                      71, 72, 73, 74, 75, 255};

// Rows whose decoder is not named "Decode" + its record's name.
const std::map<std::string, std::string> kOtherNames = {
    {"DecodeSendParametersRes", "SentParameterList"},
    {"DecodeSendAuthenticationInfoRes", "AuthenticationSetList"},
    {"DecodeSSInfoResult", "SSInfo"},
    {"DecodeBssApdu", "ExternalSignalInfo"},
};

std::string Where(DecodeEntry component, int opcode) {
  return std::string(component == DecodeEntry::Argument ? "argument" : "result") + " of opcode " +
         std::to_string(opcode);
}

TEST(SlotTable, EveryEntryAndOpcode) {
  for (const DecodeEntry component : kEntries) {
    const std::set<int>& decoded = component == DecodeEntry::Argument ? kArgumentOpcodes : kResultOpcodes;
    for (int opcode = 0; opcode < 256; ++opcode) {
      SCOPED_TRACE(Where(component, opcode));
      const auto op = static_cast<uint8_t>(opcode);
      const auto info = DescribeSlot(component, op);
      const uint16_t size = md::entry::DecodeRecordSize(component, op);
      EXPECT_EQ(info.slot, md::entry::SlotOf(component, op));
      EXPECT_EQ(md::entry::Decodes(component, op), decoded.count(opcode) == 1);
      if (info.slot < 0) {  // opcodes 100..254
        EXPECT_EQ(info.decoder, nullptr);
        EXPECT_EQ(info.schema, nullptr);
        EXPECT_EQ(size, 0u);
        continue;
      }
      ASSERT_NE(info.decoder, nullptr);
      if (info.slot < md::entry::kOperationSlots) {
        EXPECT_TRUE(md::entry::mapOperationDecoders[static_cast<size_t>(info.slot)] == DecoderOf(component, op));
      }
      if (decoded.count(opcode) == 0) {
        EXPECT_STREQ(info.decoder, "DecodeNotSupported");
        EXPECT_TRUE(DecoderOf(component, op) == md::entry::DecodeNotSupported);
        EXPECT_EQ(info.schema, nullptr);
        EXPECT_EQ(size, 0u);
        continue;
      }
      if (info.schema == nullptr) {  // a row that fills no record
        EXPECT_EQ(size, 0u);
        continue;
      }
      const md::ber::RecordSchema* schema = info.schema();
      EXPECT_EQ(size, schema->size);
      const auto other = kOtherNames.find(info.decoder);
      EXPECT_EQ(schema->name, other != kOtherNames.end() ? other->second : std::string(info.decoder).substr(6));
    }
  }
}

// Decoder names and decoders go one to one: rows sharing a decoder share its
// name, and a name is one function.
TEST(SlotTable, OneNameOneDecoder) {
  std::map<std::string, md::entry::OperationDecoder> byName;
  std::map<md::entry::OperationDecoder, std::string> byDecoder;
  for (const DecodeEntry component : kEntries) {
    for (int opcode = 0; opcode < 256; ++opcode) {
      const auto op = static_cast<uint8_t>(opcode);
      if (!md::entry::Decodes(component, op)) continue;
      SCOPED_TRACE(Where(component, opcode));
      const std::string name = DescribeSlot(component, op).decoder;
      const md::entry::OperationDecoder decoder = DecoderOf(component, op);
      EXPECT_TRUE(byName.emplace(name, decoder).first->second == decoder);
      EXPECT_EQ(byDecoder.emplace(decoder, name).first->second, name);
    }
  }
}

// The default entry reads nothing and writes nothing.
TEST(SlotTable, DefaultEntryDecodesNothing) {
  auto param = mdtest::ClearedParam();
  // The cursor has no octets behind it at all, so the entry can only succeed by leaving it alone.
  md::ber::Cursor none = md::ber::MakeCursor(nullptr, 0, 3);
  // An operation without a decoder is not an error. A caller that has to tell it from a decoded
  // one cannot use the result code and needs the slot's description.
  EXPECT_EQ(md::entry::DecodeNotSupported(none, param.get()), md::ber::BER_OK);
  EXPECT_EQ(none.pos, 0);
  // The whole parameter union or struct is checked, not one record in it, so a write at any place
  // in it is seen.
  EXPECT_TRUE(mdtest::IsZero(param.get(), sizeof(md::entry::MapParam)));
}

// Operation names come from the rows: the argument's, or the result's
// where only the result is decoded.
TEST(SlotTable, OperationNames) {
  // Operation 2 has both an argument and a result row, and its one name covers the two.
  EXPECT_STREQ(md::entry::OperationName(2), "updateLocation");
  EXPECT_STREQ(md::entry::OperationName(46), "mo-ForwardSM");
  EXPECT_STREQ(md::entry::OperationName(25), "failureReport");  // a result row only
  // Operation 1 has no row in slot 1 or 101 and therefore no name. Callers have to expect a null
  // pointer.
  EXPECT_EQ(md::entry::OperationName(1), nullptr);
  EXPECT_EQ(md::entry::OperationName(99), nullptr);
  // Operation 255 has decoders of its own, as the last test shows, but no name is given for it.
  EXPECT_EQ(md::entry::OperationName(255), nullptr);
}

TEST(SlotTable, PrivateOpcodeHasItsDecoders) {
  const auto arg = DescribeSlot(DecodeEntry::Argument, 255);
  const auto res = DescribeSlot(DecodeEntry::Result, 255);
  EXPECT_EQ(arg.slot, 255);
  EXPECT_STREQ(arg.decoder, "DecodePrivateSendRoutingInfoArg");
  EXPECT_STREQ(res.decoder, "DecodePrivateSendRoutingInfoRes");
}

}  // namespace
