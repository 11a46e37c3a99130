// Which octets of a decoded record are live, by the record's schema: every
// field, presence flag, count and choice octet, and of a list its count and
// its first `count` entries. A list's entries past its count are unspecified
// after a decode: nothing reads them, and nothing clears them.
//
// ClearPlan is what a decode must find cleared before it writes a record:
// the live octets with every list taken as empty (its count alone), as a few
// merged ranges. The plans are built once from the schemas, which are built
// from the decoders' own tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ber/schema.h"

namespace md::ber {

// ForEachLive calls visit(offset, size) for each live field of the record
// of `schema` at offset `at` of `record`, nested records and list entries
// taken field by field; of a CHOICE, the choice octet and the alternative it
// selects. With `record` null, what must be cleared before a decode: a list
// gives its count alone, a CHOICE every alternative.
template <class Visit>
void ForEachLive(const RecordSchema* schema, const uint8_t* record, uint32_t at, Visit&& visit) {
  const auto field = [&](const FieldSchema& f, uint32_t place) {
    if (f.kind == FieldKind::Record && f.schema != nullptr) {
      ForEachLive(f.schema(), record, place, visit);
    } else {
      visit(place, f.size);
    }
  };
  if (schema->form == RecordForm::List) {
    const FieldSchema& count = schema->fields[0];
    visit(at + count.offset, count.size);
    if (record == nullptr || schema->fieldCount < 2) return;
    const unsigned n = record[at + count.offset] < schema->capacity ? record[at + count.offset] : schema->capacity;
    for (unsigned i = 0; i < n; ++i) field(schema->fields[1], at + schema->fields[1].offset + i * schema->entrySize);
    return;
  }
  if (schema->form == RecordForm::Choice && record != nullptr && schema->fieldCount > 0) {
    // The alternatives may share their octets: the one the choice octet
    // selects is live.
    const FieldSchema& choice = schema->fields[0];
    visit(at + choice.offset, choice.size);
    for (uint8_t i = 1; i < schema->fieldCount; ++i) {
      if (schema->choices[i - 1] == record[at + choice.offset]) field(schema->fields[i], at + schema->fields[i].offset);
    }
    return;
  }
  for (uint8_t i = 0; i < schema->fieldCount; ++i) field(schema->fields[i], at + schema->fields[i].offset);
}

struct LiveRange {
  uint16_t offset;
  uint16_t size;
};

// The octets to clear before a decode, in offset order. A record with more
// separate ranges than a plan holds has its closest ones joined (the octets
// between them cleared too).
struct ClearPlan {
  static constexpr uint8_t kRanges = 24;
  uint8_t count = 0;
  LiveRange ranges[kRanges + 1] = {};  // one more while a range is added

  void Add(uint32_t offset, uint32_t size) {
    if (size == 0) return;
    uint32_t end = offset + size;
    // The ranges that overlap or touch [offset, end) are taken into it.
    uint8_t first = 0;
    while (first < count && ranges[first].offset + ranges[first].size < offset) ++first;
    uint8_t last = first;
    for (; last < count && ranges[last].offset <= end; ++last) {
      if (ranges[last].offset < offset) offset = ranges[last].offset;
      if (ranges[last].offset + ranges[last].size > end) end = ranges[last].offset + ranges[last].size;
    }
    // [first, last) becomes the one joined range.
    const uint8_t kept = static_cast<uint8_t>(first + 1);
    std::memmove(&ranges[kept], &ranges[last], (count - last) * sizeof(LiveRange));
    count = static_cast<uint8_t>(count - (last - first) + 1);
    ranges[first] = LiveRange{static_cast<uint16_t>(offset), static_cast<uint16_t>(end - offset)};
    if (count > kRanges) JoinClosest();
  }

  // The first range in line (most records have one; an empty plan's is
  // empty), the others apart.
  [[gnu::always_inline]] void Clear(uint8_t* record) const {
    std::memset(record + ranges[0].offset, 0, ranges[0].size);
    if (count > 1) ClearAfterFirst(record);
  }
  [[gnu::noinline]] void ClearAfterFirst(uint8_t* record) const {
    for (uint8_t i = 1; i < count; ++i) std::memset(record + ranges[i].offset, 0, ranges[i].size);
  }

 private:
  void JoinClosest() {
    uint8_t best = 0;
    uint32_t gap = UINT32_MAX;
    for (uint8_t i = 0; i + 1 < count; ++i) {
      const uint32_t g = ranges[i + 1].offset - (ranges[i].offset + ranges[i].size);
      if (g < gap) {
        gap = g;
        best = i;
      }
    }
    ranges[best].size = static_cast<uint16_t>(ranges[best + 1].offset + ranges[best + 1].size - ranges[best].offset);
    std::memmove(&ranges[best + 1], &ranges[best + 2], (count - best - 2) * sizeof(LiveRange));
    --count;
  }
};

// The plan of a record of `schema` (null: an empty plan). Ranges less than
// kJoinGap octets apart are joined: a fill's call costs more than clearing a
// few hundred octets more, and clearing an unspecified octet is harmless.
inline constexpr uint32_t kJoinGap = 256;
inline ClearPlan ClearPlanOf(const RecordSchema* schema) {
  ClearPlan plan;
  if (schema == nullptr) return plan;
  ForEachLive(schema, nullptr, 0, [&](uint32_t offset, uint32_t size) { plan.Add(offset, size); });
  ClearPlan joined;
  for (uint8_t i = 0; i < plan.count; ++i) {
    const LiveRange r = plan.ranges[i];
    LiveRange* last = joined.count > 0 ? &joined.ranges[joined.count - 1] : nullptr;
    if (last != nullptr && static_cast<uint32_t>(r.offset - (last->offset + last->size)) < kJoinGap) {
      last->size = static_cast<uint16_t>(r.offset + r.size - last->offset);
    } else {
      joined.ranges[joined.count++] = r;
    }
  }
  return joined;
}

}  // namespace md::ber
