// WriteUserDataText, UnpackSeptets and Ucs2ToAnsi (UTF-8 outside Windows).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "sms/tpdu.h"
#include "test_support.h"

namespace md::sms {
namespace {

using mdtest::Hex;

// The user-data text of `hex` with TP-UDL `udl`, read from an exactly sized
// heap copy (AddressSanitizer shows a read past it) and written into a
// buffer of sentinels: nothing may be written behind the end it returns.
std::string UserText(const std::string& hex, uint8_t udl, uint8_t dcs) {
  const std::vector<uint8_t> octets = Hex(hex);
  std::vector<uint8_t> exact(octets);
  char dest[300];
  std::memset(dest, 0x5A, sizeof dest);
  const char* end = WriteUserDataText(dest, exact.empty() ? nullptr : exact.data(), udl, dcs);
  const auto n = static_cast<size_t>(end - dest);
  EXPECT_LE(n, kUserDataTextMost);
  for (size_t i = n; i < sizeof dest; ++i) EXPECT_EQ(dest[i], 0x5A) << "written behind the text at " << i;
  return std::string(dest, n);
}

// The text as the TP-UD item prints it.
std::string Printed(const std::string& text) { return text; }

TEST(DecodeUserDataText, Gsm7BitAlphabets) {
  for (uint8_t dcs : {0x00, 0x01, 0x02, 0x03, 0x10, 0x13, 0xC0, 0xC8, 0xD1, 0xDF, 0xF0, 0xF3, 0xF8, 0xFB}) {
    SCOPED_TRACE(int(dcs));
    EXPECT_EQ(Printed(UserText("C8 32 9B FD 06", 5, dcs)), "Hello");
  }
}

TEST(DecodeUserDataText, EightBitDataAsTheyStandUpToTheFirstZero) {
  for (uint8_t dcs : {0x04, 0x05, 0x07, 0x14, 0x17, 0xF4, 0xF5, 0xF6, 0xF7}) {
    SCOPED_TRACE(int(dcs));
    EXPECT_EQ(UserText("48 69 00 79 6F", 5, dcs), "Hi");
    EXPECT_EQ(UserText("48 69 24 79 6F", 5, dcs), "Hi$yo");
  }
  // A user-data header is text like the rest: 0x05 and then its zero octet.
  EXPECT_EQ(Printed(UserText("05 00 03 2A 02 01 41 42", 8, 0x04)), "\x05");
}

TEST(DecodeUserDataText, Ucs2) {
  EXPECT_EQ(Printed(UserText("00 41 00 42", 4, 0x08)), "AB");
  EXPECT_EQ(Printed(UserText("00 41 00 42 43", 5, 0x08)), "AB");  // odd last octet dropped
  EXPECT_EQ(Printed(UserText("00 41 00 42", 4, 0x18)), "AB");     // with a message class
  EXPECT_EQ(Printed(UserText("00 41 00 42", 4, 0x0B)), "AB");
#ifdef _WIN32
  // The ANSI code page of the test runs is 1252: CJK characters become "?".
  EXPECT_EQ(Printed(UserText("30 42 53 F6 84 49", 6, 0x08)), "???");
  EXPECT_EQ(Printed(UserText("2122 00a9 00ae 0068 0065 006c 006c 006f", 16, 0x08)), "\x99\xA9\xAEhello");
#else
  // Kept whole, not cut to TP-UDL octets: 3 characters in 6 octets give 9.
  EXPECT_EQ(Printed(UserText("30 42 53 F6 84 49", 6, 0x08)), "\xE3\x81\x82\xE5\x8F\xB6\xE8\x91\x89");
  // 0x2122 0x00A9 0x00AE "hello" (Android testUcs2).
  EXPECT_EQ(Printed(UserText("2122 00a9 00ae 0068 0065 006c 006c 006f", 16, 0x08)),
            "\xE2\x84\xA2\xC2\xA9\xC2\xAEhello");
#endif
}

TEST(DecodeUserDataText, AlphabetsWithoutTextLeaveTheDestinationEmpty) {
  // Compressed, reserved, automatic deletion, groups 1000 to 1011, UCS-2
  // message waiting, 0xFC to 0xFF.
  for (uint8_t dcs : {0x0C, 0x20, 0x24, 0x28, 0x2C, 0x40, 0x44, 0x48, 0x4C, 0x60, 0x80, 0x9F, 0xB0, 0xBF, 0xE0, 0xE8,
                      0xEF, 0xFC, 0xFF}) {
    SCOPED_TRACE(int(dcs));
    EXPECT_EQ(UserText("41 42 43 44", 4, dcs), "");
  }
}

TEST(DecodeUserDataText, UserDataOfEveryLengthInEveryAlphabet) {
  // Every TP-UDL from an exactly sized buffer of the octets it takes: the
  // text of 7-bit data is every septet (0 as '@'), of 8-bit data every octet
  // (none is zero here), of UCS-2 one character per two octets.
  for (int udl = 1; udl <= 255; ++udl) {
    SCOPED_TRACE(udl);
    const auto n = static_cast<size_t>(udl);
    std::string septets;
    std::vector<uint8_t> packed((n * 7 + 7) / 8, 0);
    for (size_t i = 0; i < n; ++i) {
      const auto septet = static_cast<unsigned>((i * 37 + 5) % 128);
      septets += septet == 0 ? '@' : static_cast<char>(septet);
      for (size_t b = 0; b < 7; ++b) {
        if ((septet >> b) & 1) packed[(7 * i + b) / 8] |= static_cast<uint8_t>(1u << ((7 * i + b) % 8));
      }
    }
    EXPECT_EQ(UserText(mdtest::ToHex(packed), static_cast<uint8_t>(udl), 0x00), septets);
    std::vector<uint8_t> octets(n);
    std::vector<uint8_t> ucs2(n, 0);
    std::string ucs2Text;
    for (size_t i = 0; i < n; ++i) {
      octets[i] = static_cast<uint8_t>(0x20 + i % 0x5F);
      if (i % 2 == 1) {
        ucs2[i] = octets[i];
        ucs2Text += static_cast<char>(octets[i]);
      }
    }
    EXPECT_EQ(UserText(mdtest::ToHex(octets), static_cast<uint8_t>(udl), 0x04),
              std::string(octets.begin(), octets.end()));
    EXPECT_EQ(UserText(mdtest::ToHex(ucs2), static_cast<uint8_t>(udl), 0x08), ucs2Text);
  }
}

TEST(UnpackSeptets, PeerTexts) {
  struct Case {
    const char* packed;
    uint8_t count;
    const char* text;
  };
  const Case cases[] = {
      {"c8303a8c0ea3c3", 8, "Hahahaha"},  // a whole group of seven octets
      {"c8329bfd06dddf723619", 11, "Hello world"},
      {"493a283d0795c3f33c88fe06c9cb6132885ec6d341edf27c1e3e97e7207b3a0c0a5241e377bb1d7693e72e", 49,
       "It is easy to read text messages via AT commands."},
      {"ffffffffffffff", 8, "\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f"},
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<uint8_t> packed = Hex(c.packed);  // exactly the octets the septets take
    char dest[64];
    std::memset(dest, 0x5A, sizeof dest);
    EXPECT_EQ(UnpackSeptets(packed.data(), c.count, dest), c.count);
    EXPECT_EQ(std::string(dest, c.count), c.text);
    EXPECT_EQ(dest[c.count], 0x5A) << "wrote past the count";
  }
}

TEST(UnpackSeptets, SeptetsAreWrittenAsTheirValuesSaveCommercialAt) {
  // Septets 0x41 0x00 0x42: the GSM '@' (0) is written as '@', not as the end.
  const uint8_t at[] = {0x41, 0x80, 0x10};
  char dest[8] = {};
  static_cast<void>(UnpackSeptets(at, 3, dest));
  EXPECT_STREQ(dest, "A@B");
  // Septets 0x02 (GSM '$') and 0x24 (GSM currency sign) stay as they are.
  const uint8_t dollar[] = {0x02, 0x12};
  std::memset(dest, 0, sizeof dest);
  static_cast<void>(UnpackSeptets(dollar, 2, dest));
  EXPECT_STREQ(dest, "\x02$");
  // A zero septet in second place no longer ends the text.
  EXPECT_EQ(Printed(UserText("48 00 01", 3, 0x00)).size(), 3u);
}

TEST(UnpackSeptets, ReadsOnlyTheOctetsTheSeptetsTake) {
  // For every count an exactly sized heap buffer of (count * 7 + 7) / 8
  // octets: AddressSanitizer shows any read past it.
  for (int count = 1; count <= 255; ++count) {
    std::vector<uint8_t> packed(static_cast<size_t>((count * 7 + 7) / 8), 0xFF);
    char dest[256];
    std::memset(dest, 0x5A, sizeof dest);
    ASSERT_EQ(UnpackSeptets(packed.data(), static_cast<uint8_t>(count), dest), count);
    EXPECT_EQ(std::string(dest, static_cast<size_t>(count)), std::string(static_cast<size_t>(count), '\x7f'));
    EXPECT_EQ(dest[count], 0x5A);
  }
}

// The UTF-8 converter of the builds outside Windows; the Windows build goes
// through the ANSI code page, whose cases are in win32/ucs2_win_test.cpp.
#ifndef _WIN32
TEST(Ucs2ToAnsi, Utf8Forms) {
  struct Case {
    const char* ucs2;
    const char* utf8;
    uint16_t octets;
  };
  const Case cases[] = {
      {"0041 0042", "AB", 2},
      {"007F", "\x7F", 1},
      {"0080", "\xC2\x80", 2},
      {"00E9", "\xC3\xA9", 2},
      {"07FF", "\xDF\xBF", 2},
      {"0800", "\xE0\xA0\x80", 3},
      {"20AC", "\xE2\x82\xAC", 3},
      {"FFFF", "\xEF\xBF\xBF", 3},
      {"D7FF E000", "\xED\x9F\xBF\xEE\x80\x80", 6},  // on either side of the surrogates
      {"D83D DE00", "??", 2},                         // surrogate halves are no characters in UCS-2
      {"0041 0000 0042", "A\0B", 3},                  // U+0000 is one zero octet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ucs2);
    const std::vector<uint8_t> ucs2 = Hex(c.ucs2);
    char dest[256] = {};
    ASSERT_EQ(Ucs2ToAnsi(ucs2.data(), static_cast<uint16_t>(ucs2.size()), dest), c.octets);
    EXPECT_EQ(std::string(dest, c.octets), std::string(c.utf8, c.octets));
    EXPECT_EQ(dest[c.octets], 0);
  }
}

#endif

TEST(Ucs2ToAnsi, OddCountDropsTheLastOctetAndReadsNoFurther) {
  // Exactly sized: the odd last octet is not read past.
  const std::vector<uint8_t> ucs2 = Hex("0041 0042 43");
  char dest[256] = {};
  EXPECT_EQ(Ucs2ToAnsi(ucs2.data(), 5, dest), 2);
  EXPECT_STREQ(dest, "AB");
  const std::vector<uint8_t> one = Hex("41");
  EXPECT_EQ(Ucs2ToAnsi(one.data(), 1, dest), 0);
  EXPECT_EQ(Ucs2ToAnsi(one.data(), 0, dest), 0);
}

#ifndef _WIN32
TEST(Ucs2ToAnsi, AtMost255Octets) {
  struct Case {
    uint16_t unit;
    int chars;
    uint16_t result;  // 0: more than 255 octets
  };
  const Case cases[] = {
      {0x0041, 255, 255}, {0x0041, 256, 0},  // one octet each
      {0x00E9, 127, 254}, {0x00E9, 128, 0},  // two
      {0x20AC, 85, 255},  {0x20AC, 86, 0},   // three
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.unit << " x " << std::dec << c.chars);
    std::vector<uint8_t> ucs2;
    for (int i = 0; i < c.chars; ++i) {
      ucs2.push_back(static_cast<uint8_t>(c.unit >> 8));
      ucs2.push_back(static_cast<uint8_t>(c.unit & 0xFF));
    }
    char dest[300];
    std::memset(dest, 0x5A, sizeof dest);
    ASSERT_EQ(Ucs2ToAnsi(ucs2.data(), static_cast<uint16_t>(ucs2.size()), dest), c.result);
    // Nothing beyond the result is written; a failed conversion writes nothing.
    for (size_t i = c.result; i < sizeof dest; ++i) ASSERT_EQ(dest[i], 0x5A) << "at " << i;
  }
}

TEST(DecodeUserDataText, LongestUcs2TextIsWholeOrNothing) {
  // TP-UDL 255 of UCS-2: 127 characters of three octets each would need
  // 381 octets, so the text is empty; 85 of them fill 255 octets.
  std::string euros;
  for (int i = 0; i < 127; ++i) euros += "20AC";
  EXPECT_EQ(UserText(euros, 255, 0x08), "");
  const std::string text = UserText(euros.substr(0, 4 * 85), 170, 0x08);
  EXPECT_EQ(text.size(), 255u);
  EXPECT_EQ(text.substr(0, 3), "\xE2\x82\xAC");
  // A text that fits is cut at U+0000; one that does not fit gives nothing,
  // whatever stands before its zero.
  EXPECT_EQ(UserText("0041 0000 0042", 6, 0x08), "A");
  EXPECT_EQ(UserText("0041 0000" + euros.substr(0, 4 * 85), 174, 0x08), "");
}
#endif

}  // namespace
}  // namespace md::sms
