// The longest text of every renderer, built from parameters with the widest
// value of every field: each stays within its known length, ends with one
// zero, and leaves every octet behind it untouched. Successive calls share
// the output buffer.
#include <gtest/gtest.h>

#include "render_support.h"

namespace md::rtest {
namespace {

constexpr uint8_t kResult = 0xA2;

// Address strings with the widest indicator (15, 7, 1) and every digit octet
// used: 9 octets (16 digits) and 20 octets (38 digits).
const std::string kIsdn9 = "FF" + Repeat("99", 8);
const std::string kAddress20 = "FF" + Repeat("99", 19);

struct Longest {
  const char* renderer;
  RenderCall call;
  std::string hex;
  size_t length;  // the longest text this renderer can write
};

std::vector<Longest> LongestCases() {
  // An SMS-STATUS-REPORT of 200 octets with every optional element, 20
  // address digits and 190 septets: the longest TPDU text (606 characters).
  const std::string statusReport = "26 FF 14 FF " + Repeat("99", 10) + Repeat("FF", 14) + "FF FF FF FB BE " +
                                   Repeat("FF", 167);
  // An SMS-SUBMIT-REPORT of 200 octets with TP-FC, every parameter and 213
  // septets.
  const std::string submitReport = "01 FF FF " + Repeat("FF", 7) + "FF FB D5 " + Repeat("FF", 187);
  return {
      {"SendRoutingInfoForSMReq", {.version = 3, .opcode = 45},
       Tlv(0x30, Tlv(0x80, kIsdn9) + "81 01 FF " + Tlv(0x82, kAddress20) + "83 04 31 32 33 34 85 01 FF 87 00 " +
                     "88 01 FF 89 0C FF FF " + Repeat("41", 10)),
       424},
      {"SendRoutingInfoForSMRsp, location", {.version = 3, .componentType = kResult, .opcode = 45},
       Tlv(0x30, "04 08 " + Repeat("31", 8) +
                     Tlv(0xA0, Tlv(0x81, kIsdn9) + "04 04 31 32 33 34 85 00 " + Tlv(0xA6, Tlv(0x81, kIsdn9))) +
                     "82 01 01"),
       256},
      {"SendRoutingInfoForSMRsp, forwarding data", {.version = 3, .componentType = kResult, .opcode = 45},
       Tlv(0x30, "04 08 " + Repeat("31", 8) +
                     Tlv(0xA1, Tlv(0x85, kIsdn9) + Tlv(0x84, "FF" + Repeat("99", 20)) + "86 01 FF") + "82 01 01"),
       284},
      {"ReportSMDeliveryStatusReq", {.version = 3, .opcode = 47},
       Tlv(0x30, Tlv(0x04, kIsdn9) + Tlv(0x04, kAddress20) + "0A 01 FF 80 01 FF 82 00 83 00 84 01 FF 85 01 FF"),
       408},
      {"ReportSMDeliveryStatusRsp", {.version = 3, .componentType = kResult, .opcode = 47},
       Tlv(0x30, Tlv(0x04, kIsdn9)), 116},
      {"AlertSCReq", {.version = 2, .opcode = 64}, Tlv(0x30, Tlv(0x04, kIsdn9) + Tlv(0x04, kAddress20)), 211},
      {"InformSCReq", {.version = 3, .opcode = 63}, Tlv(0x30, Tlv(0x04, kIsdn9) + "03 02 04 F0"), 161},
      {"ForwardSMReq", {.version = 3, .opcode = 44},
       Tlv(0x30, Tlv(0x84, kAddress20) + Tlv(0x84, kAddress20) + Tlv(0x04, statusReport) + "05 00"), 921},
      {"ForwardSMRsp", {.version = 3, .componentType = kResult, .opcode = 46, .componentDirection = 1},
       Tlv(0x30, Tlv(0x04, submitReport)), 425},
  };
}

Longest LongestCase(std::string_view renderer) {
  for (const Longest& c : LongestCases()) {
    if (c.renderer == renderer) return c;
  }
  ADD_FAILURE() << "no case " << renderer;
  return {};
}

TEST(LongestTexts, StayWithinTheirLengthAndTheBuffer) {
  for (const Longest& c : LongestCases()) {
    SCOPED_TRACE(c.renderer);
    ASSERT_LE(Hex(c.hex).size(), 255u);
    const Rendered r = Render(c.call, c.hex);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.text.size(), c.length);
    EXPECT_TRUE(UntouchedBehindText(r));
    EXPECT_EQ(r.out[kOut - 1], kSentinel);
  }
}

// Every item of the longest ForwardSM request ends with "$" up to the TPDU
// text, which does not.
TEST(LongestTexts, ForwardSMReqItems) {
  const Longest c = LongestCase("ForwardSMReq");
  const Rendered r = Render(c.call, c.hex);
  const std::string digits(38, '9');
  const std::string head = "ForwardSMReq$" + AddressItems(15, 7, 1, "Dest Address is SC address:", digits) + "$" +
                           AddressItems(15, 7, 1, "Original Address is SC address:", digits) +
                           "$More Message To Send(Only Meaningful in MT):1$";
  EXPECT_EQ(r.text.substr(0, head.size()), head);
  EXPECT_EQ(r.text.substr(head.size(), 49), "TP-MTI:2$TP-UDHI:0$TP-MMS:1$TP-SRQ:1$TP-MR:255$TP");
  EXPECT_EQ(r.text.substr(r.text.size() - 196), "TP-UD:" + std::string(190, '\x7F'));
}

// The buffer is never cleared: a shorter second text leaves the tail of the
// first one behind its terminator, and a call that renders nothing leaves
// the buffer as it was.
TEST(SuccessiveCalls, ShorterTextLeavesTheTail) {
  std::array<char, kOut> out;
  out.fill(kSentinel);
  const Longest first = LongestCase("SendRoutingInfoForSMReq");
  ASSERT_EQ(RunInto(out, first.call, Hex(first.hex)), 1);
  const std::string firstText(out.data());
  ASSERT_EQ(firstText.size(), 424u);

  ASSERT_EQ(RunInto(out, {.version = 3, .componentType = kResult, .opcode = 47}, Hex("30 00")), 1);
  const std::string second = "ReportSMDeliveryStatusRsp";
  EXPECT_EQ(std::string(out.data()), second);
  EXPECT_EQ(std::string(out.data() + second.size() + 1), firstText.substr(second.size() + 1));
  for (size_t i = firstText.size() + 1; i < kOut; ++i) ASSERT_EQ(out[i], kSentinel) << "octet " << i;

  const std::array<char, kOut> before = out;
  EXPECT_EQ(RunInto(out, {.version = 2, .opcode = 48}, Hex("04 03 21 43 65")), 0);
  EXPECT_EQ(out, before);
}

}  // namespace
}  // namespace md::rtest
