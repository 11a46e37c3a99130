#include "decoder.h"

#include <cstring>
#include <string_view>

#include "cli_text.h"
#include "entry/driver.h"
#include "stats.h"
#include "view/view.h"

namespace md::capture {

namespace {

const char* MessageName(uint8_t type) {
  switch (type) {
    case kTcapUnidirectional: return "Unidirectional";
    case kTcapBegin: return "Begin";
    case kTcapEnd: return "End";
    case kTcapContinue: return "Continue";
    case kTcapAbort: return "Abort";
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

// The longest output line: the fields with two addresses of 255 octets of
// digits, and every text octet escaped as \xNN.
constexpr size_t kMaxLine = 1024 + 2 * 520 + 4 * CaptureDecoder::kTextSize;

// Writes one line into room reserved for it.
struct LineWriter {
  char* p;

  void Char(char c) { *p++ = c; }
  void Str(std::string_view s) {
    std::memcpy(p, s.data(), s.size());
    p += s.size();
  }
  void Unsigned(uint64_t v) { p = text::WriteUnsigned(p, v); }
  void Signed(int64_t v) { p = text::WriteSigned(p, v); }
  void Hex(const uint8_t* octets, size_t n) { p = text::WriteHex(p, octets, n); }
};


// The digits of a global title: BCD, low nibble first, the last high nibble
// dropped when the number of digits is odd.
// The digits into p (at most twice the octets); returns their count.
size_t WriteDigits(char* p, const SccpAddress& a) {
  const Span d = a.digits;
  size_t n = 0;
  for (uint32_t i = 0; i < d.size; ++i) {
    const uint8_t o = d.U8(i);
    p[n++] = kHexUpper[o & 15];
    if (i + 1 < d.size || !a.odd) p[n++] = kHexUpper[o >> 4];
  }
  return n;
}

// "SSN:DIGITS", each "-" when absent.
void PutAddress(LineWriter* out, const SccpMessage* sccp, bool calling) {
  if (sccp == nullptr) return out->Str("-:-");
  const SccpAddress& a = calling ? sccp->calling : sccp->called;
  if (a.hasSsn) {
    out->Unsigned(a.ssn);
  } else {
    out->Char('-');
  }
  out->Char(':');
  if (a.hasDigits && a.digits.size != 0) {
    out->p += WriteDigits(out->p, a);
  } else {
    out->Char('-');
  }
}

// The dotted form of an object identifier's content octets: the first
// subidentifier holds the first two arcs; "..." when the octets were cut.
void PutObjectIdentifier(LineWriter* out, const DialogueContext& c) {
  uint64_t arc = 0;
  bool first = true;
  for (uint8_t i = 0; i < c.nameLength; ++i) {
    arc = arc << 7 | (c.name[i] & 0x7Fu);
    if (c.name[i] & 0x80) {
      if (arc >> 56) break;  // no arc of more than 8 octets is meant
      continue;
    }
    if (first) {
      const uint64_t top = arc < 80 ? arc / 40 : 2;
      out->Unsigned(top);
      out->Char('.');
      out->Unsigned(arc - 40 * top);
      first = false;
    } else {
      out->Char('.');
      out->Unsigned(arc);
    }
    arc = 0;
  }
  if (c.nameCut) out->Str("...");
}

void PutTid(LineWriter* out, const TransactionId& id) {
  if (id.length == 0) return out->Char('-');
  out->Hex(id.octets, id.length);
}

// The text as today's CLI line shows it: printable ASCII as it stands,
// "\" as "\\", other octets as \xNN; with raw, every octet as it stands.
void PutText(LineWriter* out, const char* text, size_t length, bool raw) {
  out->p += cli::EscapeText(text, length, raw, out->p);
}

void WriteTime(LineWriter* out, int64_t seconds, uint32_t microseconds) {
  out->Signed(seconds);
  char* p = out->p;
  p[0] = '.';
  for (int i = 6; i >= 1; --i) {
    p[i] = static_cast<char>('0' + microseconds % 10);
    microseconds /= 10;
  }
  out->p += 7;
}

size_t TextLength(const char* text, size_t capacity) {
  const auto* zero = static_cast<const char*>(std::memchr(text, 0, capacity));
  return zero != nullptr ? static_cast<size_t>(zero - text) : capacity;
}

}  // namespace

void CaptureDecoder::Frame(uint32_t linkType, uint64_t number, int64_t seconds, uint32_t microseconds, Span frame) {
  frameNumber_ = number;
  seconds_ = seconds;
  microseconds_ = microseconds;
  dialogues_.SetTime(seconds);
  reader_.Read(linkType, frame, this);
}

void CaptureDecoder::OnMessage(const SccpMessage* sccp, const TcapMessage& m) {
  contextKnown_ = dialogues_.Track(m, &context_);
  if (pick_ != nullptr || keep_ != nullptr) dialogue_ = dialogueIds_.Of(sccp, m, seconds_);
  // --write: a message without components goes with its dialogue (the
  // Begin or Continue that names its context): with --dialogue when the
  // dialogue is kept, without a selection when it is MAP.
  if (frames_ != nullptr && m.componentsStart == m.componentsEnd) {
    const bool kept = keep_ != nullptr ? keep_->count(dialogue_) != 0
                                       : !options_.selection.Any() && !options_.filter && contextKnown_ && context_.map;
    if (kept) {
      const FrameList f = reader_.MessageFrames();
      frames_->insert(frames_->end(), f.frames, f.frames + f.count);
    }
  }
}

bool CaptureDecoder::Selected(const DecodeCall& call, bool decoded) const {
  const Selection& s = options_.selection;
  if (s.errors && decoded && std::strcmp(text_, entry::kDecodeErrorText) != 0) return false;
  if (s.imsi.given || s.msisdn.given) {
    if (!decoded) return false;
    const DigitsPattern none;
    if (s.imsi.given && !RecordHolds(call.call, call.status, &areas_.param, s.imsi, none)) return false;
    if (s.msisdn.given && !RecordHolds(call.call, call.status, &areas_.param, none, s.msisdn)) return false;
  }
  return true;
}

void CaptureDecoder::OnComponent(const SccpMessage* sccp, const TcapMessage& message, const Component& c) {
  // Only MAP is decoded as MAP: a dialogue of another context is not, nor,
  // without a context, a message between subsystems that do not carry MAP
  // (a bare TCAP frame has none: it is read as MAP).
  const bool localOpcode = c.hasOpcode && c.opcodeLocal && c.opcode >= 0 && c.opcode <= 0xFF;
  const bool otherContext = contextKnown_ && !context_.map;
  if (otherContext || (!contextKnown_ && sccp != nullptr && !CarriesMap(options_.mapSubsystems, *sccp))) {
    counters_->Count(Skip::NotMap);
    const bool selecting = options_.selection.Any() || options_.selection.dialogue;
    if (!options_.all || !options_.lines || selecting ||
        (options_.filter && !(localOpcode && options_.opcodes[c.opcode]))) {
      return;
    }
    DecodeCall call;
    call.call.componentType = c.type;
    const char* why = otherContext ? "not MAP" : "not MAP subsystem";
    if (options_.json) {
      WriteJson(sccp, message, c, call, false, why);
    } else {
      WriteLine(sccp, message, c, call, false, why);
    }
    return;
  }
  if (options_.filter && !(localOpcode && options_.opcodes[c.opcode])) {
    ++counters_->filtered;
    if (stats_ != nullptr) stats_->Add(message, c, Micros(), nullptr, nullptr);
    return;
  }
  DecodeCall call;
  call.call.componentType = c.type;
  call.mapVersion = true;
  call.versionKnown = contextKnown_;
  call.call.version = contextKnown_ ? context_.version : 1;
  call.call.appContextId = contextKnown_ ? context_.context : 0;
  call.call.opcode = localOpcode ? static_cast<uint8_t>(c.opcode) : 0;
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
    call.call.octets = c.hasParameter ? c.parameter.base : nullptr;
    call.call.length = static_cast<uint8_t>(c.hasParameter ? c.parameter.size : 0);
    call.result = entry::MapDecodeAndRenderIn(&areas_, call.call, text_, &call.status, &call.at);
    ++counters_->decoded;
    if (call.result == 1) {
      ++counters_->rendered;
    } else if (std::strcmp(text_, entry::kDecodeErrorText) == 0) {
      ++counters_->decodeErrors;
    }
  }
  if (pick_ != nullptr) {
    if (Selected(call, decoded)) pick_->insert(dialogue_);
    return;
  }
  if (keep_ != nullptr ? keep_->count(dialogue_) == 0 : options_.selection.Any() && !Selected(call, decoded)) {
    ++counters_->unselected;
    return;
  }
  if (frames_ != nullptr) {
    const FrameList f = reader_.MessageFrames();
    frames_->insert(frames_->end(), f.frames, f.frames + f.count);
  }
  if (stats_ != nullptr) stats_->Add(message, c, Micros(), decoded ? &call : nullptr, why);
  if (!options_.lines) return;
  if (options_.json) {
    WriteJson(sccp, message, c, call, decoded, why);
  } else {
    WriteLine(sccp, message, c, call, decoded, why);
  }
}

void CaptureDecoder::WriteLine(const SccpMessage* sccp, const TcapMessage& m, const Component& c,
                               const DecodeCall& call, bool decoded, const char* why) {
  char* const start = out_->Reserve(kMaxLine);
  LineWriter out{start};
  out.Unsigned(frameNumber_);
  out.Char(' ');
  WriteTime(&out, seconds_, microseconds_);
  out.Char(' ');
  PutAddress(&out, sccp, true);
  out.Char(' ');
  PutAddress(&out, sccp, false);
  out.Char(' ');
  out.Str(MessageName(m.type));
  if (sccp != nullptr && sccp->returned) {
    out.Str("/returned:");
    out.Unsigned(sccp->returnCause);
  }
  out.Char(' ');
  PutTid(&out, m.otid);
  out.Char(' ');
  PutTid(&out, m.dtid);
  out.Char(' ');
  out.Str(ComponentName(c.type));
  out.Char(' ');
  if (c.hasInvokeId) {
    out.Signed(c.invokeId);
  } else {
    out.Char('-');
  }
  out.Char(' ');
  if (c.hasOpcode && c.opcodeLocal) {
    out.Signed(c.opcode);
  } else {
    out.Char('-');
  }
  out.Char(' ');
  if (!call.mapVersion) {
    out.Char('-');
  } else {
    out.Unsigned(call.call.version);
    if (!call.versionKnown) out.Char('?');
  }
  out.Char(' ');
  if (!decoded) {
    out.Str("- ");
    out.Str(why);
    if (!call.mapVersion && contextKnown_ && !context_.map) {
      out.Char(' ');
      PutObjectIdentifier(&out, context_);
    }
  } else {
    out.Char(static_cast<char>('0' + call.result));
    if (text_[0] != 0) {
      out.Char(' ');
      PutText(&out, text_, TextLength(text_, sizeof text_), options_.raw);
    }
  }
  out.Char('\n');
  out_->Advance(static_cast<size_t>(out.p - start));
}

namespace {

// An address as an object: "ssn" and "digits" (null when absent), and the
// MTP3 point code where the message had one.
void WriteJsonAddress(view::JsonOut* out, const SccpMessage* sccp, bool calling) {
  if (sccp == nullptr) return out->Null();
  const SccpAddress& a = calling ? sccp->calling : sccp->called;
  out->BeginObject();
  out->Key("ssn");
  if (a.hasSsn) {
    out->Number(a.ssn);
  } else {
    out->Null();
  }
  out->Key("digits");
  if (a.hasDigits) {
    char digits[2 * 255];
    const size_t n = a.digits.size <= 255 ? WriteDigits(digits, a) : 0;
    out->PlainString(std::string_view(digits, n));
  } else {
    out->Null();
  }
  if (a.hasPointCode) {
    out->Key("pointCode");
    out->Number(a.pointCode);
  }
  out->EndObject();
}

void WriteJsonTid(view::JsonOut* out, const TransactionId& id) {
  if (id.length == 0) return out->Null();
  out->Hex(id.octets, id.length);
}

}  // namespace

void CaptureDecoder::WriteJson(const SccpMessage* sccp, const TcapMessage& m, const Component& c,
                               const DecodeCall& call, bool decoded, const char* why) {
  out_->PutJson([&](view::JsonOut* out) { WriteJsonObject(out, sccp, m, c, call, decoded, why); });
  out_->Put('\n');
}

void CaptureDecoder::WriteJsonObject(view::JsonOut* out, const SccpMessage* sccp, const TcapMessage& m,
                                     const Component& c, const DecodeCall& call, bool decoded,
                                     const char* why) {
  out->BeginObject();
  out->Key("frame");
  out->Number(frameNumber_);
  out->Key("time");
  char time[64];
  LineWriter t{time};
  WriteTime(&t, seconds_, microseconds_);
  out->Raw(std::string_view(time, static_cast<size_t>(t.p - time)));
  out->Key("calling");
  WriteJsonAddress(out, sccp, true);
  out->Key("called");
  WriteJsonAddress(out, sccp, false);
  if (sccp != nullptr && sccp->label.present) {
    out->Key("opc");
    out->Number(sccp->label.opc);
    out->Key("dpc");
    out->Number(sccp->label.dpc);
  }
  out->Key("tcap");
  out->PlainString(MessageName(m.type));
  if (sccp != nullptr && sccp->returned) {
    out->Key("returned");
    out->Number(sccp->returnCause);
  }
  out->Key("otid");
  WriteJsonTid(out, m.otid);
  out->Key("dtid");
  WriteJsonTid(out, m.dtid);
  out->Key("component");
  out->PlainString(ComponentName(c.type));
  out->Key("invokeId");
  if (c.hasInvokeId) {
    out->Signed(c.invokeId);
  } else {
    out->Null();
  }
  out->Key("opcode");
  if (c.hasOpcode && c.opcodeLocal) {
    out->Signed(c.opcode);
  } else {
    out->Null();
  }
  if (c.hasErrorCode) {
    out->Key("errorCode");
    out->Signed(c.errorCode);
  }
  out->Key("version");
  if (call.mapVersion) {
    out->Number(call.call.version);
  } else {
    out->Null();
  }
  out->Key("versionKnown");
  out->Bool(call.versionKnown);
  out->Key("context");
  if (call.versionKnown) {
    out->Number(call.call.appContextId);
  } else {
    out->Null();
  }
  if (!call.mapVersion && contextKnown_ && !context_.map) {
    char name[4 * kMaxContextName + 8];
    LineWriter n{name};
    PutObjectIdentifier(&n, context_);
    out->Key("contextName");
    out->PlainString(std::string_view(name, static_cast<size_t>(n.p - name)));
  }
  out->Key("result");
  if (!decoded) {
    out->Null();
    out->Key("text");
    out->Null();
    out->Key("notDecoded");
    out->PlainString(why);
  } else {
    out->Number(call.result);
    out->Key("text");
    if (text_[0] != 0) {
      out->Latin1(reinterpret_cast<const uint8_t*>(text_), TextLength(text_, sizeof text_));
    } else {
      out->Null();
    }
    out->Key("decode");
    view::WriteDecoded(out, call.call, view::DecodeOutcome{call.result, text_, call.status, call.at, &areas_.param});
  }
  out->EndObject();
}

}  // namespace md::capture
