#include "capture/associations.h"

namespace md::capture {

// The association's window: among the kProbe slots from its hash, the one
// of its key, or the free or least recently used one, cleared for it.
Associations::Window* Associations::Find(uint64_t key) {
  if (last_ != nullptr && last_->key == key) return last_;
  const size_t start = static_cast<size_t>((key * 0x9E3779B97F4A7C15u) >> 56) % kAssociations;
  Window* oldest = nullptr;
  for (size_t i = 0; i < kProbe; ++i) {
    Window* w = &windows_[(start + i) % kAssociations];
    if (w->used != 0 && w->key == key) return last_ = w;
    if (oldest == nullptr || w->used < oldest->used) oldest = w;
  }
  *oldest = Window{};
  oldest->key = key;
  return last_ = oldest;
}

bool Associations::Seen(uint64_t association, uint32_t tsn) {
  Window* w = Find(association);
  const uint64_t bit = uint64_t{1} << (tsn % 64);
  uint64_t& word = w->bits[(tsn % kWindow) / 64];
  if (w->used == 0) {  // the association's first chunk
    w->used = ++clock_;
    w->highest = tsn;
    word |= bit;
    return false;
  }
  w->used = ++clock_;
  const auto ahead = static_cast<int32_t>(tsn - w->highest);  // serial number arithmetic
  if (ahead > 0) {
    if (static_cast<uint32_t>(ahead) >= kWindow) {
      for (uint64_t& b : w->bits) b = 0;
    } else {
      for (uint32_t t = w->highest + 1; t != tsn; ++t) w->bits[(t % kWindow) / 64] &= ~(uint64_t{1} << (t % 64));
      word &= ~bit;
    }
    w->highest = tsn;
    word |= bit;
    return false;
  }
  if (static_cast<uint32_t>(-static_cast<int64_t>(ahead)) >= kWindow) return false;  // older than the window
  if (word & bit) return true;
  word |= bit;
  return false;
}

void Associations::Reset() {
  for (Window& w : windows_) w.used = 0;
  clock_ = 0;
  last_ = nullptr;
}

bool ChunkCopies::Carried(uint64_t association, uint32_t tsn, uint64_t fingerprint) {
  const uint64_t f = Stamped(fingerprint);
  const size_t bucket = BucketOf(association, tsn);
  for (uint64_t way : buckets_[bucket]) {
    if (way == f) return true;
  }
  Push(bucket, f);
  return false;
}

void ChunkCopies::Record(uint64_t association, uint32_t tsn, uint64_t fingerprint) {
  Push(BucketOf(association, tsn), Stamped(fingerprint));
}

}  // namespace md::capture
