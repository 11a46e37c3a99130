// The CAMEL and subscriber-information types: O-CSI with its trigger data and
// criteria, DefaultCallHandling, NAEA-PreferredCI, RequestedInfo, and the
// subscriber information of the interrogations. The type decoders are run on
// exactly sized parameters; the whole-parameter paths go through the decode
// entry points of the operations that carry them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "map/camel.h"
#include "map/subscriber_profile.h"
#include "test_support.h"

using namespace md::ber;
using namespace md::map;
using md::entry::DecodeEntry;
using md::hex::Tlv;
using mdtest::Code;
using mdtest::Hex;
using mdtest::Input;
using mdtest::RecordHex;
using mdtest::ToHex;

namespace {

// Takes and returns hex text, so calls can be nested and joined with +. The length octet is worked
// out from the content, which keeps the outer lengths right when an inner part changes.
std::string T(uint8_t tag, const std::string& content) { return ToHex(Tlv(tag, Hex(content))); }
std::string S(const std::string& content) { return T(0x30, content); }
// Repeats a finished element to fill a list. N(10, x) and N(11, x) give the two sides of a
// capacity of 10.
std::string N(int n, const std::string& unit) {
  std::string s;
  for (int i = 0; i < n; ++i) s += unit;
  return s;
}

// Runs a type decoder over the hex octets into a cleared record; the result
// code, and whether the cursor stands behind the last octet.
template <class R>
struct Run {
  // The record is on the heap and owned by the result, so it moves with the Run that Decode
  // returns and can be read for as long as that Run lives.
  std::unique_ptr<R> record{new R};
  uint8_t rc = 0;
  bool consumedAll = false;
};
template <class R>
Run<R> Decode(uint8_t (*decoder)(md::ber::Cursor&, R*), const std::string& hex) {
  Run<R> r;
  // `new R` leaves plain members unset, so every byte is cleared here. The whole-record
  // comparisons below rely on this for the places that a decoder does not write.
  std::memset(r.record.get(), 0, sizeof(R));
  Input in(hex);
  r.rc = decoder(Input::C(), r.record.get());
  // The cursor is read while the input object still exists. A decoder that stops early or steps
  // too far leaves this false even if its code is BER_OK.
  r.consumedAll = Input::Cursor() == in.size();
  return r;
}

// One trigger-detection-point entry: DP 2, service key 5, gsmSCF 1 digit,
// continueCall.
const std::string kTdp = S("0a0102 020105 800291f1 810100");

struct Case {
  const char* why;
  std::string hex;
  uint8_t rc;
};

// --- O-CSI -----------------------------------------------------------------

TEST(OCSI, TdpListCapacityAndOrder) {
  // The list is mandatory and comes first, so anything else in its place is BER_ERR_MISSING.
  // Behind it come the optional extension 0x30 and then [0]; in the last row the unknown [1] ends
  // the walk and the [0] after it is passed over.
  const Case cases[] = {
      {"one entry", S(S(kTdp)), BER_OK},
      {"10 entries", S(S(N(10, kTdp))), BER_OK},
      {"11 entries", S(S(N(11, kTdp))), BER_ERR_TOO_MANY},
      {"list, extension and camelCapabilityHandling", S(S(kTdp) + "3000 800103"), BER_OK},
      {"camelCapabilityHandling before the list", S("800103" + S(kTdp)), BER_ERR_MISSING},
      {"empty O-CSI, parameter ends", "3000", BER_ERR_NO_DATA},
      {"empty list", S("3000"), BER_ERR_NO_DATA},
      {"empty camelCapabilityHandling", S(S(kTdp) + "8000"), BER_ERR_LENGTH},
      {"unknown element behind the list: skipped with the rest", S(S(kTdp) + "8100 800103"), BER_OK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + c.hex);
    EXPECT_EQ(Code(Decode(DecodeOCSI, c.hex).rc), Code(c.rc));
  }

  // The full form at capacity: ten entries, the extension, and a camelCapabilityHandling of two
  // octets, 01 03. The decoder has to end exactly behind the last octet.
  auto r = Decode(DecodeOCSI, S(S(N(10, kTdp)) + "3000 80020103"));
  ASSERT_EQ(Code(r.rc), Code(BER_OK));
  EXPECT_TRUE(r.consumedAll);
  EXPECT_EQ(r.record->oBcsmCamelTDPDataList.count, 10);
  EXPECT_EQ(r.record->hasCamelCapabilityHandling, 1);
  EXPECT_EQ(r.record->camelCapabilityHandling, 3);  // last content octet

  // The assignment replaces the earlier record with a freshly cleared one, so the count below
  // cannot be left over from the ten entries.
  r = Decode(DecodeOCSI, S(S(N(11, kTdp))));
  EXPECT_EQ(r.record->oBcsmCamelTDPDataList.count, 0);  // written only on success

  // A primitive list identifier.
  auto list = Decode(DecodeOBcsmCamelTDPDataList, "1000");
  EXPECT_EQ(Code(list.rc), Code(BER_ERR_FORM));
}

TEST(OCSI, TdpDataElements) {
  // Tags are compared as whole octets, so a serviceKey under 0x22 instead of 0x02 counts as
  // missing. The gsmSCF-Address of ten octets has nine digit octets, and the record has room for
  // eight.
  const Case cases[] = {
      {"the four mandatory elements", kTdp, BER_OK},
      {"with extension [2] and criteria [3]", S("0a0102 020105 800291f1 810100 a200 a300"), BER_OK},
      {"criteria before the extension: extension skipped as unknown", S("0a0102 020105 800291f1 810100 a300 a200"),
       BER_OK},
      {"trigger detection point missing", S("020105 800291f1 810100"), BER_ERR_MISSING},
      {"serviceKey missing", S("0a0102 800291f1 810100"), BER_ERR_MISSING},
      {"gsmSCF-Address missing", S("0a0102 020105 810100"), BER_ERR_MISSING},
      {"defaultCallHandling missing, parameter ends", S("0a0102 020105 800291f1"), BER_ERR_NO_DATA},
      {"defaultCallHandling missing, extension follows", S("0a0102 020105 800291f1 a200"), BER_ERR_MISSING},
      {"trigger detection point of 2 octets", S("0a020002 020105 800291f1 810100"), BER_ERR_LENGTH},
      {"empty serviceKey", S("0a0102 0200 800291f1 810100"), BER_ERR_LENGTH},
      {"serviceKey under a constructed identifier", S("0a0102 2203 020105 800291f1 810100"), BER_ERR_MISSING},
      {"gsmSCF-Address of 10 octets", S("0a0102 020105 800a91111111111111111111 810100"), BER_ERR_SIZE},
      {"defaultCallHandling of 2 octets", S("0a0102 020105 800291f1 81020001"), BER_ERR_LENGTH},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + c.hex);
    EXPECT_EQ(Code(Decode(DecodeOBcsmCamelTDPData, c.hex).rc), Code(c.rc));
  }

  // The service key 7F FF FF FF is read in full over four octets. The address has three digit
  // octets without a filler half, hence six digits.
  auto r = Decode(DecodeOBcsmCamelTDPData, S("0a010c 02047fffffff 800491443322 810101"));
  ASSERT_EQ(Code(r.rc), Code(BER_OK));
  EXPECT_EQ(r.record->oBcsmTriggerDetectionPoint, 12u);
  EXPECT_EQ(r.record->serviceKey, 0x7FFFFFFFu);
  EXPECT_EQ(RecordHex(r.record->gsmSCFAddress), "91 06 44 33 22 FF FF FF FF FF");
  EXPECT_EQ(r.record->defaultCallHandling, 1u);
  EXPECT_EQ(r.record->hasOBcsmCamelTDPCriteria, 0);
}

TEST(DefaultCallHandling, ExceptionRule) {
  struct V {
    uint8_t value;
    uint32_t stored;
  };
  // 0 and 1 are kept, the values from 2 to 31 become 0 and those from 32 up become 1. The pair 31
  // and 32 pins the boundary.
  const V cases[] = {{0, 0}, {1, 1}, {2, 0}, {5, 0}, {31, 0}, {32, 1}, {40, 1}, {255, 1}};
  for (const V& c : cases) {
    SCOPED_TRACE(int{c.value});
    auto r = Decode(DecodeDefaultCallHandling, ToHex(Tlv(0x81, {c.value})));
    ASSERT_EQ(Code(r.rc), Code(BER_OK));
    EXPECT_EQ(uint32_t{*r.record}, c.stored);
  }
  EXPECT_EQ(Code(Decode(DecodeDefaultCallHandling, "8100").rc), Code(BER_ERR_LENGTH));
}

TEST(OCSI, Criteria) {
  // The number has the digit octets F1 F2. Only the filler half of the last octet is taken off the
  // count, so the record says 2 * 2 - 1 = 3 digits.
  const std::string number = "040391f1f2";
  // The limits are 10 numbers, 3 lengths and 5 basic services, each tested at the limit and one
  // above. Within destinationNumberCriteria the order is matchType, numbers [1], lengths [2]; once
  // the lengths have been read, numbers behind them are passed over without an error.
  const Case cases[] = {
      {"empty criteria", "a300", BER_OK},
      {"10 destination numbers", T(0xA3, T(0xA0, "800100" + T(0xA1, N(10, number)))), BER_OK},
      {"11 destination numbers", T(0xA3, T(0xA0, "800100" + T(0xA1, N(11, number)))), BER_ERR_TOO_MANY},
      {"3 destination lengths", T(0xA3, T(0xA0, "800101" + T(0xA2, N(3, "020105")))), BER_OK},
      {"4 destination lengths", T(0xA3, T(0xA0, "800101" + T(0xA2, N(4, "020105")))), BER_ERR_TOO_MANY},
      {"5 basic services", T(0xA3, T(0xA1, N(5, "830111"))), BER_OK},
      {"6 basic services", T(0xA3, T(0xA1, N(6, "830111"))), BER_ERR_TOO_MANY},
      {"basic service alternative [4]", T(0xA3, T(0xA1, "840111")), BER_ERR_OVERRUN},
      {"basic service code of 6 octets", T(0xA3, T(0xA1, "8206010203040506")), BER_ERR_SIZE},
      {"matchType missing, a list follows", T(0xA3, T(0xA0, T(0xA1, number))), BER_ERR_MISSING},
      {"matchType missing, parameter ends", "a302 a000", BER_ERR_NO_DATA},
      {"matchType only: neither list is required", T(0xA3, T(0xA0, "800100")), BER_OK},
      {"lengths before numbers: numbers skipped with the rest",
       T(0xA3, T(0xA0, "800100" + T(0xA2, "020105") + T(0xA1, number))), BER_OK},
      {"destination number of 10 octets", T(0xA3, T(0xA0, "800100" + T(0xA1, "040a91111111111111111111"))),
       BER_ERR_SIZE},
      {"destination length of 2 octets: last octet kept", T(0xA3, T(0xA0, "800100" + T(0xA2, "02020105"))),
       BER_OK},
      {"callTypeCriteria of 2 octets", T(0xA3, "82020001"), BER_ERR_LENGTH},
      {"callTypeCriteria before destinationNumberCriteria: the rest skipped",
       T(0xA3, "820101" + T(0xA0, "800100")), BER_OK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + c.hex);
    EXPECT_EQ(Code(Decode(DecodeOBcsmCamelTDPCriteria, c.hex).rc), Code(c.rc));
  }

  auto r = Decode(DecodeOBcsmCamelTDPCriteria,
                  T(0xA3, T(0xA0, "800101" + T(0xA1, N(10, number)) + T(0xA2, "020103 02020105 020107")) +
                              T(0xA1, N(5, "830111")) + "820100"));
  ASSERT_EQ(Code(r.rc), Code(BER_OK));
  EXPECT_TRUE(r.consumedAll);
  const OBcsmCamelTDPCriteria& c = *r.record;
  EXPECT_EQ(c.hasDestinationNumberCriteria, 1);
  EXPECT_EQ(c.destinationNumberCriteria.matchType, 1u);
  EXPECT_EQ(c.destinationNumberCriteria.destinationNumberList.count, 10);
  EXPECT_EQ(RecordHex(c.destinationNumberCriteria.destinationNumberList.entries[9]), "91 03 F1 F2 FF FF FF FF FF FF");
  // The count 3 comes first, then the lengths. The middle one was sent as the two octets 01 05 and
  // is kept as 05.
  EXPECT_EQ(RecordHex(c.destinationNumberCriteria.destinationNumberLengthList), "03 03 05 07");
  EXPECT_EQ(c.basicServiceCriteria.count, 5);
  EXPECT_EQ(RecordHex(c.basicServiceCriteria.entries[4]), "01 01 11 00 00 00 00");
  EXPECT_EQ(c.hasCallTypeCriteria, 1);
  // The value 0 is also what a cleared record holds, so the flag above is the real sign that the
  // element was read.
  EXPECT_EQ(c.callTypeCriteria, 0u);
}

// An O-CSI of 11 entries and one with an entry lacking gsmSCF-Address, in the
// whole argument that carries it.
TEST(OCSI, ThroughInsertSubscriberData) {
  auto isd = [](const std::string& ocsi) {
    return mdtest::Decode(DecodeEntry::Argument, 7, 3, Hex(S(T(0xAD, T(0xA0, ocsi)))));
  };
  EXPECT_EQ(Code(isd(S(N(10, kTdp))).code), Code(BER_OK));
  EXPECT_EQ(Code(isd(S(N(11, kTdp))).code), Code(BER_ERR_TOO_MANY));
  EXPECT_EQ(Code(isd(S(kTdp + S("0a0102 020105 810100"))).code), Code(BER_ERR_MISSING));
  auto d = isd(S(N(10, kTdp)) + "800102");
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  const OCSI& o = d.param->insertSubscriberDataArg.vlrCamelSubscriptionInfo.oCsi;
  EXPECT_EQ(o.oBcsmCamelTDPDataList.count, 10);
  EXPECT_EQ(o.oBcsmCamelTDPDataList.entries[9].serviceKey, 5u);
  EXPECT_EQ(o.camelCapabilityHandling, 2);
}

// --- NAEA-PreferredCI, RequestedInfo ----------------------------------------

TEST(NAEAPreferredCI, Elements) {
  const Case cases[] = {
      {"code of 3 octets", "af05 8003010203", BER_OK},
      {"code and extension", "af07 8003010203 a100", BER_OK},
      {"code of 4 octets", "af06 800401020304", BER_ERR_SIZE},
      {"empty code", "af02 8000", BER_ERR_SIZE},
      {"extension without code", "af02 a100", BER_ERR_MISSING},
      {"empty", "af00", BER_ERR_NO_DATA},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + c.hex);
    EXPECT_EQ(Code(Decode(DecodeNAEAPreferredCI, c.hex).rc), Code(c.rc));
  }
  // A code of one octet is accepted and filled with FF to three; the table above refuses 0 and 4
  // octets.
  EXPECT_EQ(RecordHex(*Decode(DecodeNAEAPreferredCI, "af03 800109").record), "09 FF FF");
}

TEST(RequestedInfo, Flags) {
  struct V {
    const char* hex;
    uint8_t rc;
    const char* record;
  };
  // The two bytes are the flags for [0] and [1], each set by an element without content. When [0]
  // has content the decoder fails before its flag is set, so that record stays 00 00.
  const V cases[] = {
      {"a000", BER_OK, "00 00"},
      {"a0028000", BER_OK, "01 00"},
      {"a0048000 8100", BER_OK, "01 01"},
      {"a0068000 8100 a200", BER_OK, "01 01"},
      {"a0048100 8000", BER_OK, "00 01"},  // out of order: the later flag ends the walk
      {"a003 800100", BER_ERR_LENGTH, "00 00"},
      {"a002 8300", BER_OK, "00 00"},  // an unknown element
  };
  for (const V& c : cases) {
    SCOPED_TRACE(c.hex);
    auto r = Decode(DecodeRequestedInfo, c.hex);
    EXPECT_EQ(Code(r.rc), Code(c.rc));
    EXPECT_EQ(RecordHex(*r.record), c.record);
  }
}

// --- SubscriberInfo ---------------------------------------------------------

TEST(SubscriberInfo, LocationInformationFields) {
  auto r = Decode(DecodeSubscriberInfo,
                  S(T(0xA0, "0203010203 8003100000 8103914433 8200 " + T(0xA3, "810342f410") + "a400") +
                    T(0xA1, "0a0101")));
  ASSERT_EQ(Code(r.rc), Code(BER_OK));
  EXPECT_TRUE(r.consumedAll);
  const LocationInformation& l = r.record->locationInformation;
  EXPECT_EQ(l.ageOfLocationInformation, 0x0203);  // the last two octets
  EXPECT_EQ(ToHex(l.geographicalInformation, 8), "10 00 00 FF FF FF FF FF");
  EXPECT_EQ(RecordHex(l.vlrNumber), "91 04 44 33 FF FF FF FF FF FF");
  EXPECT_EQ(l.hasLocationNumber, 1);
  // An empty element still counts as present; the length 0 is what tells it from a number with
  // digits.
  EXPECT_EQ(l.locationNumberLength, 0);
  // Tag [1] gives alternative 1. Its three octets are filled with FF to five, and the last two
  // bytes are zero as in the cleared record.
  EXPECT_EQ(RecordHex(l.cellIdOrLAI), "01 42 F4 10 FF FF 00 00");
  // The record is the choice, 2 for the tag 0x0A, followed by the enumerated value 1 in four
  // bytes, lowest first.
  EXPECT_EQ(RecordHex(r.record->subscriberState), "02 01 00 00 00");

}

TEST(SubscriberInfo, SubscriberStateAlternatives) {
  struct V {
    const char* hex;
    uint8_t rc;
    const char* record;
  };
  // In the last two rows the wrapper has the indefinite length 0x80 and must be closed by two zero
  // octets. With one zero octet the decoder fails, yet the choice it had already stored remains.
  // The first row leaves the record all zero, just like the overrun row, so there the code is what
  // tells them apart.
  const V cases[] = {
      {"a1028000", BER_OK, "00 00 00 00 00"},
      {"a1028100", BER_OK, "01 00 00 00 00"},
      {"a1030a0103", BER_OK, "02 03 00 00 00"},
      {"a1028200", BER_OK, "03 00 00 00 00"},
      {"a1028300", BER_ERR_OVERRUN, "00 00 00 00 00"},
      {"a1808100 0000", BER_OK, "01 00 00 00 00"},  // indefinite wrapper
      {"a1808100 00", BER_ERR_NO_DATA, "01 00 00 00 00"},
  };
  for (const V& c : cases) {
    SCOPED_TRACE(c.hex);
    auto r = Decode(DecodeSubscriberInfo, S(c.hex));
    EXPECT_EQ(Code(r.rc), Code(c.rc));
    EXPECT_EQ(RecordHex(r.record->subscriberState), c.record);
  }
}

}  // namespace
