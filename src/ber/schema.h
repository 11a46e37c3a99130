// Record schemas: every field of a decoded record, its name, place, size and
// how the decoded-record view shows it. They are built from the same element
// tables that decode the records (shapes.h), so a record's schema follows its
// decoder; records decoded by hand get theirs beside their decoder. Nothing
// here is used while decoding.
#pragma once

#include <cstdint>

namespace md::ber {

// How a field is shown.
enum class FieldKind : uint8_t {
  Number,   // unsigned value of 1, 2 or 4 octets (U16 and U32 are little-endian)
  Octets,   // the whole field in hex, padding included
  Digits,   // as Octets, plus its TBCD digits up to the filler ("<name>Digits")
  Counted,  // a count octet (`name`) followed by the octets (`name2`), shown whole in hex
  Record,   // a nested record, described by `schema`
};

struct RecordSchema;
using SchemaFn = const RecordSchema* (*)();

// The length of a field name, for the view's writer (255: that many or more).
constexpr uint8_t NameLength(const char* s) {
  uint8_t n = 0;
  if (s != nullptr)
    while (s[n] != 0 && n < 255) ++n;
  return n;
}

struct FieldSchema {
  const char* name = nullptr;
  const char* name2 = nullptr;
  uint16_t offset = 0;
  uint16_t size = 0;
  FieldKind kind = FieldKind::Number;
  SchemaFn schema = nullptr;
  uint8_t nameLength = NameLength(name);
  uint8_t name2Length = NameLength(name2);
};

enum class RecordForm : uint8_t {
  Fields,  // every field, in record order
  Choice,  // fields[0] the choice octet; then the alternatives, of which the
           // one whose number `choices[i]` the choice octet holds is shown
  List,    // fields[0] the count, fields[1] entries[0]; `count` entries shown
};

// Keys shown beside the fields, for people.
enum class Companion : uint8_t {
  None,
  AddressNumber,  // "number": offsets[0] the digit count, [1] the TBCD digits, [2] their octets
  UssdText,       // "ussdText": offsets[0] the coding scheme, [1] the length, [2] the string
};

struct RecordSchema {
  const char* name;
  RecordForm form;
  uint16_t size;
  const FieldSchema* fields;
  uint8_t fieldCount;
  const uint8_t* choices;  // Choice: the alternative number of fields[1 + i]
  uint8_t capacity;        // List: the number of entries
  uint16_t entrySize;      // List: the octets of one entry
  Companion companion;
  uint16_t companionOffsets[3];
};

// Declares the schema of a record, beside the record.
#define MD_SCHEMA_DECL(Record) const ::md::ber::RecordSchema* RecordSchemaOf(const Record*)

}  // namespace md::ber
