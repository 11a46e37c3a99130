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

constexpr auto kRun = ComposeRun("TP-MTI:%d$TP-RP:%d", "$TP-MR:");

TEST(Text, RunsAreComposedAtCompileTime) {
  static_assert(kRun.size == 23 && kRun.count == 2);
  EXPECT_EQ(std::string(kRun.text, kRun.size), "TP-MTI:0$TP-RP:0$TP-MR:");
  char buffer[32];
  char* end = WriteRun<kRun>(buffer, 3u, 1u);
  end = WriteDecimal(end, 255);
  EXPECT_EQ(std::string(buffer, static_cast<size_t>(end - buffer)), "TP-MTI:3$TP-RP:1$TP-MR:255");
  for (const auto& [value, text] : {std::pair{0u, "0"}, {9u, "9"}, {10u, "10"}, {99u, "99"}, {100u, "100"}}) {
    EXPECT_EQ(std::string(buffer, static_cast<size_t>(WriteDecimal(buffer, value) - buffer)), text);
  }
}

// A run cut at every capacity and from every start: the text is the prefix
// of the whole run that fits, exactly as the same octets appended one by
// one, and nothing is written behind the buffer.
TEST(Text, RunsAreCutWhereSingleAppendsWouldBe) {
  const std::string whole = "TP-MTI:3$TP-RP:1$TP-MR:255";
  const auto write = [](char* p) { return WriteDecimal(WriteRun<kRun>(p, 3u, 1u), 255); };
  for (uint16_t capacity = 0; capacity <= 24; ++capacity) {
    for (uint16_t start = 0; start <= capacity; ++start) {
      SCOPED_TRACE(testing::Message() << "capacity " << capacity << " start " << start);
      Guarded g;
      std::memset(g.buffer, '-', capacity);
      Text text(g.buffer, capacity, start);
      text.PutRun<40>(write);
      Guarded one;
      std::memset(one.buffer, '-', capacity);
      Text single(one.buffer, capacity, start);
      for (char c : whole) single.Put(c);
      EXPECT_EQ(text.size(), single.size());
      EXPECT_EQ(std::memcmp(g.area, one.area, sizeof g.area), 0);
      EXPECT_TRUE(g.GuardsIntact(capacity));
    }
  }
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
