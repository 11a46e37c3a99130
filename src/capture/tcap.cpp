#include "capture/tcap.h"

#include "ber/ber.h"

namespace md::capture {

namespace {

using ber::BER_OK;

// The walk below moves the BER cursor only through the library's readers,
// back to a place it has read, or to the end of an element it has delimited
// inside the message.
using ber::Cursor;

struct Element {
  uint8_t tag = 0;  // the identifier octet (the first one of a high tag number)
  int32_t start = 0;
  int32_t content = 0;
  int32_t contentEnd = 0;
  int32_t end = 0;  // behind the element, its closing 00 00 included
};

constexpr int32_t kIndefiniteLength = -1;

// ReadIdentifier reads one identifier: through BerGetTag, and octet by octet
// for a tag number in more octets than the cursor's one.
bool ReadIdentifier(Cursor& cur, uint8_t* tag) {
  uint8_t first;
  if (ber::BerPeekByte(cur, &first) != BER_OK) return false;
  if ((first & 0x1F) != 0x1F) return ber::BerGetTag(cur, tag) == BER_OK;
  (void)ber::BerGetByte(cur, tag);
  uint8_t octet;
  for (int i = 0; i < 4; ++i) {
    if (ber::BerGetByte(cur, &octet) != BER_OK) return false;
    if ((octet & 0x80) == 0) return true;
  }
  return false;  // a tag number too long to be meant
}

// ReadLength reads a definite length of up to four octets, or the indefinite
// form as kIndefiniteLength.
bool ReadLength(Cursor& cur, int32_t* length) {
  uint8_t first;
  if (ber::BerGetByte(cur, &first) != BER_OK) return false;
  if (first < 0x80) {
    *length = first;
    return true;
  }
  if (first == 0x80) {
    *length = kIndefiniteLength;
    return true;
  }
  const int n = first & 0x7F;
  if (n > 3) return false;  // no TCAP message reaches 2^24 octets
  int32_t value = 0;
  for (int i = 0; i < n; ++i) {
    uint8_t octet;
    if (ber::BerGetByte(cur, &octet) != BER_OK) return false;
    value = value << 8 | octet;
  }
  *length = value;
  return true;
}

// FindIndefiniteEnd passes over the content of an indefinite-length element
// whose content starts at the cursor, up to and with its 00 00, nested
// indefinite elements included, without recursion. False when the end is not
// found before `limit`.
bool FindIndefiniteEnd(Cursor& cur, int32_t limit) {
  uint32_t depth = 1;
  while (depth > 0) {
    if (cur.pos >= limit) return false;
    uint16_t word;
    if (ber::BerPeekWord(cur, &word) == BER_OK && word == 0 && cur.pos + 2 <= limit) {
      cur.pos = cur.pos + 2;
      --depth;
      continue;
    }
    uint8_t tag;
    int32_t length;
    if (!ReadIdentifier(cur, &tag) || !ReadLength(cur, &length)) return false;
    if (length == kIndefiniteLength) {
      if ((tag & 0x20) == 0) return false;
      ++depth;
    } else {
      if (length > limit - cur.pos) return false;
      cur.pos = cur.pos + length;
    }
  }
  return true;
}

// ReadElement reads the identifier and length at the cursor and delimits the
// element inside [cursor, limit); the cursor is left at its content. False
// when the element does not fit.
bool ReadElement(Cursor& cur, int32_t limit, Element* e) {
  e->start = cur.pos;
  if (e->start >= limit) return false;
  int32_t length;
  if (!ReadIdentifier(cur, &e->tag) || !ReadLength(cur, &length) || cur.pos > limit) return false;
  e->content = cur.pos;
  if (length == kIndefiniteLength) {
    if ((e->tag & 0x20) == 0) return false;
    if (!FindIndefiniteEnd(cur, limit)) return false;
    e->end = cur.pos;
    e->contentEnd = e->end - 2;
    cur.pos = e->content;
    return true;
  }
  if (length > limit - e->content) return false;
  e->contentEnd = e->content + length;
  e->end = e->contentEnd;
  return true;
}

// A signed INTEGER of 1 to 4 content octets.
bool IntegerValue(Cursor& cur, const Element& e, int32_t* value) {
  const int32_t n = e.contentEnd - e.content;
  if (n < 1 || n > 4) return false;
  cur.pos = e.content;
  uint32_t v = 0;
  for (int32_t i = 0; i < n; ++i) {
    uint8_t octet;
    if (ber::BerGetByte(cur, &octet) != BER_OK) return false;
    if (i == 0 && (octet & 0x80)) v = 0xFFFFFFFFu;  // sign extension
    v = v << 8 | octet;
  }
  *value = static_cast<int32_t>(v);
  return true;
}

bool ReadTransactionId(Cursor& cur, const Element& e, TransactionId* id) {
  const int32_t n = e.contentEnd - e.content;
  if (n < 1 || n > 4) return false;
  cur.pos = e.content;
  for (int32_t i = 0; i < n; ++i) {
    if (ber::BerGetByte(cur, &id->octets[i]) != BER_OK) return false;
  }
  id->length = static_cast<uint8_t>(n);
  return true;
}

// FindChild puts the first element tagged `tag` among the elements of
// [from, limit) into *out.
bool FindChild(Cursor& cur, int32_t from, int32_t limit, uint8_t tag, Element* out) {
  cur.pos = from;
  while (cur.pos < limit) {
    if (!ReadElement(cur, limit, out)) return false;
    if (out->tag == tag) return true;
    cur.pos = out->end;
  }
  return false;
}

// The MAP application-context name 0.4.0.0.1.0.X.V: the first octet 0x04
// (arcs 0 and 4), then the arcs 0, 0, 1, 0, X and V in base 128.
bool MapContext(Cursor& cur, const Element& oid, uint32_t* context, uint32_t* version) {
  uint32_t arcs[8];
  int count = 0;
  cur.pos = oid.content;
  uint32_t arc = 0;
  int arcOctets = 0;
  while (cur.pos < oid.contentEnd) {
    uint8_t octet;
    if (ber::BerGetByte(cur, &octet) != BER_OK) return false;
    if (++arcOctets > 4) return false;
    arc = arc << 7 | (octet & 0x7Fu);
    if (octet & 0x80) continue;
    if (count == 8) return false;
    arcs[count++] = arc;
    arc = 0;
    arcOctets = 0;
  }
  if (arcOctets != 0 || count != 7) return false;
  constexpr uint32_t kPrefix[5] = {4, 0, 0, 1, 0};
  for (int i = 0; i < 5; ++i) {
    if (arcs[i] != kPrefix[i]) return false;
  }
  *context = arcs[5];
  *version = arcs[6];
  return true;
}

// The dialogue portion: EXTERNAL { direct-reference, [0] { AARQ | AARE |
// AUDT | ABRT } }, whose application-context-name [1] holds the object
// identifier. A portion without a name leaves the context unknown.
void ReadDialogue(Cursor& cur, Span message, const Element& portion, TcapMessage* out) {
  Element external, single, apdu, name, oid;
  if (!FindChild(cur, portion.content, portion.contentEnd, 0x28, &external)) return;
  if (!FindChild(cur, external.content, external.contentEnd, 0xA0, &single)) return;
  cur.pos = single.content;
  if (!ReadElement(cur, single.contentEnd, &apdu) || (apdu.tag != 0x60 && apdu.tag != 0x61)) return;
  if (!FindChild(cur, apdu.content, apdu.contentEnd, 0xA1, &name)) return;
  if (!FindChild(cur, name.content, name.contentEnd, 0x06, &oid)) return;
  out->hasContextName = true;
  out->contextName = message.Sub(static_cast<uint32_t>(oid.content), static_cast<uint32_t>(oid.contentEnd - oid.content));
  out->hasContext = MapContext(cur, oid, &out->context, &out->version);
}

bool IsComponentType(uint8_t tag) {
  return tag == kComponentInvoke || tag == kComponentReturnResultLast || tag == kComponentReturnError ||
         tag == kComponentReject || tag == kComponentReturnResultNotLast;
}

// An operation or error code: a local INTEGER, or a global OBJECT IDENTIFIER.
bool ReadCode(Cursor& cur, const Element& e, bool* local, int32_t* value) {
  if (e.tag == 0x06) {
    *local = false;
    return true;
  }
  *local = true;
  return e.tag == 0x02 && IntegerValue(cur, e, value);
}

// The content of one component.
bool ReadComponent(Cursor& cur, Span message, const Element& c, Component* out) {
  Element e;
  cur.pos = c.content;
  if (!ReadElement(cur, c.contentEnd, &e)) return false;
  if (c.tag == kComponentReject) {
    // Invoke id, or NULL; then the problem.
    if (e.tag == 0x02) {
      if (!IntegerValue(cur, e, &out->invokeId)) return false;
      out->hasInvokeId = true;
    } else if (e.tag != 0x05) {
      return false;
    }
    return true;
  }
  if (e.tag != 0x02 || !IntegerValue(cur, e, &out->invokeId)) return false;
  out->hasInvokeId = true;
  cur.pos = e.end;
  if (cur.pos >= c.contentEnd) {
    // A result without its sequence; an invoke or error needs its code.
    return c.tag == kComponentReturnResultLast || c.tag == kComponentReturnResultNotLast;
  }
  if (!ReadElement(cur, c.contentEnd, &e)) return false;
  int32_t limit = c.contentEnd;
  if (c.tag == kComponentInvoke && e.tag == 0x80) {  // linked id
    cur.pos = e.end;
    if (!ReadElement(cur, limit, &e)) return false;
  } else if (c.tag == kComponentReturnResultLast || c.tag == kComponentReturnResultNotLast) {
    if (e.tag != 0x30) return false;  // SEQUENCE { opcode, result }
    limit = e.contentEnd;
    cur.pos = e.content;
    if (!ReadElement(cur, limit, &e)) return false;
  }
  if (c.tag == kComponentReturnError) {
    bool local;
    if (!ReadCode(cur, e, &local, &out->errorCode)) return false;
    out->hasErrorCode = local;
  } else {
    if (!ReadCode(cur, e, &out->opcodeLocal, &out->opcode)) return false;
    out->hasOpcode = true;
  }
  cur.pos = e.end;
  if (cur.pos < limit) {
    Element parameter;
    if (!ReadElement(cur, limit, &parameter)) return false;
    out->hasParameter = true;
    out->parameter = message.Sub(static_cast<uint32_t>(parameter.start), static_cast<uint32_t>(parameter.end - parameter.start));
  }
  return true;
}

}  // namespace

Skip ParseTcap(Span message, TcapMessage* out) {
  *out = TcapMessage{};
  if (message.size > 0xFFFF) return Skip::TcapTooLong;
  Cursor cur = ber::MakeCursor(message.base, static_cast<uint16_t>(message.size));
  const auto limit = static_cast<int32_t>(message.size);
  uint8_t first;
  if (ber::BerPeekByte(cur, &first) != BER_OK) return Skip::TcapMalformed;
  if (first != kTcapUnidirectional && first != kTcapBegin && first != kTcapEnd && first != kTcapContinue &&
      first != kTcapAbort) {
    return Skip::TcapUnknown;
  }
  Element top;
  if (!ReadElement(cur, limit, &top)) return Skip::TcapMalformed;
  out->type = top.tag;
  bool haveComponents = false;
  while (cur.pos < top.contentEnd) {
    Element e;
    if (!ReadElement(cur, top.contentEnd, &e)) return Skip::TcapMalformed;
    switch (e.tag) {
      case 0x48:
        if (out->otid.length != 0 || !ReadTransactionId(cur, e, &out->otid)) return Skip::TcapMalformed;
        break;
      case 0x49:
        if (out->dtid.length != 0 || !ReadTransactionId(cur, e, &out->dtid)) return Skip::TcapMalformed;
        break;
      case 0x6B:
        if (!out->hasDialogue) {
          out->hasDialogue = true;
          ReadDialogue(cur, message, e, out);
        }
        break;
      case 0x6C:
        if (haveComponents) return Skip::TcapMalformed;
        haveComponents = true;
        out->componentsStart = static_cast<uint32_t>(e.content);
        out->componentsEnd = static_cast<uint32_t>(e.contentEnd);
        break;
      default:  // the abort cause, or an element of no interest here
        break;
    }
    cur.pos = e.end;
  }
  const bool needOtid = out->type == kTcapBegin || out->type == kTcapContinue;
  const bool needDtid = out->type == kTcapEnd || out->type == kTcapContinue || out->type == kTcapAbort;
  if ((needOtid && out->otid.length == 0) || (needDtid && out->dtid.length == 0)) return Skip::TcapMalformed;
  return Skip::None;
}

bool TcapComponents::Next(Component* out, Skip* skip) {
  *skip = Skip::None;
  if (at_ >= end_) return false;
  // A cursor over the rest of the portion.
  Cursor cur = ber::MakeCursor(message_.base, static_cast<uint16_t>(message_.size));
  cur.pos = static_cast<int32_t>(at_);
  Element c;
  if (!ReadElement(cur, static_cast<int32_t>(end_), &c)) {
    *skip = Skip::ComponentMalformed;
    at_ = end_;
    return false;
  }
  at_ = static_cast<uint32_t>(c.end);
  *out = Component{};
  out->type = c.tag;
  if (!IsComponentType(c.tag)) {
    *skip = Skip::ComponentUnknown;
  } else if (!ReadComponent(cur, message_, c, out)) {
    *skip = Skip::ComponentMalformed;
  }
  return true;
}

}  // namespace md::capture
