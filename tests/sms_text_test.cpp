// The bounded text appender that builds every text.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "text/text.h"

namespace md::text {
namespace {

constexpr char kSentinel = '\x5A';

// A small buffer inside a larger one, so writes beyond it are seen.
struct Guarded {
  char area[32];
  char* buffer = area + 8;
  Guarded() { std::memset(area, kSentinel, sizeof area); }
  bool GuardsIntact(size_t capacity) const {
    for (size_t i = 0; i < 8; ++i) {
      if (area[i] != kSentinel) return false;
    }
    for (size_t i = 8 + capacity; i < sizeof area; ++i) {
      if (area[i] != kSentinel) return false;
    }
    return true;
  }
};

TEST(Text, StopsOneShortOfTheCapacityAndTerminates) {
  Guarded g;
  Text text(g.buffer, 8);
  text.Put("ABCDEFGHIJKL");
  text.PutDecimal(12345);
  text.Terminate();
  EXPECT_EQ(text.size(), 7);
  EXPECT_STREQ(g.buffer, "ABCDEFG");
  EXPECT_TRUE(g.GuardsIntact(8));
}

TEST(Text, TerminatorGoesRightBehindTheText) {
  Guarded g;
  Text text(g.buffer, 16);
  text.PutItem("n:", 42);
  text.Terminate();
  EXPECT_EQ(std::string(g.buffer, 5), std::string("n:42\0", 5));
  for (int i = 5; i < 16; ++i) EXPECT_EQ(g.buffer[i], kSentinel) << i;
}

TEST(Text, Decimals) {
  const struct {
    int64_t value;
    const char* text;
  } cases[] = {{0, "0"}, {7, "7"}, {255, "255"}, {-1, "-1"}, {INT32_MIN, "-2147483648"}, {INT32_MAX, "2147483647"}};
  for (const auto& c : cases) {
    char buffer[32];
    Text text(buffer, sizeof buffer);
    text.PutDecimal(c.value);
    text.Terminate();
    EXPECT_STREQ(buffer, c.text);
  }
}

TEST(Text, RawOctetsAndStringsStopAtZeroOrMax) {
  const uint8_t raw[] = {0x41, 0x24, 0xFF, 0x00, 0x42};
  char buffer[32];
  Text text(buffer, sizeof buffer);
  text.PutRaw(raw, 5);
  text.Put('|');
  text.PutRaw(raw, 2);
  text.Put('|');
  text.PutString("xyz\0w", 5);
  text.Put('|');
  text.PutString("xyz", 1);
  text.Terminate();
  EXPECT_STREQ(buffer, "A$\xFF|A$|xyz|x");
}

TEST(Text, AddressItems) {
  char buffer[256];
  Text text(buffer, sizeof buffer);
  text.PutAddressItems(0x91, "msISDN:", "12345", 17);
  text.Put('$');
  text.PutAddressItems(0x7F, "L:", "", 17);
  text.Terminate();
  EXPECT_STREQ(buffer,
               "Numbering Plan Indicator:1$Nature of Address:1$Extension:1$msISDN:12345$"
               "Numbering Plan Indicator:15$Nature of Address:7$Extension:0$L:");
}

TEST(Text, DropLastOnlyRemovesThatCharacter) {
  char buffer[16];
  Text text(buffer, sizeof buffer);
  text.Put("a$");
  text.DropLast('$');
  text.DropLast('$');
  text.Terminate();
  EXPECT_STREQ(buffer, "a");
}

}  // namespace
}  // namespace md::text
