// The application context of each dialogue seen so far, by transaction id:
// an open-addressing table that grows as the capture needs.
#pragma once

#include <cstdint>
#include <cstddef>
#include <vector>

#include "tcap.h"

namespace md::capture {

struct DialogueContext {
  uint8_t context = 0;
  uint8_t version = 0;
};

class Dialogues {
 public:
  Dialogues() : slots_(1024) {}

  // Set records the context of the dialogue whose side uses this id,
  // replacing an earlier dialogue's.
  void Set(const TransactionId& id, DialogueContext c);
  // Forget drops an id (a new dialogue without a context reuses it).
  void Forget(const TransactionId& id);
  // Find gives the context recorded for an id; false when none is.
  [[nodiscard]] bool Find(const TransactionId& id, DialogueContext* c) const;

 private:
  struct Slot {
    uint64_t key = 0;  // 0: empty
    DialogueContext value;
    bool live = false;  // false with a key: forgotten (the probe goes on past it)
  };
  static uint64_t Key(const TransactionId& id);
  [[nodiscard]] size_t Probe(uint64_t key) const;
  void Grow();

  std::vector<Slot> slots_;
  size_t used_ = 0;  // slots with a key
};

}  // namespace md::capture
