// The application context of each dialogue, by transaction id: an
// open-addressing table. A dialogue's ids stay in it while the dialogue is
// open, and after its End or Abort while fewer than kEndedKept later
// dialogues have ended (so that a repeated End still finds its context);
// then the next rebuild of the table drops them. A dialogue that never ends
// is dropped the same way once kIdleSeconds of capture time have passed
// since its last Begin or Continue. So the table stays about as small as the
// capture's live dialogues, however long the capture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "capture/tcap.h"

namespace md::capture {

inline constexpr uint8_t kMaxContextName = 24;

// A dialogue's application context: a MAP one (context and version), or
// another, kept by its name's object identifier octets (the first
// kMaxContextName of them).
struct DialogueContext {
  uint8_t context = 0;
  uint8_t version = 0;
  bool map = true;
  uint8_t nameLength = 0;  // not MAP: the octets of name kept
  bool nameCut = false;    // not MAP: the name is longer than those
  uint8_t name[kMaxContextName] = {};

  bool operator==(const DialogueContext&) const = default;
};

// ContextOf gives the context that a message's dialogue portion names:
// false when it names none, or a MAP one whose context or version does not
// fit an octet.
[[nodiscard]] bool ContextOf(const TcapMessage& m, DialogueContext* c);

class Dialogues {
 public:
  static constexpr size_t kEndedKept = 4096;
  static constexpr int64_t kIdleSeconds = 600;
  static constexpr size_t kFirstSlots = 1024;

  Dialogues() : slots_(kFirstSlots) {}  // shift_ matches the 2^10 slots

  // Reset forgets every dialogue, keeping the table's memory when it has not grown.
  void Reset();

  // Open records a dialogue that a Begin opens with this context, replacing
  // any earlier dialogue of the id.
  void Open(const TransactionId& otid, DialogueContext c);
  // Forget drops an id (a Begin without a context reuses it).
  void Forget(const TransactionId& id);
  // Respond records the id a Continue names for its side (otid) with the
  // context, and links it with the other side's id (dtid), so that an End
  // drops both.
  void Respond(const TransactionId& otid, const TransactionId& dtid, DialogueContext c);
  // Close marks the dialogue of an End's or Abort's dtid, and its other side,
  // ended.
  void Close(const TransactionId& dtid);
  // SetTime sets the capture time (seconds) of the frame being read.
  void SetTime(int64_t seconds) { now_ = seconds; }
  // Find gives the context recorded for an id; false when none is.
  [[nodiscard]] bool Find(const TransactionId& id, DialogueContext* c) const;

  // Track reads one message: a Begin opens its dialogue with the context it
  // names (or forgets an earlier one of its id), a Continue records its
  // side, an End or Abort closes the dialogue. It gives the context of the
  // message's components, from the message or else from its dialogue; false
  // when neither tells it.
  [[nodiscard]] bool Track(const TcapMessage& m, DialogueContext* c);

  // Slots gives the table's size (for the tests of its bound).
  [[nodiscard]] size_t Slots() const { return slots_.size(); }

 private:
  enum State : uint8_t { kEmpty = 0, kOpen, kEnded, kDropped };
  struct Key {
    uint32_t value = 0;
    uint8_t length = 0;  // 0: no id
    bool operator==(const Key&) const = default;
  };
  struct Slot {
    Key key;
    State state = kEmpty;
    DialogueContext context;
    Key peer;
    uint32_t endedAt = 0;  // the count of Close calls when it ended
    int64_t seen = 0;      // the capture time of its last Begin or Continue
  };

  static Key KeyOf(const TransactionId& id);
  [[nodiscard]] size_t Probe(Key key) const;
  Slot* Insert(Key key);
  [[nodiscard]] Slot* Lookup(Key key);
  [[nodiscard]] bool Kept(const Slot& s) const;
  void Rehash();

  std::vector<Slot> slots_;
  std::vector<Slot> spare_;  // the slots before the last rebuild
  int shift_ = 64 - 10;      // the hash's bits that index the slots
  size_t used_ = 0;  // slots not empty (dropped ones included)
  uint32_t closes_ = 0;
  int64_t now_ = 0;
};

}  // namespace md::capture
