// The summary of --stats over bare TCAP frames at chosen times: answers
// matched to their invokes by transaction id and invoke id, the bound of the
// waiting table, the histogram's buckets and percentiles; and the progress
// line's timing and text.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "capture_command/decoder.h"
#include "capture_command/output.h"
#include "capture_command/progress.h"
#include "capture_command/stats.h"
#include "json_check.h"
#include "samples.h"

namespace md::captest {
namespace {

using capture::OperationStats;
using capture::Stats;
using capture::TimeHistogram;

// Bare TCAP messages (link type 147), each at its time in microseconds.
struct Timed {
  int64_t micros;
  Bytes tcap;
};

class StatsRun {
 public:
  explicit StatsRun(capture::CaptureOptions options = {}) : out_(nullptr) {
    options.lines = false;
    options_ = options;
    decoder_ = std::make_unique<capture::CaptureDecoder>(options, &out_, &counters_);
    decoder_->SetStats(&stats_);
  }
  void Add(int64_t micros, const Bytes& tcap) {
    decoder_->Frame(kLinktypeUser0, ++frames_, micros / 1000000, static_cast<uint32_t>(micros % 1000000),
                    capture::Span(tcap.data(), static_cast<uint32_t>(tcap.size())));
  }
  Stats& Finish() {
    stats_.Finish();
    return stats_;
  }
  std::string Table() {
    out_.Clear();
    stats_.WriteTable(&out_, options_);
    return std::string(out_.Data(), out_.Size());
  }
  std::string Json() {
    out_.Clear();
    stats_.WriteJson(&out_, options_);
    return std::string(out_.Data(), out_.Size());
  }
  Stats& stats() { return stats_; }

 private:
  capture::Output out_;
  capture::Counters counters_;
  capture::CaptureOptions options_;
  Stats stats_;
  std::unique_ptr<capture::CaptureDecoder> decoder_;
  uint64_t frames_ = 0;
};

const Bytes kSri = DialoguePortion(Dialogue::Request, kShortMsgGatewayContext, 3);

uint64_t Answered(const OperationStats& r) { return r.times != nullptr ? r.times->Count() : 0; }

TEST(TimeHistogram, BucketsExactBelowAMillisecondThenThreeDigits) {
  const struct {
    uint64_t micros;
    uint64_t lower;
  } cases[] = {
      {0, 0},
      {1, 1},
      {999, 999},
      {1000, 1000},
      {1009, 1000},
      {1010, 1010},
      {1234, 1230},
      {9999, 9990},
      {10000, 10000},
      {99999, 99900},
      {123456789, 123000000},
      {9999999999, 9990000000},
      {10000000000, 9990000000},  // past the last decade: the last bucket
      {UINT64_MAX, 9990000000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeHistogram::LowerBound(TimeHistogram::BucketOf(c.micros)), c.lower) << c.micros;
  }
  for (size_t b = 0; b < TimeHistogram::kBuckets; ++b) {
    ASSERT_EQ(TimeHistogram::BucketOf(TimeHistogram::LowerBound(b)), b) << b;
    if (b > 0) {
      ASSERT_LT(TimeHistogram::LowerBound(b - 1), TimeHistogram::LowerBound(b)) << b;
    }
  }
  EXPECT_EQ(TimeHistogram::BucketOf(UINT64_MAX), TimeHistogram::kBuckets - 1);
}

TEST(TimeHistogram, PercentilesByRankWithinMinAndMax) {
  TimeHistogram h;
  EXPECT_EQ(h.AtPermille(500), 0u);
  for (uint64_t ms = 100; ms >= 1; --ms) h.Add(ms * 1000);  // any order
  EXPECT_EQ(h.Count(), 100u);
  EXPECT_EQ(h.Min(), 1000u);
  EXPECT_EQ(h.Max(), 100000u);
  EXPECT_EQ(h.AtPermille(500), 50000u);
  EXPECT_EQ(h.AtPermille(990), 99000u);
  EXPECT_EQ(h.AtPermille(1000), 100000u);
  EXPECT_EQ(h.AtPermille(0), 1000u);  // rank 1

  // A time rounded down by its bucket is never reported below the minimum.
  TimeHistogram one;
  one.Add(1234567);
  EXPECT_EQ(one.AtPermille(500), 1234567u);
  EXPECT_EQ(one.AtPermille(990), 1234567u);

  TimeHistogram merged;
  merged.Merge(one);
  merged.Merge(h);
  EXPECT_EQ(merged.Count(), 101u);
  EXPECT_EQ(merged.Min(), 1000u);
  EXPECT_EQ(merged.Max(), 1234567u);
  EXPECT_EQ(merged.AtPermille(1000), 1234567u);
}

TEST(Stats, AnswersMatchByTransactionAndInvokeId) {
  StatsRun run;
  // Two dialogues with the same invoke id, answered in the other order; a
  // third invoke id in the first dialogue's Continue answered by the other side.
  run.Add(1000000, Begin(0x01, kSri, {Invoke(1, 45, kSriSmArg)}));
  run.Add(1001000, Begin(0x02, kSri, {Invoke(1, 45, kSriSmArg)}));
  run.Add(1003000, End(0x02, {}, {ReturnResult(1, 45, kSriSmRes)}));       // 2 ms
  run.Add(1007000, Continue(0x11, 0x01, {}, {ReturnResult(1, 45, {})}));   // 7 ms, no opcode
  run.Add(1008000, Continue(0x11, 0x01, {}, {Invoke(5, 7, kInsertSubscriberDataArg)}));
  run.Add(1008500, End(0x11, {}, {ReturnError(5, 34)}));                   // 0.5 ms, opcode from the invoke
  const Stats& s = run.Finish();
  const OperationStats& sri = s.Row(45);
  EXPECT_EQ(sri.invokes, 2u);
  EXPECT_EQ(sri.results, 2u);
  EXPECT_EQ(sri.unanswered, 0u);
  ASSERT_EQ(Answered(sri), 2u);
  EXPECT_EQ(sri.times->Min(), 2000u);
  EXPECT_EQ(sri.times->Max(), 7000u);
  const OperationStats& isd = s.Row(7);
  EXPECT_EQ(isd.returnErrors, 1u);
  ASSERT_EQ(isd.errorCodes.used, 1);
  EXPECT_EQ(isd.errorCodes.keys[0], 34);
  ASSERT_EQ(Answered(isd), 1u);
  EXPECT_EQ(isd.times->Min(), 500u);
  EXPECT_TRUE(s.Row(Stats::kUnknownRow).Empty());
}

TEST(Stats, WhatDoesNotMatchAnInvoke) {
  StatsRun run;
  run.Add(0, Begin(0x01, kSri, {Invoke(1, 45, kSriSmArg)}));
  run.Add(1000, End(0x01, {}, {ReturnResult(2, 45, {})}));  // another invoke id
  run.Add(2000, End(0x09, {}, {ReturnError(1, 27)}));        // another dialogue
  run.Add(3000, Begin(0x01, {}, {ReturnResult(1, 45, {})}));  // a Begin answers nothing
  run.Add(4000, End(0x05, {}, {Reject(1)}));
  const Stats& s = run.Finish();
  EXPECT_EQ(s.Row(45).invokes, 1u);
  EXPECT_EQ(s.Row(45).unanswered, 1u);
  EXPECT_EQ(Answered(s.Row(45)), 0u);
  const OperationStats& unknown = s.Row(Stats::kUnknownRow);
  EXPECT_EQ(unknown.results, 2u);
  EXPECT_EQ(unknown.returnErrors, 1u);
  EXPECT_EQ(unknown.rejects, 1u);
  EXPECT_EQ(s.Waiting(), 0u);
}

TEST(Stats, NotLastResultsCountWithoutAnswering) {
  StatsRun run;
  run.Add(0, Begin(0x01, kSri, {Invoke(1, 45, kSriSmArg)}));
  run.Add(1000, Continue(0x11, 0x01, {}, {ReturnResult(1, 45, {}, 0xA7)}));
  run.Add(5000, End(0x01, {}, {ReturnResult(1, 45, {})}));
  const Stats& s = run.Finish();
  EXPECT_EQ(s.Row(45).results, 2u);
  ASSERT_EQ(Answered(s.Row(45)), 1u);
  EXPECT_EQ(s.Row(45).times->Min(), 5000u);
  EXPECT_TRUE(s.Row(Stats::kUnknownRow).Empty());
}

TEST(Stats, AnInvokeRepeatedBeforeItsAnswerLeavesTheFirstUnanswered) {
  StatsRun run;
  run.Add(0, Begin(0x01, kSri, {Invoke(1, 45, kSriSmArg)}));
  run.Add(4000, Begin(0x01, kSri, {Invoke(1, 45, kSriSmArg)}));
  run.Add(5000, End(0x01, {}, {ReturnResult(1, 45, {})}));
  const Stats& s = run.Finish();
  EXPECT_EQ(s.Row(45).invokes, 2u);
  EXPECT_EQ(s.Row(45).unanswered, 1u);
  ASSERT_EQ(Answered(s.Row(45)), 1u);
  EXPECT_EQ(s.Row(45).times->Max(), 1000u);
}

TEST(Stats, DecodeFailuresByErrorName) {
  StatsRun run;
  run.Add(0, Begin(0x01, kSri, {Invoke(1, 47, H("30 03 04 01 00")), Invoke(2, 47, H("30 03 80 01 00")),
                                Invoke(3, 47, H("30 03 04 01 00"))}));
  const Stats& s = run.Finish();
  const OperationStats& r = s.Row(47);
  EXPECT_EQ(r.decodeFailures, 3u);
  ASSERT_EQ(r.failures.used, 2);
  EXPECT_STREQ(r.failures.keys[0], "BER_ERR_NO_DATA");
  EXPECT_EQ(r.failures.counts[0], 2u);
  EXPECT_STREQ(r.failures.keys[1], "BER_ERR_MISSING");
  EXPECT_EQ(r.unanswered, 3u);
}

// Invokes answered in a random order, far more than fill one probe run:
// every answer still finds its own invoke after the removals before it.
TEST(Stats, ManyWaitingInvokesAnsweredInAnyOrder) {
  StatsRun run;
  constexpr uint32_t kCount = 20000;
  for (uint32_t i = 0; i < kCount; ++i) {
    run.Add(int64_t{1000000} + i, Begin(0x10000 + i, kSri, {Invoke(static_cast<int32_t>(i % 7), 45, kSriSmArg)}));
  }
  std::vector<uint32_t> order(kCount);
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  TimeHistogram want;
  for (const uint32_t i : order) {
    // Answered (1000 + i) microseconds after its invoke... as near as the
    // frames' times allow: every answer at the same instant.
    run.Add(int64_t{3000000}, End(0x10000 + i, {}, {ReturnResult(static_cast<int32_t>(i % 7), 45, {})}));
    want.Add(3000000 - (1000000 + i));
  }
  const Stats& s = run.Finish();
  EXPECT_EQ(s.Row(45).unanswered, 0u);
  ASSERT_EQ(Answered(s.Row(45)), kCount);
  EXPECT_EQ(s.Row(45).times->Min(), want.Min());
  EXPECT_EQ(s.Row(45).times->Max(), want.Max());
  EXPECT_EQ(s.Row(45).times->AtPermille(500), want.AtPermille(500));
  EXPECT_TRUE(s.Row(Stats::kUnknownRow).Empty());
}

// Invokes never answered: the table stays within its size, the idle ones
// are dropped as unanswered, and a recent one is still answered.
TEST(Stats, TheWaitingTableIsBounded) {
  {
    StatsRun run;  // all within a minute: none idle, the table fills to its limit
    constexpr uint32_t kCount = 70000;
    for (uint32_t i = 0; i < kCount; ++i) run.Add(int64_t{1000} * i, Begin(i + 1, kSri, {Invoke(1, 45, kSriSmArg)}));
    EXPECT_LE(run.stats().Waiting(), Stats::kPendingSlots / 4 * 3);
    run.Add(int64_t{1000} * kCount, End(1, {}, {ReturnResult(1, 45, {})}));  // the first one is kept
    const Stats& s = run.Finish();
    EXPECT_EQ(Answered(s.Row(45)), 1u);
    EXPECT_EQ(s.Row(45).unanswered, kCount - 1);
  }
  {
    StatsRun run;  // one every 100 ms for three hours: the idle ones are dropped
    constexpr uint32_t kCount = 108000;
    for (uint32_t i = 0; i < kCount; ++i) {
      run.Add(int64_t{100000} * i, Begin(i + 1, kSri, {Invoke(1, 45, kSriSmArg)}));
      ASSERT_LE(run.stats().Waiting(), Stats::kPendingSlots / 4 * 3);
    }
    EXPECT_GE(run.stats().Row(45).unanswered, kCount - Stats::kPendingSlots);
    run.Add(int64_t{100000} * kCount, End(kCount, {}, {ReturnResult(1, 45, {})}));
    const Stats& s = run.Finish();
    ASSERT_EQ(Answered(s.Row(45)), 1u);
    EXPECT_EQ(s.Row(45).times->Min(), 100000u);
    EXPECT_EQ(s.Row(45).unanswered, kCount - 1);
  }
}

// Times at the ends of the range (a capture may hold any): no overflow (the
// sanitizers' build checks), the answer's time the whole distance.
TEST(Stats, TimesAtTheEndsOfTheRange) {
  Stats s;
  capture::TcapMessage begin;
  begin.type = capture::kTcapBegin;
  begin.otid.length = 1;
  begin.otid.octets[0] = 7;
  capture::TcapMessage end;
  end.type = capture::kTcapEnd;
  end.dtid = begin.otid;
  capture::Component invoke;
  invoke.type = capture::kComponentInvoke;
  invoke.hasInvokeId = invoke.hasOpcode = invoke.opcodeLocal = true;
  invoke.opcode = 45;
  capture::Component result = invoke;
  result.type = capture::kComponentReturnResultLast;
  result.hasOpcode = false;
  s.Add(begin, invoke, INT64_MIN, nullptr, nullptr);
  s.Add(end, result, INT64_MAX, nullptr, nullptr);
  s.Add(begin, invoke, INT64_MAX, nullptr, nullptr);
  s.Add(end, result, INT64_MIN, nullptr, nullptr);  // before its invoke: 0
  s.Finish();
  ASSERT_EQ(Answered(s.Row(45)), 2u);
  EXPECT_EQ(s.Row(45).times->Max(), UINT64_MAX);
  EXPECT_EQ(s.Row(45).times->Min(), 0u);
}

TEST(Stats, OpcodeFilterShowsItsRowsAndTheirTotal) {
  capture::CaptureOptions options;
  options.filter = true;
  options.opcodes[45] = true;
  StatsRun run(options);
  run.Add(0, Begin(0x01, kSri, {Invoke(1, 45, kSriSmArg), Invoke(2, 2, kUpdateLocationArg)}));
  run.Add(3000, End(0x01, {}, {ReturnResult(1, 45, {}), ReturnResult(2, 2, {}), ReturnError(9, 1)}));
  run.Finish();
  const std::string table = run.Table();
  EXPECT_NE(table.find("\n45     sendRoutingInfoForSM "), std::string::npos) << table;
  EXPECT_EQ(table.find("updateLocation"), std::string::npos) << table;
  EXPECT_EQ(table.find("unknown"), std::string::npos) << table;
  EXPECT_NE(table.find("\n-      total                                    1          1"), std::string::npos) << table;
  const std::string json = run.Json();
  EXPECT_EQ(mdtest::json::Check(json), "") << json;
  EXPECT_NE(json.find("\"opcode\":45,\"name\":\"sendRoutingInfoForSM\",\"invokes\":1,\"results\":1"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"responseTimeUs\":{\"min\":3000,\"median\":3000,\"p99\":3000,\"max\":3000}"), std::string::npos)
      << json;
}

TEST(Stats, JsonOfEveryKindOfRowIsValid) {
  StatsRun run;
  run.Add(0, Begin(0x01, kSri, {Invoke(1, 47, H("30 03 04 01 00")), Invoke(2, 200, H("30 00"))}));
  run.Add(10, End(0x01, {}, {ReturnError(1, 5), ReturnError(2, 6), Reject(7)}));
  run.Finish();
  const std::string json = run.Json();
  EXPECT_EQ(mdtest::json::Check(json), "") << json;
  EXPECT_NE(json.find("\"opcode\":200,\"name\":null"), std::string::npos) << json;
  EXPECT_NE(json.find("\"opcode\":null,\"name\":null,\"invokes\":0,\"results\":0,\"returnErrors\":0,\"rejects\":1"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"failures\":{\"BER_ERR_NO_DATA\":1,\"BER_ERR_OPCODE\":1}"), std::string::npos) << json;
}

TEST(ProgressLine, DrawnAfterASecondAtMostFourTimesASecondAndCleared) {
  capture::ProgressLine line(1000);
  char buffer[256];
  EXPECT_EQ(line.Clear(buffer, sizeof buffer), 0u);  // nothing drawn, nothing to clear
  EXPECT_FALSE(line.Due(999999999));
  ASSERT_TRUE(line.Due(1000000000));
  size_t n = line.Draw(2000000000, 123456, 500, 20000, buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, n), "\rmapdecode: 123456 frames, 50% of the file, 10000 components/s");
  EXPECT_FALSE(line.Due(2249999999));
  EXPECT_TRUE(line.Due(2250000000));
  // A shorter line blanks the tail of the longer one.
  n = line.Draw(4000000000, 9, 2000, 0, buffer, sizeof buffer);
  const std::string want = "\rmapdecode: 9 frames, 100% of the file, 0 components/s";
  ASSERT_EQ(n, 1 + std::string("mapdecode: 123456 frames, 50% of the file, 10000 components/s").size());
  EXPECT_EQ(std::string(buffer, want.size()), want);
  EXPECT_EQ(std::string(buffer + want.size(), n - want.size()), std::string(n - want.size(), ' '));
  n = line.Clear(buffer, sizeof buffer);
  std::string blank(n, ' ');
  blank.front() = '\r';
  blank.back() = '\r';
  EXPECT_EQ(std::string(buffer, n), blank);
  EXPECT_EQ(n, 1 + std::string("mapdecode: 123456 frames, 50% of the file, 10000 components/s").size() + 1);

  // A small buffer: cut and terminated, never overrun.
  capture::ProgressLine unknownSize(0);
  char small[12];
  std::fill(small, small + sizeof small, 'x');
  n = unknownSize.Draw(1000000000, 5, 0, 5, small, 8);
  EXPECT_EQ(n, 7u);
  EXPECT_EQ(std::string(small, 8), std::string("\rmapdec\0", 8));
  EXPECT_EQ(small[8], 'x');
}

}  // namespace
}  // namespace md::captest
