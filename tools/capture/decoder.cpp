#include "decoder.h"

#include <cstring>

#include "decode_view.h"
#include "entry/driver.h"

namespace md::capture {

namespace {

const char* MessageName(uint8_t type) {
  switch (type) {
    case kTcapUnidirectional: return "Unidirectional";
    case kTcapBegin: return "Begin";
    case kTcapEnd: return "End";
    case kTcapContinue: return "Continue";
    case kTcapAbort: return "Abort";
    // An unlisted type still yields a word, so the later columns of a line keep their places.
    default: return "?";
  }
}

const char* ComponentName(uint8_t type) {
  switch (type) {
    case kComponentInvoke: return "Invoke";
    case kComponentReturnResultLast: return "ReturnResultLast";
    case kComponentReturnError: return "ReturnError";
    case kComponentReject: return "Reject";
    case kComponentReturnResultNotLast: return "ReturnResultNotLast";
    default: return "?";
  }
}

constexpr char kHexUpper[] = "0123456789ABCDEF";

// The digits of a global title: BCD, low nibble first, the last high nibble
// dropped when the number of digits is odd.
void PutDigits(Output* out, const SccpAddress& a) {
  const Span d = a.digits;
  if (d.size == 0) return out->Put('-');
  char* p = out->Reserve(2 * static_cast<size_t>(d.size));
  size_t n = 0;
  for (uint32_t i = 0; i < d.size; ++i) {
    const uint8_t o = d.U8(i);
    p[n++] = kHexUpper[o & 15];
    if (i + 1 < d.size || !a.odd) p[n++] = kHexUpper[o >> 4];
  }
  out->Advance(n);
}

// "SSN:DIGITS", each "-" when absent.
void PutAddress(Output* out, const SccpMessage* sccp, bool calling) {
  if (sccp == nullptr) return out->Put("-:-");
  const SccpAddress& a = calling ? sccp->calling : sccp->called;
  if (a.hasSsn) {
    out->PutUnsigned(a.ssn);
  } else {
    out->Put('-');
  }
  out->Put(':');
  if (a.hasDigits) {
    PutDigits(out, a);
  } else {
    out->Put('-');
  }
}

void PutTid(Output* out, const TransactionId& id) {
  if (id.length == 0) return out->Put('-');
  out->PutHex(id.octets, id.length);
}

// The text as today's CLI line shows it: printable ASCII as it stands,
// "\" as "\\", other octets as \xNN; with raw, every octet as it stands.
void PutText(Output* out, const char* text, size_t length, bool raw) {
  if (raw) return out->PutN(text, length);
  char* p = out->Reserve(4 * length);
  size_t n = 0;
  for (size_t i = 0; i < length; ++i) {
    const auto o = static_cast<unsigned char>(text[i]);
    if (o >= 0x20 && o < 0x7F && o != '\\') {
      p[n++] = static_cast<char>(o);
    } else if (o == '\\') {
      p[n++] = '\\';
      p[n++] = '\\';
    } else {
      p[n++] = '\\';
      p[n++] = 'x';
      p[n++] = kHexUpper[o >> 4];
      p[n++] = kHexUpper[o & 15];
    }
  }
  out->Advance(n);
}

// A JSON string of the octets, each as the character of the same code
// (U+0000 to U+00FF): quote, backslash and controls escaped, 0x80 to 0xFF
// as two UTF-8 octets.
void PutJsonString(Output* out, const char* s, size_t length) {
  char* p = out->Reserve(6 * length + 2);
  size_t n = 0;
  p[n++] = '"';
  for (size_t i = 0; i < length; ++i) {
    const auto o = static_cast<unsigned char>(s[i]);
    if (o == '"' || o == '\\') {
      p[n++] = '\\';
      p[n++] = static_cast<char>(o);
    } else if (o < 0x20) {
      const char* shortForm = o == '\n' ? "\\n" : o == '\r' ? "\\r" : o == '\t' ? "\\t" : nullptr;
      if (shortForm != nullptr) {
        p[n++] = shortForm[0];
        p[n++] = shortForm[1];
      } else {
        std::memcpy(p + n, "\\u00", 4);
        n += 4;
        p[n++] = kHexUpper[o >> 4];
        p[n++] = kHexUpper[o & 15];
      }
    } else if (o < 0x80) {
      p[n++] = static_cast<char>(o);
    } else {
      p[n++] = static_cast<char>(0xC0 | o >> 6);
      p[n++] = static_cast<char>(0x80 | (o & 0x3F));
    }
  }
  p[n++] = '"';
  out->Advance(n);
}

void PutJsonAddress(Output* out, const SccpMessage* sccp, bool calling) {
  if (sccp == nullptr) return out->Put("null");
  const SccpAddress& a = calling ? sccp->calling : sccp->called;
  out->Put("{\"ssn\":");
  if (a.hasSsn) {
    out->PutUnsigned(a.ssn);
  } else {
    out->Put("null");
  }
  out->Put(",\"digits\":");
  if (a.hasDigits) {
    out->Put('"');
    if (a.digits.size != 0) PutDigits(out, a);
    out->Put('"');
  } else {
    out->Put("null");
  }
  if (a.hasPointCode) {
    out->Put(",\"pointCode\":");
    out->PutUnsigned(a.pointCode);
  }
  out->Put('}');
}

void PutJsonTid(Output* out, const TransactionId& id) {
  if (id.length == 0) return out->Put("null");
  out->Put('"');
  out->PutHex(id.octets, id.length);
  out->Put('"');
}

void PutTime(Output* out, int64_t seconds, uint32_t microseconds) {
  out->PutSigned(seconds);
  char* p = out->Reserve(7);
  p[0] = '.';
  for (int i = 6; i >= 1; --i) {
    p[i] = static_cast<char>('0' + microseconds % 10);
    microseconds /= 10;
  }
  out->Advance(7);
}

// Never looks past capacity: a text that fills its buffer without a closing zero has the length of
// the whole buffer.
size_t TextLength(const char* text, size_t capacity) {
  const auto* zero = static_cast<const char*>(std::memchr(text, 0, capacity));
  return zero != nullptr ? static_cast<size_t>(zero - text) : capacity;
}

}  // namespace

void CaptureDecoder::Frame(uint32_t linkType, uint64_t number, int64_t seconds, uint32_t microseconds, Span frame) {
  frameNumber_ = number;
  seconds_ = seconds;
  microseconds_ = microseconds;
  ParseFrame(linkType, frame, counters_, this);
}

void CaptureDecoder::OnMessage(const SccpMessage* /*sccp*/, const TcapMessage& m) {
  contextKnown_ = m.hasContext && m.context <= 0xFF && m.version <= 0xFF;
  if (contextKnown_) {
    context_.context = static_cast<uint8_t>(m.context);
    context_.version = static_cast<uint8_t>(m.version);
  }
  switch (m.type) {
    case kTcapBegin:
      // A new dialogue: its context, or none (an earlier dialogue may have
      // used the same id).
      if (contextKnown_) {
        dialogues_.Set(m.otid, context_);
      } else {
        dialogues_.Forget(m.otid);
      }
      break;
    case kTcapContinue:
      // The first Continue names the responder's id; any Continue without a
      // dialogue portion takes its dialogue's context.
      if (!contextKnown_) contextKnown_ = dialogues_.Find(m.dtid, &context_);
      if (contextKnown_) dialogues_.Set(m.otid, context_);
      break;
    case kTcapEnd:
      if (!contextKnown_) contextKnown_ = dialogues_.Find(m.dtid, &context_);
      break;
    default:
      break;
  }
}

void CaptureDecoder::OnComponent(const SccpMessage* sccp, const TcapMessage& message, const Component& c) {
  const bool localOpcode = c.hasOpcode && c.opcodeLocal && c.opcode >= 0 && c.opcode <= 0xFF;
  if (options_.filter && !(localOpcode && options_.opcodes[c.opcode])) {
    ++counters_->filtered;
    return;
  }
  DecodeCall call;
  call.componentType = c.type;
  call.versionKnown = contextKnown_;
  call.version = contextKnown_ ? context_.version : 1;
  call.appContextId = contextKnown_ ? context_.context : 0;
  call.opcode = localOpcode ? static_cast<uint8_t>(c.opcode) : 0;
  const char* why = nullptr;
  if (c.hasOpcode && !localOpcode) {
    counters_->Count(Skip::OpcodeNotLocal);
    why = c.opcodeLocal ? "opcode out of range 0..255" : "global opcode";
  } else if (c.hasParameter && c.parameter.size > ber::kMaxParameter) {
    counters_->Count(Skip::ParameterTooLong);
    why = "parameter over 255 octets";
  }
  const bool decoded = why == nullptr;
  if (decoded) {
    text_[0] = 0;  // a call that writes nothing leaves it empty
    const uint8_t length = c.hasParameter ? static_cast<uint8_t>(c.parameter.size) : 0;
    call.result = entry::MapDecodeAndRenderIn(&areas_, call.version, call.componentType, call.opcode, length,
                                              c.hasParameter ? c.parameter.base : nullptr, text_,
                                              call.componentDirection, call.appContextId);
    ++counters_->decoded;
    if (call.result == 1) {
      ++counters_->rendered;
    } else if (std::strcmp(text_, entry::kDecodeErrorText) == 0) {
      ++counters_->decodeErrors;
    }
  }
  if (options_.json) {
    WriteJson(sccp, message, c, call, decoded, why);
  } else {
    WriteLine(sccp, message, c, call, decoded, why);
  }
}

void CaptureDecoder::WriteLine(const SccpMessage* sccp, const TcapMessage& m, const Component& c,
                               const DecodeCall& call, bool decoded, const char* why) {
  Output* out = out_;
  out->PutUnsigned(frameNumber_);
  out->Put(' ');
  PutTime(out, seconds_, microseconds_);
  out->Put(' ');
  PutAddress(out, sccp, true);
  out->Put(' ');
  PutAddress(out, sccp, false);
  out->Put(' ');
  out->Put(MessageName(m.type));
  out->Put(' ');
  PutTid(out, m.otid);
  out->Put(' ');
  PutTid(out, m.dtid);
  out->Put(' ');
  out->Put(ComponentName(c.type));
  out->Put(' ');
  if (c.hasInvokeId) {
    out->PutSigned(c.invokeId);
  } else {
    out->Put('-');
  }
  out->Put(' ');
  if (c.hasOpcode && c.opcodeLocal) {
    out->PutSigned(c.opcode);
  } else {
    out->Put('-');
  }
  out->Put(' ');
  out->PutUnsigned(call.version);
  if (!call.versionKnown) out->Put('?');
  out->Put(' ');
  if (!decoded) {
    out->Put("- ");
    out->Put(why);
  } else {
    out->Put(static_cast<char>('0' + call.result));
    if (text_[0] != 0) {
      out->Put(' ');
      PutText(out, text_, TextLength(text_, sizeof text_), options_.raw);
    }
  }
  out->Put('\n');
}

void CaptureDecoder::WriteJson(const SccpMessage* sccp, const TcapMessage& m, const Component& c,
                               const DecodeCall& call, bool decoded, const char* why) {
  Output* out = out_;
  out->Put("{\"frame\":");
  out->PutUnsigned(frameNumber_);
  out->Put(",\"time\":");
  PutTime(out, seconds_, microseconds_);
  out->Put(",\"calling\":");
  PutJsonAddress(out, sccp, true);
  out->Put(",\"called\":");
  PutJsonAddress(out, sccp, false);
  out->Put(",\"tcap\":\"");
  out->Put(MessageName(m.type));
  out->Put("\",\"otid\":");
  PutJsonTid(out, m.otid);
  out->Put(",\"dtid\":");
  PutJsonTid(out, m.dtid);
  out->Put(",\"component\":\"");
  out->Put(ComponentName(c.type));
  out->Put("\",\"invokeId\":");
  if (c.hasInvokeId) {
    out->PutSigned(c.invokeId);
  } else {
    out->Put("null");
  }
  out->Put(",\"opcode\":");
  if (c.hasOpcode && c.opcodeLocal) {
    out->PutSigned(c.opcode);
  } else {
    out->Put("null");
  }
  if (c.hasErrorCode) {
    out->Put(",\"errorCode\":");
    out->PutSigned(c.errorCode);
  }
  out->Put(",\"version\":");
  out->PutUnsigned(call.version);
  out->Put(",\"versionKnown\":");
  out->Put(call.versionKnown ? "true" : "false");
  out->Put(",\"context\":");
  if (call.versionKnown) {
    out->PutUnsigned(call.appContextId);
  } else {
    out->Put("null");
  }
  out->Put(",\"result\":");
  if (!decoded) {
    out->Put("null,\"text\":null,\"notDecoded\":\"");
    out->Put(why);
    out->Put('"');
  } else {
    out->Put(static_cast<char>('0' + call.result));
    out->Put(",\"text\":");
    if (text_[0] != 0) {
      PutJsonString(out, text_, TextLength(text_, sizeof text_));
    } else {
      out->Put("null");
    }
    (void)AppendDecodeView(out, areas_, call);
  }
  out->Put("}\n");
}

}  // namespace md::capture
