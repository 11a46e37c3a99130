#include "capture/dialogues.h"

namespace md::capture {

Dialogues::Key Dialogues::KeyOf(const TransactionId& id) {
  Key k;
  for (uint8_t i = 0; i < id.length; ++i) k.value = k.value << 8 | id.octets[i];
  k.length = id.length;
  return k;
}

// The slot of the key, or the empty slot where it would go.
size_t Dialogues::Probe(Key key) const {
  const size_t mask = slots_.size() - 1;
  // Fibonacci hashing: the high bits of the id times 2^64 / phi, which
  // spreads consecutive and patterned ids alike.
  const uint64_t h = (static_cast<uint64_t>(key.value) << 3 | key.length) * 0x9E3779B97F4A7C15u;
  size_t i = static_cast<size_t>(h >> shift_) & mask;
  while (slots_[i].state != kEmpty && !(slots_[i].key == key)) i = (i + 1) & mask;
  return i;
}

bool Dialogues::Kept(const Slot& s) const {
  if (s.state == kOpen) return now_ - s.seen < kIdleSeconds;
  return s.state == kEnded && closes_ - s.endedAt < kEndedKept;
}

// Rebuilds the table without the dropped ids and the ids ended long ago:
// twice as large when the ids kept fill a quarter of it, else at its size.
void Dialogues::Reset() {
  if (used_ != 0 || slots_.size() != kFirstSlots) slots_.assign(kFirstSlots, Slot{});
  spare_.clear();
  shift_ = 64 - 10;
  used_ = 0;
  closes_ = 0;
  now_ = 0;
}

void Dialogues::Rehash() {
  size_t kept = 0;
  for (const Slot& s : slots_) kept += Kept(s) ? 1 : 0;
  const size_t size = kept * 4 > slots_.size() ? slots_.size() * 2 : slots_.size();
  spare_.swap(slots_);  // the old slots; the spare one's memory is reused
  slots_.assign(size, Slot{});
  if (size != spare_.size()) shift_ -= 1;
  used_ = 0;
  for (const Slot& s : spare_) {
    if (!Kept(s)) continue;
    slots_[Probe(s.key)] = s;
    ++used_;
  }
}

Dialogues::Slot* Dialogues::Insert(Key key) {
  Slot* s = &slots_[Probe(key)];
  if (s->state == kEmpty) {
    if ((used_ + 1) * 2 > slots_.size()) {
      Rehash();
      s = &slots_[Probe(key)];
    }
    ++used_;
    s->key = key;
  }
  return s;
}

Dialogues::Slot* Dialogues::Lookup(Key key) {
  Slot* s = &slots_[Probe(key)];
  return s->state == kOpen || s->state == kEnded ? s : nullptr;
}

void Dialogues::Open(const TransactionId& otid, DialogueContext c) {
  if (otid.length == 0) return;
  Slot* s = Insert(KeyOf(otid));
  s->state = kOpen;
  s->context = c;
  s->peer = Key{};
  s->seen = now_;
}

void Dialogues::Forget(const TransactionId& id) {
  if (id.length == 0) return;
  if (Slot* s = Lookup(KeyOf(id))) s->state = kDropped;
}

void Dialogues::Respond(const TransactionId& otid, const TransactionId& dtid, DialogueContext c) {
  if (otid.length == 0) return;
  const Key self = KeyOf(otid), other = KeyOf(dtid);
  Slot* s = Insert(self);
  s->seen = now_;
  if (s->state == kOpen && s->peer == other && s->context == c) {
    return;  // a later Continue of the same dialogue
  }
  s->state = kOpen;
  s->context = c;
  s->peer = other;
  if (Slot* p = Lookup(other)) p->peer = self;
}

void Dialogues::Close(const TransactionId& dtid) {
  if (dtid.length == 0) return;
  const Key key = KeyOf(dtid);
  Slot* s = Lookup(key);
  if (s == nullptr || s->state != kOpen) return;
  ++closes_;
  s->state = kEnded;
  s->endedAt = closes_;
  if (s->peer.length == 0) return;
  Slot* p = Lookup(s->peer);
  if (p != nullptr && p->state == kOpen && p->peer == key) {
    p->state = kEnded;
    p->endedAt = closes_;
  }
}

bool Dialogues::Find(const TransactionId& id, DialogueContext* c) const {
  if (id.length == 0) return false;
  const Slot& s = slots_[Probe(KeyOf(id))];
  if (s.state != kOpen && s.state != kEnded) return false;
  *c = s.context;
  return true;
}

bool ContextOf(const TcapMessage& m, DialogueContext* c) {
  *c = DialogueContext{};
  if (m.hasContext) {
    if (m.context > 0xFF || m.version > 0xFF) return false;
    c->context = static_cast<uint8_t>(m.context);
    c->version = static_cast<uint8_t>(m.version);
    return true;
  }
  if (!m.hasContextName) return false;
  c->map = false;
  const uint32_t n = m.contextName.size;
  c->nameCut = n > kMaxContextName;
  c->nameLength = static_cast<uint8_t>(c->nameCut ? kMaxContextName : n);
  for (uint8_t i = 0; i < c->nameLength; ++i) c->name[i] = m.contextName.U8(i);
  return true;
}

bool Dialogues::Track(const TcapMessage& m, DialogueContext* c) {
  bool known = ContextOf(m, c);
  switch (m.type) {
    case kTcapBegin:
      // A new dialogue: its context, or none (an earlier dialogue may have
      // used the same id).
      if (known) {
        Open(m.otid, *c);
      } else {
        Forget(m.otid);
      }
      break;
    case kTcapContinue:
      // The first Continue names the responder's id; any Continue without a
      // dialogue portion takes its dialogue's context.
      if (!known) known = Find(m.dtid, c);
      if (known) Respond(m.otid, m.dtid, *c);
      break;
    case kTcapEnd:
      if (!known) known = Find(m.dtid, c);
      Close(m.dtid);
      break;
    case kTcapAbort:
      Close(m.dtid);
      break;
    default:
      break;
  }
  return known;
}

}  // namespace md::capture
