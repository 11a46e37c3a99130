// Nothing reads an unspecified octet of the decode area. The driver clears
// only what a decode must find zero (MapClearAndDecodeParameter) and a list
// its entries as it writes them; a list's entries past its count are left as
// they were. So the same call over a decode area filled with 0xA5 and over
// a zeroed one must give the same result, status, error position, output
// buffer, view in both styles and live octets (the record's schema says
// which are live).
//
// Inputs: every fixture in every opcode's argument and result, in its own
// slot in every version and mutated; and the files of the fuzz corpora in
// MAPDECODE_CORPUS (directories separated by ':'; ctest names the working
// corpus and the fuzz preset's seeds), fuzz input layout.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "ber/liveness.h"
#include "entry/decode.h"
#include "entry/driver.h"
#include "entry/testing.h"
#include "fixtures.h"
#include "view/view.h"

namespace {

using md::entry::Call;
using md::entry::DecodeEntry;
using md::entry::DriverAreas;

constexpr uint8_t kPoison = 0xA5;
constexpr size_t kOutput = 2048;
constexpr size_t kView = 1 << 17;

// The live octets of the record a call filled, with their offsets. After a
// failed decode a CHOICE's octet need not name the alternative that was
// being written, nor a count the entries: the octets cleared before the
// decode are taken then.
struct Live {
  std::vector<uint32_t> offsets;
  std::vector<uint8_t> octets;
};
Live LiveOctets(const Call& call, const DriverAreas& areas, bool failed) {
  Live live;
  DecodeEntry entry;
  // No decode ran: the area is as the caller left it.
  if (call.length == 0 || !md::entry::EntryOf(call.componentType, &entry)) return live;
  const md::ber::SchemaFn schema = md::entry::DescribeSlot(entry, call.opcode).schema;
  if (schema == nullptr) return live;
  const auto* record = reinterpret_cast<const uint8_t*>(&areas.param);
  md::ber::ForEachLive(schema(), failed ? nullptr : record, 0, [&](uint32_t offset, uint32_t size) {
    for (uint32_t i = 0; i < size; ++i) {
      live.offsets.push_back(offset + i);
      live.octets.push_back(record[offset + i]);
    }
  });
  return live;
}

std::string Hex(const uint8_t* p, size_t n) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    s += kDigits[p[i] >> 4];
    s += kDigits[p[i] & 15];
  }
  return s;
}

// One call over an area filled with `fill`: everything a caller can see.
struct Seen {
  uint8_t result;
  uint16_t status;
  int32_t at;
  std::string output;
  std::string compact;
  std::string indented;
  Live live;
};
Seen CallOver(const Call& call, uint8_t fill) {
  static DriverAreas areas;
  static char out[kOutput];
  static char view[kView];
  std::memset(static_cast<void*>(&areas), fill, sizeof areas);
  std::memset(out, 'x', sizeof out);
  Seen s{};
  s.result = md::entry::MapDecodeAndRenderIn(&areas, call, out, &s.status, &s.at);
  s.output.assign(out, sizeof out);
  const md::view::DecodeOutcome outcome{s.result, out, s.status, s.at, &areas.param};
  s.compact.assign(view, md::view::WriteDecodedJson(call, outcome, md::view::JsonStyle::Compact, view, sizeof view));
  s.indented.assign(view, md::view::WriteDecodedJson(call, outcome, md::view::JsonStyle::Indented, view, sizeof view));
  s.live = LiveOctets(call, areas, md::entry::BerFailed(s.status));
  return s;
}

// Counts what the test covered, for its summary line.
struct Coverage {
  size_t calls = 0;
  size_t decoded = 0;
  size_t liveOctets = 0;
};

void ExpectSameOverPoison(const Call& call, Coverage* coverage) {
  const Seen zeroed = CallOver(call, 0);
  const Seen poisoned = CallOver(call, kPoison);
  ++coverage->calls;
  if (zeroed.status == 0 && zeroed.live.octets.size() > 0) ++coverage->decoded;
  coverage->liveOctets += zeroed.live.octets.size();
  const std::string where = "component " + std::to_string(call.componentType) + " opcode " +
                            std::to_string(call.opcode) + " version " + std::to_string(call.version) + " input " +
                            Hex(call.octets, call.length);
  ASSERT_EQ(poisoned.result, zeroed.result) << where;
  ASSERT_EQ(poisoned.status, zeroed.status) << where;
  ASSERT_EQ(poisoned.at, zeroed.at) << where;
  ASSERT_EQ(poisoned.output, zeroed.output) << where;
  ASSERT_EQ(poisoned.compact, zeroed.compact) << where;
  ASSERT_EQ(poisoned.indented, zeroed.indented) << where;
  ASSERT_EQ(poisoned.live.offsets, zeroed.live.offsets) << where;
  for (size_t i = 0; i < zeroed.live.octets.size(); ++i) {
    ASSERT_EQ(poisoned.live.octets[i], zeroed.live.octets[i])
        << where << ": live octet at offset " << zeroed.live.offsets[i];
  }
}

constexpr uint8_t kComponentTypes[] = {md::entry::kInvoke, md::entry::kReturnResultLast,
                                       md::entry::kReturnResultNotLast};

Call CallOf(const std::vector<uint8_t>& octets, uint8_t componentType, uint8_t opcode, uint8_t version,
            uint8_t direction = 0, uint8_t context = 0) {
  return Call{octets.data(), componentType, opcode, version, static_cast<uint8_t>(octets.size()), direction, context};
}

uint8_t TypeOf(DecodeEntry entry) {
  return entry == DecodeEntry::Argument ? md::entry::kInvoke : md::entry::kReturnResultLast;
}

TEST(PoisonedArea, EveryFixtureInEveryOpcode) {
  Coverage coverage;
  for (const md::test::Fixture& f : md::test::kFixtures) {
    const std::vector<uint8_t> octets = md::test::FromHex(f.hex);
    for (int opcode = 0; opcode < 256; ++opcode) {
      for (uint8_t type : kComponentTypes) {
        ExpectSameOverPoison(CallOf(octets, type, static_cast<uint8_t>(opcode), f.version, 0, 21), &coverage);
        if (HasFatalFailure()) return;
      }
    }
  }
  std::printf("fixtures in every opcode: %zu calls, %zu decoded a record, %zu live octets compared\n", coverage.calls,
              coverage.decoded, coverage.liveOctets);
  EXPECT_GT(coverage.decoded, std::size(md::test::kFixtures));
}

// Each fixture in its own slot, in every version, whole and mutated: cut
// short, an octet changed, a length octet off by one, an element repeated.
TEST(PoisonedArea, MutatedFixturesInTheirSlots) {
  std::mt19937 rng(2027);
  Coverage coverage;
  for (const md::test::Fixture& f : md::test::kFixtures) {
    const std::vector<uint8_t> octets = md::test::FromHex(f.hex);
    const uint8_t type = TypeOf(f.component);
    for (uint8_t version : {1, 2, 3}) {
      for (uint8_t direction : {0, 1, 2}) {
        ExpectSameOverPoison(CallOf(octets, type, f.opcode, version, direction, direction == 2 ? 25 : 21), &coverage);
      }
    }
    for (int k = 0; k < 200 && !octets.empty(); ++k) {
      std::vector<uint8_t> m = octets;
      const size_t at = rng() % m.size();
      switch (k % 4) {
        case 0: m.resize(at); break;
        case 1: m[at] = static_cast<uint8_t>(rng()); break;
        case 2: m[at] = static_cast<uint8_t>(m[at] + (rng() & 1 ? 1 : -1)); break;
        default: {
          const size_t n = 1 + rng() % 8;
          if (m.size() + n <= md::ber::kMaxParameter) m.insert(m.begin() + at, m.begin() + at, m.begin() + std::min(m.size(), at + n));
          break;
        }
      }
      ExpectSameOverPoison(CallOf(m, type, f.opcode, f.version), &coverage);
      if (HasFatalFailure()) return;
    }
  }
  std::printf("mutated fixtures: %zu calls, %zu decoded a record, %zu live octets compared\n", coverage.calls,
              coverage.decoded, coverage.liveOctets);
}

// The fuzz corpora: each file read as the fuzz target reads it (five control
// octets, then the parameter).
TEST(PoisonedArea, FuzzCorpora) {
  const char* dirs = std::getenv("MAPDECODE_CORPUS");
  if (dirs == nullptr || *dirs == 0) GTEST_SKIP() << "MAPDECODE_CORPUS names no corpus directory";
  std::vector<uint8_t> decoded;  // the opcodes a row decodes, as the fuzz target picks them
  for (int opcode = 0; opcode < 256; ++opcode) {
    const auto op = static_cast<uint8_t>(opcode);
    if (md::entry::Decodes(DecodeEntry::Argument, op) || md::entry::Decodes(DecodeEntry::Result, op)) {
      decoded.push_back(op);
    }
  }
  Coverage coverage;
  size_t files = 0;
  std::string list = dirs;
  for (size_t start = 0; start <= list.size();) {
    const size_t end = std::min(list.find(':', start), list.size());
    const std::string dir = list.substr(start, end - start);
    start = end + 1;
    if (dir.empty() || !std::filesystem::is_directory(dir)) continue;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
      if (!e.is_regular_file()) continue;
      std::ifstream in(e.path(), std::ios::binary);
      const std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (data.size() < 5) continue;
      ++files;
      // The control octets as the fuzz target reads them.
      const uint8_t mode = data[0];
      const std::vector<uint8_t> octets(data.begin() + 5,
                                        data.begin() + 5 + std::min<size_t>(data.size() - 5, md::ber::kMaxParameter));
      const uint8_t type = (mode & 3) == 3 ? mode : kComponentTypes[mode & 3];
      const uint8_t opcode = (mode & 0x04) ? data[1] : decoded[data[1] % decoded.size()];
      const uint8_t version = (mode & 0x08) ? data[2] : static_cast<uint8_t>(1 + data[2] % 3);
      const uint8_t direction = (mode & 0x10) ? data[3] : static_cast<uint8_t>(data[3] % 3);
      constexpr uint8_t kContexts[] = {0, 21, 25};
      const uint8_t context = (mode & 0x20) ? data[4] : kContexts[data[4] % 3];
      ExpectSameOverPoison(CallOf(octets, type, opcode, version, direction, context), &coverage);
      if (HasFatalFailure()) return;
    }
  }
  if (files == 0) GTEST_SKIP() << "no corpus file in " << dirs;
  std::printf("fuzz corpora: %zu files, %zu calls, %zu decoded a record, %zu live octets compared\n", files,
              coverage.calls, coverage.decoded, coverage.liveOctets);
}

}  // namespace

namespace {

// --- The clear plan ---------------------------------------------------------

using md::ber::ClearPlan;

std::string Ranges(const ClearPlan& p) {
  std::string s;
  for (uint8_t i = 0; i < p.count; ++i) {
    char range[16];
    std::snprintf(range, sizeof range, "%s%u+%u", i ? " " : "", p.ranges[i].offset, p.ranges[i].size);
    s += range;
  }
  return s;
}

TEST(ClearPlan, RangesAreMergedInOffsetOrder) {
  struct Case {
    const char* why;
    std::vector<std::pair<uint32_t, uint32_t>> added;  // offset, size
    const char* ranges;
  };
  const Case cases[] = {
      {"one range", {{4, 3}}, "4+3"},
      {"touching ranges join", {{0, 2}, {2, 2}}, "0+4"},
      {"overlapping ranges join", {{0, 4}, {2, 6}}, "0+8"},
      {"a range inside another", {{0, 8}, {2, 2}}, "0+8"},
      {"apart ranges stay apart, sorted", {{10, 2}, {0, 2}, {5, 1}}, "0+2 5+1 10+2"},
      {"a range that bridges two", {{0, 2}, {6, 2}, {1, 6}}, "0+8"},
      {"empty ranges are none", {{3, 0}, {0, 1}}, "0+1"},
  };
  for (const Case& c : cases) {
    ClearPlan p;
    for (const auto& [offset, size] : c.added) p.Add(offset, size);
    EXPECT_EQ(Ranges(p), c.ranges) << c.why;
  }
}

// More separate ranges than a plan holds: the closest are joined, so every
// octet added is still cleared and the ranges stay sorted and apart.
TEST(ClearPlan, OverflowJoinsTheClosestRanges) {
  ClearPlan p;
  std::vector<bool> added(2000, false);
  for (uint32_t k = 0; k < 40; ++k) {
    const uint32_t offset = (k * 37) % 40 * 40 + (k % 3);  // out of order, gaps of 37 to 39
    p.Add(offset, 2);
    added[offset] = added[offset + 1] = true;
  }
  ASSERT_EQ(p.count, ClearPlan::kRanges);
  std::vector<bool> cleared(2000, false);
  for (uint8_t i = 0; i < p.count; ++i) {
    if (i > 0) {
      EXPECT_GT(p.ranges[i].offset, p.ranges[i - 1].offset + p.ranges[i - 1].size);
    }
    for (uint32_t o = p.ranges[i].offset; o < p.ranges[i].offset + p.ranges[i].size; ++o) cleared[o] = true;
  }
  for (size_t o = 0; o < added.size(); ++o) {
    if (added[o]) {
      EXPECT_TRUE(cleared[o]) << "octet " << o;
    }
  }
}

}  // namespace
