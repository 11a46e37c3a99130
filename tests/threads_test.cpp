// Decodes share no read state: decodes on many threads at once give the
// texts they give alone. Worker threads only count; the checks run
// on the test's own thread.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "entry/driver.h"
#include "text/text.h"
#include "hex.h"

namespace {

using md::hex::Bytes;
using md::hex::Octets;

struct Case {
  uint8_t componentType;
  uint8_t opcode;
  uint8_t version;
  Bytes octets;
};

TEST(Threads, ConcurrentDecodesGiveTheirOneThreadTexts) {
  const std::vector<Case> cases = {
      {0xA1, 45, 3, Octets("30 16 80 05 91 21 43 65 F7 81 01 00 82 05 91 78 56 34 12 85 01 21 87 00")},
      {0xA2, 45, 3, Octets("30 20 04 08 62 02 11 32 54 76 98 F0 A0 14 81 05 91 78 56 34 12 04 04 00 00 00 07 "
                           "A6 05 81 03 91 78 56")},
      {0xA1, 46, 3, Octets("30 1C 84 05 91 78 56 34 12 82 05 91 21 43 65 F7 04 0C 11 05 04 91 21 43 00 00 A7 02 "
                           "C8 34")},
      {0xA1, 47, 2, Octets("30 14 04 05 91 21 43 65 F7 04 05 91 67 45 23 F1 0A 01 01 85 01 06")},
      {0xA1, 150, 3, Octets("30 03 04 01 07")},
      {0xA1, 64, 2, Octets("30 07 04 05 91 21 43 65 F7")},
      {0xA1, 48, 3, Octets("04 07 11 11 21 22 22 33 F3")},
  };
  struct Answer {
    uint8_t result;
    std::string text;
  };
  auto decode = [&](const Case& c, char* out) {
    out[0] = '\x7F';  // not a text: shows a call that writes nothing
    const uint8_t r = md::entry::MapDecodeAndRender(c.version, c.componentType, c.opcode,
                                                    static_cast<uint8_t>(c.octets.size()), c.octets.data(), out, 0, 0);
    return Answer{r, out[0] == '\x7F' ? std::string() : std::string(out)};
  };
  std::vector<Answer> expected;
  char out[md::text::kOutputSize];
  for (const Case& c : cases) expected.push_back(decode(c, out));
  EXPECT_EQ(expected[0].result, 1);
  EXPECT_EQ(expected[4].text, "MAP Decode Error");
  EXPECT_EQ(expected[6].text, "");

  constexpr int kThreads = 8;
  constexpr int kCalls = 20000;
  std::atomic<long> wrong{0};
  std::vector<std::thread> threads;
  for (int k = 0; k < kThreads; ++k) {
    threads.emplace_back([&, k] {
      char own[md::text::kOutputSize];
      long bad = 0;
      for (int i = 0; i < kCalls; ++i) {
        const size_t n = static_cast<size_t>(i * 7 + k) % cases.size();
        const Answer a = decode(cases[n], own);
        if (a.result != expected[n].result || a.text != expected[n].text) ++bad;
      }
      wrong += bad;
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(wrong.load(), 0) << "of " << kThreads * kCalls << " calls";
}

}  // namespace
