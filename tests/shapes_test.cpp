// The decoder shapes over small test tables: the sequence walk and its three
// rules, the strict walk with the closing check, the CHOICE shape, the list
// walk and the explicit-tag wrapper.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ber/shapes.h"
#include "test_support.h"

using namespace md::ber;
using mdtest::Cat;
using mdtest::Code;
using mdtest::Fill;
using mdtest::Hex;
using mdtest::Input;
using mdtest::RecordHex;

namespace {

// [0] mandatory, [1] optional before a mandatory, [2] mandatory, [3] trailing
// optional, [4] an extension container passed over, [5] a NULL flag.
struct Rec {
  // Expected strings spell the record octet by octet in declaration order, so moving a field here
  // means changing the strings in the Rules test. For example, "01 00 00 03 00 00 01" is a = 1, b
  // absent, c = 3, d absent and e set.
  uint8_t a;
  uint8_t hasB;
  uint8_t b;
  uint8_t c;
  uint8_t hasD;
  uint8_t d;
  uint8_t e;
};
// An Optional row names two fields, one for presence and one for the value. The Flag row has only
// its presence field, which becomes 01. The Skipped row has none, so an A4 element moves the
// cursor but leaves no trace in the record.
constexpr auto kRec = MakeSequence<Rec>(Mandatory(0x80, IntegerByte, MD_FIELD(Rec, a)),
                                        Optional(0x81, IntegerByte, MD_FIELD(Rec, hasB), MD_FIELD(Rec, b)),
                                        Mandatory(0x82, IntegerByte, MD_FIELD(Rec, c)),
                                        Optional(0x83, IntegerByte, MD_FIELD(Rec, hasD), MD_FIELD(Rec, d)),
                                        Skipped(0xA4), Flag(0x85, MD_FIELD(Rec, e)));

// The rules are worked out at compile time from the row kinds and their order. Adding or moving a
// mandatory row can therefore change the rule of the rows before it, and these asserts stop the
// build when that happens.
static_assert(kRec.rules[0] == WalkRule::Mandatory);
// Row 1 is declared with the same Optional as row 3, but the mandatory 0x82 still follows it. Here
// a tag of a later row moves the walk on, while a tag unknown to the rest of the table is an
// overrun. With 83 at this place the walk goes on to row 2, which then reports the mandatory
// element as missing.
static_assert(kRec.rules[1] == WalkRule::OptionalBeforeMandatory);
static_assert(kRec.rules[2] == WalkRule::Mandatory);
// No mandatory row follows from here on, so the walk may end at any of these rows. The construct's
// end is tested before such a row is read: in 30 06 80 01 01 82 01 03 83 01 04 the 83 lies behind
// the six content octets, so d stays absent and the cursor stops at 8.
static_assert(kRec.rules[3] == WalkRule::TrailingOptional);
// Skipped and Flag rows take their rule from their place just as Optional rows do.
static_assert(kRec.rules[4] == WalkRule::TrailingOptional);
static_assert(kRec.rules[5] == WalkRule::TrailingOptional);

// One input with its expected outcome. The type is shared by all tables in these tests, so the
// layout of the record string depends on the record type that RunWalks is given.
struct WalkCase {
  const char* why;
  std::vector<uint8_t> octets;
  uint8_t rc;
  // Null leaves the record unchecked. Error cases often do give a string, because elements read
  // before the error stay in the record.
  const char* record;  // a, hasB, b, c, hasD, d, e
  int32_t after;       // cursor after the walk, -1: not checked
};

// The table is a template argument by reference, so it has to be a constexpr object with static
// storage. Since strict is only known at run time, both walks are instantiated for each table used
// here, and a table must compile with both.
template <class R, const auto& table>
void RunWalks(bool strict, const std::vector<WalkCase>& cases) {
  for (const WalkCase& c : cases) {
    // The expectations below do not stop the loop, so the trace is what ties a failure to its case
    // and its octets.
    SCOPED_TRACE(std::string(c.why) + ": " + mdtest::ToHex(c.octets));
    // The object is not named again: the walk and the cursor check reach the parameter through the
    // static C() and Cursor(). It must therefore be built before the walk and stay alive until the
    // cursor has been compared.
    Input in(c.octets);
    // The record starts zeroed, so an absent element shows as 00. A stored zero looks the same,
    // which is why the presence octets matter in the expected strings.
    R r{};
    const uint8_t rc = strict ? StrictWalk<table>(Input::C(), &r) : SequenceWalk<table>(Input::C(), &r);
    EXPECT_EQ(Code(rc), Code(c.rc));
    if (c.record) {
      // The expected string goes through Hex and ToHex, so both sides have the same formatting
      // whatever the spacing in the table.
      EXPECT_EQ(RecordHex(r), mdtest::ToHex(Hex(c.record)));
    }
    // An expected 0 is still compared; only a negative value turns the check off.
    if (c.after >= 0) {
      EXPECT_EQ(Input::Cursor(), c.after);
    }
  }
}

// Cursor values count from the start of the parameter, header included. 30 06 gives 2 + 6 = 8, and
// an indefinite 30 80 with the same content gives 2 + 6 + 2 = 10 because the closing 00 00 is
// consumed. The long cases hold 6 octets of known elements, 2 of header for the unknown 04 and 120
// of fill, 128 in all: behind 81 80 that ends at 3 + 128 = 131, and behind 82 00 80, with 00 00
// added, at 4 + 128 + 2 = 134.
TEST(SequenceWalk, Rules) {
  // Mandatory rows are read without looking at the construct's end. In 30 03 80 01 01 82 01 03 the
  // length covers only the first element, yet c is stored as 3 and the end test afterwards returns
  // the error. A caller must not take a filled field as a sign of success.
  RunWalks<Rec, kRec>(false,
                {
                    {"mandatory elements only", Hex("30 06 80 01 01 82 01 03"), BER_OK, "01 00 00 03 00 00 00", 8},
                    {"every element in order",
                     Hex("30 13 80 01 01 81 01 02 82 01 03 83 01 04 A4 03 04 01 00 85 00"), BER_OK,
                     "01 01 02 03 01 04 01", 21},
                    {"outer identifier not checked", Hex("04 06 80 01 01 82 01 03"), BER_OK, "01 00 00 03 00 00 00",
                     8},
                    {"a later optional's tag skips the earlier one", Hex("30 08 80 01 01 82 01 03 85 00"), BER_OK,
                     "01 00 00 03 00 00 01", 10},
                    {"octets behind the construct are left", Hex("30 06 80 01 01 82 01 03 83 01 04"), BER_OK,
                     "01 00 00 03 00 00 00", 8},
                    {"indefinite construct, end-of-contents consumed", Hex("30 80 80 01 01 82 01 03 00 00"), BER_OK,
                     "01 00 00 03 00 00 00", 10},
                    {"indefinite construct with every trailing element",
                     Hex("30 80 80 01 01 82 01 03 83 01 04 A4 00 85 00 00 00"), BER_OK, "01 00 00 03 01 04 01", 17},
                    {"high-tag-number unknown element skipped as an extension",
                     Hex("30 0B 80 01 01 82 01 03 BF 1F 02 05 00"), BER_OK, "01 00 00 03 00 00 00", 13},
                    {"nested indefinite element in an unknown extension",
                     Hex("30 80 80 01 01 82 01 03 A9 80 04 01 00 00 00 00 00"), BER_OK, "01 00 00 03 00 00 00", 17},
                    {"trailing optionals out of order: the one behind a later one, and all after it, are skipped",
                     Hex("30 0D 80 01 01 82 01 03 85 00 83 01 04 A4 00"), BER_OK, "01 00 00 03 00 00 01", 15},
                    {"an unknown element ends the walk: known ones behind it stay absent",
                     Hex("30 0D 80 01 01 82 01 03 86 00 83 01 04 85 00"), BER_OK, "01 00 00 03 00 00 00", 15},
                    {"a repeated element is unknown at its place", Hex("30 0C 80 01 01 82 01 03 83 01 04 83 01 05"),
                     BER_OK, "01 00 00 03 01 04 00", 14},
                    {"known elements behind the last row are skipped", Hex("30 0A 80 01 01 82 01 03 85 00 80 00"),
                     BER_OK, "01 00 00 03 00 00 01", 12},
                    {"81 80 outer length: a definite 128",
                     Cat({Hex("30 81 80 80 01 01 82 01 03 04 78"), Fill(120, 0x55)}), BER_OK, "01 00 00 03 00 00 00",
                     131},
                    {"82 00 80 outer length: the end test takes it for indefinite and wants 00 00",
                     Cat({Hex("30 82 00 80 80 01 01 82 01 03 04 78"), Fill(120, 0x55)}), BER_ERR_END_NO_DATA,
                     "01 00 00 03 00 00 00", -1},
                    {"82 00 80 outer length: 00 00 behind the 128 octets ends it",
                     Cat({Hex("30 82 00 80 80 01 01 82 01 03 04 78"), Fill(120, 0x55), Hex("00 00")}), BER_OK,
                     "01 00 00 03 00 00 00", 134},

                    {"out of order before a mandatory: a later optional tag, then the mandatory is missing",
                     Hex("30 09 80 01 01 83 01 04 82 01 03"), BER_ERR_MISSING, "01 00 00 00 00 00 00", -1},
                    {"out of order before a mandatory: an unknown tag is an overrun",
                     Hex("30 09 80 01 01 86 01 04 82 01 03"), BER_ERR_OVERRUN, "01 00 00 00 00 00 00", -1},
                    {"optional before the mandatory it precedes, twice", Hex("30 0C 80 01 01 81 01 02 81 01 02 82 01 03"),
                     BER_ERR_MISSING, "01 01 02 00 00 00 00", -1},
                    {"first mandatory missing", Hex("30 03 82 01 03"), BER_ERR_MISSING, "00 00 00 00 00 00 00", -1},
                    {"empty construct: the mandatory's peek reads past it", Hex("30 00"), BER_ERR_NO_DATA, nullptr, -1},
                    {"the peek before an optional preceding a mandatory fails at the parameter end",
                     Hex("30 03 80 01 01"), BER_ERR_NO_DATA, "01 00 00 00 00 00 00", -1},
                    {"an element running past its construct: read, then the end test overruns",
                     Hex("30 05 80 01 01 82 02 00 03"), BER_ERR_NO_DATA, "01 00 00 03 00 00 00", -1},
                    {"mandatory elements read behind the construct's end", Hex("30 03 80 01 01 82 01 03"),
                     BER_ERR_NO_DATA, "01 00 00 03 00 00 00", -1},
                    {"a single trailing 00 where 00 00 is expected", Hex("30 80 80 01 01 82 01 03 00"),
                     BER_ERR_END_NO_DATA, "01 00 00 03 00 00 00", -1},
                    {"indefinite construct without end-of-contents", Hex("30 80 80 01 01 82 01 03"),
                     BER_ERR_END_NO_DATA, nullptr, -1},
                    {"indefinite: unknown element cut off by the parameter end", Hex("30 80 80 01 01 82 01 03 86 03 00"),
                     BER_ERR_END_NO_DATA, nullptr, -1},
                    {"unknown element running past the construct", Hex("30 09 80 01 01 82 01 03 86 03 00 00 00"),
                     BER_ERR_NO_DATA, nullptr, -1},
                    {"negative length inside the extension: the skip ends", Hex("30 0A 80 01 01 82 01 03 04 82 FF FC"),
                     BER_ERR_NO_DATA, nullptr, -1},
                    {"negative length in an indefinite construct's extension",
                     Hex("30 80 80 01 01 82 01 03 04 82 FF FC 00 00"), BER_ERR_END_NO_DATA, nullptr, -1},
                    {"reader error is returned", Hex("30 07 80 01 01 82 00 83 00"), BER_ERR_LENGTH, nullptr, -1},
                    {"the NULL flag with content", Hex("30 09 80 01 01 82 01 03 85 01 00"), BER_ERR_LENGTH, nullptr,
                     -1},
                    {"outer length missing", Hex("30"), BER_ERR_NO_DATA, nullptr, -1},
                    {"empty parameter", Hex(""), BER_ERR_NO_DATA, nullptr, -1},
                });
}

// A table longer than the rows a walk reads inline in a row: a mandatory
// first row, eight optionals before a second mandatory, a trailing optional
// and a trailing NULL flag. Walks that pass over rows, and runs longer than
// the inline ones, must keep the rules of the short tables.
struct Long {
  // The optional rows of this table store no presence octet, so an absent value can only be told
  // by its 00. The inputs use 10 to 1A as values for that reason: each field gets its own nonzero
  // octet, and a value stored in the wrong field shows at once.
  uint8_t v0, v1, v2, v3, v4, v5, v6, v7, v8, v9, v10;
  uint8_t hasFlag;
};
// Rows 1 to 8 stand before the mandatory 0x89 and rows 10 and 11 behind it, so a single table runs
// through all three rules. NoField takes the place of the presence field.
constexpr auto kLong = MakeSequence<Long>(
    Mandatory(0x80, IntegerByte, MD_FIELD(Long, v0)), Optional(0x81, IntegerByte, NoField, MD_FIELD(Long, v1)),
    Optional(0x82, IntegerByte, NoField, MD_FIELD(Long, v2)), Optional(0x83, IntegerByte, NoField, MD_FIELD(Long, v3)),
    Optional(0x84, IntegerByte, NoField, MD_FIELD(Long, v4)), Optional(0x85, IntegerByte, NoField, MD_FIELD(Long, v5)),
    Optional(0x86, IntegerByte, NoField, MD_FIELD(Long, v6)), Optional(0x87, IntegerByte, NoField, MD_FIELD(Long, v7)),
    Optional(0x88, IntegerByte, NoField, MD_FIELD(Long, v8)), Mandatory(0x89, IntegerByte, MD_FIELD(Long, v9)),
    Optional(0x8A, IntegerByte, NoField, MD_FIELD(Long, v10)), Flag(0x8B, MD_FIELD(Long, hasFlag)));

// In the full case eleven elements of three octets and the two-octet flag make 35 = 0x23 octets of
// content, and the cursor ends at 37. An unknown 90 gives two different errors depending on where
// it stands: behind 83 an optional row is still waiting and reports an overrun, while behind 88
// the next row is the mandatory 0x89, which reports a missing element.
TEST(SequenceWalk, LongTableAcrossTheInlineRuns) {
  RunWalks<Long, kLong>(
      false,
      {
          {"every element in order",
           Hex("30 23 80 01 10 81 01 11 82 01 12 83 01 13 84 01 14 85 01 15 86 01 16 87 01 17 88 01 18 89 01 19 8A 01 "
               "1A 8B 00"),
           BER_OK, "10 11 12 13 14 15 16 17 18 19 1A 01", 37},
          {"rows passed over on both sides of the inline run", Hex("30 0E 80 01 10 82 01 12 88 01 18 89 01 19 8B 00"),
           BER_OK, "10 00 12 00 00 00 00 00 18 19 00 01", 16},
          {"the mandatory row alone behind the first", Hex("30 06 80 01 10 89 01 19"), BER_OK,
           "10 00 00 00 00 00 00 00 00 19 00 00", 8},
          {"a trailing row's tag before the second mandatory: missing",
           Hex("30 0C 80 01 10 81 01 11 85 01 15 8A 01 1A"), BER_ERR_MISSING, "10 11 00 00 00 15 00 00 00 00 00 00", -1},
          {"an unknown tag after eight optionals: missing at the mandatory",
           Hex("30 1D 80 01 10 81 01 11 82 01 12 83 01 13 84 01 14 85 01 15 86 01 16 87 01 17 88 01 18 90 00"),
           BER_ERR_MISSING, "10 11 12 13 14 15 16 17 18 00 00 00", -1},
          {"an unknown tag among the optionals: an overrun", Hex("30 08 80 01 10 83 01 13 90 00"), BER_ERR_OVERRUN,
           "10 00 00 13 00 00 00 00 00 00 00 00", -1},
          {"an earlier row's tag after the last mandatory ends the walk",
           Hex("30 0C 80 01 10 89 01 19 8A 01 1A 85 01 15"), BER_OK, "10 00 00 00 00 00 00 00 00 19 1A 00", 14},
      });
}

// Rows whose tags the walk tests first as the element it expects: a row of
// two tags, and one whose tag is also the second octet of a long identifier.
struct Expect {
  // Both rows keep a presence octet, so an error before the first value is stored reads 00 00 00
  // 00, while an error in the second row leaves 01 07 in front.
  uint8_t hasA;
  uint8_t a;
  uint8_t hasB;
  uint8_t b;
};
// There is no mandatory row, so both rows are trailing optionals: a tag that does not fit moves
// the walk on or ends it, and nothing can be reported as missing.
constexpr auto kExpect =
    MakeSequence<Expect>(Optional(Tags(0x84, 0x85), IntegerByte, MD_FIELD(Expect, hasA), MD_FIELD(Expect, a)),
                         Optional(0x86, IntegerByte, MD_FIELD(Expect, hasB), MD_FIELD(Expect, b)));

// A match on the first octet alone is not enough to read an element with a short header. In 9F 84
// 01 07 the identifier is two octets long and its last one, 84, selects the row, so the length is
// 01 and the value 07. In 86 84 01 07 the 84 is a length octet announcing four more length octets,
// of which only two are there, so the result is an error and not an element of row one.
TEST(SequenceWalk, ExpectedElementAndItsOtherForms) {
  RunWalks<Expect, kExpect>(
      false, {
                 {"both rows, short headers", Hex("30 06 84 01 07 86 01 09"), BER_OK, "01 07 01 09", 8},
                 {"the row's second tag", Hex("30 06 85 01 07 86 01 09"), BER_OK, "01 07 01 09", 8},
                 {"81 length", Hex("30 07 84 81 01 07 86 01 09"), BER_OK, "01 07 01 09", 9},
                 {"a long identifier ending in the row's tag", Hex("30 07 9F 84 01 07 86 01 09"), BER_OK,
                  "01 07 01 09", 9},
                 {"the row's tag with the top length bit of a long length", Hex("30 04 86 84 01 07"),
                  BER_ERR_NO_DATA, "00 00 00 00", -1},
                 {"the row's tag as the parameter's last octet", Hex("30 04 84 01 07 86"), BER_ERR_NO_DATA,
                  "01 07 00 00", -1},
                 {"the second row reached past the first", Hex("30 03 86 01 09"), BER_OK, "00 00 01 09", 5},
                 {"the first row's tag after the second ends the walk", Hex("30 06 86 01 09 84 01 07"), BER_OK,
                  "00 00 01 09", 8},
             });
}

// A type without an extension marker: two mandatory elements, one trailing
// optional.
struct Strict {
  uint8_t a;
  uint8_t c;
  uint8_t hasD;
  uint8_t d;
};
// The optional row decides which error an unknown tag causes. While 0x83 is still open, a tag 86
// is compared with it and gives an overrun; once 0x83 has been read no row is left to compare, and
// the closing check reports BER_ERR_NO_DATA instead.
constexpr auto kStrict = MakeSequence<Strict>(Mandatory(0x80, IntegerByte, MD_FIELD(Strict, a)),
                                              Mandatory(0x82, IntegerByte, MD_FIELD(Strict, c)),
                                              Optional(0x83, IntegerByte, MD_FIELD(Strict, hasD), MD_FIELD(Strict, d)));
// Only mandatory elements: nothing but the closing check looks at the end.
struct Mand {
  uint8_t a;
  uint8_t c;
};
// The walk ends here on a mandatory row, so no trailing row ever looks at the construct's end
// before the closing check does.
constexpr auto kMand = MakeSequence<Mand>(Mandatory(0x80, IntegerByte, MD_FIELD(Mand, a)),
                                          Mandatory(0x82, IntegerByte, MD_FIELD(Mand, c)));

// The closing check runs after the elements have been stored, so failing cases still expect a
// filled record. For an indefinite construct it wants both octets of 00 00: a single 00 fails just
// like another element does.
TEST(StrictWalk, UnknownTagsAndTheClosingCheck) {
  RunWalks<Strict, kStrict>(true,
                   {
                       {"all elements", Hex("30 09 80 01 01 82 01 03 83 01 04"), BER_OK, "01 03 01 04", 11},
                       {"ends before the optional", Hex("30 06 80 01 01 82 01 03"), BER_OK, "01 03 00 00", 8},
                       {"indefinite, ends before the optional", Hex("30 80 80 01 01 82 01 03 00 00"), BER_OK,
                        "01 03 00 00", 10},
                       {"indefinite, all elements", Hex("30 80 80 01 01 82 01 03 83 01 04 00 00"), BER_OK,
                        "01 03 01 04", 13},
                       {"unknown trailing tag is an overrun", Hex("30 08 80 01 01 82 01 03 86 00"), BER_ERR_OVERRUN,
                        "01 03 00 00", -1},
                       {"an element behind the last row fails the closing check",
                        Hex("30 0B 80 01 01 82 01 03 83 01 04 86 00"), BER_ERR_NO_DATA, "01 03 01 04", -1},
                       {"indefinite: a repeated element where 00 00 must stand",
                        Hex("30 80 80 01 01 82 01 03 83 01 04 83 01 04 00 00"), BER_ERR_NO_DATA, "01 03 01 04", -1},
                       {"indefinite: a single 00 after the last row", Hex("30 80 80 01 01 82 01 03 83 01 04 00"),
                        BER_ERR_NO_DATA, "01 03 01 04", -1},
                   });
  // The filled cases hold 3 octets for the first element, 2 of header for the second and 123
  // zeros, 128 in all, which puts the cursor at 4 + 128 = 132 or 3 + 128 = 131. With 82 00 80 the
  // strict walk sees a definite length and needs no 00 00, unlike the end test of the non-strict
  // walk in the Rules cases.
  RunWalks<Mand, kMand>(true,
                 {
                     {"exactly the content", Hex("30 06 80 01 01 82 01 03"), BER_OK, "01 03", 8},
                     {"content left over", Hex("30 07 80 01 01 82 01 03 00"), BER_ERR_NO_DATA, "01 03", -1},
                     {"content running past the length", Hex("30 05 80 01 01 82 01 03"), BER_ERR_NO_DATA, "01 03", -1},
                     {"indefinite with 00 00", Hex("30 80 80 01 01 82 01 03 00 00"), BER_OK, "01 03", 10},
                     {"indefinite without 00 00", Hex("30 80 80 01 01 82 01 03"), BER_ERR_NO_DATA, "01 03", -1},
                     {"definite 128 as 82 00 80: the walk's own test sees a definite length",
                      Cat({Hex("30 82 00 80 80 01 01 82 7B"), Fill(123, 0x00)}), BER_OK, "01 00", 132},
                     {"definite 128 as 81 80", Cat({Hex("30 81 80 80 01 01 82 7B"), Fill(123, 0x00)}), BER_OK, "01 00",
                      131},
                     {"a lone 80 after identifier 0x81 is indefinite for the closing check",
                      Hex("81 80 80 01 01 82 01 03 00 00"), BER_OK, "01 03", 10},
                 });
  // The same lone 80 after identifier 0x81 in the non-strict walk: the end test
  // takes it for a definite 128 that the parameter does not hold.
  RunWalks<Mand, kMand>(false,
                 {
                     {"a lone 80 after identifier 0x81 is a definite 128 for the end test",
                      Hex("81 80 80 01 01 82 01 03 00 00"), BER_ERR_END_NO_DATA, "01 03", -1},
                 });
}

// --- CHOICE -----------------------------------------------------------------

struct Ch {
  // Holds the number given first in the matching Alt or NullAlt row, not the tag.
  uint8_t choice;
  uint8_t x[4];
  uint8_t y;
};
// Tags 0x81 and 0x82 lead to the same alternative, so the record does not tell which of them
// arrived. FixedOctets(4) accepts shorter content and fills the rest with FF: 80 02 11 22 becomes
// 11 22 FF FF.
constexpr auto kCh = MakeChoice<Ch>(MD_FIELD(Ch, choice), Alt(0, 0x80, FixedOctets(4), MD_FIELD(Ch, x)),
                                    Alt(1, Tags(0x81, 0x82), IntegerByte, MD_FIELD(Ch, y)), NullAlt(2, 0x85));

// The choice is written only after the element has been read without error. An element with five
// octets for x returns BER_ERR_SIZE and leaves the choice at EE, so a caller that presets the
// field can tell that no alternative was taken.
TEST(ChoiceWalk, Alternatives) {
  struct Case {
    const char* why;
    const char* hex;
    uint8_t rc;
    const char* record;  // choice, x[4], y; the record starts as EE..EE
    int32_t after;
  };
  // The alternative is selected by a peek that does not move the cursor. With an unknown tag, or
  // with no octet to peek at, the cursor therefore stays at 0 and the caller could still read the
  // element in another way.
  const Case cases[] = {
      {"first alternative", "80 02 11 22", BER_OK, "00 11 22 FF FF EE", 4},
      {"second tag of an alternative", "82 01 07", BER_OK, "01 EE EE EE EE 07", 3},
      {"NULL alternative stores the choice only", "85 00", BER_OK, "02 EE EE EE EE EE", 2},
      {"octets behind the element are left", "81 01 07 04 00", BER_OK, "01 EE EE EE EE 07", 3},
      {"unknown tag: overrun, nothing read", "83 00", BER_ERR_OVERRUN, "EE EE EE EE EE EE", 0},
      {"reader error leaves the choice unset", "80 05 01 02 03 04 05", BER_ERR_SIZE, "EE EE EE EE EE EE", -1},
      {"NULL alternative with content", "85 01 00", BER_ERR_LENGTH, "EE EE EE EE EE EE", -1},
      {"truncated alternative", "80 02 11", BER_ERR_NO_DATA, nullptr, -1},
      {"nothing to peek", "", BER_ERR_NO_DATA, "EE EE EE EE EE EE", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + c.hex);
    Input in(c.hex);
    Ch r;
    // A zeroed record would not do here, since 0 is a valid choice. With EE in each octet, a field
    // that was not written differs from alternative 0 and from the FF padding.
    std::memset(&r, 0xEE, sizeof r);
    EXPECT_EQ(Code(ChoiceWalk<kCh>(Input::C(), &r)), Code(c.rc));
    if (c.record) {
      EXPECT_EQ(RecordHex(r), mdtest::ToHex(Hex(c.record)));
    }
    if (c.after >= 0) {
      EXPECT_EQ(Input::Cursor(), c.after);
    }
  }
}

// --- SEQUENCE OF ------------------------------------------------------------

using L3 = List<uint8_t, 3>;

TEST(ListWalk, EntriesCountAndErrors) {
  struct Case {
    const char* why;
    std::vector<uint8_t> octets;
    uint8_t startCount;
    uint8_t rc;
    const char* record;  // count, entries[3]; entries start as EE; those past the count are not compared
  };
  const Case cases[] = {
      {"one entry", Hex("30 03 04 01 07"), 0, BER_OK, "01 07 EE EE"},
      {"capacity reached exactly", Hex("30 09 04 01 07 04 01 08 04 01 09"), 0, BER_OK, "03 07 08 09"},
      {"entries' tags are not checked", Hex("A3 06 02 01 07 80 01 08"), 0, BER_OK, "02 07 08 EE"},
      {"indefinite list", Hex("30 80 04 01 07 04 01 08 00 00"), 0, BER_OK, "02 07 08 EE"},
      {"9F with a tag number with bit 0x20 is constructed", Hex("9F 25 03 04 01 07"), 0, BER_OK, "01 07 EE EE"},
      {"the walk starts at the count already stored", Hex("30 03 04 01 09"), 2, BER_OK, "03 EE EE 09"},
      {"one entry more than the capacity", Hex("30 0C 04 01 07 04 01 08 04 01 09 04 01 0A"), 0, BER_ERR_TOO_MANY,
       "00 07 08 09"},
      {"one more than the capacity from a stored count", Hex("30 06 04 01 09 04 01 0A"), 2, BER_ERR_TOO_MANY,
       "02 EE EE 09"},
      {"primitive identifier", Hex("04 03 04 01 07"), 0, BER_ERR_FORM, "00 EE EE EE"},
      {"BF with a tag number without bit 0x20 is primitive", Hex("BF 05 03 04 01 07"), 0, BER_ERR_FORM,
       "00 EE EE EE"},
      {"empty list: the entry reader reads what follows and overruns", Hex("30 00 04 01 07"), 0, BER_ERR_NO_DATA,
       "00 07 EE EE"},
      {"empty list at the parameter end", Hex("30 00"), 0, BER_ERR_NO_DATA, "00 EE EE EE"},
      {"entry error is returned, count not written", Hex("30 07 04 01 07 04 02 08 09"), 0, BER_ERR_SIZE,
       "00 07 EE EE"},
      {"entry running past the list", Hex("30 02 04 01 07"), 0, BER_ERR_NO_DATA, "00 07 EE EE"},
      {"single trailing 00 in an indefinite list", Hex("30 80 04 01 07 00"), 0, BER_ERR_END_NO_DATA, "00 07 EE EE"},
      {"list length missing", Hex("30"), 0, BER_ERR_NO_DATA, "00 EE EE EE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + mdtest::ToHex(c.octets));
    Input in(c.octets);
    L3 list;
    std::memset(list.entries, 0xEE, sizeof list.entries);
    list.count = c.startCount;
    EXPECT_EQ(Code(ListWalk(Input::C(), &list, FixedOctets(1))), Code(c.rc));
    // The entries past the count are unspecified: the count and the entries
    // before it are compared.
    const std::vector<uint8_t> want = Hex(c.record);
    const std::vector<uint8_t> live(want.begin(), want.begin() + 1 + std::min<size_t>(want[0], 3));
    const std::string got = RecordHex(list);
    EXPECT_EQ(got.substr(0, 3 * live.size() - 1), mdtest::ToHex(live));
  }
}

// --- The header read by the walk --------------------------------------------

// A walk reads a one-octet identifier and a one-octet length itself and hands
// them to the value reader; any other header goes through the reader's own
// read. Both must leave the same result and record, and so must the padded
// 8-octet copy, taken only where 8 octets lie in the parameter.
struct Fast {
  // Nearly every row uses a different value reader, because each reader has to accept a header
  // that the walk has already read.
  uint8_t hasImsi;
  uint8_t imsi[8];
  uint8_t hasOctets;
  uint8_t count;
  uint8_t octets[4];
  uint8_t hasOctet;
  U32 octet;
  uint8_t hasByte;
  uint8_t byte;
  uint8_t hasInteger;
  U32 integer;
  uint8_t hasBoolean;
  uint8_t boolean;
  uint8_t null;
};
// MD_OCTETS names two fields, since Octets(4) stores the number of octets as well as the octets.
// The Integer row and the Skipped row each list a primitive and a constructed tag, so both forms
// of the identifier are covered.
constexpr auto kFast = MakeSequence<Fast>(
    Optional(0x80, Tbcd(8), MD_FIELD(Fast, hasImsi), MD_FIELD(Fast, imsi)),
    Optional(0x81, Octets(4), MD_FIELD(Fast, hasOctets), MD_OCTETS(Fast, count, octets)),
    Optional(0x82, Octet, MD_FIELD(Fast, hasOctet), MD_FIELD(Fast, octet)),
    Optional(0x83, IntegerByte, MD_FIELD(Fast, hasByte), MD_FIELD(Fast, byte)),
    Optional(Tags(0x84, 0xA4), Integer, MD_FIELD(Fast, hasInteger), MD_FIELD(Fast, integer)),
    Optional(0x85, Boolean, MD_FIELD(Fast, hasBoolean), MD_FIELD(Fast, boolean)),
    Flag(0x86, MD_FIELD(Fast, null)),
    Skipped(Tags(0xA7, 0x87)));

// The cursor is left out on purpose: a header with 81 L is one octet longer than one with L, so
// the end position differs even where the walks agree.
struct Walked {
  std::string rc;
  std::string record;
};
// Walks `30 L element` (the element's length in the short form, or as 81 L)
// followed by `tail` octets outside the SEQUENCE.
Walked WalkFast(uint8_t tag, const std::vector<uint8_t>& content, bool longLength, size_t tail) {
  // The contents used here have at most 9 octets, so the element has at most 12 with its header.
  // Both lengths stay below 0x80 and fit a single octet; longer contents would need another
  // encoding of the outer length.
  const auto length = static_cast<uint8_t>(content.size());
  const std::vector<uint8_t> header = longLength ? std::vector<uint8_t>{tag, 0x81, length} : std::vector<uint8_t>{tag, length};
  const std::vector<uint8_t> element = Cat({header, content});
  // The outer length counts the element alone. The tail only makes the parameter longer, which
  // changes how many octets may be read behind the content but must not change the result.
  const std::vector<uint8_t> octets =
      Cat({std::vector<uint8_t>{0x30, static_cast<uint8_t>(element.size())}, element, Fill(tail, 0x00)});
  Input in(octets);
  Fast r;
  // EE shows which octets the walk wrote, and the comparison of two records then also catches a
  // stray write behind a short value.
  std::memset(&r, 0xEE, sizeof r);
  const uint8_t rc = SequenceWalk<kFast>(Input::C(), &r);
  return {Code(rc), RecordHex(r)};
}

// Each content is walked six times, with two length forms and three tails, and compared with the
// short form without a tail. This shows only that the paths agree, not that their common answer is
// right; the fixed expectations at the end cover that for the 0x80 row.
TEST(SequenceWalk, HeaderReadByTheWalkOrByTheReaderAlike) {
  struct Case {
    const char* why;
    uint8_t tag;
    const char* content;
  };
  const Case cases[] = {
      {"IMSI of 5 octets, padded", 0x80, "11 22 33 44 55"},
      {"IMSI of 1 octet", 0x80, "21"},
      {"IMSI of 7 octets", 0x80, "01 02 03 04 05 06 07"},
      {"IMSI of 8 octets", 0x80, "01 02 03 04 05 06 07 08"},
      {"IMSI too long", 0x80, "01 02 03 04 05 06 07 08 09"},
      {"IMSI empty", 0x80, ""},
      {"octets", 0x81, "AA BB CC"},
      {"octets, none", 0x81, ""},
      {"octets too many", 0x81, "01 02 03 04 05"},
      {"one octet", 0x82, "07"},
      {"one octet, two given", 0x82, "07 08"},
      {"integer byte", 0x83, "01 02"},
      {"integer byte, empty", 0x83, ""},
      {"integer, negative", 0x84, "80 00 00 01"},
      {"integer, constructed", 0xA4, "01"},
      {"boolean", 0x85, "05"},
      {"boolean, two octets", 0x85, "00 00"},
      {"NULL", 0x86, ""},
      {"NULL with content", 0x86, "00"},
      {"constructed element passed over", 0xA7, "01 02 03"},
      {"primitive element with a passing-over tag", 0x87, "01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::vector<uint8_t> content = Hex(c.content);
    const Walked base = WalkFast(c.tag, content, false, 0);
    for (bool longLength : {false, true}) {
      // The tails decide whether 8 octets can be read from the start of the content. For a content
      // of 5 octets there are 5, 6 and 14 octets available, and for one of 7 there are 7, 8 and
      // 16, so the limit is met exactly with a tail of one.
      for (size_t tail : {size_t{0}, size_t{1}, size_t{9}}) {
        SCOPED_TRACE(std::string(longLength ? "81 length" : "short length") + ", tail " + std::to_string(tail));
        const Walked w = WalkFast(c.tag, content, longLength, tail);
        EXPECT_EQ(w.rc, base.rc);
        EXPECT_EQ(w.record, base.record);
      }
    }
  }
  // Spot checks of the common answers.
  EXPECT_EQ(WalkFast(0x80, Hex("11 22 33 44 55"), false, 9).record,
            "01 11 22 33 44 55 FF FF FF EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE");
  // Nine octets are more than Tbcd(8) can store, and the long tail must not hide that.
  EXPECT_EQ(WalkFast(0x80, Hex("01 02 03 04 05 06 07 08 09"), false, 9).rc, Code(BER_ERR_SIZE));
}

TEST(SequenceWalk, ContentCutByTheParameterEndAlike) {
  // The element's content runs past the parameter: the same error and the
  // same octets copied, whether the walk or the reader read the header.
  for (bool longLength : {false, true}) {
    SCOPED_TRACE(longLength ? "81 length" : "short length");
    // The element announces 6 content octets and only 3 follow. The outer length agrees with the
    // announced size, 2 + 6 = 8 or 3 + 6 = 9, so it is the parameter that ends too early and not
    // the SEQUENCE.
    std::vector<uint8_t> octets = longLength ? Hex("30 09 80 81 06 11 22 33") : Hex("30 08 80 06 11 22 33");
    Input in(octets);
    Fast r;
    std::memset(&r, 0xEE, sizeof r);
    EXPECT_EQ(Code(SequenceWalk<kFast>(Input::C(), &r)), Code(BER_ERR_NO_DATA));
    // Nine octets printed with blanks between them take 9 * 3 - 1 = 26 characters, which covers
    // the presence octet and the eight of imsi. The three available octets are copied, but no FF
    // padding follows and the presence octet stays unwritten.
    EXPECT_EQ(RecordHex(r).substr(0, 26), "EE 11 22 33 EE EE EE EE EE");
    // The failed read uses up what was there, so the cursor stands at the parameter's end, 7 or 8,
    // and not at the start of the element.
    EXPECT_EQ(Input::Cursor(), static_cast<int32_t>(octets.size()));
  }
}

// --- Explicit tag -----------------------------------------------------------

TEST(ExplicitTag, WrapperAndClosingCheck) {
  struct Case {
    const char* why;
    const char* hex;
    uint8_t rc;
    uint8_t value;
  };
  // The wrapper's end is checked after the inner element has been read. In A6 05 80 01 07 00 00
  // the inner element takes 3 of the 5 octets, and the remaining 00 00 is no end-of-contents
  // because the length is definite, so the result is an error with the value already stored.
  const Case cases[] = {
      {"definite wrapper", "A6 03 80 01 07", BER_OK, 0x07},
      {"indefinite wrapper", "A6 80 80 01 07 00 00", BER_OK, 0x07},
      {"identifier not checked", "30 03 80 01 07", BER_OK, 0x07},
      {"octets left behind the inner element", "A6 05 80 01 07 00 00", BER_ERR_NO_DATA, 0x07},
      {"inner element longer than the wrapper", "A6 02 80 01 07", BER_ERR_NO_DATA, 0x07},
      {"indefinite without end-of-contents", "A6 80 80 01 07", BER_ERR_NO_DATA, 0x07},
      {"indefinite with another element where 00 00 must stand", "A6 80 80 01 07 80 01 07 00 00", BER_ERR_NO_DATA,
       0x07},
      {"inner error is returned", "A6 02 80 00", BER_ERR_LENGTH, 0xEE},
      {"wrapper length missing", "A6", BER_ERR_NO_DATA, 0xEE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + c.hex);
    Input in(c.hex);
    // The marker tells an error before the value was stored, which leaves EE, from one in the
    // closing check, which leaves 07. Callers have to look at the result before they use the
    // value.
    uint8_t v = 0xEE;
    EXPECT_EQ(Code(ExplicitTag(Input::C(), &v, IntegerByte)), Code(c.rc));
    EXPECT_EQ(v, c.value);
  }
}

}  // namespace
