// What an engineer asks of a capture: the components of one subscriber (an
// IMSI, a number in any address field), those whose decode failed, and with
// --dialogue every component of the dialogues they lie in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "capture/sccp.h"
#include "capture/tcap.h"
#include "entry/driver.h"
#include "map/param.h"

namespace md::capture {

// Digits to look for: exactly these, or with a trailing '*' any that start
// with them.
struct DigitsPattern {
  static constexpr size_t kMaxDigits = 40;
  bool given = false;
  bool prefix = false;
  uint8_t length = 0;
  char digits[kMaxDigits] = {};

  [[nodiscard]] bool Matches(const char* d, size_t n) const {
    if (prefix ? n < length : n != length) return false;
    for (size_t i = 0; i < length; ++i) {
      if (d[i] != digits[i]) return false;
    }
    return true;
  }
};

// ParseDigitsPattern reads DIGITS or DIGITS* (1 to kMaxDigits digits 0-9);
// false for anything else.
[[nodiscard]] bool ParseDigitsPattern(const char* s, DigitsPattern* out);

struct Selection {
  DigitsPattern imsi;
  DigitsPattern msisdn;
  bool errors = false;    // only components whose decode failed
  bool dialogue = false;  // every component of each selected one's dialogue

  [[nodiscard]] bool Any() const { return imsi.given || msisdn.given || errors; }
};

// RecordHolds tells whether the record a decode filled (the call, its
// status, the decode area) holds the IMSI of `imsi` in an IMSI field, or the
// number of `msisdn` in an address field (ISDN or other address string), as
// the decoded-record view shows their digits. A record that did not decode
// holds neither. An IMSI of zero octets is an absent one.
[[nodiscard]] bool RecordHolds(const entry::Call& call, uint16_t status, const map::MapParam* param,
                               const DigitsPattern& imsi, const DigitsPattern& msisdn);

// DialogueIds numbers the dialogues of a capture in the order their first
// message comes: a Begin opens one, a Continue or End belongs to the one its
// destination transaction id names at the address it goes to (or, failing
// that, at any address), and a Continue's own id then names it too. An id is dropped at its dialogue's
// End or Abort, or kIdleSeconds of capture time after its last message. A
// message that names no known dialogue starts one of its own; so does a
// Unidirectional.
class DialogueIds {
 public:
  static constexpr int64_t kIdleSeconds = 600;

  // Of gives the number of the message's dialogue.
  uint64_t Of(const SccpMessage* sccp, const TcapMessage& m, int64_t seconds);

 private:
  struct Side {
    uint64_t dialogue = 0;
    int64_t seen = 0;
  };
  // The keys of a dialogue's sides (its ids with and without their address).
  struct Keys {
    uint64_t keys[4] = {};
    int64_t seen = 0;
  };
  void Forget(uint64_t dialogue);
  void Sweep(int64_t seconds);

  std::unordered_map<uint64_t, Side> sides_;
  std::unordered_map<uint64_t, Keys> keys_;
  uint64_t next_ = 0;
  int64_t swept_ = 0;
};

// SelectedDialogues: the numbers of the dialogues a selection picked.
using SelectedDialogues = std::unordered_set<uint64_t>;

}  // namespace md::capture
