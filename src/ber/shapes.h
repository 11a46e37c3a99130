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
#include <type_traits>

#include "ber/ber.h"
#include "ber/readers.h"
#include "ber/view.h"

namespace md::ber {

// A reader as a table cell: reads one element into the field at `field`.
using FieldReader = uint8_t (*)(uint8_t* field, uint8_t bound);

struct Reader {
  FieldReader read;
  uint8_t bound;      // size, maximum or bit bound passed to the reader
  uint16_t size;      // octets the reader writes at its field
  ViewKind kind = ViewKind::Number;  // how the decoded-record view shows the field
  ViewOf view = nullptr;             // ViewKind::Record: the field's record
};

// A record field: its offset, size and name (MD_FIELD builds one); name2 is
// the octets' name of a count-and-octets field.
struct Field {
  uint16_t offset;
  uint16_t size;
  const char* name = nullptr;
  const char* name2 = nullptr;
};
// Called only where a table is malformed: a call in a constant expression
// makes the build fail at the offending row.
void TableError_FieldSizeDoesNotMatchReader();
void TableError_FieldOutsideRecord();
void TableError_CountNotBeforeOctets();

void TableError_ViewMissesField();
void TableError_ViewFieldsOverlap();

#define MD_FIELD(Record, member)                                                                          \
  ::md::ber::Field {                                                                                      \
    static_cast<uint16_t>(offsetof(Record, member)), static_cast<uint16_t>(sizeof(Record::member)), #member \
  }

// A count octet directly followed by its octets, as BerGetOctets fills them.
consteval Field OctetsField(Field count, Field octets) {
  if (count.size != 1 || octets.offset != count.offset + 1) TableError_CountNotBeforeOctets();
  return Field{count.offset, static_cast<uint16_t>(1 + octets.size), count.name, octets.name};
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

namespace cells {
uint8_t BearerServiceList(uint8_t* f, uint8_t);
uint8_t SSListMask(uint8_t* f, uint8_t);
uint8_t PDPType(uint8_t* f, uint8_t);
}  // namespace cells

inline constexpr Reader Boolean{cells::Boolean, 0, 1};
inline constexpr Reader Integer{cells::Integer, 0, 4};
inline constexpr Reader IntegerByte{cells::IntegerByte, 0, 1};
inline constexpr Reader Integer16{cells::Integer16, 0, 2};
inline constexpr Reader Octet{cells::Octet, 0, 4};
// Null reads a NULL element and stores nothing.
inline constexpr Reader Null{cells::Null, 0, 0};
consteval Reader FixedOctets(uint8_t size) { return Reader{cells::FixedOctets, size, size, ViewKind::Octets}; }
// Tbcd(size): FixedOctets for TBCD digits (an IMSI, an IMEI); the view adds
// the digits.
consteval Reader Tbcd(uint8_t size) { return Reader{cells::FixedOctets, size, size, ViewKind::Digits}; }
// Octets(max) fills a count octet followed by `max` octets.
consteval Reader Octets(uint8_t max) {
  return Reader{cells::Octets, max, static_cast<uint16_t>(max + 1), ViewKind::Counted};
}
// The readers of readers.h whose targets are octet arrays.
inline constexpr Reader BearerServiceList{cells::BearerServiceList, 0, 7, ViewKind::Octets};
inline constexpr Reader SSListMask{cells::SSListMask, 0, 6, ViewKind::Octets};
inline constexpr Reader PDPType{cells::PDPType, 0, 2, ViewKind::Octets};

// The view of a field of type T read by a decoder: numbers for the value
// types, octets for octet arrays, the record's own view otherwise (found by
// RecordViewOf(const T*), declared beside the record).
template <class T>
const RecordView* ViewThunk() {
  return RecordViewOf(static_cast<const T*>(nullptr));
}
template <class T>
consteval FieldView ValueView(const char* name, uint16_t offset) {
  FieldView v{name, nullptr, offset, static_cast<uint16_t>(sizeof(T)), ViewKind::Number, nullptr};
  if constexpr (std::is_array_v<T>) {
    v.kind = ViewKind::Octets;
  } else if constexpr (std::is_class_v<T> && !std::is_same_v<T, U16> && !std::is_same_v<T, U32>) {
    v.kind = ViewKind::Record;
    v.view = &ViewThunk<T>;
  }
  return v;
}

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
  using T = typename DecoderArg<decltype(F)>::type;
  const FieldView v = ValueView<T>(nullptr, 0);
  return Reader{DecoderCell<F>, 0, sizeof(T), v.kind, v.view};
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

// What the view shows of a row: its presence flag and its field (a null
// name: none).
struct RowView {
  FieldView flag;
  FieldView field;
};
struct Row {
  Element element;
  RowView view;
};

constexpr FieldView ViewOfField(Reader r, Field f) {
  return FieldView{f.name, f.name2, f.offset, f.size, r.kind, r.view};
}
constexpr FieldView ViewOfFlag(Field flag) { return FieldView{flag.name, nullptr, flag.offset, 1, ViewKind::Number}; }

consteval Row Mandatory(Tags tags, Reader r, Field f) {
  CheckSize(r, f);
  return Row{Element{tags, r.read, r.bound, Presence::Mandatory, kNoField, static_cast<int16_t>(f.offset),
                     static_cast<uint16_t>(f.offset + f.size)},
             RowView{FieldView{}, ViewOfField(r, f)}};
}
consteval Row Optional(Tags tags, Reader r, Field flag, Field f) {
  CheckSize(r, f);
  const int end = f.offset + f.size > flag.offset + 1 ? f.offset + f.size : flag.offset + 1;
  return Row{Element{tags, r.read, r.bound, Presence::Optional, static_cast<int16_t>(flag.offset),
                     static_cast<int16_t>(f.offset), static_cast<uint16_t>(end)},
             RowView{ViewOfFlag(flag), ViewOfField(r, f)}};
}
// A NULL element held by its flag alone.
consteval Row Flag(Tags tags, Field flag) {
  return Row{Element{tags, nullptr, 0, Presence::Optional, static_cast<int16_t>(flag.offset), kNoField,
                     static_cast<uint16_t>(flag.offset + 1)},
             RowView{ViewOfFlag(flag), FieldView{}}};
}
// An optional element without a presence flag of its own: only its field is
// written (by its reader, as the reader sees fit).
consteval Row Unflagged(Tags tags, Reader r, Field f) {
  CheckSize(r, f);
  return Row{Element{tags, r.read, r.bound, Presence::Optional, kNoField, static_cast<int16_t>(f.offset),
                     static_cast<uint16_t>(f.offset + f.size)},
             RowView{FieldView{}, ViewOfField(r, f)}};
}
// Unflagged for a reader that sets flags of the record itself: the record's
// view lists those fields by hand, so the row shows nothing.
consteval Row SelfFlagged(Tags tags, Reader r, Field f) {
  Row row = Unflagged(tags, r, f);
  row.view = RowView{};
  return row;
}
// A mandatory element that is checked but not kept.
consteval Row Unkept(Tags tags, Reader r) {
  return Row{Element{tags, r.read, r.bound, Presence::Mandatory, kNoField, kNoField, 0}, RowView{}};
}
// An optional element whose reader keeps nothing but the presence flag.
consteval Row FlagOnly(Tags tags, Reader r, Field flag) {
  return Row{Element{tags, r.read, r.bound, Presence::Optional, static_cast<int16_t>(flag.offset), kNoField,
                     static_cast<uint16_t>(flag.offset + 1)},
             RowView{ViewOfFlag(flag), FieldView{}}};
}
// An element passed over unread (extension containers): BerSkipConstructed.
consteval Row Skipped(Tags tags) {
  return Row{Element{tags, cells::SkipConstructed, 0, Presence::Skipped, kNoField, kNoField, 0}, RowView{}};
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
  uint8_t nextMandatory[N];  // the first mandatory row at or after each row; N: none
  RowView views[N];
};

template <class Record, class... Rows>
consteval Sequence<sizeof...(Rows)> MakeSequence(Rows... given) {
  static_assert(sizeof...(Rows) < 255, "at most 254 rows");
  Sequence<sizeof...(Rows)> s{{given.element...}, {}, {}, {given.view...}};
  uint8_t nextMandatory = sizeof...(Rows);
  for (size_t i = sizeof...(Rows); i-- > 0;) {
    if (s.rows[i].end > sizeof(Record)) TableError_FieldOutsideRecord();
    if (s.rows[i].presence == Presence::Mandatory) {
      s.rules[i] = WalkRule::Mandatory;
      nextMandatory = static_cast<uint8_t>(i);
    } else {
      s.rules[i] = nextMandatory < sizeof...(Rows) ? WalkRule::OptionalBeforeMandatory : WalkRule::TrailingOptional;
    }
    s.nextMandatory[i] = nextMandatory;
  }
  return s;
}

// The walk over a table's rows; `strict` selects the form for types without
// an extension marker (unknown tags overrun, closing check at the end).
[[nodiscard]] uint8_t WalkSequence(const Element* rows, const WalkRule* rules, const uint8_t* nextMandatory, size_t n,
                                   uint8_t* record, bool strict);

// SequenceWalk decodes one SEQUENCE (identifier not checked) into `record`.
template <size_t N>
[[nodiscard]] uint8_t SequenceWalk(const Sequence<N>& s, void* record) {
  return WalkSequence(s.rows, s.rules, s.nextMandatory, N, static_cast<uint8_t*>(record), false);
}
// StrictWalk decodes a SEQUENCE of a type without an extension marker.
template <size_t N>
[[nodiscard]] uint8_t StrictWalk(const Sequence<N>& s, void* record) {
  return WalkSequence(s.rows, s.rules, s.nextMandatory, N, static_cast<uint8_t*>(record), true);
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
  FieldView choiceView;
  FieldView views[N];  // a null name: a NULL alternative
};

struct AltRow {
  Alternative alternative;
  FieldView view;
};

consteval AltRow Alt(uint8_t choice, Tags tags, Reader r, Field f) {
  CheckSize(r, f);
  return AltRow{Alternative{tags, r.read, r.bound, choice, static_cast<int16_t>(f.offset)}, ViewOfField(r, f)};
}
// An alternative that is a NULL: nothing but the choice number is stored.
consteval AltRow NullAlt(uint8_t choice, Tags tags) {
  return AltRow{Alternative{tags, cells::Null, 0, choice, kNoField}, FieldView{}};
}

template <class Record, class... Alts>
consteval Choice<sizeof...(Alts)> MakeChoice(Field choiceField, Alts... given) {
  Choice<sizeof...(Alts)> c{{given.alternative...}, static_cast<int16_t>(choiceField.offset), ViewOfFlag(choiceField),
                            {given.view...}};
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

// --- The decoded-record view ------------------------------------------------
//
// A record's view is declared beside the record and defined beside its
// decoder, from the decoder's own table:
//
//   MD_VIEW_DECL(CUGCheckInfo);                 // in the header
//   MD_VIEW(CUGCheckInfo, kCUGCheckInfo);       // beside the table
//
// The view of a SEQUENCE record lists the rows' flags and fields in record
// order; a field that no row writes is added with ViewField. The build fails
// unless the fields cover the record exactly. A CHOICE record shows its
// choice octet and the alternative it selects; hand-written decoders list
// their fields with ViewField.

// MD_VIEW_DECL is defined in readers.h.

#define MD_VIEW(Record, ...)                                                     \
  const ::md::ber::RecordView* RecordViewOf(const Record*) {                     \
    static constexpr auto kFields = ::md::ber::MakeView<Record>(__VA_ARGS__);    \
    static constexpr ::md::ber::RecordView kView = kFields.View(#Record);        \
    return &kView;                                                               \
  }

// A field listed by hand: its view from the reader that fills it.
consteval FieldView ViewField(Field f, Reader r) { return ViewOfField(r, f); }
// A field listed by hand, shown as a number (flags, counts, values).
consteval FieldView ViewField(Field f) { return FieldView{f.name, f.name2, f.offset, f.size, ViewKind::Number}; }
// A field of type T listed by hand (a nested record, a list, a value).
template <class T>
consteval FieldView ViewFieldOf(Field f) {
  return ValueView<T>(f.name, f.offset);
}
#define MD_VIEW_FIELD(Record, member) \
  ::md::ber::ViewFieldOf<decltype(Record::member)>(MD_FIELD(Record, member))

// Keys for people beside the fields.
struct ViewCompanion {
  Companion kind;
  uint16_t offsets[3];
};

template <size_t M>
struct ViewFields {
  FieldView fields[M ? M : 1];
  uint8_t choices[M ? M : 1];
  uint8_t count = 0;
  RecordForm form = RecordForm::Fields;
  uint16_t size = 0;
  ViewCompanion companion{Companion::None, {0, 0, 0}};

  constexpr RecordView View(const char* name) const {
    return RecordView{name, form,    size, fields, count, choices, 0, 0, companion.kind,
                      {companion.offsets[0], companion.offsets[1], companion.offsets[2]}};
  }
  consteval void Add(const FieldView& f) {
    if (f.name) fields[count++] = f;
  }
  consteval void Add(const ViewCompanion& c) { companion = c; }
  // Sorts the fields by offset, drops repeats of one field (rows that share
  // it) and checks that they cover `size` octets exactly.
  consteval void SortAndCheck() {
    for (uint8_t i = 1; i < count; ++i)
      for (uint8_t j = i; j > 0 && fields[j].offset < fields[j - 1].offset; --j) {
        const FieldView t = fields[j];
        fields[j] = fields[j - 1];
        fields[j - 1] = t;
      }
    uint8_t kept = 0;
    for (uint8_t i = 0; i < count; ++i) {
      if (kept > 0 && fields[kept - 1].offset == fields[i].offset && fields[kept - 1].size == fields[i].size) continue;
      fields[kept++] = fields[i];
    }
    count = kept;
    uint16_t at = 0;
    for (uint8_t i = 0; i < count; ++i) {
      if (fields[i].offset > at) TableError_ViewMissesField();
      if (fields[i].offset < at) TableError_ViewFieldsOverlap();
      at = static_cast<uint16_t>(at + fields[i].size);
    }
    if (at != size) TableError_ViewMissesField();
  }
};

template <class Record, size_t N, class... Extra>
consteval ViewFields<2 * N + sizeof...(Extra)> MakeView(const Sequence<N>& s, Extra... extra) {
  ViewFields<2 * N + sizeof...(Extra)> v{};
  v.size = sizeof(Record);
  for (size_t i = 0; i < N; ++i) {
    v.Add(s.views[i].flag);
    v.Add(s.views[i].field);
  }
  (v.Add(extra), ...);
  v.SortAndCheck();
  return v;
}

template <class Record, class... Fields>
consteval ViewFields<1 + sizeof...(Fields)> MakeView(FieldView first, Fields... more) {
  ViewFields<1 + sizeof...(Fields)> v{};
  v.size = sizeof(Record);
  v.Add(first);
  (v.Add(more), ...);
  v.SortAndCheck();
  return v;
}

template <class Record, size_t N>
consteval ViewFields<N + 1> MakeView(const Choice<N>& c) {
  ViewFields<N + 1> v{};
  v.size = sizeof(Record);
  v.form = RecordForm::Choice;
  v.fields[v.count++] = c.choiceView;
  for (size_t i = 0; i < N; ++i) {
    if (!c.views[i].name) continue;
    v.choices[v.count - 1] = c.alternatives[i].choice;
    v.fields[v.count++] = c.views[i];
  }
  return v;
}

// Lists show their count and their first `count` entries.
template <class T, uint8_t N>
struct ListViewData {
  static constexpr FieldView kFields[2] = {FieldView{"count", nullptr, 0, 1, ViewKind::Number},
                                           ValueView<T>("entries", 1)};
  static constexpr RecordView View(const char* name) {
    return RecordView{name, RecordForm::List, sizeof(List<T, N>), kFields, 2, nullptr, N, sizeof(T),
                      Companion::None, {0, 0, 0}};
  }
};
template <class T, uint8_t N>
const RecordView* RecordViewOf(const List<T, N>*) {
  static constexpr RecordView kView = ListViewData<T, N>::View("List");
  return &kView;
}
// MD_VIEW_LIST(Alias): a list that is a record of its own (an operation's
// whole record) shows its alias as its name.
template <class L>
struct ListOf;
template <class T, uint8_t N>
struct ListOf<List<T, N>> {
  using Data = ListViewData<T, N>;
};
#define MD_VIEW_LIST(Alias)                                                                  \
  const ::md::ber::RecordView* RecordViewOf(const Alias*) {                                  \
    static constexpr ::md::ber::RecordView kView = ::md::ber::ListOf<Alias>::Data::View(#Alias); \
    return &kView;                                                                           \
  }

}  // namespace md::ber
