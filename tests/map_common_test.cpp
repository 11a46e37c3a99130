// The common MAP types: address strings, ExternalSignalInfo,
// Ext-BasicServiceCode, CUG-CheckInfo, ForwardingData and RoutingInfo.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "map/common.h"
#include "test_support.h"

using namespace md::ber;
using namespace md::map;
using mdtest::Cat;
using mdtest::Code;
using mdtest::Fill;
using mdtest::Hex;
using mdtest::Input;
using mdtest::RecordHex;

namespace {

// Records are byte-packed with the listed field order.
static_assert(sizeof(ISDNAddressString) == 10 && sizeof(AddressString) == 21 && sizeof(ISDNSubaddressString) == 22);
// Four octets of protocolId, one length octet and 200 octets of signalInfo make 205.
static_assert(sizeof(ExternalSignalInfo) == 205 && offsetof(ExternalSignalInfo, signalInfoLength) == 4);
// The service code is choice, count and five octets; the CUG record is a four-octet interlock and
// one flag.
static_assert(sizeof(ExtBasicServiceCode) == 7 && sizeof(CUGCheckInfo) == 5);
// The offsets follow from 1 + 10 + 1 + 22 + 1 + 1 + 1 = 37. The nested address records start at
// odd offsets, which holds only while they are packed too.
static_assert(offsetof(ForwardingData, forwardedToNumber) == 1 && offsetof(ForwardingData, hasForwardedToSubaddress) == 11 &&
              offsetof(ForwardingData, hasForwardingOptions) == 34 &&
              offsetof(ForwardingData, forwardingOptionsLayout) == 35 &&
              offsetof(ForwardingData, forwardingOptions) == 36 && sizeof(ForwardingData) == 37);
// Both alternatives begin at offset 1 and share their octets, so only the one named by choice may
// be read.
static_assert(offsetof(RoutingInfo, roamingNumber) == 1 && offsetof(RoutingInfo, forwardingData) == 1);

// One decoder call: the input octets and what must hold afterwards. The record type is left to
// RunDecoder, so the same struct serves all the tables that use it.
struct Case {
  const char* why;
  std::vector<uint8_t> octets;
  uint8_t rc;
  const char* record;  // whole record after the call (starts as EE..EE); nullptr: not checked
  // Expected cursor after the call; a negative value means that it is not compared.
  int32_t after;
};

// Runs a table of cases against one record type R. The decoder may take the cursor and the record,
// or the record alone, so that a lambda can wrap a reader and adjust its result. The fill octet
// shows which parts of the record were left alone; it can be changed for readers that are tested
// on a cleared record.
template <class R, class F>
void RunDecoder(const char* name, F decode, const std::vector<Case>& cases, uint8_t fill = 0xEE) {
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(name) + ", " + c.why + ": " + mdtest::ToHex(c.octets));
    Input in(c.octets);
    // Allocated at exactly the size of R, apart from the test's own variables, and new for each
    // case, so nothing carries over from the previous one.
    std::unique_ptr<R> r(new R);
    // Covers the whole record, so that the comparison below also sees fields the decoder did not
    // write.
    std::memset(r.get(), fill, sizeof(R));
    uint8_t rc;
    // The choice must be made at compile time: for a decoder that takes only R*, the two-argument
    // call in the other branch would not compile.
    if constexpr (std::is_invocable_v<F, md::ber::Cursor&, R*>) {
      rc = decode(Input::C(), r.get());
    } else {
      rc = decode(r.get());
    }
    EXPECT_EQ(Code(rc), Code(c.rc));
    if (c.record) {
      // The expected text goes through Hex and back through ToHex, so its spacing does not have to
      // match the output format.
      EXPECT_EQ(RecordHex(*r), mdtest::ToHex(Hex(c.record)));
    }
    if (c.after >= 0) {
      EXPECT_EQ(Input::Cursor(), c.after);
    }
  }
}

TEST(AddressStrings, ISDNAddressString) {
  // The digit count is twice the digit octets, less one if the high half of the last octet is F:
  // 21 43 F5 gives 6 - 1 = 5. An F elsewhere is counted, so F1 43 gives 4 and 1F gives 2. Nine
  // content octets are the limit, one indicator and eight for digits. In the failing cases the
  // record stays all EE, so size and available content must be checked before anything is stored.
  RunDecoder<ISDNAddressString>("DecodeISDNAddressString", DecodeISDNAddressString,
                                {
                                    {"odd digit count: the filler F is not a digit", Hex("04 04 91 21 43 F5"), BER_OK,
                                     "91 05 21 43 F5 FF FF FF FF FF", 6},
                                    {"even digit count", Hex("04 03 91 21 43"), BER_OK,
                                     "91 04 21 43 FF FF FF FF FF FF", 5},
                                    {"any tag", Hex("80 03 91 21 43"), BER_OK, "91 04 21 43 FF FF FF FF FF FF", 5},
                                    {"only the last octet's high half is looked at", Hex("04 03 91 F1 43"), BER_OK,
                                     "91 04 F1 43 FF FF FF FF FF FF", 5},
                                    {"a low-half F is a digit", Hex("04 02 91 1F"), BER_OK,
                                     "91 02 1F FF FF FF FF FF FF FF", 4},
                                    {"indicator only", Hex("04 01 81"), BER_OK, "81 00 FF FF FF FF FF FF FF FF", 3},
                                    {"nine octets: eight digit octets", Hex("04 09 91 11 22 33 44 55 66 77 F8"),
                                     BER_OK, "91 0F 11 22 33 44 55 66 77 F8", 11},
                                    {"ten octets", Hex("04 0A 91 11 22 33 44 55 66 77 88 99"), BER_ERR_SIZE,
                                     "EE EE EE EE EE EE EE EE EE EE", -1},
                                    {"no octet at all", Hex("04 00"), BER_ERR_LENGTH, "EE EE EE EE EE EE EE EE EE EE",
                                     -1},
                                    {"negative length counts as no octet", Hex("04 82 FF FC"), BER_ERR_LENGTH,
                                     "EE EE EE EE EE EE EE EE EE EE", -1},
                                    {"content cut off", Hex("04 04 91 21 43"), BER_ERR_NO_DATA,
                                     "EE EE EE EE EE EE EE EE EE EE", -1},
                                });
}

TEST(AddressStrings, AddressStringAndSubaddress) {
  // Nineteen digit octets fill the array, leaving no padding, and give 2 * 19 = 38 = 0x26 digits.
  // One octet more is refused.
  RunDecoder<AddressString>(
      "DecodeAddressString", DecodeAddressString,
      {
          {"twenty octets: every digit octet received, none filled",
           Hex("04 14 91 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19"), BER_OK,
           "91 26 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19", 22},
          {"twenty-one octets", Cat({Hex("04 15 91"), Fill(20, 0x11)}), BER_ERR_SIZE, nullptr, -1},
          {"short string padded", Hex("82 03 B8 44 44"), BER_OK,
           "B8 04 44 44 FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF", 5},
      });
  // Shares the record type and the 20-octet limit of AddressString; only the tag in the input
  // differs.
  RunDecoder<AddressString>("DecodeOmcId", DecodeOmcId,
                            {
                                {"as an AddressString", Hex("84 03 91 21 F3"), BER_OK,
                                 "91 03 21 F3 FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF", 5},
                                {"twenty-one octets", Cat({Hex("84 15 91"), Fill(20, 0x11)}), BER_ERR_SIZE, nullptr, -1},
                            });
  // The array is one octet longer than in AddressString: 21 content octets give 2 * 20 = 40 = 0x28
  // digits, and 22 are refused.
  RunDecoder<ISDNSubaddressString>(
      "DecodeISDNSubaddressString", DecodeISDNSubaddressString,
      {
          {"twenty-one octets", Cat({Hex("84 15 A0"), Fill(20, 0x21)}), BER_OK,
           "A0 28 21 21 21 21 21 21 21 21 21 21 21 21 21 21 21 21 21 21 21 21", 23},
          {"twenty-two octets", Cat({Hex("84 16 A0"), Fill(21, 0x21)}), BER_ERR_SIZE, nullptr, -1},
          {"empty", Hex("84 00"), BER_ERR_LENGTH, nullptr, -1},
      });
}

// Tests the shared digit step without any BER header around it. The template argument is the size
// of the digit array, which is filled to its end whatever number of octets was received.
TEST(StoreAddressDigits, PadsAndCounts) {
  // The first octet is the indicator. It is passed along with the digits but is not counted in the
  // number of digit octets.
  const uint8_t received[] = {0x91, 0x21, 0x43, 0xF5};
  uint8_t digits[8];
  // Preset to a value no case expects, so a count that is not written shows up.
  uint8_t count = 0xEE;
  // Three digit octets would be six digits; the high half F of 0xF5 takes one away. The other five
  // array octets become FF.
  StoreAddressDigits<8>(received, digits, 3, &count);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(mdtest::ToHex(digits, 8), "21 43 F5 FF FF FF FF FF");
  // digits still holds the result of the first call, so the FF octets expected next show that the
  // padding overwrites old content even when there is nothing to copy.
  StoreAddressDigits<8>(received, digits, 0, &count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(mdtest::ToHex(digits, 8), "FF FF FF FF FF FF FF FF");
}

TEST(CommonTypes, ExternalSignalInfo) {
  // One octet over the limit. Lengths above 127 need the 81 form; the outer length is 3 + 3 + 201
  // = 207 = 0xCF.
  const auto info201 = Cat({Hex("30 81 CF 0A 01 01 04 81 C9"), Fill(201, 0xAB)});
  // Exactly at the limit: the outer length is 3 + 3 + 200 = 206 = 0xCE, and with the three header
  // octets the cursor ends at 209.
  const auto info200 = Cat({Hex("30 81 CE 0A 01 02 04 81 C8"), Fill(200, 0xAB)});
  // The two missing elements fail differently: a wrong tag where protocolId belongs gives
  // BER_ERR_MISSING, while a sequence that ends before signalInfo gives BER_ERR_NO_DATA. A
  // trailing extension container is skipped but still counted in the cursor, 2 + 11 = 13.
  RunDecoder<ExternalSignalInfo>(
      "DecodeExternalSignalInfo",
      [](ExternalSignalInfo* r) {
        // The lambda takes only the record, which selects the one-argument branch of RunDecoder.
        // On success the length is at most 200, so the size computed for the fill below cannot go
        // negative; at 200 it is zero.
        const uint8_t rc = DecodeExternalSignalInfo(mdtest::Input::C(), r);
        // Only the received signalInfo octets are meaningful.
        if (rc == BER_OK) std::memset(r->signalInfo + r->signalInfoLength, 0xEE, 200 - r->signalInfoLength);
        return rc;
      },
      {
          {"protocolId and signalInfo", Hex("30 07 0A 01 01 04 02 AB CD"), BER_OK, nullptr, 9},
          {"empty signalInfo is accepted", Hex("30 05 0A 01 03 04 00"), BER_OK, nullptr, 7},
          {"extension container passed over", Hex("30 0B 0A 01 01 04 02 AB CD 30 02 05 00"), BER_OK, nullptr, 13},
          {"200 signalInfo octets", info200, BER_OK, nullptr, 209},
          {"201 signalInfo octets", info201, BER_ERR_SIZE, nullptr, -1},
          {"protocolId missing", Hex("30 04 04 02 AB CD"), BER_ERR_MISSING, nullptr, -1},
          {"signalInfo missing", Hex("30 03 0A 01 01"), BER_ERR_NO_DATA, nullptr, -1},
          {"protocolId of two octets", Hex("30 08 0A 02 00 01 04 02 AB CD"), BER_ERR_LENGTH, nullptr, -1},
      });
  // The table above compares only return code and cursor, so the stored fields are checked here on
  // its first input.
  Input in("30 07 0A 01 01 04 02 AB CD");
  ExternalSignalInfo r{};
  ASSERT_EQ(DecodeExternalSignalInfo(mdtest::Input::C(), &r), BER_OK);
  EXPECT_EQ(static_cast<uint32_t>(r.protocolId), 1u);
  EXPECT_EQ(r.signalInfoLength, 2);
  // Limited to the two received octets; those behind signalInfoLength have no defined value.
  EXPECT_EQ(mdtest::ToHex(r.signalInfo, 2), "AB CD");
}

TEST(CommonTypes, ExtBasicServiceCode) {
  // The tag becomes the choice, 0 for 0x82 and 1 for 0x83, followed by the count and the octets
  // without padding. Because 0 is a real choice, a cleared record looks like an empty bearer
  // service, and only the return code tells them apart. For a foreign tag the cursor stays at 0,
  // so the element is still there for another reader.
  RunDecoder<ExtBasicServiceCode>("DecodeExtBasicServiceCode", DecodeExtBasicServiceCode,
                                  {
                                      {"ext-Teleservice", Hex("83 01 11"), BER_OK, "01 01 11 EE EE EE EE", 3},
                                      {"ext-BearerService", Hex("82 02 10 20"), BER_OK, "00 02 10 20 EE EE EE", 4},
                                      {"empty code", Hex("83 00"), BER_OK, "01 00 EE EE EE EE EE", 2},
                                      {"five octets", Hex("82 05 01 02 03 04 05"), BER_OK, "00 05 01 02 03 04 05", 7},
                                      {"six octets", Hex("82 06 01 02 03 04 05 06"), BER_ERR_SIZE,
                                       "EE EE EE EE EE EE EE", -1},
                                      {"tag 0x84 is no alternative", Hex("84 01 11"), BER_ERR_OVERRUN,
                                       "EE EE EE EE EE EE EE", 0},
                                  });
  // The wrapper must end right behind the inner element. In the indefinite form the closing 00 00
  // is consumed as well: 2 + 3 + 2 = 7. When extra octets follow, the code is already in the
  // record although the call fails, so the record may be used only after BER_OK.
  RunDecoder<ExtBasicServiceCode>("DecodeTaggedExtBasicServiceCode", DecodeTaggedExtBasicServiceCode,
                                  {
                                      {"under an explicit tag", Hex("A5 03 83 01 11"), BER_OK, "01 01 11 EE EE EE EE", 5},
                                      {"indefinite explicit tag", Hex("A5 80 82 01 00 00 00"), BER_OK,
                                       "00 01 00 EE EE EE EE", 7},
                                      {"octets behind the inner element", Hex("A5 05 83 01 11 05 00"), BER_ERR_NO_DATA,
                                       "01 01 11 EE EE EE EE", -1},
                                      {"inner tag not an alternative", Hex("A5 03 84 01 11"), BER_ERR_OVERRUN, nullptr,
                                       -1},
                                  });
}

TEST(CommonTypes, CUGCheckInfo) {
  // A short interlock is filled with FF on the right: 41 42 becomes 41 42 FF FF. The record starts
  // as 0x00 instead of 0xEE, so the final 00 in the cases without the NULL does not show that the
  // reader writes it. The interlock is required; the NULL and the extension container may be
  // absent.
  RunDecoder<CUGCheckInfo>("DecodeCUGCheckInfo", DecodeCUGCheckInfo,
                           {
                               {"interlock only", Hex("30 06 04 04 00 00 00 01"), BER_OK, "00 00 00 01 00", 8},
                               {"with cug-OutgoingAccess", Hex("30 08 04 04 00 00 00 01 05 00"), BER_OK,
                                "00 00 00 01 01", 10},
                               {"short interlock padded", Hex("30 04 04 02 41 42"), BER_OK, "41 42 FF FF 00", 6},
                               {"extension container after the NULL", Hex("30 0A 04 01 41 05 00 30 03 04 01 00"),
                                BER_OK, "41 FF FF FF 01", 12},
                               {"interlock of five octets", Hex("30 07 04 05 01 02 03 04 05"), BER_ERR_SIZE, nullptr,
                                -1},
                               {"interlock missing", Hex("30 02 05 00"), BER_ERR_MISSING, nullptr, -1},
                           },
                           0x00);
}

// An ISDN address is read the same whether its reader or a walk reads the
// header, and whether its digits are copied in one 8-octet move (8 octets in
// the parameter behind the indicator) or octet by octet.
TEST(CommonTypes, ISDNAddressEveryLengthAndPlace) {
  // n counts the digit octets. It runs to 9, one more than the record holds, so the size error is
  // covered along with every valid length.
  for (uint8_t n = 0; n <= 9; ++n) {
    for (bool filler : {false, true}) {
      // Filled with 0x91 throughout; the first octet stays as the indicator and the loop below
      // replaces the others by 21, 22, 23 and so on.
      std::vector<uint8_t> content(1 + n, 0x91);
      for (uint8_t i = 0; i < n; ++i) content[1 + i] = static_cast<uint8_t>(0x21 + i);
      // content[n] is the last digit octet. With n = 0 it would be the indicator, which must not
      // be changed.
      if (filler && n > 0) content[n] = 0xF7;
      // What the record must hold: indicator, digit count, digits padded.
      ISDNAddressString want;
      // For the size error this fill is the whole expectation: the record must come back
      // untouched.
      std::memset(&want, 0xEE, sizeof want);
      uint8_t wantRc = BER_OK;
      // Indicator plus eight digit octets is the most that fits, so only n = 9 goes this way.
      if (content.size() > 9) {
        wantRc = BER_ERR_SIZE;
      } else {
        want.indicator = 0x91;
        // Padding first, then the received octets over it; n is at most 8 here, so the copy stays
        // inside digits.
        std::memset(want.digits, 0xFF, sizeof want.digits);
        std::memcpy(want.digits, content.data() + 1, n);
        // For n = 3 this gives 6, or 5 with the filler. For n = 0 it stays 0 in both rounds.
        want.digitCount = static_cast<uint8_t>(2 * n - (filler && n > 0 ? 1 : 0));
      }
      // The same length is written once in the short form and once behind 0x81, which moves the
      // content by one octet.
      for (bool longLength : {false, true}) {
        // The octets behind the element decide which copy is possible. With n = 3, a tail of 3
        // leaves 6 octets behind the indicator, too few for one 8-octet move, while a tail of 12
        // leaves 15. The result must not depend on this, and tail octets must not leak into the
        // padding.
        for (size_t tail : {size_t{0}, size_t{3}, size_t{12}}) {
          SCOPED_TRACE("n " + std::to_string(n) + (filler ? ", filler" : "") + (longLength ? ", 81 length" : "") +
                       ", tail " + std::to_string(tail));
          const auto length = static_cast<uint8_t>(content.size());
          const std::vector<uint8_t> element =
              Cat({longLength ? std::vector<uint8_t>{0x85, 0x81, length} : std::vector<uint8_t>{0x85, length}, content});
          const std::vector<uint8_t> alone = Cat({element, Fill(tail, 0x00)});
          {
            Input in(alone);
            ISDNAddressString r;
            std::memset(&r, 0xEE, sizeof r);
            EXPECT_EQ(Code(DecodeISDNAddressString(Input::C(), &r)), Code(wantRc));
            EXPECT_EQ(RecordHex(r), RecordHex(want));
            if (wantRc == BER_OK) {
              // The cursor must stop at the end of the element, even if a wider copy has looked at
              // octets of the tail.
              EXPECT_EQ(Input::Cursor(), static_cast<int32_t>(element.size()));
            }
          }
          // The sequence length covers the element only, so the tail lies outside the sequence but
          // still inside the parameter. Tag 0x85 is the one under which ForwardingData expects its
          // number.
          const std::vector<uint8_t> walked =
              Cat({std::vector<uint8_t>{0x30, static_cast<uint8_t>(element.size())}, element, Fill(tail, 0x00)});
          {
            Input in(walked);
            ForwardingData r;
            std::memset(&r, 0xEE, sizeof r);
            // An oversized number must make the whole walk fail with the same code that the single
            // reader returns.
            EXPECT_EQ(Code(DecodeForwardingData(Input::C(), &r)), Code(wantRc));
            // Only the nested address is compared, against the same expectation as above; on the
            // size error it must still be all EE.
            EXPECT_EQ(RecordHex(r.forwardedToNumber), RecordHex(want));
          }
        }
      }
    }
  }
}

TEST(CommonTypes, ForwardingData) {
  // Fields: hasForwardedToNumber, forwardedToNumber[10], hasForwardedToSubaddress, forwardedToSubaddress[22],
  // hasForwardingOptions, forwardingOptionsLayout, forwardingOptions.
  struct FCase {
    const char* why;
    const char* hex;
    uint8_t rc;
    uint8_t hasNumber, hasSubaddress, hasOptions, options;
  };
  // The walk goes through the elements in a fixed order, [5], [4], [6], and each may be absent. An
  // element that arrives late or is unknown ends the matching, and the rest is skipped with
  // BER_OK: after 0x84 a 0x85 is no longer taken, and after 0x88 even a valid 0x86 is lost. For
  // forwardingOptions of two octets the flag stays 0, so it is not set ahead of the size check.
  const FCase cases[] = {
      {"forwardingOptions only", "30 03 86 01 04", BER_OK, 0, 0, 1, 0x04},
      {"empty: every element absent", "30 00", BER_OK, 0, 0, 0, 0},
      {"all three in order", "30 0F 85 04 91 21 43 F5 84 02 A0 12 86 01 04 A7 00", BER_OK, 1, 1, 1, 0x04},
      {"[4] before [5]: [4] taken, [5] behind it skipped", "30 0A 84 02 A0 12 85 04 91 21 43 F5", BER_OK, 0, 1, 0,
       0},
      {"longForwardedToNumber [8] ends the walk", "30 08 88 03 91 21 F3 86 01 04", BER_OK, 0, 0, 0, 0},
      {"forwardingOptions of two octets", "30 04 86 02 04 00", BER_ERR_SIZE, 0, 0, 0, 0},
      {"indefinite with 00 00", "30 80 86 01 04 00 00", BER_OK, 0, 0, 1, 0x04},
  };
  for (const FCase& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + c.hex);
    Input in(c.hex);
    // Cleared first, so an absent element is expected to read as 0 in its flag.
    ForwardingData r{};
    EXPECT_EQ(Code(DecodeForwardingData(mdtest::Input::C(), &r)), Code(c.rc));
    EXPECT_EQ(r.hasForwardedToNumber, c.hasNumber);
    EXPECT_EQ(r.hasForwardedToSubaddress, c.hasSubaddress);
    EXPECT_EQ(r.hasForwardingOptions, c.hasOptions);
    EXPECT_EQ(r.forwardingOptions, c.options);
    EXPECT_EQ(r.forwardingOptionsLayout, 0) << "never written";
  }
  // The loop checks only flags and options; this second pass over the full input checks the two
  // nested addresses.
  Input in("30 0F 85 04 91 21 43 F5 84 02 A0 12 86 01 04 A7 00");
  ForwardingData r{};
  ASSERT_EQ(DecodeForwardingData(mdtest::Input::C(), &r), BER_OK);
  EXPECT_EQ(RecordHex(r.forwardedToNumber), "91 05 21 43 F5 FF FF FF FF FF");
  // The subaddress has one digit octet, 12, hence the count 2 and nineteen octets of padding.
  EXPECT_EQ(RecordHex(r.forwardedToSubaddress),
            "A0 02 12 FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF");
}

TEST(CommonTypes, RoutingInfo) {
  struct RCase {
    const char* why;
    const char* hex;
    uint8_t rc;
    uint8_t choice;
  };
  // The tag alone picks the alternative: 0x04 a number, 0x30 forwarding data. In the last case the
  // tag matches but the content is too long, and the choice is still expected to be untouched, so
  // it must be stored only after the alternative has been read.
  const RCase cases[] = {
      {"roamingNumber", "04 04 91 21 43 F5", BER_OK, 0},
      {"forwardingData", "30 03 86 01 04", BER_OK, 1},
      {"tag 0x31", "31 03 86 01 04", BER_ERR_OVERRUN, 0xEE},
      {"roamingNumber too long", "04 0A 91 11 22 33 44 55 66 77 88 99", BER_ERR_SIZE, 0xEE},
  };
  for (const RCase& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + c.hex);
    Input in(c.hex);
    RoutingInfo r;
    // The record is cleared so that the flags inside forwardingData start at 0. The choice then
    // gets 0xEE, because 0 already means roamingNumber and could not show that nothing was chosen.
    std::memset(&r, 0, sizeof r);
    r.choice = 0xEE;
    EXPECT_EQ(Code(DecodeRoutingInfo(mdtest::Input::C(), &r)), Code(c.rc));
    EXPECT_EQ(r.choice, c.choice);
    // The alternatives overlap, so the contents are checked only for the one that was decoded;
    // after an error neither is looked at.
    if (c.rc == BER_OK && c.choice == 0) {
      EXPECT_EQ(RecordHex(r.roamingNumber), "91 05 21 43 F5 FF FF FF FF FF");
    }
    if (c.rc == BER_OK && c.choice == 1) {
      EXPECT_EQ(r.forwardingData.hasForwardingOptions, 1);
      EXPECT_EQ(r.forwardingData.forwardingOptions, 0x04);
    }
  }
}

}  // namespace
