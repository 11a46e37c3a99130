/*
 * Keeps dialogue contexts in an open-addressing table: Set, Find and Forget turn an id into a key,
 * and Probe gives its slot or the empty one where it belongs.
 */
#include "dialogues.h"

namespace md::capture {

uint64_t Dialogues::Key(const TransactionId& id) {
  uint64_t v = 0;
  for (uint8_t i = 0; i < id.length; ++i) v = v << 8 | id.octets[i];
  // The length keeps ids with leading zeros apart: 01 gives 9, 00 01 gives 10.
  return v << 3 | id.length;  // never 0 for an id that is present
}

// Ends because Set keeps at least half the slots empty. The mask needs a power of two, kept by
// doubling from 1024.
size_t Dialogues::Probe(uint64_t key) const {
  const size_t mask = slots_.size() - 1;
  size_t i = static_cast<size_t>((key * 0x9E3779B97F4A7C15u) >> 20) & mask;
  while (slots_[i].key != 0 && slots_[i].key != key) i = (i + 1) & mask;
  return i;
}

void Dialogues::Grow() {
  std::vector<Slot> old;
  old.swap(slots_);
  slots_.assign(old.size() * 2, Slot{});
  used_ = 0;
  for (const Slot& s : old) {
    // Forgotten keys give up their slots only here.
    if (!s.live) continue;
    Slot& to = slots_[Probe(s.key)];
    to = s;
    ++used_;
  }
}

void Dialogues::Set(const TransactionId& id, DialogueContext c) {
  if (id.length == 0) return;
  const uint64_t key = Key(id);
  Slot& s = slots_[Probe(key)];
  if (s.key == 0) {
    if ((used_ + 1) * 2 > slots_.size()) {
      Grow();
      // Grow has replaced the slots, so s is stale and the search starts over.
      return Set(id, c);
    }
    ++used_;
    s.key = key;
  }
  s.value = c;
  s.live = true;
}

void Dialogues::Forget(const TransactionId& id) {
  if (id.length == 0) return;
  Slot& s = slots_[Probe(Key(id))];
  if (s.key != 0) s.live = false;
}

bool Dialogues::Find(const TransactionId& id, DialogueContext* c) const {
  if (id.length == 0) return false;
  const Slot& s = slots_[Probe(Key(id))];
  if (s.key == 0 || !s.live) return false;
  *c = s.value;
  return true;
}

}  // namespace md::capture
