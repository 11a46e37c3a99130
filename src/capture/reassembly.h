// Reassembly of a message sent in pieces: the fragments of an SCTP user
// message, the segments of an SCCP XUDT or LUDT. A piece names its message
// (a key), its place (a sequence number, consecutive from the first piece
// to the last) and whether it is the first or the last. Pieces may come in
// any order; when every piece from the first to the last is there, the
// message is handed back whole. Bounded: at most kOpen messages open at
// once (a new one evicts the oldest), kMaxPieces pieces and kCapacity
// octets a message; a message evicted, too large or left open at the end is
// counted as incomplete.
#pragma once

#include <cstdint>

#include "capture/span.h"

namespace md::capture {

// The numbers of the frames that carried a message or a piece of one.
struct FrameList {
  const uint64_t* frames = nullptr;
  uint32_t count = 0;
};

struct PieceKey {
  uint64_t who = 0;    // the association, or the calling address
  uint64_t which = 0;  // the stream and message, or the local reference
  bool operator==(const PieceKey&) const = default;
};

class Reassembly {
 public:
  static constexpr uint32_t kOpen = 16;
  static constexpr uint32_t kMaxPieces = 64;
  static constexpr uint32_t kCapacity = 65535;
  static constexpr uint32_t kMaxFrames = 1024;  // the frames a message's pieces came in, kept

  enum class Result : uint8_t { Held, Complete, Dropped };

  // incomplete receives the count of messages that never completed.
  explicit Reassembly(uint64_t* incomplete) : incomplete_(incomplete) {}
  Reassembly(const Reassembly&) = delete;
  Reassembly& operator=(const Reassembly&) = delete;

  // Add takes one piece, which the frames `frames` carried. Held: kept until
  // its message completes. Complete: *message is the whole message and
  // *messageFrames the frames of all its pieces (at most kMaxFrames; both
  // valid until the next Add), and *tag the tag its first piece came with. Pieces that came in their order are
  // handed back where they lie, others copied out in order. Dropped: the piece repeats one held, or
  // its message grew past the bounds (the message is dropped and counted).
  Result Add(PieceKey key, uint32_t sequence, bool first, bool last, uint32_t tag, Span piece, FrameList frames,
             Span* message, uint32_t* tagOut, FrameList* messageFrames);

  // Holds tells whether a message still open has a piece from this frame.
  [[nodiscard]] bool Holds(uint64_t frame) const;

  // Finish counts the messages left open as incomplete and empties the table.
  void Finish();
  // Reset empties the table without counting.
  void Reset();

 private:
  struct Piece {
    int32_t place = 0;  // the sequence number less the slot's base
    uint32_t offset = 0;
    uint32_t length = 0;
  };
  struct Slot {
    bool used = false;
    bool hasFirst = false;
    bool hasLast = false;
    PieceKey key;
    uint32_t base = 0;  // the sequence number of the first piece added
    int32_t firstPlace = 0;
    int32_t lastPlace = 0;
    int32_t low = 0;  // the lowest and highest places held
    int32_t high = 0;
    bool inOrder = true;  // every piece came behind the one before it, from the first
    uint32_t tag = 0;
    uint32_t count = 0;
    uint32_t size = 0;
    uint32_t frameCount = 0;
    uint64_t age = 0;
    Piece pieces[kMaxPieces];
  };

  [[nodiscard]] bool Fits(const Slot& s, uint32_t sequence, bool first, bool last) const;
  Slot* Open(PieceKey key, uint32_t sequence);
  void Drop(Slot* s);

  Slot slots_[kOpen];
  uint8_t open_[kOpen];  // the slots in use, the first used_ of them
  uint8_t octets_[kOpen][kCapacity];  // each slot's pieces, in the order they came
  uint8_t whole_[kCapacity];          // the message last completed
  uint64_t frames_[kOpen][kMaxFrames];  // each slot's frames, in the order they came
  uint64_t* incomplete_;
  uint64_t clock_ = 0;
  uint32_t used_ = 0;
};

}  // namespace md::capture
