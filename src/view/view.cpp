#include "view/view.h"

#include <cstring>

#include "ber/ber.h"
#include "entry/decode.h"
#include "entry/driver.h"
#include "sms/tpdu.h"
#include "text/text.h"

namespace md::view {

using ber::Companion;
using ber::FieldSchema;
using ber::RecordForm;
using ber::RecordSchema;
using ber::FieldKind;

namespace {

// TBCD digits as text: 0-9, then * # a b c; the filler shows as f.
constexpr char kTbcd[] = "0123456789*#abcf";

// Both digits of every octet, the low nibble's first.
struct TbcdPairs {
  char v[512];
  constexpr TbcdPairs() : v() {
    for (int i = 0; i < 256; ++i) {
      v[2 * i] = kTbcd[i & 15];
      v[2 * i + 1] = kTbcd[i >> 4];
    }
  }
};
constexpr TbcdPairs kTbcdPairs;

// A little-endian value of `size` octets (U16, U32 and single octets).
uint64_t LittleEndian(const uint8_t* p, uint16_t size) {
  switch (size) {  // the sizes of nearly every number: one load each
    case 2: return static_cast<uint64_t>(p[0] | p[1] << 8);
    case 4:
      return static_cast<uint64_t>(p[0]) | static_cast<uint64_t>(p[1]) << 8 | static_cast<uint64_t>(p[2]) << 16 |
             static_cast<uint64_t>(p[3]) << 24;
    default: break;
  }
  uint64_t v = 0;
  for (uint16_t i = size; i-- > 0;) v = v << 8 | p[i];
  return v;
}

// The driver's text up to its first zero.
void WriteLatin1Text(JsonOut* out, const char* text, size_t capacity) {
  const void* zero = std::memchr(text, 0, capacity);
  const size_t n = zero != nullptr ? static_cast<size_t>(static_cast<const char*>(zero) - text) : capacity;
  out->Latin1(reinterpret_cast<const uint8_t*>(text), n);
}

}  // namespace

bool IsGsm7BitDefault(uint8_t dcs) {
  if (dcs <= 0x10) return true;                 // languages; 0x10 with a language indication
  if (dcs >= 0x20 && dcs <= 0x3F) return true;  // further languages
  if ((dcs & 0xEC) == 0x40) return true;        // general data coding, uncompressed, GSM 7-bit
  return (dcs & 0xF4) == 0xF0;                  // data coding / message handling, GSM 7-bit
}

namespace {

// The record writer: every member written at a position kept in a
// register, with room reserved once per member, the commas and the depth
// known from the walk itself. The record schemas guarantee what it assumes
// (every field named, 1 to 254 octets; its kinds; a counted field's count
// octet), so it is the one record writer, for both styles: the writer
// re-indents its text for the indented one. A record nests at most
// kRecordNesting levels; at the writer's depth bound a nested record shows
// as null.

// Room for a member's key (its comma, quotes and colon, a name of at most
// 32 octets) and a number or null behind it.
constexpr size_t kKeyRoom = 1 + 32 + 3;
constexpr size_t kNumberRoom = 20;

char* FastRecord(JsonOut* out, char* p, const RecordSchema* schema, const uint8_t* record, unsigned depth);

// ,"name": (without the comma for the first member); n at most 32.
inline char* FastKey(char* p, const char* name, size_t n, bool first) {
  *p = ',';
  p += first ? 0 : 1;
  return JsonOut::PutKey(p, name, n);
}

// ,"name": for a name of 33 to 254 octets, with room for a number behind it.
// Out of line, as few names are that long.
[[gnu::noinline]] char* LongKey(JsonOut* out, char* p, const char* name, size_t n, bool first) {
  p = out->Room(p, 1 + n + 3 + kNumberRoom);
  *p = ',';
  p += first ? 0 : 1;
  *p++ = '"';
  std::memcpy(p, name, n);
  p += n;
  *p++ = '"';
  *p++ = ':';
  return p;
}

// ,"name": for any name a schema holds, with room for a number behind it.
[[gnu::always_inline]] inline char* MemberKey(JsonOut* out, char* p, const char* name, size_t n, bool first) {
  if (n <= 32) return FastKey(out->Room(p, kKeyRoom + kNumberRoom), name, n, first);
  return LongKey(out, p, name, n, first);
}

inline char* FastNull(char* p) {
  std::memcpy(p, "null", 4);
  return p + 4;
}

// A quoted hex value behind a key written at p (a long one 256 octets a
// piece).
[[gnu::always_inline]] inline char* FastHex(JsonOut* out, char* p, const uint8_t* v, size_t size) {
  if (size <= 256) {
    p = out->Room(p, 2 * size + 2);
    *p++ = '"';
    p = text::WriteHex(p, v, size);
    *p++ = '"';
    return p;
  }
  p = out->Room(p, 1);
  *p++ = '"';
  while (size > 0) {
    const size_t piece = size < 256 ? size : 256;
    p = text::WriteHex(out->Room(p, 2 * piece + 1), v, piece);
    v += piece;
    size -= piece;
  }
  *p++ = '"';
  return p;
}

// ,"<name>Digits":"..." of a Digits field: its TBCD digits up to the filler.
char* FastTbcdDigits(JsonOut* out, char* p, const FieldSchema& f, const uint8_t* v) {
  p = out->Room(p, 1 + f.nameLength + 6 + 3 + 2 + 2 * 255);  // a name of up to 254 octets
  *p++ = ',';
  *p++ = '"';
  std::memcpy(p, f.name, f.nameLength);
  p += f.nameLength;
  std::memcpy(p, "Digits\":\"", 9);
  p += 9;
  char* const digits = p;
  for (uint16_t i = 0; i < f.size && static_cast<size_t>(p - digits) + 2 <= 2 * 255; ++i) {
    const uint8_t low = v[i] & 0x0F;
    const uint8_t high = v[i] >> 4;
    if (low == 0x0F) break;
    *p++ = kTbcd[low];
    if (high == 0x0F) break;
    *p++ = kTbcd[high];
  }
  *p++ = '"';
  return p;
}

// A field's value behind its key written at p, for the field at `v` of a
// record at `depth`.
[[gnu::always_inline]] inline char* FastValue(JsonOut* out, char* p, const FieldSchema& f, const uint8_t* v,
                                              unsigned depth) {
  // Tests, not a switch: a jump table's one indirect branch is mispredicted
  // at nearly every change of kind, and the kinds of a record's fields
  // change all the time.
  const FieldKind kind = f.kind;
  if (kind == FieldKind::Record) {
    if (f.schema != nullptr && depth + 1 < JsonOut::kMaxDepth) return FastRecord(out, p, f.schema(), v, depth + 1);
    return FastNull(p);
  }
  if (kind == FieldKind::Octets) return FastHex(out, p, v, f.size);
  if (kind == FieldKind::Number) {
    if (f.size == 1) return JsonOut::PutSmallDecimal(p, v[0]);
    if (f.size <= 8) return text::WriteUnsigned(p, LittleEndian(v, f.size));
    return FastHex(out, p, v, f.size);
  }
  if (kind == FieldKind::Digits) return FastTbcdDigits(out, FastHex(out, p, v, f.size), f, v);
  if (kind == FieldKind::Counted) {
    p = JsonOut::PutSmallDecimal(p, v[0]);
    p = f.name2 != nullptr ? MemberKey(out, p, f.name2, f.name2Length, false) : MemberKey(out, p, "octets", 6, false);
    return FastHex(out, p, v + 1, static_cast<uint16_t>(f.size - 1));
  }
  return FastNull(p);
}

// One field of a record at `depth` as a member (`first`: the record's first).
[[gnu::always_inline]] inline char* FastField(JsonOut* out, char* p, const FieldSchema& f, const uint8_t* record,
                                              unsigned depth, bool first) {
  p = MemberKey(out, p, f.name, f.nameLength, first);
  return FastValue(out, p, f, record + f.offset, depth);
}

// A list's count and entries; the list record is at `depth`.
char* FastList(JsonOut* out, char* p, const RecordSchema* schema, const uint8_t* record, unsigned depth) {
  const FieldSchema& count = schema->fields[0];
  const FieldSchema& entries = schema->fields[1];
  unsigned n = record[count.offset];
  if (n > schema->capacity) n = schema->capacity;
  p = MemberKey(out, p, count.name, count.nameLength, true);
  p = JsonOut::PutSmallDecimal(p, record[count.offset]);
  p = MemberKey(out, p, entries.name, entries.nameLength, false);
  p = out->Room(p, 1);
  *p++ = '[';
  const uint16_t size = schema->entrySize;
  for (unsigned i = 0; i < n; ++i) {
    const uint8_t* v = record + entries.offset + i * size;
    p = out->Room(p, 1 + kNumberRoom + 4);
    *p = ',';
    p += i == 0 ? 0 : 1;
    switch (entries.kind) {
      case FieldKind::Number:
        p = size <= 8 ? text::WriteUnsigned(p, LittleEndian(v, size)) : FastHex(out, p, v, size);
        break;
      case FieldKind::Record:
        // The array lies at depth + 1, its entries at depth + 2.
        p = entries.schema != nullptr && depth + 2 < JsonOut::kMaxDepth
                ? FastRecord(out, p, entries.schema(), v, depth + 2)
                : FastNull(p);
        break;
      case FieldKind::Octets:
      case FieldKind::Digits:
      case FieldKind::Counted:
        p = FastHex(out, p, v, size);
        break;
      default:
        p = FastNull(p);
        break;
    }
  }
  p = out->Room(p, 1);
  *p++ = ']';
  return p;
}

// ,"number":"..." of an address string.
char* FastAddressNumber(JsonOut* out, char* p, const RecordSchema* schema, const uint8_t* record, bool first) {
  const uint16_t countAt = schema->companionOffsets[0];
  const uint16_t digitsAt = schema->companionOffsets[1];
  const uint16_t octets = schema->companionOffsets[2];
  if (countAt >= schema->size || digitsAt + octets > schema->size) return p;
  unsigned count = record[countAt];
  if (count > 2u * octets) count = 2u * octets;
  if (count > 2 * 255) count = 2 * 255;
  p = FastKey(out->Room(p, kKeyRoom + 2 + 2 * 255 + 1), "number", 6, first);
  *p++ = '"';
  // Both digits of each octet (the last one's second overwritten when the
  // count is odd), four octets to a store.
  const uint8_t* digits = record + digitsAt;
  const unsigned pairs = (count + 1) / 2;
  unsigned i = 0;
  for (; i + 4 <= pairs; i += 4) {
    uint16_t d[4];
    for (unsigned k = 0; k < 4; ++k) std::memcpy(&d[k], kTbcdPairs.v + 2 * digits[i + k], 2);
    std::memcpy(p + 2 * i, d, 8);
  }
  for (; i < pairs; ++i) std::memcpy(p + 2 * i, kTbcdPairs.v + 2 * digits[i], 2);
  p += count;
  *p++ = '"';
  return p;
}

// ,"ussdText":"..." of a USSD string: its septets, when its coding scheme is
// the GSM 7-bit default alphabet. A string of n octets holds n * 8 / 7
// septets. The text goes through the writer's Latin1 string.
char* FastUssdText(JsonOut* out, char* p, const RecordSchema* schema, const uint8_t* record, bool first) {
  const uint16_t dcsAt = schema->companionOffsets[0];
  const uint16_t lengthAt = schema->companionOffsets[1];
  const uint16_t stringAt = schema->companionOffsets[2];
  if (dcsAt >= schema->size || lengthAt >= schema->size || stringAt >= schema->size) return p;
  if (!IsGsm7BitDefault(record[dcsAt])) return p;
  unsigned length = record[lengthAt];
  const unsigned room = static_cast<unsigned>(schema->size - stringAt);
  if (length > room) length = room;
  unsigned septets = length * 8 / 7;
  if (septets > 255) septets = 255;
  char text[255];
  sms::UnpackSeptets(record + stringAt, static_cast<uint8_t>(septets), text);
  out->EndKey(FastKey(out->Room(p, kKeyRoom), "ussdText", 8, first));
  out->Latin1(reinterpret_cast<const uint8_t*>(text), septets);
  return out->Continue(0);
}

// The record at `depth` (its key or comma written), from its '{' to its '}'.
char* FastRecord(JsonOut* out, char* p, const RecordSchema* schema, const uint8_t* record, unsigned depth) {
  p = out->Room(p, 1);
  *p++ = '{';
  bool first = true;
  switch (schema->form) {
    case RecordForm::Fields: {
      // The schema read before the stores: a store of a char may alias it,
      // which would make the compiler read it again after every octet.
      const FieldSchema* const fields = schema->fields;
      const uint8_t count = schema->fieldCount;
      for (uint8_t i = 0; i < count; ++i) {
        const FieldSchema& f = fields[i];
        const char* const name = f.name;
        const uint8_t n = f.nameLength;
        const uint16_t offset = f.offset;
        if (f.kind == FieldKind::Number && f.size == 1 && n - 1u < 32) {  // flags, counts, codes
          const uint8_t value = record[offset];
          p = FastKey(out->Room(p, kKeyRoom + 4), name, n, first);
          p = JsonOut::PutSmallDecimal(p, value);
        } else {
          p = FastField(out, p, f, record, depth, first);
        }
        first = false;
      }
      break;
    }
    case RecordForm::Choice:
      if (schema->fieldCount > 0) {
        const FieldSchema& choice = schema->fields[0];
        p = FastField(out, p, choice, record, depth, true);
        first = false;
        const uint8_t selected = record[choice.offset];
        for (uint8_t i = 1; i < schema->fieldCount; ++i) {
          if (schema->choices[i - 1] == selected) {
            p = FastField(out, p, schema->fields[i], record, depth, false);
            break;
          }
        }
      }
      break;
    case RecordForm::List:
      if (schema->fieldCount == 2) {
        p = FastList(out, p, schema, record, depth);
        first = false;
      }
      break;
  }
  switch (schema->companion) {
    case Companion::AddressNumber:
      p = FastAddressNumber(out, p, schema, record, first);
      break;
    case Companion::UssdText:
      p = FastUssdText(out, p, schema, record, first);
      break;
    case Companion::None:
      break;
  }
  p = out->Room(p, 1);
  *p++ = '}';
  return p;
}

}  // namespace

void WriteRecord(JsonOut* out, const RecordSchema* schema, const uint8_t* record) {
  if (schema == nullptr || record == nullptr) {
    out->Null();
    return;
  }
  const unsigned depth = out->depth();
  out->EndMember(FastRecord(out, out->BeginValue(0), schema, record, depth + 1));
}

namespace {

// A name as a string member's value at p, or null.
char* PutNameValue(char* p, const char* name, size_t n) {
  if (name == nullptr) {
    std::memcpy(p, "null", 4);
    return p + 4;
  }
  *p++ = '"';
  std::memcpy(p, name, n);
  p += n;
  *p++ = '"';
  return p;
}

template <size_t N>
char* PutLiteral(char* p, const char (&s)[N]) {
  std::memcpy(p, s, N - 1);
  return p + N - 1;
}

// The members from "entry" to the key of "fields" in one piece.
void WriteHead(JsonOut* out, bool invoke, const entry::SlotInfo& slot, const RecordSchema* schema, bool failed,
               uint8_t code, int32_t at) {
  constexpr size_t kLongest = 256;  // far beyond every decoder, record and error name
  const char* const record = schema != nullptr ? schema->name : nullptr;
  const char* const error = failed ? ber::BerErrorName(code) : nullptr;
  const size_t decoderLength = slot.decoder != nullptr ? strnlen(slot.decoder, kLongest) : 0;
  const size_t recordLength = record != nullptr ? strnlen(record, kLongest) : 0;
  const size_t errorLength = error != nullptr ? strnlen(error, kLongest) : 0;
  char* p = out->Continue(160 + decoderLength + recordLength + errorLength);
  p = invoke ? PutLiteral(p, R"(,"entry":"argument","slot":)") : PutLiteral(p, R"(,"entry":"result","slot":)");
  p = slot.slot >= 0 ? text::WriteUnsigned(p, static_cast<uint64_t>(slot.slot)) : PutLiteral(p, "null");
  p = PutLiteral(p, R"(,"decoder":)");
  p = PutNameValue(p, slot.decoder, decoderLength);
  p = PutLiteral(p, R"(,"record":)");
  p = PutNameValue(p, record, recordLength);
  p = PutLiteral(p, R"(,"status":)");
  p = JsonOut::PutSmallDecimal(p, failed ? code : 0);
  p = PutLiteral(p, R"(,"error":)");
  p = PutNameValue(p, error, errorLength);
  p = PutLiteral(p, R"(,"at":)");
  p = failed && at >= 0 ? text::WriteUnsigned(p, static_cast<uint64_t>(at)) : PutLiteral(p, "null");
  p = PutLiteral(p, R"(,"fields":)");
  out->EndKey(p);
}

}  // namespace

void DecodeCase(const Call& c, DecodedCase* d) {
  static constexpr uint8_t kNone[1] = {0};
  Call call = c;
  if (call.octets == nullptr) {
    call.octets = kNone;
    call.length = 0;
  }
  d->text[0] = 0;
  d->outcome = DecodeOutcome{0, d->text, 0, 0, &d->areas.param};
  d->outcome.result = entry::MapDecodeAndRenderIn(&d->areas, call, d->text, &d->outcome.status, &d->outcome.at);
}

void WriteDecode(JsonOut* out, const Call& c) {
  DecodedCase d;  // on this stack
  DecodeCase(c, &d);
  WriteDecoded(out, c, d.outcome);
}

void WriteDecoded(JsonOut* out, const Call& c, const DecodeOutcome& o) {
  const uint8_t length = c.octets != nullptr ? c.length : 0;
  const uint8_t result = o.result;
  const char* const text = o.text;
  const entry::BerStatus status = o.status;
  const int32_t at = o.at;

  out->BeginObject();
  constexpr char kResult[] = R"("result":)";
  constexpr char kText[] = R"(,"text":)";
  char* p = out->BeginMember(sizeof kResult + sizeof kText + 4);
  std::memcpy(p, kResult, sizeof kResult - 1);
  p = JsonOut::PutSmallDecimal(p + sizeof kResult - 1, result);
  std::memcpy(p, kText, sizeof kText - 1);
  out->EndKey(p + sizeof kText - 1);
  if (result == 1 || std::memcmp(text, entry::kDecodeErrorText, sizeof entry::kDecodeErrorText) == 0) {
    WriteLatin1Text(out, text, text::kOutputSize);
  } else {
    out->Null();
  }

  entry::DecodeEntry component;
  if (!entry::EntryOf(c.componentType, &component) || length == 0) {  // the same members, in one piece
    static constexpr char kNulls[] =
        R"("entry":null,"slot":null,"decoder":null,"record":null,"status":null,"error":null,"at":null,"fields":null)";
    char* q = out->BeginMember(sizeof kNulls);
    std::memcpy(q, kNulls, sizeof kNulls - 1);
    out->EndMember(q + sizeof kNulls - 1);
    out->EndObject();
    return;
  }

  const bool invoke = component == entry::DecodeEntry::Argument;
  const entry::SlotInfo slot = entry::DescribeSlot(component, c.opcode);
  const RecordSchema* schema = slot.schema != nullptr ? slot.schema() : nullptr;
  // The driver cleared this much of the decode area before the decode: a
  // record schema larger than that is not shown (its tail would be stale).
  const bool cleared = schema != nullptr && schema->size <= entry::DecodeRecordSize(component, c.opcode);
  const bool failed = entry::BerFailed(status);
  const uint8_t code = entry::BerStatusCode(status);

  WriteHead(out, invoke, slot, schema, failed, code, at);
  if (!failed && cleared) {
    WriteRecord(out, schema, reinterpret_cast<const uint8_t*>(o.param));
  } else {
    out->Null();
  }
  out->EndObject();
}

size_t WriteDecodeJson(const Call& c, JsonStyle style, char* buffer, size_t capacity, size_t* needed) {
  JsonOut out(buffer, capacity, style);
  WriteDecode(&out, c);
  const size_t n = out.Finish();
  if (needed != nullptr) *needed = out.needed() + 1;
  return n;
}

size_t WriteDecodedJson(const Call& c, const DecodeOutcome& o, JsonStyle style, char* buffer,
                        size_t capacity, size_t* needed) {
  JsonOut out(buffer, capacity, style);
  WriteDecoded(&out, c, o);
  const size_t n = out.Finish();
  if (needed != nullptr) *needed = out.needed() + 1;
  return n;
}

}  // namespace md::view
