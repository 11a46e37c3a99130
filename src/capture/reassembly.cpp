#include "capture/reassembly.h"

#include <cstring>

namespace md::capture {

// Whether the piece can belong to the slot's message: near its pieces, not
// before its first or after its last, and a first (last) piece not after
// (before) a piece held.
bool Reassembly::Fits(const Slot& s, uint32_t sequence, bool first, bool last) const {
  const auto place = static_cast<int32_t>(sequence - s.base);
  if (place <= s.high - static_cast<int32_t>(kMaxPieces) || place >= s.low + static_cast<int32_t>(kMaxPieces)) {
    return false;
  }
  if (s.hasFirst && place < s.firstPlace) return false;
  if (s.hasLast && place > s.lastPlace) return false;
  if (first && (s.hasFirst ? place != s.firstPlace : place > s.low)) return false;
  if (last && (s.hasLast ? place != s.lastPlace : place < s.high)) return false;
  return true;
}

void Reassembly::Drop(Slot* s) {
  s->used = false;
  const auto index = static_cast<uint8_t>(s - slots_);
  for (uint32_t i = 0; i < used_; ++i) {
    if (open_[i] == index) {
      open_[i] = open_[--used_];
      break;
    }
  }
}

Reassembly::Slot* Reassembly::Open(PieceKey key, uint32_t sequence) {
  Slot* slot = nullptr;
  if (used_ == kOpen) {
    // Full: the oldest message gives way.
    slot = &slots_[open_[0]];
    for (uint32_t i = 1; i < used_; ++i) {
      if (slots_[open_[i]].age < slot->age) slot = &slots_[open_[i]];
    }
    ++*incomplete_;
    Drop(slot);
  } else {
    for (Slot& s : slots_) {
      if (!s.used) {
        slot = &s;
        break;
      }
    }
  }
  slot->used = true;
  open_[used_++] = static_cast<uint8_t>(slot - slots_);
  slot->hasFirst = slot->hasLast = false;
  slot->inOrder = true;
  slot->key = key;
  slot->base = sequence;
  slot->low = slot->high = 0;
  slot->count = 0;
  slot->size = 0;
  slot->frameCount = 0;
  return slot;
}

Reassembly::Result Reassembly::Add(PieceKey key, uint32_t sequence, bool first, bool last, uint32_t tag,
                                   Span piece, FrameList frames, Span* message, uint32_t* tagOut,
                                   FrameList* messageFrames) {
  Slot* s = nullptr;
  for (uint32_t i = 0; i < used_; ++i) {
    Slot& candidate = slots_[open_[i]];
    if (candidate.key == key && Fits(candidate, sequence, first, last)) {
      s = &candidate;
      break;
    }
  }
  if (s == nullptr) s = Open(key, sequence);
  const auto place = static_cast<int32_t>(sequence - s->base);
  const uint32_t slot = static_cast<uint32_t>(s - slots_);
  if (s->count != 0 && place >= s->low && place <= s->high) {
    for (uint32_t i = 0; i < s->count; ++i) {
      if (s->pieces[i].place == place) return Result::Dropped;  // a repeated piece
    }
  }
  if (s->count == kMaxPieces || piece.size > kCapacity - s->size) {
    ++*incomplete_;
    Drop(s);
    return Result::Dropped;
  }
  if (piece.size != 0) std::memcpy(octets_[slot] + s->size, piece.base, piece.size);
  s->inOrder = s->inOrder && (s->count == 0 ? first : place == s->high + 1);
  s->pieces[s->count++] = Piece{place, s->size, piece.size};
  s->size += piece.size;
  for (uint32_t i = 0; i < frames.count && s->frameCount < kMaxFrames; ++i) {
    // A frame that carries several pieces is kept once in a row.
    if (s->frameCount == 0 || frames_[slot][s->frameCount - 1] != frames.frames[i]) {
      frames_[slot][s->frameCount++] = frames.frames[i];
    }
  }
  s->age = ++clock_;
  if (s->count == 1 || place < s->low) s->low = place;
  if (s->count == 1 || place > s->high) s->high = place;
  if (first) {
    s->hasFirst = true;
    s->firstPlace = place;
    s->tag = tag;
  }
  if (last) {
    s->hasLast = true;
    s->lastPlace = place;
  }
  if (!s->hasFirst || !s->hasLast || s->count != static_cast<uint32_t>(s->lastPlace - s->firstPlace) + 1) {
    return Result::Held;
  }
  // Every place from the first to the last is held once: the pieces as they
  // lie when they came in order, else copied out in their order.
  *tagOut = s->tag;
  *messageFrames = FrameList{frames_[slot], s->frameCount};
  Drop(s);
  if (s->inOrder) {
    *message = Span(octets_[slot], s->size);
    return Result::Complete;
  }
  uint32_t at = 0;
  for (int32_t p = s->firstPlace; p <= s->lastPlace; ++p) {
    for (uint32_t i = 0; i < s->count; ++i) {
      if (s->pieces[i].place != p) continue;
      std::memcpy(whole_ + at, octets_[slot] + s->pieces[i].offset, s->pieces[i].length);
      at += s->pieces[i].length;
      break;
    }
  }
  *message = Span(whole_, at);
  return Result::Complete;
}

void Reassembly::Finish() {
  *incomplete_ += used_;
  Reset();
}

bool Reassembly::Holds(uint64_t frame) const {
  for (uint32_t i = 0; i < used_; ++i) {
    const uint8_t slot = open_[i];
    for (uint32_t k = 0; k < slots_[slot].frameCount; ++k) {
      if (frames_[slot][k] == frame) return true;
    }
  }
  return false;
}

void Reassembly::Reset() {
  for (uint32_t i = 0; i < used_; ++i) slots_[open_[i]].used = false;
  used_ = 0;
  clock_ = 0;
}

}  // namespace md::capture
