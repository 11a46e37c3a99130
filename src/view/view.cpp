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
  uint64_t v = 0;
  for (uint16_t i = size; i-- > 0;) v = v << 8 | p[i];
  return v;
}

// A key given as a literal.
template <size_t N>
void KeyOf(JsonOut* out, const char (&name)[N]) {
  out->Key(name, N - 1);
}

void WriteValue(JsonOut* out, FieldKind kind, ber::SchemaFn schema, const uint8_t* p, uint16_t size) {
  switch (kind) {
    case FieldKind::Number:
      if (size <= 8) {
        out->Number(LittleEndian(p, size));
      } else {
        out->Hex(p, size);
      }
      return;
    case FieldKind::Record:
      if (schema != nullptr && out->Nested()) {
        WriteRecord(out, schema(), p);
      } else {
        out->Null();
      }
      return;
    case FieldKind::Octets:
    case FieldKind::Digits:
    case FieldKind::Counted:
      out->Hex(p, size);
      return;
  }
  out->Null();
}

// The TBCD digits of `octets` up to the first filler nibble.
void WriteTbcdDigits(JsonOut* out, const uint8_t* octets, uint16_t size) {
  char digits[2 * 255];
  size_t n = 0;
  for (uint16_t i = 0; i < size && n + 2 <= sizeof digits; ++i) {
    const uint8_t low = octets[i] & 0x0F;
    const uint8_t high = octets[i] >> 4;
    if (low == 0x0F) break;
    digits[n++] = kTbcd[low];
    if (high == 0x0F) break;
    digits[n++] = kTbcd[high];
  }
  out->PlainString(std::string_view(digits, n));
}

// The field's name as a key, with its length from the schema.
void FieldKey(JsonOut* out, const char* name, uint8_t length) {
  if (length > 0 && length < 255) {
    out->Key(name, length);
  } else {
    out->Key(name);
  }
}

// A member written directly (compact style): numbers and octet fields,
// which are nearly all. False when the field takes the general way.
bool WriteFieldDirect(JsonOut* out, const FieldSchema& f, const uint8_t* record) {
  const uint8_t* v = record + f.offset;
  const size_t name = f.nameLength;
  if (name != 0 && name <= 32) {
    if (f.kind == FieldKind::Number && f.size == 1) {
      char* p = out->BeginMemberWithKey(f.name, name, 4);
      out->EndMember(JsonOut::PutSmallDecimal(p, v[0]));
      return true;
    }
    if (f.kind == FieldKind::Record && f.schema != nullptr && out->Nested()) {
      out->EndKey(out->BeginMemberWithKey(f.name, name, 0));
      WriteRecord(out, f.schema(), v);
      return true;
    }
    if (f.kind == FieldKind::Octets && 2u * f.size + 2 <= JsonOut::kDirect) {
      char* p = out->BeginMemberWithKey(f.name, name, 2u * f.size + 2);
      *p++ = '"';
      p = text::WriteHex(p, v, f.size);
      *p++ = '"';
      out->EndMember(p);
      return true;
    }
  }
  if (name == 0 || name > 32) return false;
  if (f.kind == FieldKind::Number && f.size <= 8) {
    char* p = JsonOut::PutKey(out->BeginMember(name + 3 + 20), f.name, name);
    out->EndMember(text::WriteUnsigned(p, f.size == 1 ? v[0] : LittleEndian(v, f.size)));
    return true;
  }
  if (f.kind == FieldKind::Octets && 2u * f.size + name + 5 <= JsonOut::kDirect) {
    char* p = JsonOut::PutKey(out->BeginMember(name + 5 + 2u * f.size), f.name, name);
    *p++ = '"';
    p = text::WriteHex(p, v, f.size);
    *p++ = '"';
    out->EndMember(p);
    return true;
  }
  return false;
}

void WriteField(JsonOut* out, const FieldSchema& f, const uint8_t* record) {
  if (out->compact() && WriteFieldDirect(out, f, record)) return;
  const uint8_t* p = record + f.offset;
  switch (f.kind) {
    case FieldKind::Counted:
      // The count octet and the octets behind it, whole.
      FieldKey(out, f.name, f.nameLength);
      out->Number(p[0]);
      if (f.name2 != nullptr) {
        FieldKey(out, f.name2, f.name2Length);
      } else {
        KeyOf(out, "octets");
      }
      out->Hex(p + 1, static_cast<uint16_t>(f.size - 1));
      return;
    case FieldKind::Digits:
      FieldKey(out, f.name, f.nameLength);
      out->Hex(p, f.size);
      out->Key(f.name, "Digits");
      WriteTbcdDigits(out, p, f.size);
      return;
    default:
      FieldKey(out, f.name, f.nameLength);
      if (f.kind == FieldKind::Number && f.size == 1) {  // the most common field: flags, counts, octets
        out->Number(p[0]);
      } else {
        WriteValue(out, f.kind, f.schema, p, f.size);
      }
      return;
  }
}

// "number": the digit count's digits of an address string.
void WriteAddressNumber(JsonOut* out, const RecordSchema* schema, const uint8_t* record) {
  const uint16_t countAt = schema->companionOffsets[0];
  const uint16_t digitsAt = schema->companionOffsets[1];
  const uint16_t octets = schema->companionOffsets[2];
  if (countAt >= schema->size || digitsAt + octets > schema->size) return;
  unsigned count = record[countAt];
  if (count > 2u * octets) count = 2u * octets;
  char digits[2 * 255 + 1];
  if (count > 2 * 255) count = 2 * 255;
  for (unsigned i = 0; i < (count + 1) / 2; ++i) std::memcpy(digits + 2 * i, kTbcdPairs.v + 2 * record[digitsAt + i], 2);
  if (out->compact()) {
    char* p = out->BeginMemberWithKey("number", 6, count + 2);
    *p++ = '"';
    std::memcpy(p, digits, count);
    p += count;
    *p++ = '"';
    out->EndMember(p);
    return;
  }
  KeyOf(out, "number");
  out->PlainString(std::string_view(digits, count));
}

// "ussdText": the string's septets, when its coding scheme is the GSM 7-bit
// default alphabet. A string of n octets holds n * 8 / 7 septets.
void WriteUssdText(JsonOut* out, const RecordSchema* schema, const uint8_t* record) {
  const uint16_t dcsAt = schema->companionOffsets[0];
  const uint16_t lengthAt = schema->companionOffsets[1];
  const uint16_t stringAt = schema->companionOffsets[2];
  if (dcsAt >= schema->size || lengthAt >= schema->size || stringAt >= schema->size) return;
  if (!IsGsm7BitDefault(record[dcsAt])) return;
  unsigned length = record[lengthAt];
  const unsigned room = static_cast<unsigned>(schema->size - stringAt);
  if (length > room) length = room;
  unsigned septets = length * 8 / 7;
  if (septets > 255) septets = 255;
  char text[255];
  sms::UnpackSeptets(record + stringAt, static_cast<uint8_t>(septets), text);
  KeyOf(out, "ussdText");
  out->Latin1(reinterpret_cast<const uint8_t*>(text), septets);
}

void WriteCompanion(JsonOut* out, const RecordSchema* schema, const uint8_t* record) {
  switch (schema->companion) {
    case Companion::AddressNumber: WriteAddressNumber(out, schema, record); return;
    case Companion::UssdText: WriteUssdText(out, schema, record); return;
    case Companion::None: return;
  }
}

void WriteList(JsonOut* out, const RecordSchema* schema, const uint8_t* record) {
  const FieldSchema& count = schema->fields[0];
  const FieldSchema& entries = schema->fields[1];
  unsigned n = record[count.offset];
  if (n > schema->capacity) n = schema->capacity;
  out->Key(count.name);
  out->Number(record[count.offset]);
  out->Key(entries.name);
  out->BeginArray();
  for (unsigned i = 0; i < n; ++i) {
    WriteValue(out, entries.kind, entries.schema, record + entries.offset + i * schema->entrySize, schema->entrySize);
  }
  out->EndArray();
}

// The choice octet, then the alternative it selects (none for a NULL
// alternative or an unknown number).
void WriteChoice(JsonOut* out, const RecordSchema* schema, const uint8_t* record) {
  const FieldSchema& choice = schema->fields[0];
  WriteField(out, choice, record);
  const uint8_t selected = record[choice.offset];
  for (uint8_t i = 1; i < schema->fieldCount; ++i) {
    if (schema->choices[i - 1] == selected) {
      WriteField(out, schema->fields[i], record);
      return;
    }
  }
}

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

void WriteRecord(JsonOut* out, const RecordSchema* schema, const uint8_t* record) {
  if (schema == nullptr || record == nullptr) {
    out->Null();
    return;
  }
  out->BeginObject();
  switch (schema->form) {
    case RecordForm::Fields:
      for (uint8_t i = 0; i < schema->fieldCount; ++i) WriteField(out, schema->fields[i], record);
      break;
    case RecordForm::Choice:
      if (schema->fieldCount > 0) WriteChoice(out, schema, record);
      break;
    case RecordForm::List:
      if (schema->fieldCount == 2) WriteList(out, schema, record);
      break;
  }
  WriteCompanion(out, schema, record);
  out->EndObject();
}

namespace {

// Runs the driver on the case over the given areas.
DecodeOutcome RunDecode(const Call& c, entry::DriverAreas* areas, char (&text)[text::kOutputSize]) {
  static constexpr uint8_t kNone[1] = {0};
  Call call = c;
  if (call.octets == nullptr) {
    call.octets = kNone;
    call.length = 0;
  }
  text[0] = 0;
  DecodeOutcome o{0, text, 0, 0, &areas->param};
  o.result = entry::MapDecodeAndRenderIn(areas, call, text, &o.status, &o.at);
  return o;
}

}  // namespace

void WriteDecode(JsonOut* out, const Call& c) {
  // The driver, as the JNI entry calls it, over areas on this stack.
  entry::DriverAreas areas;
  char text[text::kOutputSize];
  WriteDecoded(out, c, RunDecode(c, &areas, text));
}

void WriteDecoded(JsonOut* out, const Call& c, const DecodeOutcome& o) {
  const uint8_t length = c.octets != nullptr ? c.length : 0;
  const uint8_t result = o.result;
  const char* const text = o.text;
  const entry::BerStatus status = o.status;
  const int32_t at = o.at;

  out->BeginObject();
  KeyOf(out, "result");
  out->Number(result);
  KeyOf(out, "text");
  if (result == 1 || std::memcmp(text, entry::kDecodeErrorText, sizeof entry::kDecodeErrorText) == 0) {
    WriteLatin1Text(out, text, text::kOutputSize);
  } else {
    out->Null();
  }

  const bool invoke = c.componentType == entry::kInvoke;
  const bool known =
      invoke || c.componentType == entry::kReturnResultLast || c.componentType == entry::kReturnResultNotLast;
  if (!known || length == 0) {
    if (out->compact()) {  // the same members, in one piece
      static constexpr char kNulls[] =
          R"("entry":null,"slot":null,"decoder":null,"record":null,"status":null,"error":null,"at":null,"fields":null)";
      char* p = out->BeginMember(sizeof kNulls);
      std::memcpy(p, kNulls, sizeof kNulls - 1);
      out->EndMember(p + sizeof kNulls - 1);
      out->EndObject();
      return;
    }
    KeyOf(out, "entry");
    out->Null();
    KeyOf(out, "slot");
    out->Null();
    KeyOf(out, "decoder");
    out->Null();
    KeyOf(out, "record");
    out->Null();
    KeyOf(out, "status");
    out->Null();
    KeyOf(out, "error");
    out->Null();
    KeyOf(out, "at");
    out->Null();
    KeyOf(out, "fields");
    out->Null();
    out->EndObject();
    return;
  }

  const entry::Component component = invoke ? entry::Component::Argument : entry::Component::Result;
  const entry::SlotInfo slot = entry::DescribeSlot(component, c.opcode);
  const RecordSchema* schema = slot.schema != nullptr ? slot.schema() : nullptr;
  // The driver cleared this much of the decode area before the decode: a
  // record schema larger than that is not shown (its tail would be stale).
  const bool cleared = schema != nullptr && schema->size <= entry::DecodeRecordSize(component, c.opcode);
  const bool failed = entry::BerFailed(status);
  const uint8_t code = entry::BerStatusCode(status);

  KeyOf(out, "entry");
  out->PlainString(invoke ? "argument" : "result");
  KeyOf(out, "slot");
  if (slot.slot >= 0) {
    out->Number(static_cast<uint64_t>(slot.slot));
  } else {
    out->Null();
  }
  KeyOf(out, "decoder");
  if (slot.decoder != nullptr) {
    out->PlainString(slot.decoder);
  } else {
    out->Null();
  }
  KeyOf(out, "record");
  if (schema != nullptr) {
    out->PlainString(schema->name);
  } else {
    out->Null();
  }
  KeyOf(out, "status");
  out->Number(failed ? code : 0);
  KeyOf(out, "error");
  if (failed) {
    out->PlainString(ber::BerErrorName(code));
  } else {
    out->Null();
  }
  KeyOf(out, "at");
  if (failed && at >= 0) {
    out->Number(static_cast<uint64_t>(at));
  } else {
    out->Null();
  }
  KeyOf(out, "fields");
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
  if (needed != nullptr) *needed = out.needed() + 1;
  return out.Finish();
}

size_t WriteDecodedJson(const Call& c, const DecodeOutcome& o, JsonStyle style, char* buffer,
                        size_t capacity, size_t* needed) {
  JsonOut out(buffer, capacity, style);
  WriteDecoded(&out, c, o);
  if (needed != nullptr) *needed = out.needed() + 1;
  return out.Finish();
}

}  // namespace md::view
