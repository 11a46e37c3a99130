// TCAP (ITU-T Q.773): the message type, the transaction ids, the dialogue
// portion's application-context name and the components of one message,
// read with the library's bounded BER cursor.
#pragma once

#include <cstdint>

#include "capture/skips.h"
#include "capture/span.h"

namespace md::capture {

inline constexpr uint8_t kTcapUnidirectional = 0x61;
inline constexpr uint8_t kTcapBegin = 0x62;
inline constexpr uint8_t kTcapEnd = 0x64;
inline constexpr uint8_t kTcapContinue = 0x65;
inline constexpr uint8_t kTcapAbort = 0x67;

inline constexpr uint8_t kComponentInvoke = 0xA1;
inline constexpr uint8_t kComponentReturnResultLast = 0xA2;
inline constexpr uint8_t kComponentReturnError = 0xA3;
inline constexpr uint8_t kComponentReject = 0xA4;
inline constexpr uint8_t kComponentReturnResultNotLast = 0xA7;

struct TransactionId {
  uint8_t length = 0;  // 0: absent, else 1 to 4
  uint8_t octets[4] = {};
};

struct TcapMessage {
  uint8_t type = 0;
  TransactionId otid;
  TransactionId dtid;
  bool hasDialogue = false;
  bool hasContextName = false;  // the dialogue portion names an application context
  Span contextName;             // its object identifier's content octets
  bool hasContext = false;  // the name is a MAP one, 0.4.0.0.1.0.X.V
  uint32_t context = 0;     // X
  uint32_t version = 0;     // V
  // The content of the component portion, as offsets in the message; equal
  // when there is none.
  uint32_t componentsStart = 0;
  uint32_t componentsEnd = 0;
};

struct Component {
  uint8_t type = 0;
  bool hasInvokeId = false;
  bool hasOpcode = false;
  bool opcodeLocal = false;  // false: a global (object identifier) code
  bool hasErrorCode = false;
  bool hasParameter = false;
  int32_t invokeId = 0;
  int32_t opcode = 0;  // a local value, as read (any 32-bit value)
  int32_t errorCode = 0;
  Span parameter;  // the parameter element, identifier to end of content
};

// ParseTcap reads the message's outer element, its transaction ids, dialogue
// portion and the place of its component portion. Skip::TcapMalformed (an
// element cut short or past its construct, a transaction id not of 1 to 4
// octets, one that the message type needs missing), TcapUnknown (another
// message type, such as ANSI TCAP), TcapTooLong.
[[nodiscard]] Skip ParseTcap(Span message, TcapMessage* out);

// TcapComponents walks the components of a message ParseTcap has read.
// Each Next call points the BER cursor at the message anew, so a decode of
// the previous component between two calls does no harm.
class TcapComponents {
 public:
  TcapComponents(Span message, const TcapMessage& m)
      : message_(message), at_(m.componentsStart), end_(m.componentsEnd) {}

  // Next reads the next component. False at the end of the portion, or with
  // *skip ComponentMalformed when a component cannot be delimited (the walk
  // stops there). True with *skip None and *out filled; ComponentUnknown
  // for another component type, ComponentMalformed for a component whose
  // content does not read (the walk goes on behind it).
  [[nodiscard]] bool Next(Component* out, Skip* skip);

 private:
  Span message_;
  uint32_t at_;
  uint32_t end_;
};

}  // namespace md::capture
