// The BER value readers. Every target lives on the heap at its exact size,
// filled with 0xEE (reader_cases.h).
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>

#include "ber/readers.h"
#include "reader_cases.h"
#include "test_support.h"

using namespace md::ber;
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

// --- Generic readers --------------------------------------------------------

TEST(Readers, Boolean) {
  // The content is normalised, not copied: 05 and FF both give 01. The failing rows expect EE, so
  // nothing may be stored before identifier, length and content have passed. 21 01 01 and 21 82 00
  // fix the order of the checks: with a whole length the form is reported, with a cut-off one the
  // missing data. In BF 01 01 01 the identifier takes two octets, hence the cursor at 4.
  RunReader("BerGetBoolean", 1, [](uint8_t* t) { return BerGetBoolean(mdtest::Input::C(), t); },
      {
          {"any non-zero content is TRUE", Hex("01 01 05"), BER_OK, "01", 3},
          {"zero is FALSE", Hex("01 01 00"), BER_OK, "00", 3},
          {"FF is TRUE", Hex("81 01 FF"), BER_OK, "01", 3},
          {"identifier not checked beyond its form", Hex("0A 01 01"), BER_OK, "01", 3},
          {"constructed identifier", Hex("21 01 01"), BER_ERR_FORM, "EE", -1},
          {"high-tag form: the tag-number octet's bit 0x20 makes it constructed", Hex("9F 21 01 01"), BER_ERR_FORM,
           "EE", -1},
          {"high-tag form: BF with a tag number without bit 0x20 counts as primitive", Hex("BF 01 01 01"), BER_OK,
           "01", 4},
          {"constructed with a cut-off length: the length is read first", Hex("21 82 00"), BER_ERR_NO_DATA, "EE", -1},
          {"two content octets", Hex("01 02 00 01"), BER_ERR_LENGTH, "EE", -1},
          {"no content octet", Hex("01 00"), BER_ERR_LENGTH, "EE", -1},
          {"negative length", Hex("01 82 FF FF"), BER_ERR_LENGTH, "EE", -1},
          {"content missing", Hex("01 01"), BER_ERR_NO_DATA, "EE", -1},
          {"nothing at all", Hex(""), BER_ERR_NO_DATA, "EE", -1},
      });
}

// The target is compared as raw memory, so the expected octets are those of a little-endian host:
// 01 2C is 300 and lies there as 2C 01 00 00. Of five content octets the leading 01 is lost. For
// 80 00 00 01 the stored value is 0x80000001 less 0x10000, or 0x7FFF0001, seen as 01 00 FF 7F.
TEST(Readers, Integer) {
  // In 02 82 FF FC 05 the two length octets read as a signed 16-bit -4; the cursor stops at 4, so
  // the 05 behind them stays unread.
  RunReader("BerGetInteger", 4, [](uint8_t* t) { return BerGetInteger(mdtest::Input::C(), reinterpret_cast<U32*>(t)); },
      {
          {"one octet", Hex("02 01 05"), BER_OK, "05 00 00 00", 3},
          {"two octets", Hex("02 02 01 2C"), BER_OK, "2C 01 00 00", 4},
          {"three octets", Hex("02 03 01 02 03 09"), BER_OK, "03 02 01 00", 5},
          {"four octets, most significant first", Hex("02 04 12 34 56 78"), BER_OK, "78 56 34 12", 6},
          {"no sign: FF is 255", Hex("02 01 FF"), BER_OK, "FF 00 00 00", 3},
          {"only the last four octets survive", Hex("02 05 01 12 34 56 78"), BER_OK, "78 56 34 12", 7},
          {"a top bit set in the 32-bit value: 0x10000 is subtracted", Hex("02 04 80 00 00 01"), BER_OK,
           "01 00 FF 7F", 6},
          {"negative length stores 0 and reads nothing", Hex("02 82 FF FC 05"), BER_OK, "00 00 00 00", 4},
          {"empty", Hex("02 00"), BER_ERR_LENGTH, "EE EE EE EE", -1},
          {"constructed", Hex("22 01 05"), BER_ERR_FORM, "EE EE EE EE", -1},
          {"constructed with a cut-off length: the length is read first", Hex("22 81"), BER_ERR_NO_DATA,
           "EE EE EE EE", -1},
          {"content cut off", Hex("02 02 01"), BER_ERR_NO_DATA, "EE EE EE EE", -1},
      });
}

TEST(Readers, IntegerByteAndInteger16) {
  // Although one octet is kept, the cursor must pass the whole content, or the next element would
  // be read from the middle of this one: two header and five content octets leave it at 7, before
  // the trailing 06.
  RunReader("BerGetIntegerByte", 1, [](uint8_t* t) { return BerGetIntegerByte(mdtest::Input::C(), t); },
      {
          {"the last content octet is kept", Hex("02 02 01 2C"), BER_OK, "2C", 4},
          {"no sign", Hex("02 01 FF"), BER_OK, "FF", 3},
          {"long content is read whole", Hex("02 05 01 02 03 04 05 06"), BER_OK, "05", 7},
          {"negative length stores 0", Hex("02 82 80 00"), BER_OK, "00", 4},
          {"empty", Hex("02 00"), BER_ERR_LENGTH, "EE", -1},
          {"constructed", Hex("22 01 05"), BER_ERR_FORM, "EE", -1},
          {"content cut off", Hex("02 03 01 02"), BER_ERR_NO_DATA, "EE", -1},
      });
  // Of 01 02 03 the value 0x0203 remains, stored as 03 02. The single octet 07 must set both
  // octets of the target, since an EE left in the upper one would show.
  RunReader("BerGetInteger16", 2, [](uint8_t* t) { return BerGetInteger16(mdtest::Input::C(), reinterpret_cast<U16*>(t)); },
      {
          {"the last two content octets", Hex("02 03 01 02 03"), BER_OK, "03 02", 5},
          {"one octet gives its value", Hex("02 01 07"), BER_OK, "07 00", 3},
          {"no sign", Hex("02 02 FF FE"), BER_OK, "FE FF", 4},
          {"negative length stores 0", Hex("02 82 FF FC"), BER_OK, "00 00", 4},
          {"empty", Hex("02 00"), BER_ERR_LENGTH, "EE EE", -1},
          {"constructed", Hex("22 01 05"), BER_ERR_FORM, "EE EE", -1},
      });
}

// Both readers insist on the exact length, one octet or none, but unlike the integer readers they
// accept a constructed identifier: 2A and 25 carry the bit 0x20 and still give BER_OK.
TEST(Readers, OctetAndNull) {
  RunReader("BerGetOctet", 4, [](uint8_t* t) { return BerGetOctet(mdtest::Input::C(), reinterpret_cast<U32*>(t)); },
      {
          {"zero-extended into 32 bits", Hex("0A 01 03"), BER_OK, "03 00 00 00", 3},
          {"FF stays 255", Hex("0A 01 FF"), BER_OK, "FF 00 00 00", 3},
          {"identifier not checked, not even its form", Hex("2A 01 03"), BER_OK, "03 00 00 00", 3},
          {"two octets", Hex("0A 02 00 01"), BER_ERR_LENGTH, "EE EE EE EE", -1},
          {"empty", Hex("0A 00"), BER_ERR_LENGTH, "EE EE EE EE", -1},
          {"content missing", Hex("0A 01"), BER_ERR_NO_DATA, "EE EE EE EE", -1},
      });
  // BerGetNull has no target, so the lambda ignores its argument and the EE octet only serves the
  // runner. What counts is the result and the cursor, at 2 after identifier and length.
  RunReader("BerGetNull", 1, [](uint8_t*) { return BerGetNull(mdtest::Input::C()); },
      {
          {"empty content", Hex("05 00"), BER_OK, "EE", 2},
          {"identifier not checked", Hex("25 00"), BER_OK, "EE", 2},
          {"content", Hex("05 01 00"), BER_ERR_LENGTH, "EE", -1},
          {"length missing", Hex("05"), BER_ERR_NO_DATA, "EE", -1},
      });
}

// The length is checked before anything is copied, so a size error leaves the target alone.
// Missing content is not found that early: 04 03 01 02 leaves 01 02 behind and no padding, so a
// target cannot be taken as unchanged after BER_ERR_NO_DATA.
TEST(Readers, FixedOctets) {
  RunReader("BerGetFixedOctets(mdtest::Input::C(), 8)", 8, [](uint8_t* t) { return BerGetFixedOctets(mdtest::Input::C(), t, 8); },
      {
          {"a short IMSI is padded with FF", Hex("80 05 21 43 65 87 09"), BER_OK, "21 43 65 87 09 FF FF FF", 7},
          {"exactly the size", Hex("04 08 01 02 03 04 05 06 07 08"), BER_OK, "01 02 03 04 05 06 07 08", 10},
          {"one octet", Hex("04 01 00"), BER_OK, "00 FF FF FF FF FF FF FF", 3},
          {"one octet too many", Hex("04 09 01 02 03 04 05 06 07 08 09"), BER_ERR_SIZE, "EE EE EE EE EE EE EE EE",
           -1},
          {"empty", Hex("04 00"), BER_ERR_SIZE, "EE EE EE EE EE EE EE EE", -1},
          {"negative length", Hex("04 82 FF FC"), BER_ERR_SIZE, "EE EE EE EE EE EE EE EE", -1},
          {"content cut off", Hex("04 03 01 02"), BER_ERR_NO_DATA, "01 02 EE EE EE EE EE EE", -1},
      });
  RunReader("BerGetFixedOctets(mdtest::Input::C(), 1)", 1, [](uint8_t* t) { return BerGetFixedOctets(mdtest::Input::C(), t, 1); },
      {
          {"one octet", Hex("85 01 21"), BER_OK, "21", 3},
          {"two octets", Hex("85 02 21 22"), BER_ERR_SIZE, "EE", -1},
      });
}

// The count is stored last, so cut-off content leaves octets behind an unset count. Unlike
// BerGetFixedOctets this reader accepts an empty string and does not pad, so a caller must go by
// the count.
TEST(Readers, Octets) {
  // Target: the count octet, then `max` octets.
  RunReader("BerGetOctets(mdtest::Input::C(), 4)", 5, [](uint8_t* t) { return BerGetOctets(mdtest::Input::C(), t + 1, t, 4); },
      {
          {"empty string: count 0", Hex("04 00"), BER_OK, "00 EE EE EE EE", 2},
          {"not padded", Hex("04 02 AB CD"), BER_OK, "02 AB CD EE EE", 4},
          {"exactly the maximum", Hex("04 04 01 02 03 04"), BER_OK, "04 01 02 03 04", 6},
          {"one above the maximum", Hex("04 05 01 02 03 04 05"), BER_ERR_SIZE, "EE EE EE EE EE", -1},
          {"negative length: count 0, nothing read", Hex("04 82 FF FC 01"), BER_OK, "00 EE EE EE EE", 4},
          {"content cut off: count not stored", Hex("04 03 01 02"), BER_ERR_NO_DATA, "EE 01 02 EE EE", -1},
      });
}

// The size argument limits the bits, eight for each data octet less the unused ones: 02 C0 gives 8
// - 2 = 6 and fits, 01 FE gives 7 and 07 80 00 gives 16 - 7 = 9, both too many for six. An unused
// count above 7 is refused by itself, even where 8 - 8 = 0 would fit.
TEST(Readers, BitString) {
  RunReader("BerGetBitString(mdtest::Input::C(), 6)", 1, [](uint8_t* t) { return BerGetBitString(mdtest::Input::C(), t, 6); },
      {
          {"six bits: unused 2 and one data octet", Hex("03 02 02 C0"), BER_OK, "C0", 4},
          {"unused bits are not masked", Hex("03 02 02 FF"), BER_OK, "FF", 4},
          {"seven bits", Hex("03 02 01 FE"), BER_ERR_BITS, "EE", -1},
          {"unused-bits octet above 7", Hex("03 02 08 00"), BER_ERR_BITS, "EE", -1},
          {"length 1: no data octet", Hex("03 01 00"), BER_OK, "EE", 3},
          {"length 1: unused above 7", Hex("03 01 09"), BER_ERR_BITS, "EE", -1},
          {"length 0: the unused-bits octet is still read, no data", Hex("03 00 05 AA"), BER_OK, "EE", 3},
          {"length 0 at the parameter end", Hex("03 00"), BER_ERR_NO_DATA, "EE", -1},
          {"negative length: unused octet read, nothing stored", Hex("03 82 FF FC 07 AA"), BER_OK, "EE", 5},
          {"negative length with unused bits above 7", Hex("03 82 FF FC 08"), BER_ERR_BITS, "EE", -1},
          {"two data octets", Hex("03 03 07 80 00"), BER_ERR_BITS, "EE", -1},
          {"data cut off", Hex("03 02 02"), BER_ERR_NO_DATA, "EE", -1},
          {"identifier not checked", Hex("23 02 02 C0"), BER_OK, "C0", 4},
      });
  // The size is a maximum, not an exact length: eight bits pass and leave the second octet at EE,
  // so a caller that reads both octets has to preset them.
  RunReader("BerGetBitString(mdtest::Input::C(), 16)", 2, [](uint8_t* t) { return BerGetBitString(mdtest::Input::C(), t, 16); },
      {
          {"sixteen bits", Hex("03 03 00 12 34"), BER_OK, "12 34", 5},
          {"one data octet", Hex("03 02 00 12"), BER_OK, "12 EE", 4},
          {"seventeen bits", Hex("03 04 07 12 34 80"), BER_ERR_BITS, "EE EE", -1},
          {"twenty-four bits", Hex("03 04 00 12 34 56"), BER_ERR_BITS, "EE EE", -1},
      });
  // 40 - 7 = 33 bits would take a fifth octet and the target has four, so the limit has to be
  // checked before the copy.
  RunReader("BerGetBitString(mdtest::Input::C(), 32)", 4, [](uint8_t* t) { return BerGetBitString(mdtest::Input::C(), t, 32); },
      {
          {"thirty-two bits", Hex("03 05 00 01 02 03 04"), BER_OK, "01 02 03 04", 7},
          {"thirty-three bits", Hex("03 06 07 01 02 03 04 80"), BER_ERR_BITS, "EE EE EE EE", -1},
      });
}

}  // namespace
