// The TSNs each SCTP association has carried, to tell a retransmitted DATA
// chunk (or a packet captured twice) from a new one. Bounded: a window of
// the last kWindow TSNs below the highest one seen, for at most kAssociations
// associations (the least recently used one gives way to a new one).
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

}  // namespace md::capture
