// Descriptions of the decoded records, for the decoded-record view: every
// field's name, place, size and how it is shown. They are built from the same
// element tables that decode the records (shapes.h), so a record's view
// follows its decoder; records decoded by hand get theirs beside their
// decoder. Nothing here is used while decoding.
#pragma once

#include <cstdint>

namespace md::ber {

// How a field is shown.
enum class ViewKind : uint8_t {
  Number,   // unsigned value of 1, 2 or 4 octets (U16 and U32 are little-endian)
  Octets,   // the whole field in hex, padding included
  Digits,   // as Octets, plus its TBCD digits up to the filler ("<name>Digits")
  Counted,  // a count octet (`name`) followed by the octets (`name2`), shown whole in hex
  Record,   // a nested record, described by `view`
};

struct RecordView;
using ViewOf = const RecordView* (*)();

struct FieldView {
  const char* name = nullptr;
  const char* name2 = nullptr;
  uint16_t offset = 0;
  uint16_t size = 0;
  ViewKind kind = ViewKind::Number;
  ViewOf view = nullptr;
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

struct RecordView {
  const char* name;
  RecordForm form;
  uint16_t size;
  const FieldView* fields;
  uint8_t fieldCount;
  const uint8_t* choices;  // Choice: the alternative number of fields[1 + i]
  uint8_t capacity;        // List: the number of entries
  uint16_t entrySize;      // List: the octets of one entry
  Companion companion;
  uint16_t companionOffsets[3];
};

}  // namespace md::ber
