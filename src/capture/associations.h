// What the SCTP associations have carried, to tell a retransmitted DATA
// chunk (or a packet captured twice) from a new one: the TSNs each
// association has carried (Associations), and the chunks lately carried,
// each by its association, TSN and content (ChunkCopies). A chunk is a
// retransmission only when both know it: a TSN carried before with other
// content is a new message (tools that write captures by hand give every
// chunk TSN 0).
// Bounded: a window of the last kWindow TSNs below the highest one seen, for
// at most kAssociations associations (the least recently used one gives way
// to a new one); kBuckets * kWays chunk fingerprints.
#pragma once

#include <cstddef>
#include <cstdint>

namespace md::capture {

class Associations {
 public:
  static constexpr uint32_t kWindow = 4096;
  static constexpr size_t kAssociations = 256;

  // Seen records the TSN on the association (the hash of its addresses,
  // ports and verification tag) and tells whether it was carried before. A
  // TSN older than the window is taken as new.
  [[nodiscard]] bool Seen(uint64_t association, uint32_t tsn);
  // Reset forgets every association (a new capture).
  void Reset();

 private:
  struct Window {
    uint64_t key = 0;
    uint64_t used = 0;  // the clock of its last use; 0: free
    uint32_t highest = 0;
    uint64_t bits[kWindow / 64] = {};  // bit tsn % kWindow: carried
  };
  static constexpr size_t kProbe = 8;

  Window* Find(uint64_t key);

  Window windows_[kAssociations];
  uint64_t clock_ = 0;
  Window* last_ = nullptr;
};

// The fingerprints of the chunks lately carried: 64-bit hashes of the
// association, the TSN and the chunk's content. The bucket of a chunk
// follows its association and TSN, so that consecutive TSNs fall into
// consecutive buckets (the common case reads memory in order); a bucket
// keeps the latest kWays fingerprints that fall into it, so up to that many
// contents of one TSN are told apart.
class ChunkCopies {
 public:
  static constexpr int kBucketBits = 14;
  static constexpr size_t kBuckets = size_t{1} << kBucketBits;
  static constexpr size_t kWays = 8;

  // Carried records the fingerprint of a chunk with this TSN on the
  // association (its hash) and tells whether it was there already.
  [[nodiscard]] bool Carried(uint64_t association, uint32_t tsn, uint64_t fingerprint);
  // Record records it without looking: for a TSN the association has not
  // carried yet, whose content nothing can match.
  void Record(uint64_t association, uint32_t tsn, uint64_t fingerprint);
  // Reset forgets every fingerprint, at once: those of earlier captures are
  // kept under another generation, which no later one matches.
  void Reset() { ++generation_; }

 private:
  [[nodiscard]] static size_t BucketOf(uint64_t association, uint32_t tsn) {
    return ((association >> 40) + tsn / kWays) & (kBuckets - 1);
  }
  [[nodiscard]] uint64_t Stamped(uint64_t fingerprint) const {
    return (fingerprint ^ generation_ * 0xD6E8FEB86659FD93u) | 1;
  }
  // Into the bucket's oldest way: the ways are a ring, next_ its start.
  void Push(size_t bucket, uint64_t f) {
    buckets_[bucket][next_[bucket]] = f;
    next_[bucket] = static_cast<uint8_t>((next_[bucket] + 1) % kWays);
  }

  uint64_t buckets_[kBuckets][kWays] = {};  // 0: empty
  uint8_t next_[kBuckets] = {};
  uint64_t generation_ = 0;
};

}  // namespace md::capture
