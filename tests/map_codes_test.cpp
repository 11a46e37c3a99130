// The readers of the shared MAP types: code-list readers with their tables,
// bit-string readers and single-type readers. Every target lives on the heap
// at its exact size, filled with 0xEE (reader_cases.h).
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>

#include "map/codes.h"
#include "reader_cases.h"
#include "test_support.h"

using namespace md::ber;
using namespace md::map;
using mdtest::Cat;
using mdtest::Code;
using mdtest::Fill;
using mdtest::Hex;
using mdtest::Input;
using mdtest::Target;

namespace {

using Case = mdtest::ReaderCase;
using mdtest::Read;
using mdtest::RunReader;

// --- Code-list readers ------------------------------------------------------

// The code tables as listed for the four readers (index: code).
const std::vector<uint8_t> kTeleservices = Hex(
    "00 10 11 12 20 21 22 60 61 62 63 70 80 90 91 92 D0 D1 D2 D3 D4 D5 D6 D7 D8 D9 DA DB DC DD DE DF");
// The order is part of the contract and is not ascending: 0x60 stands at index 33, before 0x58 at
// index 34. Sorting the list would move their mask bits.
const std::vector<uint8_t> kBearerServices = Hex(
    "00 10 11 12 13 14 15 16 17 18 1A 1C 1D 1E 1F 20 21 22 23 24 25 26 27 28 2C 2D 2E 2F 30 38 40 48 50 60 58 68"
    " D0 D1 D2 D3 D4 D5 D6 D7 D8 D9 DA DB DC DD DE DF");
// Not ascending either: 0x24 comes after 0x2B, at index 15. The string pieces are joined into one,
// so the space that opens the second piece keeps 93 and 94 apart.
const std::vector<uint8_t> kSSCodes = Hex(
    "00 10 11 12 13 14 15 18 19 20 21 28 29 2A 2B 24 30 31 32 40 41 42 43 44 50 51 60 61 70 71 72 80 81 90 91 92 93"
    " 94 99 9A 9B A0 A1");

// The mask octets expected for a list holding one code: the bit of each table
// index whose code it is (bit i%8 of octet i/8).
std::string MaskFor(const std::vector<uint8_t>& table, size_t maskOctets, uint8_t code) {
  // Starts from zero, so a code that the table lacks yields an all-zero mask. maskOctets must
  // cover the table, because the index i / 8 is not checked: 52 entries need 7 octets and 43 need
  // 6, with the spare high bits of the last octet staying 0.
  std::vector<uint8_t> m(maskOctets, 0);
  // The loop does not stop at the first match, so a code listed twice would set both bits. For
  // teleservice 0x21 the match is at i = 5, giving octet 0 the value 0x20.
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i] == code) m[i / 8] = static_cast<uint8_t>(m[i / 8] | 1u << (i % 8));
  // Returned as text so that it compares directly with Target::hex() and a mismatch prints both
  // masks octet by octet.
  return mdtest::ToHex(m);
}

// A code dropped from or added to a hex string above would shift the indices behind it. 32 entries
// fill a 4-octet mask exactly, 52 leave four bits of 7 octets free, and 43 leave five bits of 6
// octets free.
TEST(CodeLists, TableSizes) {
  ASSERT_EQ(kTeleservices.size(), 32u);
  ASSERT_EQ(kBearerServices.size(), 52u);
  ASSERT_EQ(kSSCodes.size(), 43u);
}

// Every one of the 256 code values, alone in a list, sets exactly the bits of
// the table indices that hold it: this pins each table's contents and order.
TEST(CodeLists, EveryCodeSetsItsTableBit) {
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<uint8_t>(code);
    SCOPED_TRACE("code " + mdtest::ToHex(&c, 1));
    // A complete list element: identifier 0x30, length 3, then one entry with identifier 0x04,
    // length 1 and the code. All three readers accept it, since none of them depends on the entry
    // identifier here.
    const std::vector<uint8_t> list = {0x30, 0x03, 0x04, 0x01, c};
    {
      // The reader gets its octets through Input::C() rather than through this object, so the
      // Input must be constructed before the call. The block ends its life before the next reader
      // starts with its own.
      Input in(list);
      Target t(4);
      // This reader takes a U32 where the other two take octets. The result is still compared in
      // memory order, so table index 31 has to appear as the top bit of the fourth octet. A failed
      // return code ends the test here, because the mask would not have been stored.
      ASSERT_EQ(Code(DecodeTeleserviceList(mdtest::Input::C(), reinterpret_cast<U32*>(t.data()))), Code(BER_OK));
      EXPECT_EQ(t.hex(), MaskFor(kTeleservices, 4, c)) << "teleservice";
    }
    {
      // A new Input puts the cursor back at the start; the previous reader has already consumed
      // the list.
      Input in(list);
      Target t(7);
      // The seven octets are written through a plain octet pointer, and the target has no room for
      // an eighth.
      ASSERT_EQ(Code(DecodeBearerServiceList(mdtest::Input::C(), t.data())), Code(BER_OK));
      EXPECT_EQ(t.hex(), MaskFor(kBearerServices, 7, c)) << "bearer service";
    }
    {
      Input in(list);
      Target t(6);
      // Six octets hold the 43 SS codes; a store of a full eight octets would run past the target.
      ASSERT_EQ(Code(DecodeSSListMask(mdtest::Input::C(), t.data())), Code(BER_OK));
      EXPECT_EQ(t.hex(), MaskFor(kSSCodes, 6, c)) << "SS code";
    }
  }
}

// Pins the tolerance of the list walk as well as the mask: identifiers are ignored, an empty entry
// is legal and an unknown code is dropped without an error. A malformed list, by contrast, fails
// as a whole.
TEST(CodeLists, TeleserviceList) {
  // Code 0x11 is index 2 and 0x21 is index 5, so the first case expects 0x04 | 0x20 = 0x24. In the
  // failing cases the target keeps its 0xEE octets even when a valid code came first, so the mask
  // has to be collected aside and stored only at the end. The length 82 FF FC is -4 as a signed
  // 16-bit value; it must end in an error and not move the cursor backwards.
  RunReader("DecodeTeleserviceList", 4, [](uint8_t* t) { return DecodeTeleserviceList(mdtest::Input::C(), reinterpret_cast<U32*>(t)); },
      {
          {"0x11 and 0x21: bits 2 and 5", Hex("30 06 83 01 11 83 01 21"), BER_OK, "24 00 00 00", 8},
          {"allTeleservices and plmn-specificTS-F: bits 0 and 31", Hex("30 06 04 01 00 04 01 DF"), BER_OK,
           "01 00 00 80", 8},
          {"empty list stores an empty mask", Hex("30 00"), BER_OK, "00 00 00 00", 2},
          {"entry of length 0 sets nothing", Hex("30 05 04 00 04 01 10"), BER_OK, "02 00 00 00", 7},
          {"only the first content octet is the code", Hex("30 05 04 03 11 21 22"), BER_OK, "04 00 00 00", 7},
          {"a code not in the table sets nothing", Hex("30 03 04 01 13"), BER_OK, "00 00 00 00", 5},
          {"list identifier and entry identifiers not checked", Hex("04 03 A5 01 12"), BER_OK, "08 00 00 00", 5},
          {"indefinite list", Hex("30 80 04 01 11 00 00"), BER_OK, "04 00 00 00", 7},
          {"entry running past the list: mask not written", Hex("30 03 04 02 11 21"), BER_ERR_NO_DATA,
           "EE EE EE EE", -1},
          {"single trailing 00 in an indefinite list", Hex("30 80 04 01 11 00"), BER_ERR_END_NO_DATA, "EE EE EE EE",
           -1},
          {"entry cut off", Hex("30 03 04 01"), BER_ERR_NO_DATA, "EE EE EE EE", -1},
          {"negative entry length: the rest is skipped forward", Hex("30 05 04 82 FF FC 11"), BER_ERR_NO_DATA,
           "EE EE EE EE", -1},
          {"list length missing", Hex("30"), BER_ERR_NO_DATA, "EE EE EE EE", -1},
      });
}

// These two readers get fewer cases than the teleservice one. The ones chosen sit where an
// indexing slip would show: the first index, the last index and the places where the tables leave
// ascending order.
TEST(CodeLists, BearerAndSSLists) {
  // Index 33 is octet 4, bit 1 and index 34 is octet 4, bit 2, which together give 0x06. Index 51
  // is octet 6, bit 3, giving 0x08. Code 0x00 sets only its own bit; it is not expanded to the
  // whole group of services.
  RunReader("DecodeBearerServiceList", 7, [](uint8_t* t) { return DecodeBearerServiceList(mdtest::Input::C(), t); },
      {
          {"allBearerServices: only bit 0 of the first octet", Hex("30 03 82 01 00"), BER_OK,
           "01 00 00 00 00 00 00", 5},
          {"0x60 at index 33, 0x58 at index 34", Hex("30 06 82 01 60 82 01 58"), BER_OK, "00 00 00 00 06 00 00", 8},
          {"plmn-specificBS-F is index 51, the last", Hex("30 03 82 01 DF"), BER_OK, "00 00 00 00 00 00 08", 5},
          {"empty list", Hex("30 00"), BER_OK, "00 00 00 00 00 00 00", 2},
      });
  // 0x2B is index 14 and 0x24 is index 15, so octet 1 becomes 0x40 | 0x80 = 0xC0. Index 42 is
  // octet 5, bit 2, giving 0x04. Code 0x82 is accepted but leaves no trace in the mask.
  RunReader("DecodeSSListMask", 6, [](uint8_t* t) { return DecodeSSListMask(mdtest::Input::C(), t); },
      {
          {"allSS", Hex("30 03 04 01 00"), BER_OK, "01 00 00 00 00 00", 5},
          {"cd 0x24 stands after cfnrc 0x2B", Hex("30 06 04 01 2B 04 01 24"), BER_OK, "00 C0 00 00 00 00", 8},
          {"emlpp is index 42, the last", Hex("30 03 04 01 A1"), BER_OK, "00 00 00 00 00 04", 5},
          {"uus2 is not in the table", Hex("30 03 04 01 82"), BER_OK, "00 00 00 00 00 00", 5},
      });
}

// One list feeds two masks, with the entry identifier choosing between them. A flag is set to 1
// when its kind is met and is otherwise left as it was, so a caller that wants 0 for an absent
// kind has to clear the record first. After an error the flags may already be set while the masks
// still hold their old octets.
TEST(CodeLists, BasicServiceList) {
  // The expected strings below address the record by octet position, so the layout is fixed at
  // compile time: flag, 7 mask octets, flag, 4 mask octets.
  static_assert(offsetof(BasicServiceList, hasBearerServices) == 0);
  static_assert(offsetof(BasicServiceList, bearerServices) == 1);
  static_assert(offsetof(BasicServiceList, hasTeleservices) == 8);
  // Offset 9 is not a multiple of four, so this field exists only in a packed record; with natural
  // alignment it would move and the expected strings would no longer line up.
  static_assert(offsetof(BasicServiceList, teleservices) == 9);
  // 1 + 7 + 1 + 4 octets, with no padding at the end.
  static_assert(sizeof(BasicServiceList) == 13);
  // Target: hasBearerServices, bearerServices[7], hasTeleservices, teleservices.
  RunReader("DecodeBasicServiceList", sizeof(BasicServiceList),
      [](uint8_t* t) { return DecodeBasicServiceList(mdtest::Input::C(), reinterpret_cast<BasicServiceList*>(t)); },
      {
          {"one teleservice 0x21", Hex("30 03 83 01 21"), BER_OK, "EE 00 00 00 00 00 00 00 01 20 00 00 00", 5},
          {"one bearer service 0x00", Hex("30 03 82 01 00"), BER_OK, "01 01 00 00 00 00 00 00 EE 00 00 00 00", 5},
          {"both kinds", Hex("30 06 82 01 10 83 01 11"), BER_OK, "01 02 00 00 00 00 00 00 01 04 00 00 00", 8},
          {"any identifier but 0x82 is a teleservice", Hex("30 03 04 01 10"), BER_OK,
           "EE 00 00 00 00 00 00 00 01 02 00 00 00", 5},
          {"an entry of length 0 sets no flag", Hex("30 02 83 00"), BER_OK, "EE 00 00 00 00 00 00 00 EE 00 00 00 00",
           4},
          {"empty list: both masks stored, flags untouched", Hex("30 00"), BER_OK,
           "EE 00 00 00 00 00 00 00 EE 00 00 00 00", 2},
          {"a code in no table still sets the flag", Hex("30 03 83 01 13"), BER_OK,
           "EE 00 00 00 00 00 00 00 01 00 00 00 00", 5},
          {"flags are set at once, masks only on success", Hex("30 06 82 01 00 83 02 11"), BER_ERR_NO_DATA,
           "01 EE EE EE EE EE EE EE 01 EE EE EE EE", -1},
      });
}

// --- Bit-string readers -----------------------------------------------------

TEST(BitStringReaders, ODBGeneralData) {
  // Octet 0 of the expected strings is the form, octet 1 the short value and octets 2 and 3 the
  // long value. Only the field that belongs to the form is written; the other keeps 0xEE.
  static_assert(sizeof(ODBGeneralData) == 4 && offsetof(ODBGeneralData, longBits) == 2);
  // With data octets 12 35 the lowest bit is cleared to give 0x1234, which is stored low octet
  // first as 34 12. A single data octet may carry six bits but not seven. For lengths 0 and 1 the
  // reader returns BER_OK with the record untouched and the cursor still in front of the element,
  // so BER_OK alone does not mean that a value was stored or that the element was passed.
  RunReader("DecodeODBGeneralData", sizeof(ODBGeneralData),
      [](uint8_t* t) { return DecodeODBGeneralData(mdtest::Input::C(), reinterpret_cast<ODBGeneralData*>(t)); },
      {
          {"one data octet: form 2", Hex("03 02 02 80"), BER_OK, "02 80 EE EE", 4},
          {"one data octet of seven bits", Hex("03 02 01 FE"), BER_ERR_BITS, "EE EE EE EE", -1},
          {"long form: form 3, first two octets, lowest bit cleared", Hex("03 05 01 12 35 56 78"), BER_OK,
           "03 EE 34 12", 7},
          {"long form of two data octets", Hex("03 03 00 FF FF"), BER_OK, "03 EE FE FF", 5},
          {"long form above 32 bits", Hex("03 06 00 01 02 03 04 05"), BER_ERR_BITS, "EE EE EE EE", -1},
          {"length 1: nothing read, cursor before the element", Hex("03 01 00"), BER_OK, "EE EE EE EE", 0},
          {"length 0: nothing read", Hex("03 00"), BER_OK, "EE EE EE EE", 0},
          {"length cut off", Hex("03"), BER_ERR_NO_DATA, "EE EE EE EE", -1},
      });
}

TEST(BitStringReaders, ODBHPLMNData) {
  // The target starts as 0x55 so that both halves are nonzero: data 0xA0 replaces the high half
  // and keeps the low one, giving 0xA5. Data 0x0F has nothing in its high half, so the result is
  // 0x05.
  RunReader("DecodeODBHPLMNData", 1, [](uint8_t* t) { return DecodeODBHPLMNData(mdtest::Input::C(), reinterpret_cast<ODBHPLMNData*>(t)); },
      {
          {"four high bits from the first data octet, low bits kept", Hex("03 02 04 A0"), BER_OK, "A5", 4},
          {"unused data bits are not taken", Hex("03 02 04 0F"), BER_OK, "05", 4},
          {"four data octets", Hex("03 05 00 F0 00 00 00"), BER_OK, "F5", 7},
          {"more than 32 bits", Hex("03 06 00 F0 00 00 00 00"), BER_ERR_BITS, "55", -1},
      },
      0x55);
}

// The version in the pair is an input that selects the layout, and mwStatus is both input and
// output. This needs a starting value per case, so the test runs its own loop instead of
// RunReader.
TEST(BitStringReaders, MWStatus) {
  struct MCase {
    const char* why;
    uint8_t version;
    // The status before the call; a nonzero value shows which bits the reader keeps.
    uint8_t before;
    const char* hex;
    uint8_t rc;
    uint8_t after;
    // Expected cursor after the call, or -1 where it is not compared.
    int32_t cursor;
  };
  // The bit order is reversed: the first bit of the string, 0x80, becomes bit 0. Data 0x50 has its
  // second and fourth bits set, so version 3 yields 0x02 | 0x08 = 0x0A. Version 2 replaces bits 0
  // to 2 and version 3 bits 0 to 3, while higher bits stay: 0xF0 with data 0x80 becomes 0xF1. The
  // number of bits is the data octets times eight less the unused count, so 04 07 with three data
  // octets has 17.
  const MCase cases[] = {
      {"version 2: three named bits", 2, 0x00, "03 02 05 E0", BER_OK, 0x07, 4},
      {"version 2: mnrf-Set only", 2, 0x00, "03 02 02 40", BER_OK, 0x02, 4},
      {"version 2: mnrg-Set is not kept, upper bits stay", 2, 0xF8, "03 02 04 10", BER_OK, 0xF8, 4},
      {"version 2: bits 0..2 are replaced", 2, 0x07, "03 02 05 00", BER_OK, 0x00, 4},
      {"version 2: seven bits", 2, 0x00, "03 02 01 FE", BER_ERR_BITS, 0x00, -1},
      {"version 3: four named bits", 3, 0x00, "03 02 04 F0", BER_OK, 0x0F, 4},
      {"version 3: mnrf-Set and mnrg-Set", 3, 0x00, "03 02 02 50", BER_OK, 0x0A, 4},
      {"version 3: bits above 3 stay", 3, 0xF0, "03 02 04 80", BER_OK, 0xF1, 4},
      {"version 3: sixteen bits", 3, 0x00, "03 03 00 F0 00", BER_OK, 0x0F, 5},
      {"version 3: seventeen bits", 3, 0x00, "03 04 07 F0 00 80", BER_ERR_BITS, 0x00, -1},
      {"version 1: no layout, nothing read", 1, 0x00, "03 02 04 F0", BER_ERR_FORM, 0x00, 0},
      {"version 0", 0, 0x00, "03 02 04 F0", BER_ERR_FORM, 0x00, 0},
      {"version 4", 4, 0x00, "03 02 04 F0", BER_ERR_FORM, 0x00, 0},
  };
  for (const MCase& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + c.hex);
    Input in(c.hex);
    // The version has to be in place before the call, because the reader decides from it whether
    // to read at all.
    MWStatusPair pair{c.version, c.before};
    EXPECT_EQ(Code(DecodeMWStatus(mdtest::Input::C(), &pair)), Code(c.rc));
    // The version must come back unchanged, on success and on error.
    EXPECT_EQ(pair.version, c.version);
    EXPECT_EQ(pair.mwStatus, c.after);
    // For an unsupported version the expected cursor is 0, meaning that the element is still
    // unread.
    if (c.cursor >= 0) {
      EXPECT_EQ(Input::Cursor(), c.cursor);
    }
  }
}

TEST(BitStringReaders, SupportedCamelPhases) {
  // As with the MW status, the first string bit lands in bit 0: data 0xF0 would be phases 1 to 4,
  // and the two lowest result bits make 0x03. Sixteen bits are accepted and seventeen are not,
  // although just two are used.
  RunReader("DecodeSupportedCamelPhases", 1, [](uint8_t* t) { return DecodeSupportedCamelPhases(mdtest::Input::C(), t); },
      {
          {"phases 1 to 4: only 1 and 2 kept", Hex("03 02 04 F0"), BER_OK, "03", 4},
          {"phase 2 only", Hex("03 02 06 40"), BER_OK, "02", 4},
          {"phase 1 only", Hex("03 02 07 80"), BER_OK, "01", 4},
          {"sixteen bits", Hex("03 03 00 80 01"), BER_OK, "01", 5},
          {"seventeen bits", Hex("03 04 07 80 00 80"), BER_ERR_BITS, "00", -1},
      },
      0x00);
  // The run above starts from 0x00 and cannot tell a kept bit from a cleared one. Starting from
  // 0xFF shows it: bits 0 and 1 are cleared and the rest stay, giving 0xFC.
  RunReader("DecodeSupportedCamelPhases", 1, [](uint8_t* t) { return DecodeSupportedCamelPhases(mdtest::Input::C(), t); },
      {
          {"the six other bits keep their value", Hex("03 02 07 00"), BER_OK, "FC", 4},
      },
      0xFF);
}

// --- Single-type readers ----------------------------------------------------

TEST(SingleTypeReaders, GSNAddress) {
  // One type octet and room for a 16-octet address.
  static_assert(sizeof(GSNAddress) == 17);
  // The first octet is rotated, not masked, so no bit is lost: 0x50 is 0101 0000 and becomes 0100
  // 0001, 0x41. A shorter address is padded with FF to the full 16 octets. Element lengths 4 and
  // 18 lie just outside the accepted 5 and 17, and a negative length is reported as a size error
  // before any content is read.
  RunReader("DecodeGSNAddress", sizeof(GSNAddress), [](uint8_t* t) { return DecodeGSNAddress(mdtest::Input::C(), reinterpret_cast<GSNAddress*>(t)); },
      {
          {"IPv4", Hex("04 05 04 0A 00 00 01"), BER_OK,
           "10 0A 00 00 01 FF FF FF FF FF FF FF FF FF FF FF FF", 7},
          {"IPv6: the type moves to the two low bits", Hex(
               "80 11 50 20 01 0D B8 00 00 00 00 00 00 00 00 00 00 00 01"),
           BER_OK, "41 20 01 0D B8 00 00 00 00 00 00 00 00 00 00 00 01", 19},
          {"first octet rotated left by two", Hex("04 05 C1 01 02 03 04"), BER_OK,
           "07 01 02 03 04 FF FF FF FF FF FF FF FF FF FF FF FF", 7},
          {"four octets", Hex("04 04 04 0A 00 00"), BER_ERR_SIZE, nullptr, -1},
          {"eighteen octets", Cat({Hex("04 12"), Fill(18, 0)}), BER_ERR_SIZE, nullptr, -1},
          {"negative length", Hex("04 82 FF FC"), BER_ERR_SIZE, nullptr, -1},
          {"content cut off", Hex("04 05 04 0A 00"), BER_ERR_NO_DATA, nullptr, -1},
      });
}

TEST(SingleTypeReaders, TraceTypeReferencePDPType) {
  // A longer integer is cut to its low octet: 01 2C is 300 and is stored as 0x2C, or 44. An empty
  // element has no last octet, so it fails and leaves the target alone.
  RunReader("DecodeTraceType", 1, [](uint8_t* t) { return DecodeTraceType(mdtest::Input::C(), t); },
      {
          {"last content octet", Hex("02 02 01 2C"), BER_OK, "2C", 4},
          {"empty", Hex("02 00"), BER_ERR_LENGTH, "EE", -1},
      });
  // A count octet followed by room for two octets.
  static_assert(sizeof(TraceReference) == 3);
  // Unlike the address readers, this one does not pad. With one octet received the third record
  // octet keeps its old value, so users of the record must go by the count.
  RunReader("DecodeTraceReference", sizeof(TraceReference),
      [](uint8_t* t) { return DecodeTraceReference(mdtest::Input::C(), reinterpret_cast<TraceReference*>(t)); },
      {
          {"one octet, not padded", Hex("04 01 07"), BER_OK, "01 07 EE", 3},
          {"two octets", Hex("04 02 07 08"), BER_OK, "02 07 08", 4},
          {"three octets", Hex("04 03 07 08 09"), BER_ERR_SIZE, "EE EE EE", -1},
          {"empty", Hex("04 00"), BER_ERR_SIZE, "EE EE EE", -1},
          {"negative length", Hex("04 82 FF FC"), BER_ERR_SIZE, "EE EE EE", -1},
      });
  // The cursor ends two octets behind the length field whatever the length says. With length 5 it
  // stops at 4, inside the element, and not at its end, 7.
  RunReader("DecodePDPType", 2, [](uint8_t* t) { return DecodePDPType(mdtest::Input::C(), t); },
      {
          {"two octets", Hex("80 02 F1 21"), BER_OK, "F1 21", 4},
          {"the length is not checked: two octets are taken", Hex("80 05 F1 21 00 00 00"), BER_OK, "F1 21", 4},
          {"nor is a length of 0", Hex("80 00 F1 21"), BER_OK, "F1 21", 4},
          {"fewer than two octets left", Hex("80 02 F1"), BER_ERR_NO_DATA, "EE EE", -1},
          {"length missing", Hex("80"), BER_ERR_NO_DATA, "EE EE", -1},
      });
}

TEST(SingleTypeReaders, PrivateExtensionFlag) {
  // Identifier E0 with length 16, then seven headers whose lengths fall by two from 0E to 02, each
  // enclosing the next, and finally 05 00. That is 7 * 2 + 2 = 16 octets.
  const auto marker = Hex("E0 10 30 0E 30 0C 30 0A 30 08 30 06 30 04 30 02 05 00");
  // Only the even payload positions decide: 0x30 at 0 to 12 and 0x05 at 14. The flag is set to 1
  // on a match and never cleared, so the other cases keep 0xEE despite BER_OK and the caller must
  // initialise it. Passing over an element moves the cursor by the announced length even beyond
  // the parameter: 2 + 16 = 18 with only four payload octets present. In the run C0 01 00 C1 00
  // the reader passes 3 + 2 octets and stops at the 04.
  RunReader("DecodePrivateExtensionFlag", 1, [](uint8_t* t) { return DecodePrivateExtensionFlag(mdtest::Input::C(), t); },
      {
          {"seven nested SEQUENCE headers closing on a NULL", marker, BER_OK, "01", 18},
          {"odd positions are not looked at", Hex("E0 10 30 FF 30 FF 30 FF 30 FF 30 FF 30 FF 30 FF 05 FF"), BER_OK,
           "01", 18},
          {"another payload of 16 octets: passed over", Hex("E0 10 30 0E 30 0C 30 0A 30 08 30 06 30 04 31 02 05 00"),
           BER_OK, "EE", 18},
          {"no NULL at position 14", Hex("E0 10 30 0E 30 0C 30 0A 30 08 30 06 30 04 30 02 04 00"), BER_OK, "EE", 18},
          {"length other than 16: passed over", Hex("E0 03 01 02 03"), BER_OK, "EE", 5},
          {"16 octets announced, fewer in the parameter", Hex("E0 10 30 0E 30 0C"), BER_OK, "EE", 18},
          {"negative length: moves forward by its unsigned value", Hex("E0 82 FF FC"), BER_OK, "EE", 4 + 0xFFFC},
          {"a run of primitive private elements", Hex("C0 01 00 C1 00 04 00"), BER_OK, "EE", 5},
          {"another tag: nothing read", Hex("30 00"), BER_OK, "EE", 0},
          {"nothing left", Hex(""), BER_ERR_NO_DATA, "EE", 0},
      });
}

}  // namespace
