// Robustness sweeps over the shared fixtures. Every prefix of every fixture
// is decoded in every decoder slot from an exactly sized heap buffer and
// rendered through the driver (tests/crosscheck.h); under the sanitizer build
// any read past a parameter's end fails the test. A second sweep runs each
// whole fixture through every opcode and component type.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "crosscheck.h"
#include "fixtures.h"

namespace md::test {
// Test names and failure messages show a fixture by its name.
void PrintTo(const Fixture& f, std::ostream* os) { *os << f.name; }
}  // namespace md::test

namespace {

using md::check::Call;
using md::check::CrossCheck;
using md::test::Fixture;
using md::test::FromHex;
using md::test::kFixtures;

// The direction hints worth telling apart: ForwardSM picks the TPDU
// direction from them (21 and 25 are the MO and MT relay contexts).
struct Hints {
  uint8_t componentDirection;
  uint8_t appContextId;
};
constexpr Hints kForwardSMHints[] = {{0, 0}, {1, 0}, {2, 0}, {0, 21}, {1, 25}};
constexpr Hints kPlainHints[] = {{0, 0}};

std::string Hex(const uint8_t* p, size_t n) {
  std::string s;
  char b[3];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(b, sizeof b, "%02x", p[i]);
    s += b;
  }
  return s;
}

// Runs calls through a CrossCheck and reports each disagreement with what is
// needed to replay it; after kMaxReports reports a sweep stops early.
class Sweeper {
 public:
  static constexpr int kMaxReports = 8;

  void Run(const Call& c) {
    const char* problem = check_.Run(c);
    if (problem == nullptr || Done()) return;
    ++reports_;
    ADD_FAILURE() << problem << ": type 0x" << std::hex << int{c.componentType} << std::dec << " opcode "
                  << int{c.opcode} << " version " << int{c.version} << " direction " << int{c.componentDirection}
                  << " context " << int{c.appContextId} << " parameter " << Hex(c.octets, c.length);
  }
  [[nodiscard]] bool Done() const { return reports_ >= kMaxReports; }
  [[nodiscard]] const CrossCheck& check() const { return check_; }

 private:
  CrossCheck check_;
  int reports_ = 0;
};

// SameOutcome tells whether two runs gave the same result, status and output.
bool SameOutcome(const CrossCheck& a, const CrossCheck& b) {
  return a.driverResult() == b.driverResult() && a.status() == b.status() &&
         std::memcmp(a.driverText(), b.driverText(), md::text::kOutputSize) == 0;
}

uint8_t TypeOf(const Fixture& f) {
  return f.component == md::test::kArg ? md::entry::kInvoke : md::entry::kReturnResultLast;
}

class FixtureSweep : public ::testing::TestWithParam<Fixture> {
 protected:
  void SetUp() override {
    octets_ = FromHex(GetParam().hex);
    ASSERT_FALSE(octets_.empty());
    ASSERT_LE(octets_.size(), md::ber::kMaxParameter) << "a parameter holds at most 255 octets";
  }
  std::vector<uint8_t> octets_;
};

// Every prefix (the empty one and the whole fixture included) in every
// argument and result slot, and opcode 255.
TEST_P(FixtureSweep, EveryPrefixInEverySlot) {
  Sweeper sweep;
  const uint8_t version = GetParam().version;
  std::vector<uint8_t> opcodes;
  for (int op = 0; op < 100; ++op) opcodes.push_back(static_cast<uint8_t>(op));
  opcodes.push_back(255);
  for (const uint8_t type : {md::entry::kInvoke, md::entry::kReturnResultLast}) {
    for (const uint8_t opcode : opcodes) {
      const bool forwardSM = opcode == 44 || opcode == 46;
      const auto& hints = forwardSM ? std::span<const Hints>(kForwardSMHints) : std::span<const Hints>(kPlainHints);
      for (const Hints& h : hints) {
        for (size_t n = 0; n <= octets_.size() && !sweep.Done(); ++n) {
          sweep.Run(Call{octets_.data(), type, opcode, version, static_cast<uint8_t>(n), h.componentDirection, h.appContextId});
        }
      }
    }
  }
}

// The whole fixture under every opcode, every component type the driver
// knows plus an unknown one, and versions 0 to 4. A ReturnResultNotLast must
// come out exactly like a ReturnResultLast.
TEST_P(FixtureSweep, WholeParameterUnderEveryOpcodeAndType) {
  Sweeper invoke;
  Sweeper last;
  Sweeper notLast;
  Sweeper unknown;
  const uint8_t n = static_cast<uint8_t>(octets_.size());
  for (int op = 0; op < 256 && !last.Done(); ++op) {
    const uint8_t opcode = static_cast<uint8_t>(op);
    for (uint8_t version = 0; version <= 4; ++version) {
      invoke.Run(Call{octets_.data(), md::entry::kInvoke, opcode, version, n, 1, 0});
      last.Run(Call{octets_.data(), md::entry::kReturnResultLast, opcode, version, n, 1, 0});
      notLast.Run(Call{octets_.data(), md::entry::kReturnResultNotLast, opcode, version, n, 1, 0});
      unknown.Run(Call{octets_.data(), 0xA3, opcode, version, n, 1, 0});
      EXPECT_TRUE(SameOutcome(last.check(), notLast.check())) << "opcode " << op << " version " << int{version};
    }
  }
}

// Decoding leaves nothing behind: a fixture gives the same result and text
// before and after a different fixture has been decoded and rendered.
TEST(FixtureSweepState, NoStateCarriesOverBetweenCalls) {
  constexpr size_t kCount = std::size(kFixtures);
  Sweeper first;
  Sweeper other;
  Sweeper again;
  for (size_t i = 0; i < kCount && !first.Done(); ++i) {
    const Fixture& f = kFixtures[i];
    const Fixture& g = kFixtures[(i + 1) % kCount];
    const std::vector<uint8_t> p = FromHex(f.hex);
    const std::vector<uint8_t> q = FromHex(g.hex);
    const Call call{p.data(), TypeOf(f), f.opcode, f.version, static_cast<uint8_t>(p.size()), 0, 0};
    first.Run(call);
    other.Run(Call{q.data(), TypeOf(g), g.opcode, g.version, static_cast<uint8_t>(q.size()), 1, 25});
    again.Run(call);
    EXPECT_TRUE(SameOutcome(first.check(), again.check())) << f.name;
  }
}

// The whole fixture in its own slot gives the expected error code (0 when
// it decodes), and the driver agrees with the exact-size decode.
TEST(FixtureSweepOwnSlot, WholeParameterGivesItsExpectedCode) {
  Sweeper sweep;
  for (const Fixture& f : kFixtures) {
    if (f.expect == md::test::kUnchecked) continue;
    const std::vector<uint8_t> p = FromHex(f.hex);
    sweep.Run(Call{p.data(), TypeOf(f), f.opcode, f.version, static_cast<uint8_t>(p.size()), 0, 0});
    EXPECT_EQ(f.expect, md::entry::BerStatusCode(sweep.check().status())) << f.name;
  }
}

std::string FixtureName(const ::testing::TestParamInfo<Fixture>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Fixtures, FixtureSweep, ::testing::ValuesIn(kFixtures), FixtureName);

}  // namespace
