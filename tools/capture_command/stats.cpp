#include "stats.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ber/ber.h"
#include "entry/decode.h"

namespace md::capture {

namespace {

// The error-code key of a global (object identifier) error code.
constexpr int32_t kGlobalErrorCode = INT32_MIN;

uint64_t Pow10(int n) {
  uint64_t v = 1;
  while (n-- > 0) v *= 10;
  return v;
}

// The hash slot of an invoke's key.
size_t Hash(uint32_t tid, uint8_t length, int32_t invokeId) {
  const uint64_t key = (static_cast<uint64_t>(tid) << 8 | length) ^ static_cast<uint64_t>(static_cast<uint32_t>(invokeId)) << 40;
  return static_cast<size_t>((key * 0x9E3779B97F4A7C15u) >> (64 - 16));
}
static_assert(Stats::kPendingSlots == size_t{1} << 16, "Hash gives 16 bits");

uint32_t TidValue(const TransactionId& id) {
  uint32_t v = 0;
  for (uint8_t i = 0; i < id.length; ++i) v = v << 8 | id.octets[i];
  return v;
}

// ---- writing ----

void PutCell(Output* out, const char* text, int width, bool right) {
  const int n = static_cast<int>(std::strlen(text));
  if (right) {
    for (int i = n; i < width; ++i) out->Put(' ');
  }
  out->Put(text);
  if (!right) {
    for (int i = n; i < width; ++i) out->Put(' ');
  }
}

void PutCount(Output* out, uint64_t v, int width) {
  char s[24];
  std::snprintf(s, sizeof s, "%llu", static_cast<unsigned long long>(v));
  out->Put(' ');
  PutCell(out, s, width, true);
}

// A time in milliseconds with three decimals (microseconds).
void PutMillis(Output* out, const TimeHistogram* t, uint64_t micros, int width) {
  char s[32] = "-";
  if (t != nullptr && t->Count() != 0) {
    std::snprintf(s, sizeof s, "%llu.%03llu", static_cast<unsigned long long>(micros / 1000),
                  static_cast<unsigned long long>(micros % 1000));
  }
  out->Put(' ');
  PutCell(out, s, width, true);
}

// The items of a tally in the order `less` gives its keys.
template <class Key, int N, class Less, class Put>
void ForEachSorted(const Tally<Key, N>& t, Less less, Put put) {
  int order[N];
  for (int i = 0; i < t.used; ++i) order[i] = i;
  std::sort(order, order + t.used, [&](int a, int b) { return less(t.keys[a], t.keys[b]); });
  for (int i = 0; i < t.used; ++i) put(t.keys[order[i]], t.counts[order[i]]);
}

// The orders of the two tallies: error codes ascending, failures by name.
constexpr auto kCodeOrder = [](int32_t a, int32_t b) { return a < b; };
constexpr auto kNameOrder = [](const char* a, const char* b) { return std::strcmp(a, b) < 0; };

void PutErrorCodeName(Output* out, int32_t code) {
  if (code == kGlobalErrorCode) {
    out->Put("global");
  } else {
    out->PutSigned(code);
  }
}

// The table's columns after OPCODE and OPERATION.
constexpr const char* kCountHeads[] = {"INVOKES", "RESULTS", "ERRORS", "REJECTS", "FAILED", "ANSWERED", "UNANSWERED"};
constexpr const char* kTimeHeads[] = {"MIN_MS", "MEDIAN_MS", "P99_MS", "MAX_MS"};
constexpr int kOpcodeWidth = 6;
constexpr int kNameWidth = 31;  // alertServiceCentreWithoutResult
constexpr int kCountWidth = 10;
constexpr int kTimeWidth = 11;

// A tally as one column: "KEY:COUNT" items joined by commas (in the order
// `order` gives them), "other:COUNT" last; "-" when it holds nothing.
template <class Key, int N, class Order, class PutKey>
void PutTallyColumn(Output* out, const Tally<Key, N>& t, Order order, PutKey putKey) {
  if (t.used == 0 && t.other == 0) {
    out->Put('-');
    return;
  }
  bool first = true;
  ForEachSorted(t, order, [&](Key key, uint64_t n) {
    if (!first) out->Put(',');
    first = false;
    putKey(key);
    out->Put(':');
    out->PutUnsigned(n);
  });
  if (t.other != 0) {
    if (!first) out->Put(',');
    out->Put("other:");
    out->PutUnsigned(t.other);
  }
}

void PutTableRow(Output* out, const char* opcode, const char* name, const OperationStats& r) {
  PutCell(out, opcode, kOpcodeWidth, false);
  out->Put(' ');
  PutCell(out, name, kNameWidth, false);
  const TimeHistogram* t = r.times.get();
  const uint64_t answered = t != nullptr ? t->Count() : 0;
  for (const uint64_t v : {r.invokes, r.results, r.returnErrors, r.rejects, r.decodeFailures, answered, r.unanswered}) {
    PutCount(out, v, kCountWidth);
  }
  PutMillis(out, t, t != nullptr ? t->Min() : 0, kTimeWidth);
  PutMillis(out, t, t != nullptr ? t->AtPermille(500) : 0, kTimeWidth);
  PutMillis(out, t, t != nullptr ? t->AtPermille(990) : 0, kTimeWidth);
  PutMillis(out, t, t != nullptr ? t->Max() : 0, kTimeWidth);
  out->Put(' ');
  PutTallyColumn(out, r.errorCodes, kCodeOrder, [&](int32_t code) { PutErrorCodeName(out, code); });
  out->Put(' ');
  PutTallyColumn(out, r.failures, kNameOrder, [&](const char* failure) { out->Put(failure); });
  out->Put('\n');
}

// One row as an object, through the view's writer.
void WriteJsonRow(view::JsonOut* out, int opcode, const char* name, const OperationStats& r) {
  out->BeginObject();
  out->Key("opcode");
  if (opcode >= 0) {
    out->Number(static_cast<uint64_t>(opcode));
  } else {
    out->Null();
  }
  out->Key("name");
  if (name != nullptr) {
    out->PlainString(name);
  } else {
    out->Null();
  }
  const TimeHistogram* t = r.times.get();
  const uint64_t answered = t != nullptr ? t->Count() : 0;
  const struct {
    const char* key;
    uint64_t value;
  } counts[] = {{"invokes", r.invokes},           {"results", r.results}, {"returnErrors", r.returnErrors},
                {"rejects", r.rejects},           {"decodeFailures", r.decodeFailures},
                {"answered", answered},           {"unanswered", r.unanswered}};
  for (const auto& c : counts) {
    out->Key(c.key);
    out->Number(c.value);
  }
  out->Key("errorCodes");
  out->BeginObject();
  ForEachSorted(r.errorCodes, kCodeOrder, [&](int32_t code, uint64_t n) {
    if (code == kGlobalErrorCode) {
      out->Key("global");
    } else {
      char key[32];  // the writer copies a key in pieces of up to 16 octets
      out->Key(key, static_cast<size_t>(text::WriteSigned(key, code) - key));
    }
    out->Number(n);
  });
  if (r.errorCodes.other != 0) {
    out->Key("other");
    out->Number(r.errorCodes.other);
  }
  out->EndObject();
  out->Key("failures");
  out->BeginObject();
  ForEachSorted(r.failures, kNameOrder, [&](const char* failure, uint64_t n) {
    out->Key(failure);  // names of letters, digits, spaces, '.' and '_'
    out->Number(n);
  });
  if (r.failures.other != 0) {
    out->Key("other");
    out->Number(r.failures.other);
  }
  out->EndObject();
  out->Key("responseTimeUs");
  if (answered == 0) {
    out->Null();
  } else {
    out->BeginObject();
    out->Key("min");
    out->Number(t->Min());
    out->Key("median");
    out->Number(t->AtPermille(500));
    out->Key("p99");
    out->Number(t->AtPermille(990));
    out->Key("max");
    out->Number(t->Max());
    out->EndObject();
  }
  out->EndObject();
}

}  // namespace

const char* OperationName(int opcode) {
  return opcode >= 0 && opcode <= 0xFF ? entry::OperationName(static_cast<uint8_t>(opcode)) : nullptr;
}

// ---- TimeHistogram ----

size_t TimeHistogram::BucketOf(uint64_t micros) {
  if (micros < kExact) return static_cast<size_t>(micros);
  int decade = 0;  // micros in [10^(decade+3), 10^(decade+4))
  uint64_t scale = 10;  // 10^(decade+1): micros / scale has three digits
  while (decade + 1 < kDecades && micros >= scale * 1000) {
    ++decade;
    scale *= 10;
  }
  uint64_t digits = micros / scale;  // 100 to 999, more in the last decade
  if (digits > 999) digits = 999;
  return kExact + 900 * static_cast<size_t>(decade) + static_cast<size_t>(digits - 100);
}

uint64_t TimeHistogram::LowerBound(size_t bucket) {
  if (bucket < kExact) return bucket;
  const size_t i = bucket - kExact;
  return (100 + i % 900) * Pow10(static_cast<int>(i / 900) + 1);
}

void TimeHistogram::Add(uint64_t micros) {
  ++counts_[BucketOf(micros)];
  if (count_ == 0 || micros < min_) min_ = micros;
  if (count_ == 0 || micros > max_) max_ = micros;
  ++count_;
}

void TimeHistogram::Merge(const TimeHistogram& other) {
  if (other.count_ == 0) return;
  for (size_t i = 0; i < kBuckets; ++i) counts_[i] += other.counts_[i];
  if (count_ == 0 || other.min_ < min_) min_ = other.min_;
  if (count_ == 0 || other.max_ > max_) max_ = other.max_;
  count_ += other.count_;
}

uint64_t TimeHistogram::AtPermille(unsigned permille) const {
  if (count_ == 0) return 0;
  uint64_t rank = (count_ * permille + 999) / 1000;
  if (rank == 0) rank = 1;
  if (rank >= count_) return max_;  // the largest time is known exactly
  uint64_t seen = 0;
  for (size_t i = 0; i < kBuckets; ++i) {
    seen += counts_[i];
    if (seen >= rank) return std::clamp(LowerBound(i), min_, max_);
  }
  return max_;
}

// ---- Stats ----

Stats::Stats() : rows_(kRows), pending_(kPendingSlots) {}

size_t Stats::Probe(uint32_t tid, uint8_t length, int32_t invokeId) const {
  const size_t mask = kPendingSlots - 1;
  size_t i = Hash(tid, length, invokeId);
  while (pending_[i].tidLength != 0 &&
         !(pending_[i].tid == tid && pending_[i].tidLength == length && pending_[i].invokeId == invokeId)) {
    i = (i + 1) & mask;
  }
  return i;
}

// Removes the entry of a slot, moving later entries of its probe run back
// so that every entry stays reachable from its hash slot.
void Stats::Remove(size_t slot) {
  const size_t mask = kPendingSlots - 1;
  size_t hole = slot;
  pending_[hole] = Pending{};
  for (size_t j = (hole + 1) & mask; pending_[j].tidLength != 0; j = (j + 1) & mask) {
    const Pending& p = pending_[j];
    const size_t home = Hash(p.tid, p.tidLength, p.invokeId);
    // The entry stays when its home lies cyclically in (hole, j].
    const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
    if (stays) continue;
    pending_[hole] = p;
    pending_[j] = Pending{};
    hole = j;
  }
  --used_;
}

// Drops the invokes that have waited kIdleSeconds or more, as unanswered.
void Stats::Sweep(int64_t micros) {
  constexpr int64_t kIdle = kIdleSeconds * 1000000;
  const int64_t limit = micros < INT64_MIN + kIdle ? INT64_MIN : micros - kIdle;
  std::vector<Pending> kept;
  kept.reserve(used_);
  for (Pending& p : pending_) {
    if (p.tidLength == 0) continue;
    if (p.micros <= limit) {
      ++rows_[p.row].unanswered;
    } else {
      kept.push_back(p);
    }
    p = Pending{};
  }
  used_ = 0;
  for (const Pending& p : kept) {
    pending_[Probe(p.tid, p.tidLength, p.invokeId)] = p;
    ++used_;
  }
}

void Stats::Wait(const TransactionId& otid, int32_t invokeId, int row, int64_t micros) {
  // A sweep at most every eighth of the table's inserts, once it is half
  // full; past three quarters an invoke is not kept (no answer can match it).
  if (++inserts_ >= kPendingSlots / 8 && used_ >= kPendingSlots / 2) {
    Sweep(micros);
    inserts_ = 0;
  }
  const uint32_t tid = TidValue(otid);
  const size_t slot = Probe(tid, otid.length, invokeId);
  Pending& p = pending_[slot];
  if (p.tidLength != 0) {
    ++rows_[p.row].unanswered;  // the same id invoked again before an answer
  } else if (used_ >= kPendingSlots / 4 * 3) {
    ++rows_[static_cast<size_t>(row)].unanswered;
    return;
  } else {
    ++used_;
  }
  p.tid = tid;
  p.tidLength = otid.length;
  p.invokeId = invokeId;
  p.row = static_cast<uint16_t>(row);
  p.micros = micros;
}

int Stats::Answer(const TransactionId& dtid, int32_t invokeId, int64_t micros) {
  const size_t slot = Probe(TidValue(dtid), dtid.length, invokeId);
  const Pending p = pending_[slot];
  if (p.tidLength == 0) return -1;
  OperationStats& r = rows_[p.row];
  if (r.times == nullptr) r.times = std::make_unique<TimeHistogram>();
  r.times->Add(micros > p.micros ? static_cast<uint64_t>(micros) - static_cast<uint64_t>(p.micros) : 0);
  Remove(slot);
  return p.row;
}

void Stats::Add(const TcapMessage& m, const Component& c, int64_t micros, const DecodeCall* call, const char* why) {
  const bool local = c.hasOpcode && c.opcodeLocal && c.opcode >= 0 && c.opcode <= 0xFF;
  int row = local ? c.opcode : kUnknownRow;
  // An answer names its invoke's id and, as its dtid, the invoker's otid.
  const bool answerable = c.hasInvokeId && (m.type == kTcapContinue || m.type == kTcapEnd) && m.dtid.length != 0;
  switch (c.type) {
    case kComponentInvoke:
      if (c.hasInvokeId && (m.type == kTcapBegin || m.type == kTcapContinue) && m.otid.length != 0) {
        Wait(m.otid, c.invokeId, row, micros);
      }
      ++rows_[static_cast<size_t>(row)].invokes;
      break;
    case kComponentReturnResultNotLast:
      if (answerable) {
        const Pending& p = pending_[Probe(TidValue(m.dtid), m.dtid.length, c.invokeId)];
        if (p.tidLength != 0) row = p.row;
      }
      ++rows_[static_cast<size_t>(row)].results;
      break;
    case kComponentReturnResultLast:
    case kComponentReturnError:
    case kComponentReject: {
      const int invokeRow = answerable ? Answer(m.dtid, c.invokeId, micros) : -1;
      if (invokeRow >= 0) row = invokeRow;
      OperationStats& r = rows_[static_cast<size_t>(row)];
      if (c.type == kComponentReturnResultLast) {
        ++r.results;
      } else if (c.type == kComponentReject) {
        ++r.rejects;
      } else {
        ++r.returnErrors;
        r.errorCodes.Add(c.hasErrorCode ? c.errorCode : kGlobalErrorCode);
      }
      break;
    }
    default:
      return;
  }
  OperationStats& r = rows_[static_cast<size_t>(row)];
  if (why != nullptr) {
    ++r.decodeFailures;
    r.failures.Add(why);
  } else if (call != nullptr && entry::BerFailed(call->status)) {
    ++r.decodeFailures;
    r.failures.Add(ber::BerErrorName(entry::BerStatusCode(call->status)));
  }
}

void Stats::Finish() {
  for (Pending& p : pending_) {
    if (p.tidLength == 0) continue;
    ++rows_[p.row].unanswered;
    p = Pending{};
  }
  used_ = 0;
}

bool Stats::Shown(int row, const CaptureOptions& options) const {
  if (rows_[static_cast<size_t>(row)].Empty() && rows_[static_cast<size_t>(row)].unanswered == 0) return false;
  if (!options.filter) return true;
  return row != kUnknownRow && options.opcodes[row];
}

OperationStats Stats::Total(const CaptureOptions& options) const {
  OperationStats total;
  for (int row = 0; row < kRows; ++row) {
    if (!Shown(row, options)) continue;
    const OperationStats& r = rows_[static_cast<size_t>(row)];
    total.invokes += r.invokes;
    total.results += r.results;
    total.returnErrors += r.returnErrors;
    total.rejects += r.rejects;
    total.decodeFailures += r.decodeFailures;
    total.unanswered += r.unanswered;
    for (int i = 0; i < r.errorCodes.used; ++i) total.errorCodes.Add(r.errorCodes.keys[i], r.errorCodes.counts[i]);
    total.errorCodes.other += r.errorCodes.other;
    for (int i = 0; i < r.failures.used; ++i) total.failures.Add(r.failures.keys[i], r.failures.counts[i]);
    total.failures.other += r.failures.other;
    if (r.times != nullptr) {
      if (total.times == nullptr) total.times = std::make_unique<TimeHistogram>();
      total.times->Merge(*r.times);
    }
  }
  return total;
}

void Stats::WriteTable(Output* out, const CaptureOptions& options) const {
  PutCell(out, "OPCODE", kOpcodeWidth, false);
  out->Put(' ');
  PutCell(out, "OPERATION", kNameWidth, false);
  for (const char* h : kCountHeads) {
    out->Put(' ');
    PutCell(out, h, kCountWidth, true);
  }
  for (const char* h : kTimeHeads) {
    out->Put(' ');
    PutCell(out, h, kTimeWidth, true);
  }
  out->Put(" ERROR_CODES FAILURES\n");
  for (int row = 0; row < kRows; ++row) {
    if (!Shown(row, options)) continue;
    char opcode[8] = "-";
    const char* name = "unknown";
    if (row != kUnknownRow) {
      std::snprintf(opcode, sizeof opcode, "%d", row);
      name = OperationName(row);
      if (name == nullptr) name = "-";
    }
    PutTableRow(out, opcode, name, rows_[static_cast<size_t>(row)]);
  }
  PutTableRow(out, "-", "total", Total(options));
}

void Stats::WriteJson(Output* out, const CaptureOptions& options) const {
  out->PutJson([&](view::JsonOut* json) {
    json->BeginObject();
    json->Key("operations");
    json->BeginArray();
    for (int row = 0; row < kRows; ++row) {
      if (!Shown(row, options)) continue;
      WriteJsonRow(json, row == kUnknownRow ? -1 : row, row == kUnknownRow ? nullptr : OperationName(row),
                   rows_[static_cast<size_t>(row)]);
    }
    json->EndArray();
    json->Key("total");
    WriteJsonRow(json, -1, nullptr, Total(options));
    json->EndObject();
  });
  out->Put('\n');
}

}  // namespace md::capture
