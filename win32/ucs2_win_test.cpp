// UCS-2 short-message text on Windows goes through WideCharToMultiByte into
// the ANSI code page: 1252 under the test setup (CTest sets LC_ALL for Wine),
// where a Latin-1 letter is one octet and a character outside the code page
// becomes "?".
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "sms/tpdu.h"

namespace {

TEST(Ucs2ToAnsiWindows, TheProcessCodePageIs1252) { ASSERT_EQ(GetACP(), 1252u); }

TEST(Ucs2ToAnsiWindows, ConvertsBigEndianUcs2IntoCodePage1252) {
  struct Case {
    const char* name;
    std::vector<uint8_t> ucs2;
    std::string text;
  };
  const Case cases[] = {
      {"ASCII", {0x00, 0x41, 0x00, 0x42}, "AB"},
      {"e acute is one octet", {0x00, 0xE9}, "\xE9"},
      {"CJK outside the code page", {0x4E, 0x2D}, "?"},
      {"euro sign", {0x20, 0xAC}, "\x80"},
      {"trade mark, copyright, registered", {0x21, 0x22, 0x00, 0xA9, 0x00, 0xAE, 0x00, 0x68, 0x00, 0x69}, "\x99\xA9\xAEhi"},
      {"mixed", {0x00, 0x63, 0x00, 0x61, 0x00, 0x66, 0x00, 0xE9, 0x4E, 0x2D}, "caf\xE9?"},
      {"odd last octet dropped", {0x00, 0x41, 0x00, 0x42, 0x00}, "AB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char dest[512];
    std::memset(dest, 0x55, sizeof dest);
    const uint16_t n = md::sms::Ucs2ToAnsi(c.ucs2.data(), static_cast<uint16_t>(c.ucs2.size()), dest);
    ASSERT_EQ(n, c.text.size());
    EXPECT_EQ(std::string(dest, n), c.text);
  }
}

// At most 255 octets: one octet per character here, so 255 characters fit
// and 256 give 0 and write nothing.
TEST(Ucs2ToAnsiWindows, AtMost255Octets) {
  struct Case {
    uint8_t low;
    int chars;
    uint16_t result;
  };
  const Case cases[] = {{0x41, 255, 255}, {0xE9, 127, 127}, {0x41, 256, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chars);
    std::vector<uint8_t> ucs2;
    for (int i = 0; i < c.chars; ++i) {
      ucs2.push_back(0x00);
      ucs2.push_back(c.low);
    }
    char dest[300];
    std::memset(dest, 0x5A, sizeof dest);
    ASSERT_EQ(md::sms::Ucs2ToAnsi(ucs2.data(), static_cast<uint16_t>(ucs2.size()), dest), c.result);
    EXPECT_EQ(std::string(dest, c.result), std::string(c.result, static_cast<char>(c.low)));
    for (size_t i = c.result; i < sizeof dest; ++i) ASSERT_EQ(dest[i], 0x5A) << "at " << i;
  }
}

TEST(Ucs2ToAnsiWindows, NoCharactersGiveZero) {
  const uint8_t one[] = {0x00};
  char dest[512] = {};
  EXPECT_EQ(md::sms::Ucs2ToAnsi(one, 0, dest), 0);
  EXPECT_EQ(md::sms::Ucs2ToAnsi(one, 1, dest), 0);
}

// Through the user-data text (TP-DCS 0x08): the converted octets, up to the
// first zero, and nothing behind them.
TEST(Ucs2ToAnsiWindows, UserDataTextKeepsTheConvertedOctets) {
  const uint8_t ud[] = {0x00, 0xE9, 0x4E, 0x2D};
  char dest[256];
  std::memset(dest, 0x5A, sizeof dest);
  const char* end = md::sms::WriteUserDataText(dest, ud, sizeof ud, 0x08);
  EXPECT_EQ(std::string(dest, static_cast<size_t>(end - dest)), "\xE9?");
  EXPECT_EQ(dest[2], 0x5A);
  const uint8_t withZero[] = {0x00, 0x41, 0x00, 0x00, 0x00, 0x42};
  end = md::sms::WriteUserDataText(dest, withZero, sizeof withZero, 0x08);
  EXPECT_EQ(std::string(dest, static_cast<size_t>(end - dest)), "A");
}

}  // namespace
