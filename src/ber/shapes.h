// The shapes in which every decoder is written: the sequence walk (and its
// strict form with the closing check), the CHOICE shape, the list walk and the
// explicit-tag wrapper. A decoder is a constexpr table of rows and one call:
//
//   constexpr auto kCUGCheckInfo = MD_SEQUENCE(CUGCheckInfo,
//       Mandatory(0x04, FixedOctets(4), MD_OF(cugInterlock)),
//       Flag(0x05, MD_OF(hasCugOutgoingAccess)),
//       Skipped(0x30));
//   return SequenceWalk<kCUGCheckInfo>(c, record);
//
// Which walk rule applies to a row is derived from the row order when the
// table is built; field sizes are checked against the readers at compile time.
// The table is a template argument: each walk is compiled for its table, with
// the rows unrolled, the tags compared as constants and each row's reader
// called directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>

#include "ber/ber.h"
#include "ber/liveness.h"
#include "ber/readers.h"
#include "ber/schema.h"

namespace md::ber {

// A reader as a table cell: reads one element into the field at `field`.
using FieldReader = uint8_t (*)(Cursor& c, uint8_t* field, uint8_t bound);


struct Reader {
  FieldReader read;
  uint8_t bound;      // size, maximum or bit bound passed to the reader
  uint16_t size;      // octets the reader writes at its field
  FieldKind kind = FieldKind::Number;  // how the decoded-record view shows the field
  SchemaFn schema = nullptr;             // FieldKind::Record: the field's record
  ContentReader content = nullptr;   // null: the reader reads the identifier and length itself
  bool hasContent = false;           // content is given (kept apart: a walk tests it at compile time)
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

void TableError_SchemaMissesField();
void TableError_SchemaFieldsOverlap();
void TableError_SchemaNameLength();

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

// A table names its record once: MD_SEQUENCE(Record, rows...) and
// MD_CHOICE(Record, choice, alternatives...) are MakeSequence and MakeChoice
// over Record, whose rows name its fields as MD_OF(member) and
// MD_OCTETS_OF(count, octets).
#define MD_SEQUENCE(Record, ...)      \
  [] {                                \
    using Self = Record;              \
    return ::md::ber::MakeSequence<Self>(__VA_ARGS__); \
  }()
#define MD_CHOICE(Record, ...)        \
  [] {                                \
    using Self = Record;              \
    return ::md::ber::MakeChoice<Self>(__VA_ARGS__); \
  }()
#define MD_OF(member) MD_FIELD(Self, member)
#define MD_OCTETS_OF(count, octets) MD_OCTETS(Self, count, octets)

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
// A primitive element is left in place: the cursor goes back over its header.
MD_INLINE uint8_t SkipConstructedContent(Cursor& c, uint8_t tag, int16_t length, uint8_t*, uint8_t) {
  if (tag & 0x20) {
    BerAdvance(c, static_cast<uint16_t>(length));
  } else {
    c.pos -= 2;
  }
  return BER_OK;
}
MD_INLINE uint8_t SkipConstructed(Cursor& c, uint8_t*, uint8_t) { return BerSkipConstructed(c); }
}  // namespace cells

// A primitive's reader: its cell reads the whole element through its content
// form (ReadByContent), which the walks call after reading a header
// themselves.
template <ContentReader Content>
constexpr Reader Primitive(uint8_t bound, uint16_t size, FieldKind kind) {
  return Reader{ReadByContent<Content>, bound, size, kind, nullptr, Content, true};
}
inline constexpr Reader Boolean = Primitive<contents::Boolean>(0, 1, FieldKind::Number);
inline constexpr Reader Integer = Primitive<contents::Integer>(0, 4, FieldKind::Number);
inline constexpr Reader IntegerByte = Primitive<contents::IntegerByte>(0, 1, FieldKind::Number);
inline constexpr Reader Integer16 = Primitive<contents::Integer16>(0, 2, FieldKind::Number);
inline constexpr Reader Octet = Primitive<contents::Octet>(0, 4, FieldKind::Number);
// Null reads a NULL element and stores nothing.
inline constexpr Reader Null = Primitive<contents::Null>(0, 0, FieldKind::Number);
// The reader makers are constexpr, not consteval: ListWalk and ExplicitTag
// take a reader as an argument, and clang 14 leaves the tail of a consteval
// result passed on that way uninitialised.
constexpr Reader FixedOctets(uint8_t size) { return Primitive<contents::FixedOctets>(size, size, FieldKind::Octets); }
// Tbcd(size): FixedOctets for TBCD digits (an IMSI, an IMEI); the view adds
// the digits.
constexpr Reader Tbcd(uint8_t size) { return Primitive<contents::FixedOctets>(size, size, FieldKind::Digits); }
// Octets(max) fills a count octet followed by `max` octets.
constexpr Reader Octets(uint8_t max) {
  return Primitive<contents::Octets>(max, static_cast<uint16_t>(max + 1), FieldKind::Counted);
}

// The schema of a field of type T read by a decoder: numbers for the value
// types, octets for octet arrays, the record's own schema otherwise (found by
// RecordSchemaOf(const T*), declared beside the record).
template <class T>
const RecordSchema* SchemaThunk() {
  return RecordSchemaOf(static_cast<const T*>(nullptr));
}
// Whether T is a record with a schema of its own (not a value type).
template <class T>
inline constexpr bool kIsRecord = std::is_class_v<T> && !std::is_same_v<T, U16> && !std::is_same_v<T, U32>;
template <class T>
consteval FieldSchema ValueSchema(const char* name, uint16_t offset) {
  FieldSchema v{name, nullptr, offset, static_cast<uint16_t>(sizeof(T)), FieldKind::Number, nullptr};
  if constexpr (std::is_array_v<T>) {
    v.kind = FieldKind::Octets;
  } else if constexpr (kIsRecord<T>) {
    v.kind = FieldKind::Record;
    v.schema = &SchemaThunk<T>;
  }
  return v;
}

// Decoder<F> makes a cell of a type decoder `uint8_t F(Cursor&, T*)`.
template <class F>
struct DecoderArg;
template <class T>
struct DecoderArg<uint8_t (*)(Cursor&, T*)> {
  using type = T;
};
template <auto F>
uint8_t DecoderCell(Cursor& c, uint8_t* f, uint8_t) {
  return F(c, reinterpret_cast<typename DecoderArg<decltype(F)>::type*>(f));
}
template <auto F>
constexpr Reader Decoder() {
  using T = typename DecoderArg<decltype(F)>::type;
  const FieldSchema v = ValueSchema<T>(nullptr, 0);
  return Reader{DecoderCell<F>, 0, sizeof(T), v.kind, v.schema, ContentOf<F>::read, ContentOf<F>::given};
}

// --- The sequence walk ------------------------------------------------------

enum class Presence : uint8_t { Mandatory, Optional, Skipped };

// What the walk reads at a row: the tags, the reader, its presence and where
// its flag and field lie.
struct RowRead {
  Tags tags;
  FieldReader read = nullptr;
  uint8_t bound = 0;
  Presence presence = Presence::Optional;
  int16_t flag = kNoField;   // offset of the presence flag
  int16_t field = kNoField;  // offset of the field
  uint16_t end = 0;          // offset one past the row's last written octet
  ContentReader content = nullptr;  // the reader's content form, if it has one
  bool hasContent = false;
};

// What the schema lists of a row: its presence flag and its field (a null
// name: none).
struct RowSchema {
  FieldSchema flag;
  FieldSchema field;
};
struct Row {
  RowRead read;
  RowSchema schema;
};

constexpr FieldSchema SchemaOfField(Reader r, Field f) {
  return FieldSchema{f.name, f.name2, f.offset, f.size, r.kind, r.schema};
}
constexpr FieldSchema SchemaOfFlag(Field flag) { return FieldSchema{flag.name, nullptr, flag.offset, 1, FieldKind::Number}; }

// NoField in a row: a Mandatory row whose element is checked but not kept, an
// Optional row without a presence flag of its own (its reader writes its field
// as it sees fit), or an Optional row whose reader keeps nothing but the flag.
inline constexpr Field NoField{0xFFFF, 0};
consteval bool IsNoField(const Field& f) { return f.offset == 0xFFFF; }
// Unlisted(f): a field whose reader sets flags of the record itself, so the
// record's schema lists those fields by hand and the row shows nothing.
consteval Field Unlisted(Field f) {
  f.name = nullptr;
  return f;
}

consteval Row Mandatory(Tags tags, Reader r, Field f = NoField) {
  if (IsNoField(f)) {
    return Row{RowRead{tags, r.read, r.bound, Presence::Mandatory, kNoField, kNoField, 0, r.content, r.hasContent},
               RowSchema{}};
  }
  CheckSize(r, f);
  return Row{RowRead{tags, r.read, r.bound, Presence::Mandatory, kNoField, static_cast<int16_t>(f.offset),
                     static_cast<uint16_t>(f.offset + f.size), r.content, r.hasContent},
             RowSchema{FieldSchema{}, SchemaOfField(r, f)}};
}
consteval Row Optional(Tags tags, Reader r, Field flag, Field f = NoField) {
  const bool flagged = !IsNoField(flag);
  const bool kept = !IsNoField(f);
  if (kept) CheckSize(r, f);
  int end = kept ? f.offset + f.size : 0;
  if (flagged && flag.offset + 1 > end) end = flag.offset + 1;
  return Row{RowRead{tags, r.read, r.bound, Presence::Optional, flagged ? static_cast<int16_t>(flag.offset) : kNoField,
                     kept ? static_cast<int16_t>(f.offset) : kNoField, static_cast<uint16_t>(end), r.content,
                     r.hasContent},
             RowSchema{flagged ? SchemaOfFlag(flag) : FieldSchema{},
                       kept && f.name != nullptr ? SchemaOfField(r, f) : FieldSchema{}}};
}
// A NULL element held by its flag alone.
consteval Row Flag(Tags tags, Field flag) { return Optional(tags, Null, flag); }
// An element passed over unread (extension containers): BerSkipConstructed.
consteval Row Skipped(Tags tags) {
  return Row{RowRead{tags, cells::SkipConstructed, 0, Presence::Skipped, kNoField, kNoField, 0, cells::SkipConstructedContent,
                     true},
             RowSchema{}};
}

// The three walk rules of a row, derived from the table's order.
enum class WalkRule : uint8_t {
  Mandatory,                // peek must show the tag
  OptionalBeforeMandatory,  // no end test; an unknown tag is an overrun
  TrailingOptional,         // end test first; an unknown tag ends the walk
};

template <size_t N>
struct Sequence {
  RowRead rows[N];
  WalkRule rules[N];
  uint8_t nextMandatory[N];  // the first mandatory row at or after each row; N: none
  RowSchema schemas[N];
};

template <class Record, class... Rows>
consteval Sequence<sizeof...(Rows)> MakeSequence(Rows... given) {
  static_assert(sizeof...(Rows) < 255, "at most 254 rows");
  Sequence<sizeof...(Rows)> s{{given.read...}, {}, {}, {given.schema...}};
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

// The construct a walk is inside: its length, where its content starts and
// whether its length was the indefinite form.
struct Construct {
  int32_t contentStart;
  int16_t length;
  bool indefinite;
};
static_assert(sizeof(Construct) == 8, "a construct is passed in one register");

// ReadConstruct reads the identifier and the length of a construct.
[[nodiscard]] MD_INLINE uint8_t ReadConstruct(Cursor& c, Construct* k) {
  if (const int header = BerPeekShortHeader(c); header >= 0) {
    c.pos += 2;
    k->length = static_cast<int16_t>(header >> 8);
    k->contentStart = c.pos;
    k->indefinite = false;
    return BER_OK;
  }
  uint8_t tag;
  if (uint8_t rc = BerGetTag(c, &tag)) return rc;
  const int32_t lengthStart = c.pos;
  if (uint8_t rc = BerGetLength(c, &k->length)) return rc;
  k->contentStart = c.pos;
  k->indefinite = BerIsIndefinite(c, k->length, lengthStart);
  return BER_OK;
}

// TagsTake: whether tag is one of the constant tags of a row.
template <Tags T>
[[nodiscard, gnu::always_inline]] inline bool TagsTake(uint8_t tag) {
  return [&]<size_t... K>(std::index_sequence<K...>) {
    return ((K < T.count && tag == T.tag[K]) || ...);
  }(std::make_index_sequence<5>{});
}

// Whether a tag can stand as a one-octet identifier (0x9F and 0xBF start a
// long one), and whether a row has such a tag.
constexpr bool IsShortTag(uint8_t tag) { return (tag & 0xDF) != 0x9F; }
constexpr bool HasShortTag(Tags t) {
  for (uint8_t i = 0; i < t.count; ++i)
    if (IsShortTag(t.tag[i])) return true;
  return false;
}

// OwnShortHeader: the element's header as BerPeekShortHeader gives it when
// its identifier is one of the row's tags, as its one octet, and its length
// is short; else -1. One test against the tag and the length's top bit
// together, so that the element a table expects at its place is matched
// without the general header tests.
template <Tags T>
[[nodiscard, gnu::always_inline]] inline int OwnShortHeader(const Cursor& c) {
  const int32_t pos = c.pos;
  if (!BerHas(c, pos, 2)) return -1;
  const int word = BerAtTwo(c, pos);
  const bool own = [&]<size_t... K>(std::index_sequence<K...>) {
    return ((K < T.count && IsShortTag(T.tag[K]) && (word & 0x80FF) == T.tag[K]) || ...);
  }(std::make_index_sequence<5>{});
  return own ? word : -1;
}

// ReadContent reads an element's content, its two-octet header (`header`, as
// BerPeekShortHeader gives it) passed over, through a copy of the cursor that
// nothing else can reach, so that its position stays in a register while the
// reader stores into the record. A presence flag (`flag`, or null) is set
// before the position is stored back, so that the walk goes on with the
// position still in a register.
MD_INLINE uint8_t ReadContent(Cursor& c, ContentReader content, int header, uint8_t* field, uint8_t bound,
                              uint8_t* flag = nullptr) {
  Cursor local{c.base, c.pos + 2, c.limit, c.version};
  const uint8_t rc = content(local, static_cast<uint8_t>(header), static_cast<int16_t>(header >> 8), field, bound);
  if (flag != nullptr && rc == BER_OK) *flag = 1;
  c.pos = local.pos;
  return rc;
}

// ReadElement reads an element into the field at `field` with the constant
// reader of a row or an alternative and sets the row's flag. With a short
// header peeked (header >= 0) and a reader that has a content form, the
// content is read directly.
template <FieldReader Read, ContentReader Content, bool HasContent, uint8_t Bound, int16_t Field,
          int16_t Flag = kNoField>
[[nodiscard, gnu::always_inline]] inline uint8_t ReadElement(Cursor& c, uint8_t* __restrict record, int header) {
  uint8_t* const field = Field == kNoField ? nullptr : record + Field;
  if constexpr (HasContent) {
    if (header >= 0) return ReadContent(c, Content, header, field, Bound, Flag == kNoField ? nullptr : record + Flag);
  }
  const uint8_t rc = Read(c, field, Bound);
  if constexpr (Flag != kNoField) {
    if (rc == BER_OK) record[Flag] = 1;
  }
  return rc;
}

// The walk over the rows of table S. The rows are taken in order: the row
// that follows the one just read is read inline, so a walk over elements in
// table order runs in one function; a row reached by passing over others is
// read by a function of its own (Take), which goes on inline from there. At
// each row the element the row expects is tested for first. A peeked tag
// that row I does not take is matched against the rows after it: the rows
// it passes over are absent, so the walk moves on to the row that takes it,
// unless a mandatory row lies between (BER_ERR_MISSING). A tag that no row from I on takes is decided by row I's
// rule: missing, an overrun, or the start of the extension elements. Passing
// over rows re-tests nothing: the end test and the peek at the same position
// give the same answers, and a trailing row is reached from an earlier rule
// only across a mandatory row.
template <const auto& S, bool Strict>
struct SequenceWalker {
  static constexpr size_t N = std::size(S.rows);
  // The rows read inline one after another before the walk goes on in a
  // function of its own. It bounds a long table's code and its compile time,
  // which grow with it: four keeps most of the gain of longer runs.
  static constexpr size_t kChain = 4;

  // The union of the tags of rows J.. : a tag in it, behind a mandatory row
  // that did not take it, is a missing element.
  template <size_t J>
  [[nodiscard]] static bool LaterRowTakes(uint8_t tag) {
    return [&]<size_t... K>(std::index_sequence<K...>) {
      return (TagsTake<S.rows[J + K].tags>(tag) || ...);
    }(std::make_index_sequence<N - J>{});
  }

  template <size_t I>
  [[nodiscard]] static uint8_t NoRowTakes(Cursor& c, Construct k) {
    if constexpr (S.rules[I] == WalkRule::Mandatory) {
      return BER_ERR_MISSING;
    } else if constexpr (S.rules[I] == WalkRule::OptionalBeforeMandatory) {
      return BER_ERR_OVERRUN;
    } else if constexpr (Strict) {
      return BER_ERR_OVERRUN;
    } else {
      return BerEndRule(BerSkipRest(c, k.length, k.contentStart));
    }
  }

  // Row I peeked `tag`: row J is the next candidate.
  template <size_t I, size_t J, size_t D>
  [[nodiscard, gnu::always_inline]] static uint8_t Match(Cursor& c, uint8_t* __restrict record, Construct k,
                                                         uint8_t tag, int header) {
    if constexpr (J == N) {
      return NoRowTakes<I>(c, k);
    } else if constexpr (S.nextMandatory[I] < J) {
      // Past the mandatory row: a later row's tag means that row is missing.
      return LaterRowTakes<J>(tag) ? BER_ERR_MISSING : NoRowTakes<I>(c, k);
    } else {
      if (TagsTake<S.rows[J].tags>(tag)) {
        if constexpr (J == I) return ReadRow<J, D>(c, record, k, header);
        return Take<J>(c, record, k, header);
      }
      return Match<I, J + 1, D>(c, record, k, tag, header);
    }
  }

  // Row I met an element other than the one it expects in its common form.
  // True when it is row I's own in another form (a long length or a long
  // identifier, whose header the row's reader reads itself: no short header
  // carries one of its tags then); else *answer is the walk's answer from the
  // rows after it.
  template <size_t I, size_t D>
  [[nodiscard, gnu::always_inline]] static bool OwnInOtherForm(Cursor& c, uint8_t* __restrict record, Construct k,
                                                               uint8_t* answer) {
    const int header = BerPeekShortHeader(c);
    const int tag = header >= 0 ? header & 0xFF : BerPeekTagValue(c);
    if (tag < 0) {
      *answer = BER_ERR_NO_DATA;
      return false;
    }
    if (TagsTake<S.rows[I].tags>(static_cast<uint8_t>(tag))) return true;
    *answer = Match<I, I + 1, D>(c, record, k, static_cast<uint8_t>(tag), header);
    return false;
  }

  // The walk at row I: the end test of a trailing row, the peek, the match.
  template <size_t I, size_t D>
  [[nodiscard, gnu::always_inline]] static uint8_t Step(Cursor& c, uint8_t* __restrict record, Construct k) {
    if constexpr (I == N) {
      if constexpr (Strict) {
        return BerClosingCheck(c, k.length, k.contentStart, k.indefinite);
      } else {
        const BerEnd end = BerIsEnd(c, k.length, k.contentStart);
        if (end != BerEnd::More) return BerEndRule(end);
        return BerEndRule(BerSkipRest(c, k.length, k.contentStart));
      }
    } else {
      if constexpr (S.rules[I] == WalkRule::TrailingOptional) {
        const BerEnd end = BerIsEnd(c, k.length, k.contentStart);
        if (end != BerEnd::More) return BerEndRule(end);
      }
      // The element the row expects, in its common form, is taken at once;
      // only another one goes through the general header tests.
      if constexpr (HasShortTag(S.rows[I].tags)) {
        const int header = OwnShortHeader<S.rows[I].tags>(c);
        if (header < 0) {
          uint8_t answer;
          if (!OwnInOtherForm<I, D>(c, record, k, &answer)) return answer;
        }
        return ReadRow<I, D>(c, record, k, header);
      }
      const int header = BerPeekShortHeader(c);
      const int tag = header >= 0 ? header & 0xFF : BerPeekTagValue(c);
      if (tag < 0) return BER_ERR_NO_DATA;
      return Match<I, I, D>(c, record, k, static_cast<uint8_t>(tag), header);
    }
  }

  // Reads row J, sets its presence flag and goes on with the row after it.
  template <size_t J, size_t D>
  [[nodiscard, gnu::always_inline]] static uint8_t TakeNext(Cursor& c, uint8_t* __restrict record, Construct k,
                                                            int header) {
    constexpr RowRead row = S.rows[J];
    if (uint8_t rc = ReadElement<row.read, row.content, row.hasContent, row.bound, row.field, row.flag>(c, record, header)) return rc;
    return Step<J + 1, D>(c, record, k);
  }
  // Row J, at its place in the run: read inline while the run lasts, else by
  // a function of its own.
  template <size_t J, size_t D>
  [[nodiscard, gnu::always_inline]] static uint8_t ReadRow(Cursor& c, uint8_t* __restrict record, Construct k,
                                                           int header) {
    if constexpr (D < kChain) return TakeNext<J, D + 1>(c, record, k, header);
    return Take<J>(c, record, k, header);
  }
  template <size_t J>
  [[nodiscard, gnu::noinline]] static uint8_t Take(Cursor& c, uint8_t* __restrict record, Construct k, int header) {
    return TakeNext<J, 0>(c, record, k, header);
  }

  [[nodiscard, gnu::always_inline]] static uint8_t Walk(Cursor& c, uint8_t* __restrict record) {
    Construct k;
    if (uint8_t rc = ReadConstruct(c, &k)) return rc;
    return Step<0, 0>(c, record, k);
  }
};

// SequenceWalk decodes one SEQUENCE (identifier not checked) into `record`.
template <const auto& S>
[[nodiscard]] uint8_t SequenceWalk(Cursor& c, void* record) {
  return SequenceWalker<S, false>::Walk(c, static_cast<uint8_t*>(record));
}
// StrictWalk decodes a SEQUENCE of a type without an extension marker
// (unknown tags overrun, closing check at the end).
template <const auto& S>
[[nodiscard]] uint8_t StrictWalk(Cursor& c, void* record) {
  return SequenceWalker<S, true>::Walk(c, static_cast<uint8_t*>(record));
}

// Walked<T, S> makes a cell of the walk of table S over a record T, compiled
// into the walk that calls it: the list walks of entries with tables of their
// own in the same file take it, so that each entry is read without a call.
template <const auto& S>
MD_INLINE uint8_t WalkedCell(Cursor& c, uint8_t* f, uint8_t) {
  return SequenceWalker<S, false>::Walk(c, f);
}
template <class T, const auto& S>
constexpr Reader Walked() {
  const FieldSchema v = ValueSchema<T>(nullptr, 0);
  return Reader{WalkedCell<S>, 0, sizeof(T), v.kind, v.schema};
}

// --- The CHOICE shape -------------------------------------------------------

struct Alternative {
  Tags tags;
  FieldReader read;
  uint8_t bound;
  uint8_t choice;  // the alternative's number in the standard's order
  int16_t field;
  ContentReader content = nullptr;
  bool hasContent = false;
};

template <size_t N>
struct Choice {
  Alternative alternatives[N];
  int16_t choiceField;
  FieldSchema choiceSchema;
  FieldSchema schemas[N];  // a null name: a NULL alternative
};

struct AltRow {
  Alternative alternative;
  FieldSchema schema;
};

consteval AltRow Alt(uint8_t choice, Tags tags, Reader r, Field f) {
  CheckSize(r, f);
  return AltRow{Alternative{tags, r.read, r.bound, choice, static_cast<int16_t>(f.offset), r.content, r.hasContent},
                SchemaOfField(r, f)};
}
// An alternative that is a NULL: nothing but the choice number is stored.
consteval AltRow NullAlt(uint8_t choice, Tags tags) {
  return AltRow{Alternative{tags, ReadByContent<contents::Null>, 0, choice, kNoField, contents::Null, true}, FieldSchema{}};
}

template <class Record, class... Alts>
consteval Choice<sizeof...(Alts)> MakeChoice(Field choiceField, Alts... given) {
  Choice<sizeof...(Alts)> c{{given.alternative...}, static_cast<int16_t>(choiceField.offset), SchemaOfFlag(choiceField),
                            {given.schema...}};
  for (const Alternative& a : c.alternatives)
    if (a.field >= static_cast<int16_t>(sizeof(Record))) TableError_FieldOutsideRecord();
  return c;
}

template <const auto& C, size_t I>
[[nodiscard, gnu::always_inline]] inline uint8_t ChoiceAt(Cursor& c, uint8_t* __restrict record, uint8_t tag,
                                                         int header) {
  if constexpr (I == std::size(C.alternatives)) {
    return BER_ERR_OVERRUN;
  } else {
    constexpr Alternative alt = C.alternatives[I];
    if (!TagsTake<alt.tags>(tag)) return ChoiceAt<C, I + 1>(c, record, tag, header);
    if (uint8_t rc = ReadElement<alt.read, alt.content, alt.hasContent, alt.bound, alt.field>(c, record, header)) return rc;
    record[C.choiceField] = alt.choice;
    return BER_OK;
  }
}

// ChoiceWalk peeks the tag and reads the matching alternative; the choice
// field is set only after it was read. Any other tag: BER_ERR_OVERRUN.
template <const auto& C>
[[nodiscard]] uint8_t ChoiceWalk(Cursor& c, void* record) {
  const int header = BerPeekShortHeader(c);
  const int tag = header >= 0 ? header & 0xFF : BerPeekTagValue(c);
  if (tag < 0) return BER_ERR_NO_DATA;
  return ChoiceAt<C, 0>(c, static_cast<uint8_t*>(record), static_cast<uint8_t>(tag), header);
}

// ChoiceContentAt is the content form of a CHOICE whose alternatives all have
// one: a walk that has read the element's short header hands it the tag and
// the length, and the alternative of that tag reads the content. Any other
// tag: BER_ERR_OVERRUN with the cursor back at the element, as ChoiceWalk
// leaves it.
template <const auto& C, size_t I = 0>
[[nodiscard, gnu::always_inline]] inline uint8_t ChoiceContentAt(Cursor& c, uint8_t tag, int16_t length,
                                                                uint8_t* __restrict record) {
  if constexpr (I == std::size(C.alternatives)) {
    c.pos -= 2;
    return BER_ERR_OVERRUN;
  } else {
    constexpr Alternative alt = C.alternatives[I];
    static_assert(alt.hasContent, "every alternative has a content form");
    if (!TagsTake<alt.tags>(tag)) return ChoiceContentAt<C, I + 1>(c, tag, length, record);
    if (uint8_t rc = alt.content(c, tag, length, alt.field == kNoField ? nullptr : record + alt.field, alt.bound))
      return rc;
    record[C.choiceField] = alt.choice;
    return BER_OK;
  }
}

// --- The list walk ----------------------------------------------------------

template <class T, uint8_t N>
struct List {
  static_assert(alignof(T) == 1, "a list's entries are not byte-packed");  // so is the list (MD_LAYOUT)
  uint8_t count;
  T entries[N];
};

// ZeroOctets clears N octets at p. An entry of a few dozen octets is cleared
// by stores in place: the C library's fill costs more in its call.
template <size_t N>
MD_INLINE void ZeroOctets(uint8_t* p) {
  static constexpr uint8_t kZeros[16] = {};
  if constexpr (N > 64) {
    std::memset(p, 0, N);
  } else if constexpr (N >= 16) {
    [&]<size_t... K>(std::index_sequence<K...>) {
      (std::memcpy(p + 16 * K, kZeros, 16), ...);
    }(std::make_index_sequence<(N - 1) / 16>{});
    std::memcpy(p + N - 16, kZeros, 16);
  } else if constexpr (N >= 8) {
    std::memcpy(p, kZeros, 8);
    std::memcpy(p + N - 8, kZeros, 8);
  } else if constexpr (N >= 4) {
    std::memcpy(p, kZeros, 4);
    std::memcpy(p + N - 4, kZeros, 4);
  } else {
    std::memset(p, 0, N);
  }
}

// The plan of a list entry of type T, and whether it is the whole entry:
// built when the library is loaded (the schemas are constants), so that an
// entry's clear reads it without a guard.
struct EntryPlan {
  bool whole;
  ClearPlan plan;
};
template <class T>
EntryPlan EntryPlanOf() {
  const ClearPlan plan = ClearPlanOf(SchemaThunk<T>());
  return EntryPlan{plan.count == 1 && plan.ranges[0].offset == 0 && plan.ranges[0].size == sizeof(T), plan};
}
template <class T>
inline const EntryPlan kEntryPlan = EntryPlanOf<T>();

// ClearEntry clears what a decode into a list entry must find zero (the
// entry's ClearPlan): the entries past a list's count are unspecified, so
// each entry is cleared only when it is about to be written.
template <class T>
MD_INLINE void ClearEntry(T* entry) {
  uint8_t* const p = reinterpret_cast<uint8_t*>(entry);
  if constexpr (kIsRecord<T>) {
    if (kEntryPlan<T>.whole) {
      ZeroOctets<sizeof(T)>(p);
    } else {
      kEntryPlan<T>.plan.Clear(p);
    }
  } else {
    ZeroOctets<sizeof(T)>(p);
  }
}

// ListWalk decodes a SEQUENCE OF into `list` with the entry reader R, from
// the count already stored; one entry more than N gives BER_ERR_TOO_MANY, a
// primitive identifier BER_ERR_FORM. The count is written only on success.
// Inlined where it is called, so that the reader is a constant there and is
// called directly.
template <class T, uint8_t N>
[[nodiscard, gnu::always_inline]] inline uint8_t ListWalk(Cursor& c, List<T, N>* list, Reader R) {
  uint8_t tag;
  int16_t length;
  if (uint8_t rc = BerGetTag(c, &tag)) return rc;
  if (!(tag & 0x20)) return BER_ERR_FORM;
  if (uint8_t rc = BerGetLength(c, &length)) return rc;
  const int32_t contentStart = c.pos;
  for (uint8_t index = list->count;; ++index) {
    if (index >= N) return BER_ERR_TOO_MANY;
    ClearEntry(&list->entries[index]);
    uint8_t* const entry = reinterpret_cast<uint8_t*>(&list->entries[index]);
    const int header = R.hasContent ? BerPeekShortHeader(c) : -1;
    const uint8_t rc = header >= 0 ? ReadContent(c, R.content, header, entry, R.bound) : R.read(c, entry, R.bound);
    if (rc) return rc;
    const BerEnd end = BerIsEnd(c, length, contentStart);
    if (end == BerEnd::Reached) {
      list->count = static_cast<uint8_t>(index + 1);
      return BER_OK;
    }
    if (end != BerEnd::More) return BerEndRule(end);
  }
}

// --- The explicit-tag wrapper -----------------------------------------------

// ExplicitTag reads an outer identifier and length, the inner type with
// reader R, and makes the closing check.
template <class T>
[[nodiscard, gnu::always_inline]] inline uint8_t ExplicitTag(Cursor& c, T* field, Reader R) {
  Construct k;
  if (uint8_t rc = ReadConstruct(c, &k)) return rc;
  if (uint8_t rc = R.read(c, reinterpret_cast<uint8_t*>(field), R.bound)) return rc;
  return BerClosingCheck(c, k.length, k.contentStart, k.indefinite);
}

// --- The record schemas -----------------------------------------------------
//
// A record's schema is declared beside the record and defined beside its
// decoder, from the decoder's own table:
//
//   MD_SCHEMA_DECL(CUGCheckInfo);                 // in the header
//   MD_SCHEMA(CUGCheckInfo, kCUGCheckInfo);       // beside the table
//
// The schema of a SEQUENCE record lists the rows' flags and fields in record
// order; a field that no row writes is added with SchemaField. The build fails
// unless the fields cover the record exactly. A CHOICE record shows its
// choice octet and the alternative it selects; hand-written decoders list
// their fields with SchemaField.

// MD_SCHEMA_DECL is defined in schema.h.

#define MD_SCHEMA(Record, ...)                                                     \
  MD_LAYOUT(Record);                                                               \
  const ::md::ber::RecordSchema* RecordSchemaOf(const Record*) {                     \
    static constexpr auto kFields = ::md::ber::MakeSchema<Record>(__VA_ARGS__);    \
    static constexpr ::md::ber::RecordSchema kSchema = kFields.Schema(#Record);        \
    return &kSchema;                                                               \
  }

// A field listed by hand: its schema from the reader that fills it.
consteval FieldSchema SchemaField(Field f, Reader r) { return SchemaOfField(r, f); }
// A field listed by hand, shown as a number (flags, counts, values).
consteval FieldSchema SchemaField(Field f) { return FieldSchema{f.name, f.name2, f.offset, f.size, FieldKind::Number}; }
// A field of type T listed by hand (a nested record, a list, a value).
template <class T>
consteval FieldSchema SchemaFieldOf(Field f) {
  return ValueSchema<T>(f.name, f.offset);
}
#define MD_SCHEMA_FIELD(Record, member) \
  ::md::ber::SchemaFieldOf<decltype(Record::member)>(MD_FIELD(Record, member))

// Keys for people beside the fields.
struct SchemaCompanion {
  Companion kind;
  uint16_t offsets[3];
};

template <size_t M>
struct SchemaFields {
  FieldSchema fields[M ? M : 1];
  uint8_t choices[M ? M : 1];
  uint8_t count = 0;
  RecordForm form = RecordForm::Fields;
  uint16_t size = 0;
  SchemaCompanion companion{Companion::None, {0, 0, 0}};

  constexpr RecordSchema Schema(const char* name) const {
    return RecordSchema{name, form,    size, fields, count, choices, 0, 0, companion.kind,
                      {companion.offsets[0], companion.offsets[1], companion.offsets[2]}};
  }
  consteval void Add(const FieldSchema& f) {
    if (f.name) fields[count++] = Checked(f);
  }
  // What the view's record writer takes for granted: every name of 1 to 254
  // octets, and a count octet in a counted field.
  static consteval FieldSchema Checked(const FieldSchema& f) {
    if (f.nameLength == 0 || f.nameLength == 255) TableError_SchemaNameLength();
    if (f.name2 != nullptr && (f.name2Length == 0 || f.name2Length == 255)) TableError_SchemaNameLength();
    if (f.kind == FieldKind::Counted && f.size == 0) TableError_SchemaMissesField();
    return f;
  }
  consteval void Add(const SchemaCompanion& c) { companion = c; }
  // Sorts the fields by offset, drops repeats of one field (rows that share
  // it) and checks that they cover `size` octets exactly.
  consteval void SortAndCheck() {
    for (uint8_t i = 1; i < count; ++i)
      for (uint8_t j = i; j > 0 && fields[j].offset < fields[j - 1].offset; --j) {
        const FieldSchema t = fields[j];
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
      if (fields[i].offset > at) TableError_SchemaMissesField();
      if (fields[i].offset < at) TableError_SchemaFieldsOverlap();
      at = static_cast<uint16_t>(at + fields[i].size);
    }
    if (at != size) TableError_SchemaMissesField();
  }
};

template <class Record, size_t N, class... Extra>
consteval SchemaFields<2 * N + sizeof...(Extra)> MakeSchema(const Sequence<N>& s, Extra... extra) {
  SchemaFields<2 * N + sizeof...(Extra)> v{};
  v.size = sizeof(Record);
  for (size_t i = 0; i < N; ++i) {
    v.Add(s.schemas[i].flag);
    v.Add(s.schemas[i].field);
  }
  (v.Add(extra), ...);
  v.SortAndCheck();
  return v;
}

template <class Record, class... Fields>
consteval SchemaFields<1 + sizeof...(Fields)> MakeSchema(FieldSchema first, Fields... more) {
  SchemaFields<1 + sizeof...(Fields)> v{};
  v.size = sizeof(Record);
  v.Add(first);
  (v.Add(more), ...);
  v.SortAndCheck();
  return v;
}

template <class Record, size_t N>
consteval SchemaFields<N + 1> MakeSchema(const Choice<N>& c) {
  SchemaFields<N + 1> v{};
  v.size = sizeof(Record);
  v.form = RecordForm::Choice;
  v.fields[v.count++] = v.Checked(c.choiceSchema);
  for (size_t i = 0; i < N; ++i) {
    if (!c.schemas[i].name) continue;
    v.choices[v.count - 1] = c.alternatives[i].choice;
    v.fields[v.count++] = v.Checked(c.schemas[i]);
  }
  return v;
}

// Lists show their count and their first `count` entries.
template <class T, uint8_t N>
struct ListSchemaData {
  static constexpr FieldSchema kFields[2] = {FieldSchema{"count", nullptr, 0, 1, FieldKind::Number},
                                           ValueSchema<T>("entries", 1)};
  static constexpr RecordSchema Schema(const char* name) {
    return RecordSchema{name, RecordForm::List, sizeof(List<T, N>), kFields, 2, nullptr, N, sizeof(T),
                      Companion::None, {0, 0, 0}};
  }
};
template <class T, uint8_t N>
const RecordSchema* RecordSchemaOf(const List<T, N>*) {
  static constexpr RecordSchema kSchema = ListSchemaData<T, N>::Schema("List");
  return &kSchema;
}
// MD_SCHEMA_LIST(Alias): a list that is a record of its own (an operation's
// whole record) shows its alias as its name.
template <class L>
struct ListOf;
template <class T, uint8_t N>
struct ListOf<List<T, N>> {
  using Data = ListSchemaData<T, N>;
};
#define MD_SCHEMA_LIST(Alias)                                                                  \
  MD_LAYOUT(Alias);                                                                            \
  const ::md::ber::RecordSchema* RecordSchemaOf(const Alias*) {                                  \
    static constexpr ::md::ber::RecordSchema kSchema = ::md::ber::ListOf<Alias>::Data::Schema(#Alias); \
    return &kSchema;                                                                           \
  }

}  // namespace md::ber
