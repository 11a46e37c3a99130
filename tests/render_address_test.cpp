// Address digits and the four address items.
#include <gtest/gtest.h>

#include "render/items.h"
#include "render/render.h"
#include "render_support.h"

namespace md::rtest {
namespace {

struct DigitsCase {
  const char* tbcd;
  uint8_t count;
  const char* digits;
  const char* why;
};

// RenderAddressDigits writes exactly the digit characters, no terminator:
// the octets behind them keep what they held.
TEST(RenderAddressDigits, WritesDigitsOnly) {
  const DigitsCase cases[] = {
      {"21 43 65 87", 8, "12345678", "even count"},
      {"21 43 65 F7", 7, "1234567", "odd count, filler in the last high nibble"},
      {"21 F3", 4, "123", "filler octet ends the digits early"},
      {"21 FF", 3, "12?", "odd count over a 0xFF octet prints ?"},
      {"21 43", 0, "", "count 0"},
      {"A1 CB ED 8F", 8, "1:;<=>?8", "nibbles A..F print as : ; < = > ?"},
      {"21 3F 65", 6, "12?356", "a low nibble F does not end the digits"},
      {"21 F3 65 87", 8, "123", "digits behind a filler octet are not printed"},
      {"F1 22", 3, "1", "filler first, odd count writes the same digit again"},
      {"FF 22", 3, "?", "0xFF first, odd count writes ?"},
      {"FF 22", 4, "", "0xFF first, even count writes nothing"},
      {"21", 1, "1", "count 1 takes the low nibble"},
      {"10 32 54 76 98 10 32 54", 16, "0123456789012345", "16 digits"},
  };
  for (const DigitsCase& c : cases) {
    SCOPED_TRACE(c.why);
    const std::vector<uint8_t> tbcd = Hex(c.tbcd);
    char dest[48];
    std::memset(dest, kSentinel, sizeof dest);
    render::RenderAddressDigits(dest, tbcd.data(), c.count);
    const size_t n = std::strlen(c.digits);
    EXPECT_EQ(std::string(dest, n), c.digits);
    for (size_t i = n; i < sizeof dest; ++i) EXPECT_EQ(dest[i], kSentinel) << "octet " << i;
  }
}

// The conversion one digit at a time, as it reads in words: pairs up to a
// filler octet, whose low nibble is written unless it is 0xF; an odd count
// then writes the low nibble where the pairs stopped.
std::string DigitsOneByOne(const std::vector<uint8_t>& tbcd, uint8_t count) {
  std::string out;
  size_t i = 0;
  bool stopped = false;
  for (; i < count / 2u; ++i) {
    if ((tbcd[i] & 0xF0) == 0xF0) {
      if ((tbcd[i] & 0x0F) != 0x0F) out += static_cast<char>(0x30 + (tbcd[i] & 0x0F));
      stopped = true;
      break;
    }
    out += static_cast<char>(0x30 + (tbcd[i] & 0x0F));
    out += static_cast<char>(0x30 + (tbcd[i] >> 4));
  }
  if (count % 2 == 1) {
    if (stopped && (tbcd[i] & 0x0F) != 0x0F) out.pop_back();
    out += static_cast<char>(0x30 + (tbcd[i] & 0x0F));
  }
  return out;
}

// Every count over octets with and without fillers in every place, from
// exactly sized buffers: the same characters as one by one, nothing written
// behind them.
TEST(RenderAddressDigits, WordsGiveTheDigitsOneByOne) {
  uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<uint8_t>(seed >> 16);
  };
  for (uint8_t octets : {uint8_t{8}, uint8_t{19}, uint8_t{20}}) {
    for (int round = 0; round < 400; ++round) {
      std::vector<uint8_t> tbcd(octets);
      for (uint8_t& o : tbcd) {
        const uint8_t r = next();
        o = r < 200 ? static_cast<uint8_t>(r % 0xA0) : (r < 230 ? static_cast<uint8_t>(0xF0 | (r & 0x0F)) : r);
      }
      for (int count = 0; count <= 2 * octets; ++count) {
        SCOPED_TRACE(testing::Message() << "octets " << int(octets) << " count " << count << " " << testing::PrintToString(tbcd));
        const std::string expected = DigitsOneByOne(tbcd, static_cast<uint8_t>(count));
        char dest[48];
        std::memset(dest, kSentinel, sizeof dest);
        const char* end = render::WriteAddressDigits(dest, tbcd.data(), octets, static_cast<uint8_t>(count));
        ASSERT_EQ(std::string(dest, static_cast<size_t>(end - dest)), expected);
        for (size_t k = expected.size(); k < sizeof dest; ++k) ASSERT_EQ(dest[k], kSentinel) << "octet " << k;
        // Reading only the octets the count takes.
        const std::vector<uint8_t> exact(tbcd.begin(), tbcd.begin() + (count + 1) / 2);
        std::memset(dest, kSentinel, sizeof dest);
        render::RenderAddressDigits(dest, exact.data(), static_cast<uint8_t>(count));
        ASSERT_EQ(std::string(dest, expected.size()), expected);
        ASSERT_EQ(dest[expected.size()], kSentinel);
      }
    }
  }
}

constexpr auto kLabel = render::AddressTail("msISDN:");

// An address written from every start near the buffer's end: in place where
// the room is proven, through the scratch area otherwise; both give the
// prefix of the whole item that fits, and nothing behind the buffer.
TEST(AddressItems, CutAtTheBuffersEnd) {
  map::ISDNAddressString msisdn{};
  msisdn.indicator = 0xFF;
  msisdn.digitCount = 16;
  std::memset(msisdn.digits, 0x98, sizeof msisdn.digits);
  const std::string whole = AddressItems(15, 7, 1, "msISDN:", "8989898989898989");
  for (size_t start = kOut - whole.size() - 2; start < kOut; ++start) {
    SCOPED_TRACE(start);
    std::vector<char> area(kOut + 16, kSentinel);
    render::Text text(area.data(), static_cast<uint16_t>(kOut), static_cast<uint16_t>(start));
    render::PutAddress<kLabel>(text, msisdn);
    text.Terminate();
    const size_t fits = std::min(whole.size(), kOut - 1 - start);
    EXPECT_EQ(text.size(), start + fits);
    EXPECT_EQ(std::string(area.data() + start, fits), whole.substr(0, fits));
    EXPECT_EQ(area[start + fits], 0);
    for (size_t i = start + fits + 1; i < area.size(); ++i) ASSERT_EQ(area[i], kSentinel) << "at " << i;
  }
}

TEST(RenderAddressDigits, ThirtyEightDigits) {
  std::vector<uint8_t> tbcd(19, 0x98);
  char dest[39] = {};
  render::RenderAddressDigits(dest, tbcd.data(), 38);
  std::string expected;
  for (int i = 0; i < 19; ++i) expected += "89";
  EXPECT_EQ(std::string(dest), expected);
}

// Through the driver: the decoder's digit count (less one for a filler in the
// last high nibble) feeds the conversion, and the indicator gives the three
// number items. AlertServiceCentre prints two addresses and nothing else.
struct AddressCase {
  const char* msisdn;  // the ISDN-AddressString octets
  int npi, nature, ext;
  const char* digits;
};

TEST(AddressItems, ThroughAlertServiceCentre) {
  const AddressCase cases[] = {
      {"91 21 43 65 F7", 1, 1, 1, "1234567"},
      {"81 21 43", 1, 0, 1, "1234"},
      {"FF 21 43", 15, 7, 1, "1234"},
      {"7F 21", 15, 7, 0, "12"},
      {"00 21", 0, 0, 0, "12"},
      {"91 21 FF", 1, 1, 1, "12?"},
      {"91 21 F3 65", 1, 1, 1, "123"},
      {"91 F1", 1, 1, 1, "1"},
      {"91", 1, 1, 1, ""},
      {"91 10 32 54 76 98 10 32 54", 1, 1, 1, "0123456789012345"},
  };
  for (const AddressCase& c : cases) {
    SCOPED_TRACE(c.msisdn);
    const Rendered r = Render({.version = 2, .opcode = 64}, Tlv(0x30, Tlv(0x04, c.msisdn) + "04 01 91"));
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.text, "AlertSCReq$" + AddressItems(c.npi, c.nature, c.ext, "Alert MS ISDN:", c.digits) + "$" +
                          AddressItems(1, 1, 1, "SC address:", ""));
  }
}

}  // namespace
}  // namespace md::rtest
