// The shapes in which every decoder is written: the sequence walk (and its
// strict form with the closing check), the CHOICE shape, the list walk and the
// explicit-tag wrapper. A decoder is a constexpr table of rows and one call:
//
//   constexpr auto kCUGCheckInfo = MakeSequence<CUGCheckInfo>(
//       Mandatory(0x04, FixedOctets(4), MD_FIELD(CUGCheckInfo, cugInterlock)),
//       Flag(0x05, MD_FIELD(CUGCheckInfo, hasCugOutgoingAccess)),
//       Skipped(0x30));
//   return SequenceWalk(kCUGCheckInfo, record);
//
// Which walk rule applies to a row is derived from the row order when the
// table is built; field sizes are checked against the readers at compile time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ber/ber.h"
#include "ber/readers.h"

namespace md::ber {

// A reader as a table cell: reads one element into the field at `field`.
using FieldReader = uint8_t (*)(uint8_t* field, uint8_t bound);

struct Reader {
  FieldReader read;
  uint8_t bound;      // size, maximum or bit bound passed to the reader
  uint16_t size;      // octets the reader writes at its field
};

// A record field: its offset and size (MD_FIELD builds one).
struct Field {
  uint16_t offset;
  uint16_t size;
};
// Called only where a table is malformed: a call in a constant expression
// makes the build fail at the offending row.
void TableError_FieldSizeDoesNotMatchReader();
void TableError_FieldOutsideRecord();
void TableError_CountNotBeforeOctets();

#define MD_FIELD(Record, member) \
  ::md::ber::Field { static_cast<uint16_t>(offsetof(Record, member)), static_cast<uint16_t>(sizeof(Record::member)) }

// A count octet directly followed by its octets, as BerGetOctets fills them.
consteval Field OctetsField(Field count, Field octets) {
  if (count.size != 1 || octets.offset != count.offset + 1) TableError_CountNotBeforeOctets();
  return Field{count.offset, static_cast<uint16_t>(1 + octets.size)};
}
#define MD_OCTETS(Record, count, octets) ::md::ber::OctetsField(MD_FIELD(Record, count), MD_FIELD(Record, octets))

inline constexpr int16_t kNoField = -1;

// The tags a row accepts (at most five).
struct Tags {
  uint8_t count = 0;
  uint8_t tag[5] = {};
  constexpr Tags() = default;
  template <class... T>
  constexpr Tags(int first, T... more) : count(1 + sizeof...(more)), tag{static_cast<uint8_t>(first), static_cast<uint8_t>(more)...} {
    static_assert(sizeof...(more) < 5, "at most five tags");
  }
  [[nodiscard]] constexpr bool Has(uint8_t t) const {
    for (uint8_t i = 0; i < count; ++i)
      if (tag[i] == t) return true;
    return false;
  }
};


consteval void CheckSize(const Reader& r, const Field& f) {
  if (r.size != f.size) TableError_FieldSizeDoesNotMatchReader();
}

// --- Readers as table cells -------------------------------------------------

namespace cells {
uint8_t Boolean(uint8_t* f, uint8_t);
uint8_t Integer(uint8_t* f, uint8_t);
uint8_t IntegerByte(uint8_t* f, uint8_t);
uint8_t Integer16(uint8_t* f, uint8_t);
uint8_t Octet(uint8_t* f, uint8_t);
uint8_t Null(uint8_t* f, uint8_t);
uint8_t FixedOctets(uint8_t* f, uint8_t size);
uint8_t Octets(uint8_t* f, uint8_t max);  // count octet, then the octets
uint8_t SkipConstructed(uint8_t* f, uint8_t);
}  // namespace cells

inline constexpr Reader Boolean{cells::Boolean, 0, 1};
inline constexpr Reader Integer{cells::Integer, 0, 4};
inline constexpr Reader IntegerByte{cells::IntegerByte, 0, 1};
inline constexpr Reader Integer16{cells::Integer16, 0, 2};
inline constexpr Reader Octet{cells::Octet, 0, 4};
consteval Reader FixedOctets(uint8_t size) { return Reader{cells::FixedOctets, size, size}; }
// Octets(max) fills a count octet followed by `max` octets.
consteval Reader Octets(uint8_t max) { return Reader{cells::Octets, max, static_cast<uint16_t>(max + 1)}; }

// Decoder<F> makes a cell of a type decoder `uint8_t F(T*)`.
template <class F>
struct DecoderArg;
template <class T>
struct DecoderArg<uint8_t (*)(T*)> {
  using type = T;
};
template <auto F>
uint8_t DecoderCell(uint8_t* f, uint8_t) {
  return F(reinterpret_cast<typename DecoderArg<decltype(F)>::type*>(f));
}
template <auto F>
consteval Reader Decoder() {
  return Reader{DecoderCell<F>, 0, sizeof(typename DecoderArg<decltype(F)>::type)};
}

// --- The sequence walk ------------------------------------------------------

enum class Presence : uint8_t { Mandatory, Optional, Skipped };

struct Element {
  Tags tags;
  FieldReader read = nullptr;  // null: a flag-only NULL element
  uint8_t bound = 0;
  Presence presence = Presence::Optional;
  int16_t flag = kNoField;   // offset of the presence flag
  int16_t field = kNoField;  // offset of the field
  uint16_t end = 0;          // offset one past the row's last written octet
};

consteval Element Mandatory(Tags tags, Reader r, Field f) {
  CheckSize(r, f);
  return Element{tags, r.read, r.bound, Presence::Mandatory, kNoField, static_cast<int16_t>(f.offset),
                 static_cast<uint16_t>(f.offset + f.size)};
}
consteval Element Optional(Tags tags, Reader r, Field flag, Field f) {
  CheckSize(r, f);
  const int end = f.offset + f.size > flag.offset + 1 ? f.offset + f.size : flag.offset + 1;
  return Element{tags, r.read, r.bound, Presence::Optional, static_cast<int16_t>(flag.offset),
                 static_cast<int16_t>(f.offset), static_cast<uint16_t>(end)};
}
// A NULL element held by its flag alone.
consteval Element Flag(Tags tags, Field flag) {
  return Element{tags, nullptr, 0, Presence::Optional, static_cast<int16_t>(flag.offset), kNoField,
                 static_cast<uint16_t>(flag.offset + 1)};
}
// An element passed over unread (extension containers): BerSkipConstructed.
consteval Element Skipped(Tags tags) {
  return Element{tags, cells::SkipConstructed, 0, Presence::Skipped, kNoField, kNoField, 0};
}

// The three walk rules of a row, derived from the table's order.
enum class WalkRule : uint8_t {
  Mandatory,                // peek must show the tag
  OptionalBeforeMandatory,  // no end test; an unknown tag is an overrun
  TrailingOptional,         // end test first; an unknown tag ends the walk
};

template <size_t N>
struct Sequence {
  Element rows[N];
  WalkRule rules[N];
};

template <class Record, class... Rows>
consteval Sequence<sizeof...(Rows)> MakeSequence(Rows... given) {
  Sequence<sizeof...(Rows)> s{{given...}, {}};
  bool mandatoryLater = false;
  for (size_t i = sizeof...(Rows); i-- > 0;) {
    if (s.rows[i].end > sizeof(Record)) TableError_FieldOutsideRecord();
    if (s.rows[i].presence == Presence::Mandatory) {
      s.rules[i] = WalkRule::Mandatory;
      mandatoryLater = true;
    } else {
      s.rules[i] = mandatoryLater ? WalkRule::OptionalBeforeMandatory : WalkRule::TrailingOptional;
    }
  }
  return s;
}

// The walk over a table's rows; `strict` selects the form for types without
// an extension marker (unknown tags overrun, closing check at the end).
[[nodiscard]] uint8_t WalkSequence(const Element* rows, const WalkRule* rules, size_t n, uint8_t* record, bool strict);

// SequenceWalk decodes one SEQUENCE (identifier not checked) into `record`.
template <size_t N>
[[nodiscard]] uint8_t SequenceWalk(const Sequence<N>& s, void* record) {
  return WalkSequence(s.rows, s.rules, N, static_cast<uint8_t*>(record), false);
}
// StrictWalk decodes a SEQUENCE of a type without an extension marker.
template <size_t N>
[[nodiscard]] uint8_t StrictWalk(const Sequence<N>& s, void* record) {
  return WalkSequence(s.rows, s.rules, N, static_cast<uint8_t*>(record), true);
}

// --- The CHOICE shape -------------------------------------------------------

struct Alternative {
  Tags tags;
  FieldReader read;
  uint8_t bound;
  uint8_t choice;  // the alternative's number in the standard's order
  int16_t field;
};

template <size_t N>
struct Choice {
  Alternative alternatives[N];
  int16_t choiceField;
};

consteval Alternative Alt(uint8_t choice, Tags tags, Reader r, Field f) {
  CheckSize(r, f);
  return Alternative{tags, r.read, r.bound, choice, static_cast<int16_t>(f.offset)};
}
// An alternative that is a NULL: nothing but the choice number is stored.
consteval Alternative NullAlt(uint8_t choice, Tags tags) {
  return Alternative{tags, cells::Null, 0, choice, kNoField};
}

template <class Record, class... Alts>
consteval Choice<sizeof...(Alts)> MakeChoice(Field choiceField, Alts... given) {
  Choice<sizeof...(Alts)> c{{given...}, static_cast<int16_t>(choiceField.offset)};
  for (const Alternative& a : c.alternatives)
    if (a.field >= static_cast<int16_t>(sizeof(Record))) TableError_FieldOutsideRecord();
  return c;
}

[[nodiscard]] uint8_t WalkChoice(const Alternative* alternatives, size_t n, int16_t choiceField, uint8_t* record);

// ChoiceWalk peeks the tag and reads the matching alternative; the choice
// field is set only after it was read. Any other tag: BER_ERR_OVERRUN.
template <size_t N>
[[nodiscard]] uint8_t ChoiceWalk(const Choice<N>& c, void* record) {
  return WalkChoice(c.alternatives, N, c.choiceField, static_cast<uint8_t*>(record));
}

// --- The list walk ----------------------------------------------------------

template <class T, uint8_t N>
struct List {
  uint8_t count;
  T entries[N];
};

[[nodiscard]] uint8_t WalkList(uint8_t* count, uint8_t* entries, uint16_t entrySize, uint8_t capacity,
                               FieldReader entry, uint8_t bound);

// ListWalk decodes a SEQUENCE OF into `list`, from the count already stored;
// one entry more than N gives BER_ERR_TOO_MANY, a primitive identifier
// BER_ERR_FORM. The count is written only on success.
template <class T, uint8_t N>
[[nodiscard]] uint8_t ListWalk(List<T, N>* list, Reader entry) {
  return WalkList(&list->count, reinterpret_cast<uint8_t*>(list->entries), sizeof(T), N, entry.read, entry.bound);
}

// --- The explicit-tag wrapper -----------------------------------------------

[[nodiscard]] uint8_t WalkExplicitTag(FieldReader inner, uint8_t bound, uint8_t* field);

// ExplicitTag reads an outer identifier and length, the inner type, and makes
// the closing check.
template <class T>
[[nodiscard]] uint8_t ExplicitTag(Reader inner, T* field) {
  return WalkExplicitTag(inner.read, inner.bound, reinterpret_cast<uint8_t*>(field));
}

}  // namespace md::ber
