// The benchmark binary: times the decode driver (and the JNI entry over a
// JNIEnv without a JVM) on every case, counts heap allocations per call, and
// writes the case file and the batch files for the Java and the batch levels.
//
//   mapdecode_bench [--tsv=FILE] [--no-check] [benchmark flags]
//   mapdecode_bench --check
//   mapdecode_bench --emit-cases FILE   (NAME RESULT COMPONENT OPCODE VERSION
//                                         DIRECTION CONTEXT HEX, for Java)
//   mapdecode_bench --emit-batch CASE LINES FILE
//   mapdecode_bench --profile CASE CALLS   (the driver alone, for callgrind;
//                                           CASE may be a fuzz input file)
//   mapdecode_bench --profile-view CASE CALLS   (the decoded-record view)
//   mapdecode_bench --corpus-worst DIR...   (the slowest fuzz inputs against
//                                            the slowest decoding case)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "batch_format.h"
#include "cases.h"
#include "entry/driver.h"
#include "fake_jni.h"
#include "fuzz_input.h"
#include "view/view.h"

namespace md::bench {
namespace {

char outputBuffer[2048];

uint8_t CallDriver(const Case& c) {
  return entry::MapDecodeAndRender(c.call(), outputBuffer);
}

// The JNI entry over the fake environment; param and out stand for the Java
// arrays.
struct JniCall {
  FakeJni jni;
  std::vector<uint8_t> param;
  std::vector<uint8_t> out = std::vector<uint8_t>(2048);
  explicit JniCall(const Case& c) : param(c.octets) {
    if (param.empty()) param.push_back(0);  // a Java array of the null case may hold anything
  }
  jbyte Call(const Case& c) {
    return Java_com_kvo_qiv_pelt37_trub_toolkit_trace_common_getMtpMapDecode_In_1Decode(
        jni.env(), nullptr, FakeJni::Array(&param), c.componentType, c.opcode, c.version,
        static_cast<jint>(c.octets.size()), c.componentDirection, c.appContextId, FakeJni::Array(&out));
  }
};

// The compact decoded-record view of a case (the decode included), as the
// JNI library's view writes it.
char viewBuffer[1 << 16];
size_t CallView(const Case& c) {
  return view::WriteDecodeJson(c.call(), view::JsonStyle::Compact, viewBuffer, sizeof viewBuffer);
}

void BM_View(benchmark::State& state, const Case* c) {
  for (auto _ : state) {
    size_t n = CallView(*c);
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
}

void BM_Driver(benchmark::State& state, const Case* c) {
  const uint64_t before = AllocationCount();
  for (auto _ : state) {
    uint8_t r = CallDriver(*c);
    benchmark::DoNotOptimize(r);
    benchmark::ClobberMemory();
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_JniEntry(benchmark::State& state, const Case* c) {
  JniCall call(*c);
  const uint64_t before = AllocationCount();
  for (auto _ : state) {
    jbyte r = call.Call(*c);
    benchmark::DoNotOptimize(r);
    benchmark::ClobberMemory();
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

// The cost over the parameter's length: mo-ForwardSM with 8-bit user data
// of 0 to 186 octets.
void BM_DriverLength(benchmark::State& state) {
  const Case c = ForwardSMWithUserData(static_cast<uint8_t>(state.range(0)));
  for (auto _ : state) {
    uint8_t r = CallDriver(c);
    benchmark::DoNotOptimize(r);
    benchmark::ClobberMemory();
  }
  state.counters["octets"] = static_cast<double>(c.octets.size());
}

// For scale: clearing a decode area of 15 000 octets, the size the union
// reaches with the InsertSubscriberData record, as a whole-area clear would
// on every call.
void BM_ClearWholeArea(benchmark::State& state) {
  static uint8_t area[15000];
  for (auto _ : state) {
    std::memset(area, 0, sizeof area);
    benchmark::ClobberMemory();
  }
}

// Console output as usual, and one line per result in a TSV file for
// scripts/bench: level, case, ns per call; for the length sweep
// "length OCTETS NS" with the parameter's length in octets.
class TsvReporter : public benchmark::ConsoleReporter {
 public:
  explicit TsvReporter(const char* path)
      : ConsoleReporter(OO_None), tsv_(path ? std::fopen(path, "w") : nullptr) {}
  ~TsvReporter() override {
    if (tsv_) std::fclose(tsv_);
  }
  std::FILE* file() const { return tsv_; }
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    if (!tsv_) return;
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string name = run.run_name.function_name;
      const std::string arg = run.run_name.args;
      std::string level = name.substr(0, name.find('/'));
      std::string which = name.find('/') == std::string::npos ? arg : name.substr(name.find('/') + 1);
      if ((run.run_type == Run::RT_Iteration && run.repetitions <= 1) ||
                 (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min")) {
        auto octets = run.counters.find("octets");
        if (octets != run.counters.end()) which = std::to_string(static_cast<int>(octets->second.value));
        std::fprintf(tsv_, "%s\t%s\t%.2f\n", level.c_str(), which.c_str(), run.GetAdjustedRealTime());
        auto allocs = run.counters.find("allocs");
        if (allocs != run.counters.end())
          std::fprintf(tsv_, "allocs-%s\t%s\t%.4f\n", level.c_str(), which.c_str(), allocs->second.value);
      }
    }
    std::fflush(tsv_);
  }

 private:
  std::FILE* tsv_;
};

int CheckAll() {
  int failed = 0;
  for (const Case& c : Cases()) {
    const std::string problem = CheckCase(c);
    if (!problem.empty()) {
      std::fprintf(stderr, "case %s: %s\n", c.name.c_str(), problem.c_str());
      ++failed;
    }
  }
  for (uint8_t n = 0; n <= 186; n = static_cast<uint8_t>(n + 31)) {
    const Case c = ForwardSMWithUserData(n);
    const std::string problem = CheckCase(c);
    if (!problem.empty()) {
      std::fprintf(stderr, "case %s: %s\n", c.name.c_str(), problem.c_str());
      ++failed;
    }
  }
  if (failed == 0) std::fprintf(stderr, "all %zu cases decode and render as expected\n", Cases().size());
  return failed == 0 ? 0 : 1;
}

// Allocations over many calls of each case, outside the timing loops, so
// the figure does not depend on how often the benchmark ran a case.
void ReportAllocations(std::FILE* tsv) {
  constexpr int kCalls = 10000;
  // The counter itself: one vector's storage must count.
  {
    const uint64_t before = AllocationCount();
    std::vector<int> probe(16);
    benchmark::DoNotOptimize(probe.data());
    if (AllocationCount() == before) {
      std::fprintf(stderr, "the allocation counter counts nothing: allocations not reported\n");
      return;
    }
  }
  for (const Case& c : Cases()) {
    JniCall call(c);
    uint64_t before = AllocationCount();
    for (int i = 0; i < kCalls; ++i) benchmark::DoNotOptimize(CallDriver(c));
    const uint64_t driver = AllocationCount() - before;
    before = AllocationCount();
    for (int i = 0; i < kCalls; ++i) benchmark::DoNotOptimize(call.Call(c));
    const uint64_t jni = AllocationCount() - before;
    std::fprintf(stderr, "allocations over %d calls of %s: driver %llu, JNI entry %llu\n", kCalls, c.name.c_str(),
                 static_cast<unsigned long long>(driver), static_cast<unsigned long long>(jni));
    if (tsv) {
      std::fprintf(tsv, "allocs\t%s\t%llu\n", c.name.c_str(), static_cast<unsigned long long>(driver + jni));
    }
  }
}

// A fuzz input file as the fuzz target reads it; false when it cannot be read
// or is too short.
bool ReadFuzzInput(const char* path, std::vector<uint8_t>* data, entry::Call* call) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  data->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return fuzz::ParseControl(data->data(), data->size(), call);
}

// Calls the driver (or the view) `calls` times on one case, or on a fuzz
// input file (a name with a '/'), for a profiler.
int Profile(const char* name, long calls, bool view) {
  if (std::strchr(name, '/') != nullptr) {
    std::vector<uint8_t> data;
    entry::Call call;
    if (!ReadFuzzInput(name, &data, &call)) {
      std::fprintf(stderr, "cannot read the fuzz input %s\n", name);
      return 1;
    }
    for (long i = 0; i < calls; ++i) {
      if (view) {
        benchmark::DoNotOptimize(view::WriteDecodeJson(call, view::JsonStyle::Compact, viewBuffer, sizeof viewBuffer));
      } else {
        benchmark::DoNotOptimize(entry::MapDecodeAndRender(call, outputBuffer));
      }
    }
    return 0;
  }
  for (const Case& c : Cases()) {
    if (c.name != name) continue;
    for (long i = 0; i < calls; ++i) {
      if (view) {
        benchmark::DoNotOptimize(CallView(c));
      } else {
        benchmark::DoNotOptimize(CallDriver(c));
      }
    }
    return 0;
  }
  std::fprintf(stderr, "no case %s\n", name);
  return 1;
}

// Nanoseconds per driver call on `call`: the best of five rounds, each long
// enough for the clock (about 50 us), so that one slow round does not count.
double NsPerCall(const entry::Call& call) {
  using Clock = std::chrono::steady_clock;
  long calls = 1;
  for (;;) {
    const auto start = Clock::now();
    for (long i = 0; i < calls; ++i) benchmark::DoNotOptimize(entry::MapDecodeAndRender(call, outputBuffer));
    if (Clock::now() - start > std::chrono::microseconds(50) || calls >= (1L << 20)) break;
    calls *= 2;
  }
  double best = 1e300;
  for (int round = 0; round < 5; ++round) {
    const auto start = Clock::now();
    for (long i = 0; i < calls; ++i) benchmark::DoNotOptimize(entry::MapDecodeAndRender(call, outputBuffer));
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / calls;
    best = std::min(best, ns);
  }
  return best;
}

// Times every input of the given fuzz corpus folders as the fuzz target
// reads them (control octets, then the parameter) and every bench case that
// decodes, in one run; prints the slowest inputs, the slowest case and the
// ratio of the two. Exit 1 when no input was read.
int CorpusWorst(int count, char** dirs) {
  double slowestCase = 0;
  std::string slowestName;
  for (const Case& c : Cases()) {
    // Every case decodes but these two (the other operations than the
    // short-message ones render nothing, so their result says nothing).
    if (c.name == "null" || c.name == "decode-error") continue;
    const double ns = NsPerCall(c.call());
    if (ns > slowestCase) {
      slowestCase = ns;
      slowestName = c.name;
    }
  }
  struct Timed {
    double ns;
    std::string path;
  };
  std::vector<Timed> timed;
  for (int d = 0; d < count; ++d) {
    std::error_code error;
    for (const auto& file : std::filesystem::directory_iterator(dirs[d], error)) {
      if (!file.is_regular_file()) continue;
      std::vector<uint8_t> data;
      entry::Call call;
      if (!ReadFuzzInput(file.path().c_str(), &data, &call)) continue;
      timed.push_back({NsPerCall(call), file.path().string()});
    }
  }
  if (timed.empty()) {
    std::fprintf(stderr, "no corpus input read\n");
    return 1;
  }
  std::sort(timed.begin(), timed.end(), [](const Timed& a, const Timed& b) { return a.ns > b.ns; });
  std::printf("corpus inputs timed: %zu\n", timed.size());
  for (size_t i = 0; i < timed.size() && i < 5; ++i) std::printf("  %8.1f ns  %s\n", timed[i].ns, timed[i].path.c_str());
  std::printf("slowest bench case: %s %.1f ns\n", slowestName.c_str(), slowestCase);
  std::printf("worst input / slowest case: %.2f\n", timed[0].ns / slowestCase);
  return 0;
}

int EmitCases(const char* path) {
  std::ofstream out(path);
  for (const Case& c : Cases()) {
    char head[64];
    std::snprintf(head, sizeof head, "%d %02X %d %d %d %d", c.result, c.componentType, c.opcode, c.version,
                  c.componentDirection, c.appContextId);
    out << c.name << ' ' << head << ' ' << Hex(c.octets) << '\n';
  }
  return out ? 0 : 1;
}

int EmitBatch(const char* name, long lines, const char* path) {
  for (const Case& c : Cases()) {
    if (c.name != name) continue;
    std::FILE* f = std::fopen(path, "w");
    if (!f) return 1;
    const std::string line = BatchLine(c) + '\n';
    for (long i = 0; i < lines; ++i) std::fwrite(line.data(), 1, line.size(), f);
    return std::fclose(f) == 0 ? 0 : 1;
  }
  std::fprintf(stderr, "no case %s\n", name);
  return 1;
}

}  // namespace
}  // namespace md::bench

int main(int argc, char** argv) {
  using namespace md::bench;
  if (argc == 2 && std::strcmp(argv[1], "--check") == 0) return CheckAll();
  if (argc == 3 && std::strcmp(argv[1], "--emit-cases") == 0) return EmitCases(argv[2]);
  if (argc == 4 && std::strcmp(argv[1], "--profile") == 0) return Profile(argv[2], std::atol(argv[3]), false);
  if (argc == 4 && std::strcmp(argv[1], "--profile-view") == 0) return Profile(argv[2], std::atol(argv[3]), true);
  if (argc >= 3 && std::strcmp(argv[1], "--corpus-worst") == 0) return CorpusWorst(argc - 2, argv + 2);
  if (argc == 5 && std::strcmp(argv[1], "--emit-batch") == 0) return EmitBatch(argv[2], std::atol(argv[3]), argv[4]);

  const char* tsvPath = nullptr;
  bool check = true;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--tsv=", 6) == 0) {
      tsvPath = argv[i] + 6;
    } else if (std::strcmp(argv[i], "--no-check") == 0) {
      check = false;
    } else {
      rest.push_back(argv[i]);
    }
  }
  if (CheckAll() != 0 && check) {
    std::fprintf(stderr, "cases do not decode as expected (--no-check to time them anyway)\n");
    return 1;
  }
  int restCount = static_cast<int>(rest.size());
  benchmark::Initialize(&restCount, rest.data());

  // With --benchmark_repetitions the TSV takes the fastest repetition: the
  // machine's other load only ever adds time.
  const auto min = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
  for (const Case& c : Cases()) {
    benchmark::RegisterBenchmark(("driver/" + c.name).c_str(), BM_Driver, &c)
        ->Unit(benchmark::kNanosecond)
        ->ComputeStatistics("min", min);
  }
  for (const Case& c : Cases()) {
    benchmark::RegisterBenchmark(("entry/" + c.name).c_str(), BM_JniEntry, &c)
        ->Unit(benchmark::kNanosecond)
        ->ComputeStatistics("min", min);
  }
  for (const Case& c : Cases()) {
    benchmark::RegisterBenchmark(("view/" + c.name).c_str(), BM_View, &c)
        ->Unit(benchmark::kNanosecond)
        ->ComputeStatistics("min", min);
  }
  benchmark::RegisterBenchmark("length", BM_DriverLength)
      ->DenseRange(0, 186, 31)
      ->Unit(benchmark::kNanosecond)
      ->ComputeStatistics("min", min);

  benchmark::RegisterBenchmark("reference/clear-15000-octets", BM_ClearWholeArea)
      ->Unit(benchmark::kNanosecond)
      ->ComputeStatistics("min", min);

  TsvReporter reporter(tsvPath);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  ReportAllocations(reporter.file());
  benchmark::Shutdown();
  return 0;
}
