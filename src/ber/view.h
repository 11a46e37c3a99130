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

// The length of a field name, for the view's writer (255: that many or more).
constexpr uint8_t NameLength(const char* s) {
  uint8_t n = 0;
  if (s != nullptr)
    while (s[n] != 0 && n < 255) ++n;
  return n;
}

// A field's member name as the compact JSON writer puts it, `,"name":`,
// padded with zeros (empty when the name is too long for it), so that it is
// copied with one copy of fixed size.
struct KeyToken {
  static constexpr uint8_t kSize = 48;
  char text[kSize + 1] = {};
  uint8_t length = 0;  // octets of text, the comma included; 0: none
};
constexpr KeyToken MakeKeyToken(const char* name) {
  KeyToken k;
  const uint8_t n = NameLength(name);
  if (n == 0 || n + 4 > KeyToken::kSize) return k;
  k.text[0] = ',';
  k.text[1] = '"';
  for (uint8_t i = 0; i < n; ++i) k.text[2 + i] = name[i];
  k.text[2 + n] = '"';
  k.text[3 + n] = ':';
  k.length = static_cast<uint8_t>(n + 4);
  return k;
}

struct FieldView {
  const char* name = nullptr;
  const char* name2 = nullptr;
  uint16_t offset = 0;
  uint16_t size = 0;
  ViewKind kind = ViewKind::Number;
  ViewOf view = nullptr;
  uint8_t nameLength = NameLength(name);
  uint8_t name2Length = NameLength(name2);
  KeyToken key = MakeKeyToken(name);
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
