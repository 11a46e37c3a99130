// The summary of a capture run (`--stats`): per operation, the invokes,
// results, return errors by error code, rejects, decode failures by error
// name, and the response times of the answered invokes, matched to their
// ReturnResultLast, ReturnError or Reject by transaction id and invoke id.
// Memory is bounded whatever the capture's length: one fixed-size histogram
// per operation seen, and a fixed table of the invokes waiting for an answer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "decoder.h"
#include "output.h"
#include "capture/tcap.h"

namespace md::capture {

// TimeHistogram counts response times in microseconds: one bucket per
// microsecond below 1 ms, then three significant digits (900 buckets a
// decade) up to 10^10 us; longer times fall into the last bucket. The count,
// minimum and maximum are exact; a percentile is its bucket's lower bound
// (so at most 1 % low), kept within the minimum and maximum.
class TimeHistogram {
 public:
  static constexpr uint64_t kExact = 1000;
  static constexpr int kDecades = 7;
  static constexpr size_t kBuckets = kExact + 900 * kDecades;

  void Add(uint64_t micros);
  void Merge(const TimeHistogram& other);
  [[nodiscard]] uint64_t Count() const { return count_; }
  [[nodiscard]] uint64_t Min() const { return min_; }
  [[nodiscard]] uint64_t Max() const { return max_; }
  // AtPermille gives the value of rank ceil(count * permille / 1000)
  // (at least rank 1): 500 the median, 990 the 99th percentile. 0 when empty.
  [[nodiscard]] uint64_t AtPermille(unsigned permille) const;

  // BucketOf and LowerBound: the bucket of a time and its lowest time.
  [[nodiscard]] static size_t BucketOf(uint64_t micros);
  [[nodiscard]] static uint64_t LowerBound(size_t bucket);

 private:
  uint64_t counts_[kBuckets] = {};
  uint64_t count_ = 0;
  uint64_t min_ = 0;
  uint64_t max_ = 0;
};

// A few counts by key (an error code, a failure's name), in the order first
// seen; keys past the capacity are counted together as `other`.
template <class Key, int N>
struct Tally {
  Key keys[N] = {};
  uint64_t counts[N] = {};
  int used = 0;
  uint64_t other = 0;

  void Add(Key k, uint64_t n = 1) {
    for (int i = 0; i < used; ++i) {
      if (keys[i] == k) {
        counts[i] += n;
        return;
      }
    }
    if (used == N) {
      other += n;
      return;
    }
    keys[used] = k;
    counts[used++] = n;
  }
};

// The counts of one operation (or of the components whose operation is not
// known, or of all).
struct OperationStats {
  uint64_t invokes = 0;
  uint64_t results = 0;  // ReturnResultLast and ReturnResultNotLast
  uint64_t returnErrors = 0;
  uint64_t rejects = 0;
  uint64_t decodeFailures = 0;  // MAP Decode Error, or found and not decoded
  uint64_t unanswered = 0;
  Tally<int32_t, 16> errorCodes;
  Tally<const char*, 16> failures;  // static names: BerErrorName or the reason not decoded
  std::unique_ptr<TimeHistogram> times;  // made on the first answer

  [[nodiscard]] bool Empty() const {
    return invokes == 0 && results == 0 && returnErrors == 0 && rejects == 0 && decodeFailures == 0;
  }
};

// OperationName gives the MAP name of a local operation code, or nullptr.
[[nodiscard]] const char* OperationName(int opcode);

class Stats {
 public:
  // Rows 0 to 255: the operation codes; kUnknownRow: components whose
  // operation is neither in them nor found from their invoke.
  static constexpr int kUnknownRow = 256;
  static constexpr int kRows = 257;
  // The invokes waiting for an answer; one not answered within kIdleSeconds
  // of capture time is counted unanswered and dropped.
  static constexpr size_t kPendingSlots = size_t{1} << 16;
  static constexpr int64_t kIdleSeconds = 600;

  Stats();

  // Add counts one component found at capture time `micros` (microseconds).
  // call is the decode made of it and why the reason it was not decoded
  // (nullptr for both: left out by --opcode, counted but not decoded).
  void Add(const TcapMessage& message, const Component& component, int64_t micros, const DecodeCall* call,
           const char* why);
  // Finish counts the invokes still waiting as unanswered.
  void Finish();

  // WriteTable and WriteJson write the summary of the rows whose operation
  // `options` keeps (all without --opcode), then the total over them: a
  // table with a header line, or one JSON object on one line.
  void WriteTable(Output* out, const CaptureOptions& options) const;
  void WriteJson(Output* out, const CaptureOptions& options) const;

  [[nodiscard]] const OperationStats& Row(int row) const { return rows_[static_cast<size_t>(row)]; }
  [[nodiscard]] size_t Waiting() const { return used_; }

 private:
  struct Pending {
    uint32_t tid = 0;
    uint8_t tidLength = 0;  // 0: an empty slot
    int32_t invokeId = 0;
    uint16_t row = 0;
    int64_t micros = 0;
  };

  [[nodiscard]] size_t Probe(uint32_t tid, uint8_t length, int32_t invokeId) const;
  void Wait(const TransactionId& otid, int32_t invokeId, int row, int64_t micros);
  // Answer removes the invoke that the answer matches and gives its row, or -1.
  int Answer(const TransactionId& dtid, int32_t invokeId, int64_t micros);
  void Sweep(int64_t micros);
  void Remove(size_t slot);
  [[nodiscard]] OperationStats Total(const CaptureOptions& options) const;
  [[nodiscard]] bool Shown(int row, const CaptureOptions& options) const;

  std::vector<OperationStats> rows_;
  std::vector<Pending> pending_;
  size_t used_ = 0;
  size_t inserts_ = 0;  // since the last sweep
};

}  // namespace md::capture
