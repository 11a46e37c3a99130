#include "selection.h"

#include <cstring>
#include <iterator>

#include "ber/schema.h"
#include "capture/hash.h"
#include "entry/decode.h"
#include "view/digits.h"

namespace md::capture {

namespace {

using ber::Companion;
using ber::FieldKind;
using ber::FieldSchema;
using ber::RecordForm;
using ber::RecordSchema;

// What the walk looks for.
struct Wanted {
  const DigitsPattern& imsi;
  const DigitsPattern& msisdn;
};

// An IMSI field's digits, as the view shows them: TBCD up to the filler.
bool ImsiMatches(const DigitsPattern& p, const uint8_t* octets, uint16_t size) {
  bool any = false;
  for (uint16_t i = 0; i < size; ++i) any = any || octets[i] != 0;
  if (!any) return false;
  char digits[view::kMaxDigits];
  return p.Matches(digits, static_cast<size_t>(view::WriteTbcdDigits(digits, octets, size) - digits));
}

// An address string's number: its digit count's digits.
bool NumberMatches(const DigitsPattern& p, const RecordSchema* schema, const uint8_t* record) {
  const int count = view::AddressDigitCount(schema, record);
  if (count <= 0) return false;
  char digits[view::kMaxDigits + 1];
  view::WriteAddressDigits(digits, schema, record, count);
  return p.Matches(digits, static_cast<size_t>(count));
}

bool IsImsiName(const char* name) { return name != nullptr && std::strncmp(name, "imsi", 4) == 0; }

bool Holds(const Wanted& w, const RecordSchema* schema, const uint8_t* record, unsigned depth);

bool FieldHolds(const Wanted& w, const FieldSchema& f, const uint8_t* record, unsigned depth) {
  const uint8_t* p = record + f.offset;
  if (f.kind == FieldKind::Digits) return w.imsi.given && IsImsiName(f.name) && ImsiMatches(w.imsi, p, f.size);
  if (f.kind == FieldKind::Record && f.schema != nullptr) return Holds(w, f.schema(), p, depth + 1);
  return false;
}

bool Holds(const Wanted& w, const RecordSchema* schema, const uint8_t* record, unsigned depth) {
  if (schema == nullptr || depth > 32) return false;
  if (schema->companion == Companion::AddressNumber) {
    return w.msisdn.given && NumberMatches(w.msisdn, schema, record);
  }
  switch (schema->form) {
    case RecordForm::Fields:
      for (uint8_t i = 0; i < schema->fieldCount; ++i) {
        if (FieldHolds(w, schema->fields[i], record, depth)) return true;
      }
      return false;
    case RecordForm::Choice: {
      if (schema->fieldCount == 0) return false;
      const uint8_t selected = record[schema->fields[0].offset];
      for (uint8_t i = 1; i < schema->fieldCount; ++i) {
        if (schema->choices[i - 1] == selected) return FieldHolds(w, schema->fields[i], record, depth);
      }
      return false;
    }
    case RecordForm::List: {
      if (schema->fieldCount != 2) return false;
      const FieldSchema& entries = schema->fields[1];
      unsigned n = record[schema->fields[0].offset];
      if (n > schema->capacity) n = schema->capacity;
      for (unsigned i = 0; i < n; ++i) {
        const uint8_t* e = record + entries.offset + i * schema->entrySize;
        if (entries.kind == FieldKind::Record && entries.schema != nullptr && Holds(w, entries.schema(), e, depth + 1)) {
          return true;
        }
        if (entries.kind == FieldKind::Digits && w.imsi.given && IsImsiName(entries.name) &&
            ImsiMatches(w.imsi, e, schema->entrySize)) {
          return true;
        }
      }
      return false;
    }
  }
  return false;
}

// The key of one side of a dialogue: its transaction id and its address (the
// global title's digits, else the point code, else the MTP3 point code of
// that side).
uint64_t SideKey(const TransactionId& id, const SccpMessage* sccp, bool calling) {
  uint64_t where = 0;
  if (sccp != nullptr) {
    const SccpAddress& a = calling ? sccp->calling : sccp->called;
    if (a.hasDigits && a.digits.size != 0) {
      where = HashOctets(a.digits, 1);
    } else if (a.hasPointCode) {
      where = 0x10000u | a.pointCode;
    } else if (sccp->label.present) {
      where = 0x20000u | (calling ? sccp->label.opc : sccp->label.dpc);
    }
  }
  uint32_t value = 0;
  for (uint8_t i = 0; i < id.length; ++i) value = value << 8 | id.octets[i];
  const uint64_t key = (where * 0x9E3779B97F4A7C15u) ^ (uint64_t{id.length} << 32 | value);
  return key != 0 ? key : 1;
}

}  // namespace

bool ParseDigitsPattern(const char* s, DigitsPattern* out) {
  *out = DigitsPattern{};
  size_t n = std::strlen(s);
  if (n > 0 && s[n - 1] == '*') {
    out->prefix = true;
    --n;
  }
  if (n == 0 || n > DigitsPattern::kMaxDigits) return false;
  for (size_t i = 0; i < n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out->digits[i] = s[i];
  }
  out->length = static_cast<uint8_t>(n);
  out->given = true;
  return true;
}

bool RecordHolds(const entry::Call& call, uint16_t status, const map::MapParam* param, const DigitsPattern& imsi,
                 const DigitsPattern& msisdn) {
  entry::DecodeEntry component;
  if (!entry::EntryOf(call.componentType, &component) || call.octets == nullptr || call.length == 0 ||
      entry::BerFailed(status))
    return false;
  const entry::SlotInfo slot = entry::DescribeSlot(component, call.opcode);
  const RecordSchema* schema = slot.schema != nullptr ? slot.schema() : nullptr;
  if (schema == nullptr || schema->size > entry::DecodeRecordSize(component, call.opcode)) return false;
  return Holds(Wanted{imsi, msisdn}, schema, reinterpret_cast<const uint8_t*>(param), 0);
}

uint64_t DialogueIds::Of(const SccpMessage* sccp, const TcapMessage& m, int64_t seconds) {
  if (seconds - swept_ > kIdleSeconds) Sweep(seconds);
  // A side is found by its id at its address, else by its id alone (a
  // message whose addresses are not those the other side used).
  auto find = [&](const TransactionId& id, bool calling) {
    auto it = sides_.find(SideKey(id, sccp, calling));
    if (it == sides_.end()) it = sides_.find(SideKey(id, nullptr, calling));
    return it;
  };
  uint64_t dialogue = 0;
  auto peer = sides_.end();
  if (m.type != kTcapBegin && m.type != kTcapUnidirectional && m.dtid.length != 0) peer = find(m.dtid, false);
  const bool found = peer != sides_.end();
  if (found) {
    dialogue = peer->second.dialogue;
    peer->second.seen = seconds;
  } else {
    dialogue = ++next_;
  }
  if (m.type == kTcapEnd || m.type == kTcapAbort) {
    if (found) Forget(peer->second.dialogue);
    return dialogue;
  }
  if (m.otid.length != 0 && m.type != kTcapUnidirectional) {
    Keys& keys = keys_[dialogue];
    keys.seen = seconds;
    for (const SccpMessage* where : {sccp, static_cast<const SccpMessage*>(nullptr)}) {
      const uint64_t key = SideKey(m.otid, where, true);
      Side& side = sides_[key];
      side.dialogue = dialogue;
      side.seen = seconds;
      bool kept = false;
      for (uint64_t k : keys.keys) kept = kept || k == key;
      for (uint64_t& k : keys.keys) {
        if (kept) break;
        if (k == 0) {
          k = key;
          kept = true;
        }
      }
    }
  }
  return dialogue;
}

void DialogueIds::Forget(uint64_t dialogue) {
  const auto it = keys_.find(dialogue);
  if (it == keys_.end()) return;
  for (uint64_t key : it->second.keys) {
    if (key != 0) sides_.erase(key);
  }
  keys_.erase(it);
}

void DialogueIds::Sweep(int64_t seconds) {
  swept_ = seconds;
  for (auto it = sides_.begin(); it != sides_.end();) {
    it = seconds - it->second.seen > kIdleSeconds ? sides_.erase(it) : std::next(it);
  }
  for (auto it = keys_.begin(); it != keys_.end();) {
    it = seconds - it->second.seen > kIdleSeconds ? keys_.erase(it) : std::next(it);
  }
}

}  // namespace md::capture
