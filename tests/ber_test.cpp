// The BER cursor: octet access, identifiers, lengths, the end test, the
// rest-skipper, the element skips and the closing check.
#include <gtest/gtest.h>

#include "ber/ber.h"
#include "test_support.h"

using namespace md::ber;
using mdtest::Cat;
using mdtest::Code;
using mdtest::Fill;
using mdtest::Hex;
using mdtest::Input;

namespace {

// Reads A5 by peek and then by get, so the cursor goes 0, 0, 1, and then tries both again with
// nothing left. A failed read must change neither the output nor the cursor.
TEST(BerOctets, ReadsStopAtTheEndAndLeaveTheOutputAlone) {
  // `in` is not named again: the reads go through the static Input::C(), so constructing it is
  // what puts the octets under the cursor at position 0. It has to stay in scope while they run.
  Input in("A5");
  uint8_t v = 0;
  EXPECT_EQ(BerPeekByte(mdtest::Input::C(), &v), BER_OK);
  EXPECT_EQ(v, 0xA5);
  EXPECT_EQ(Input::Cursor(), 0);
  EXPECT_EQ(BerGetByte(mdtest::Input::C(), &v), BER_OK);
  EXPECT_EQ(Input::Cursor(), 1);
  // A value other than A5 tells an untouched output from one that was written again with the last
  // octet.
  v = 0x11;
  EXPECT_EQ(Code(BerGetByte(mdtest::Input::C(), &v)), Code(BER_ERR_NO_DATA));
  EXPECT_EQ(Code(BerPeekByte(mdtest::Input::C(), &v)), Code(BER_ERR_NO_DATA));
  EXPECT_EQ(v, 0x11);
  EXPECT_EQ(Input::Cursor(), 1);
}

// BerSkipBytes does not compare the count with what is left: 200 over a three-octet parameter
// still succeeds and sets the cursor to 200. A caller learns of the overrun only from its next
// read, so the octet, word and identifier reads must all cope with a cursor far beyond the end.
TEST(BerOctets, SkipBytesPastTheEndMakesLaterReadsFail) {
  Input in("01 02 03");
  EXPECT_EQ(BerSkipBytes(mdtest::Input::C(), 200), BER_OK);
  EXPECT_EQ(Input::Cursor(), 200);
  uint8_t v;
  uint16_t w;
  EXPECT_EQ(Code(BerGetByte(mdtest::Input::C(), &v)), Code(BER_ERR_NO_DATA));
  EXPECT_EQ(Code(BerPeekWord(mdtest::Input::C(), &w)), Code(BER_ERR_NO_DATA));
  EXPECT_EQ(Code(BerGetTag(mdtest::Input::C(), &v)), Code(BER_ERR_NO_DATA));
}

// Words are read with the high octet first, so 12 34 gives 0x1234. With only 56 left, a word read
// fails as a whole: it neither consumes that octet nor stores half a word.
TEST(BerOctets, WordsNeedTwoOctets) {
  Input in("12 34 56");
  uint16_t w = 0;
  EXPECT_EQ(BerPeekWord(mdtest::Input::C(), &w), BER_OK);
  EXPECT_EQ(w, 0x1234);
  EXPECT_EQ(Input::Cursor(), 0);
  EXPECT_EQ(BerGetWord(mdtest::Input::C(), &w), BER_OK);
  EXPECT_EQ(Input::Cursor(), 2);
  w = 0xBEEF;
  EXPECT_EQ(Code(BerGetWord(mdtest::Input::C(), &w)), Code(BER_ERR_NO_DATA)) << "one octet left";
  EXPECT_EQ(Code(BerPeekWord(mdtest::Input::C(), &w)), Code(BER_ERR_NO_DATA));
  EXPECT_EQ(w, 0xBEEF);
  EXPECT_EQ(Input::Cursor(), 2);
}

// One identifier and what both readers make of it. In rows that expect an error, `tag` and
// `consumed` are only placeholders and are not compared.
struct TagCase {
  const char* why;
  const char* hex;
  uint8_t rc;
  uint8_t tag;
  int32_t consumed;  // by BerGetTag
};

// Only 9F and BF as first octet make the reader go on to a second one, which it delivers in place
// of the first. So 1F 05 and 9F 1F both yield 0x1F, the first after one octet and the second after
// two; the delivered value alone does not tell which form was in the input.
TEST(BerTag, GetAndPeek) {
  const TagCase cases[] = {
      {"low tag number", "30 00", BER_OK, 0x30, 1},
      {"context primitive high-tag form delivers the tag-number octet", "9F 1F 00", BER_OK, 0x1F, 2},
      {"context constructed high-tag form loses its class and form", "BF 1F 00", BER_OK, 0x1F, 2},
      {"high-tag number above 0x7F is still one octet", "9F 81 00", BER_OK, 0x81, 2},
      {"universal high-tag form is delivered as it stands", "1F 05", BER_OK, 0x1F, 1},
      {"private high-tag form is delivered as it stands", "DF 05", BER_OK, 0xDF, 1},
      {"application constructed high-tag form as it stands", "7F 05", BER_OK, 0x7F, 1},
      {"0x9F as the last octet has no tag-number octet", "9F", BER_ERR_NO_DATA, 0, -1},
      {"0xBF as the last octet has no tag-number octet", "BF", BER_ERR_NO_DATA, 0, -1},
      {"empty parameter", "", BER_ERR_NO_DATA, 0, -1},
  };
  for (const TagCase& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + c.hex);
    {
      Input in(c.hex);
      uint8_t tag = 0xEE;
      EXPECT_EQ(Code(BerPeekTag(mdtest::Input::C(), &tag)), Code(c.rc));
      // Checked for failing rows too: for a lone 9F the peek has to look for a second octet, and
      // the cursor must still be at 0 afterwards.
      EXPECT_EQ(Input::Cursor(), 0) << "a peek never moves the cursor";
      if (c.rc == BER_OK) {
        EXPECT_EQ(tag, c.tag);
      }
    }
    {
      // A new Input puts the cursor back to 0, so the get is tested independently of the peek
      // before it.
      Input in(c.hex);
      uint8_t tag = 0xEE;
      EXPECT_EQ(Code(BerGetTag(mdtest::Input::C(), &tag)), Code(c.rc));
      if (c.rc == BER_OK) {
        EXPECT_EQ(tag, c.tag);
        EXPECT_EQ(Input::Cursor(), c.consumed);
      }
    }
  }
}

// One length field, starting at its first octet with no identifier before it. `consumed` includes
// the leading octet, so 82 01 00 counts as 3.
struct LengthCase {
  const char* why;
  const char* hex;
  uint8_t rc;
  // Signed 16 bits, as BerGetLength delivers it: the octets 80 00 come out as -32768, and callers
  // have to expect negative lengths.
  int16_t length;
  int32_t consumed;
};

// The value keeps 16 bits whatever the number of length octets: 83 01 00 05 consumes four octets
// and leaves 0x0005. The forms 80, 81 80 and 82 00 80 all deliver 0x80, so the value alone cannot
// tell indefinite from definite 128; code that needs the difference must go back to the octets.
TEST(BerLength, Forms) {
  const LengthCase cases[] = {
      {"short form", "05", BER_OK, 5, 1},
      {"short form maximum", "7F", BER_OK, 127, 1},
      {"zero", "00", BER_OK, 0, 1},
      {"indefinite form is the sentinel 0x80", "80", BER_OK, 0x80, 1},
      {"definite 128 as 81 80 reads as the same value", "81 80", BER_OK, 0x80, 2},
      {"definite 128 in two length octets", "82 00 80", BER_OK, 0x80, 3},
      {"only the last two of three length octets count", "83 01 00 05", BER_OK, 5, 4},
      {"long form one octet", "81 FF", BER_OK, 255, 2},
      {"long form two octets", "82 01 00", BER_OK, 256, 3},
      {"0x8000 and above is negative", "82 80 00", BER_OK, -32768, 3},
      {"0xFFFC is -4", "82 FF FC", BER_OK, -4, 3},
      {"long form with no octet count 0x81", "81", BER_ERR_NO_DATA, 0, -1},
      {"long form cut short", "82 01", BER_ERR_NO_DATA, 0, -1},
      {"no octet at all", "", BER_ERR_NO_DATA, 0, -1},
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + c.hex);
    Input in(c.hex);
    // Neither zero nor a length in the table, so the check for a cleared output cannot pass by
    // accident.
    int16_t length = 0x1234;
    EXPECT_EQ(Code(BerGetLength(mdtest::Input::C(), &length)), Code(c.rc));
    if (c.rc == BER_OK) {
      EXPECT_EQ(length, c.length);
      EXPECT_EQ(Input::Cursor(), c.consumed);
    } else if (c.hex[0] == '\0') {
      // Compared only for the empty input. For a length cut short, such as 82 01, the output is
      // left open and callers should not use it.
      EXPECT_EQ(length, 0) << "the output is cleared before the first read";
    }
  }
}

// Reads the identifier and length at the cursor; returns the content start.
int32_t Header(int16_t* length, bool* indefinite = nullptr) {
  uint8_t tag;
  EXPECT_EQ(BerGetTag(mdtest::Input::C(), &tag), BER_OK);
  // Taken between the identifier and the length, because BerIsIndefinite needs the place where the
  // length field begins: the content starts one octet after it for 80 but two octets after it for
  // 81 80, though both deliver 0x80.
  const int32_t lengthStart = Input::Cursor();
  EXPECT_EQ(BerGetLength(mdtest::Input::C(), length), BER_OK);
  if (indefinite) *indefinite = BerIsIndefinite(mdtest::Input::C(), *length, lengthStart);
  return Input::Cursor();
}

// One end test on a construct whose header starts at position 0. All positions count from there,
// so the content of 30 02 starts at 2.
struct EndCase {
  const char* why;
  std::vector<uint8_t> octets;
  int32_t cursor;  // where the cursor stands when BerIsEnd is called
  BerEnd want;
  // Differs from `cursor` only where an indefinite construct is at its end: the test then consumes
  // the 00 00 and moves on by two. In all other rows the cursor stays put.
  int32_t after;  // cursor after the call
};

// For a definite length the cursor is compared with content start plus length: 30 02 ends at 2 + 2
// = 4. For length 0x80 the rows agree with a look at the octet two before the content: 0x81 there
// means definite 128, anything else indefinite. That is why 82 00 80 counts as indefinite and
// identifier 0x81 followed by 80 as definite.
TEST(BerIsEnd, DefiniteAndIndefinite) {
  // The 128 content octets are zero on purpose: if 81 80 were taken for the indefinite form, the
  // first two would pass for an end-of-contents and the test would report Reached at position 3.
  const std::vector<uint8_t> def128 = Cat({Hex("30 81 80"), Fill(128, 0)});
  const EndCase cases[] = {
      {"definite: before the end", Hex("30 02 05 00"), 2, BerEnd::More, 2},
      {"definite: exactly at the end", Hex("30 02 05 00"), 4, BerEnd::Reached, 4},
      {"definite: past the end", Hex("30 02 05 00 01"), 5, BerEnd::Overrun, 5},
      {"definite: a cursor past the parameter is only compared", Hex("30 02 05 00"), 300, BerEnd::Overrun, 300},
      {"empty definite construct", Hex("30 00"), 2, BerEnd::Reached, 2},
      {"negative length: any position is beyond it", Hex("30 82 FF FC"), 4, BerEnd::Overrun, 4},
      {"indefinite: end-of-contents consumed", Hex("30 80 00 00"), 2, BerEnd::Reached, 4},
      {"indefinite: more content", Hex("30 80 05 00 00 00"), 2, BerEnd::More, 2},
      {"indefinite: 00 followed by a non-zero octet is content", Hex("30 80 00 01"), 2, BerEnd::More, 2},
      {"indefinite: a single trailing 00", Hex("30 80 00"), 2, BerEnd::NoData, 2},
      {"indefinite: nothing left", Hex("30 80"), 2, BerEnd::NoData, 2},
      {"81 80 is a definite 128: 00 00 at the start is content", def128, 3, BerEnd::More, 3},
      {"81 80 is a definite 128: reached at content + 128", def128, 131, BerEnd::Reached, 131},
      {"81 80 is a definite 128: beyond it", def128, 132, BerEnd::Overrun, 132},
      {"82 00 80 is taken for the indefinite form", Hex("30 82 00 80 00 00"), 4, BerEnd::Reached, 6},
      {"82 00 80 taken for indefinite: needs two octets", Hex("30 82 00 80 05"), 4, BerEnd::NoData, 4},
      {"a lone 80 after identifier 0x81 is taken for a definite 128", Hex("81 80 00 00"), 2, BerEnd::More, 2},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + mdtest::ToHex(c.octets));
    Input in(c.octets);
    int16_t length;
    const int32_t content = Header(&length);
    // Set after Header, which reads from position 0 and leaves the cursor at the content start.
    // The row then places it anywhere, even beyond the parameter.
    Input::C().pos = c.cursor;
    EXPECT_EQ(Code(static_cast<uint8_t>(BerIsEnd(mdtest::Input::C(), length, content))), Code(static_cast<uint8_t>(c.want)));
    EXPECT_EQ(Input::Cursor(), c.after);
  }
}

// Turns an end-test outcome into a status. Overrun and NoData get different codes, so a caller can
// tell content that ran past its construct from a parameter that stopped before the end could be
// tested.
TEST(BerIsEnd, EndTestRule) {
  EXPECT_EQ(Code(BerEndRule(BerEnd::Reached)), Code(BER_OK));
  EXPECT_EQ(Code(BerEndRule(BerEnd::Overrun)), Code(BER_ERR_NO_DATA));
  EXPECT_EQ(Code(BerEndRule(BerEnd::NoData)), Code(BER_ERR_END_NO_DATA));
}

// `times` copies of `octets`, one after another.
std::vector<uint8_t> Repeated(const std::vector<uint8_t>& octets, int times) {
  std::vector<uint8_t> out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), octets.begin(), octets.end());
  return out;
}

// One construct to skip from its content start. `after` counts from the identifier of the outer
// construct.
struct SkipRestCase {
  const char* why;
  std::vector<uint8_t> octets;
  BerEnd want;
  int32_t after;  // -1: not checked
};

TEST(BerSkipRest, SkipsToTheEndOfTheConstruct) {
  const SkipRestCase cases[] = {
      {"empty construct", Hex("30 00"), BerEnd::Reached, 2},
      {"primitive and constructed elements", Hex("30 08 04 01 00 A1 03 05 01 00"), BerEnd::Reached, 10},
      {"octets behind the construct are left", Hex("30 02 05 00 04 01 00"), BerEnd::Reached, 4},
      {"high-tag-number element", Hex("30 05 BF 1F 02 05 00"), BerEnd::Reached, 7},
      {"indefinite construct", Hex("30 80 04 01 00 00 00"), BerEnd::Reached, 7},
      {"nested indefinite element in a definite construct", Hex("30 09 A1 80 04 01 00 00 00 05 00"),
       BerEnd::Reached, 11},
      {"nested indefinite in indefinite", Hex("30 80 A1 80 A2 80 05 00 00 00 00 00 00 00"), BerEnd::Reached, 14},
      {"82 00 80 element taken for indefinite and skipped to its 00 00",
       Hex("30 80 04 82 00 80 05 00 00 00 00 00"), BerEnd::Reached, 12},
      {"81 80 element skipped as 128 octets", Cat({Hex("30 80 04 81 80"), Fill(128, 0x55), Hex("00 00")}),
       BerEnd::Reached, 135},
      {"identifier 0x81 with length 80 skipped as 128 octets",
       Cat({Hex("30 80 81 80"), Fill(128, 0x55), Hex("00 00")}), BerEnd::Reached, 134},
      {"element running past the construct", Hex("30 03 04 02 00 00 00"), BerEnd::Overrun, 6},
      {"element length cut off by the parameter end", Hex("30 04 04"), BerEnd::NoData, -1},
      {"identifier cut off: 9F at the end", Hex("30 04 9F"), BerEnd::NoData, -1},
      {"single trailing 00 where 00 00 is expected", Hex("30 80 05 00 00"), BerEnd::NoData, -1},
      {"negative element length moves forward, not back", Hex("30 04 04 82 FF FC"), BerEnd::Overrun, 6 + 0xFFFC},
      {"negative element length in an indefinite construct", Hex("30 80 04 82 FF FC 00 00"), BerEnd::NoData, -1},
      {"negative element length in a nested indefinite element", Hex("30 80 A1 80 04 82 FF FC 00 00 00 00"),
       BerEnd::NoData, -1},
      // Indefinite elements inside indefinite ones: each ends at its own
      // 00 00, and the one around it goes on after it.
      {"elements after nested ends", Hex("30 80 A1 80 A2 80 00 00 05 00 00 00 04 01 07 00 00"), BerEnd::Reached,
       17},
      {"nested indefinite elements cut short in an indefinite construct", Hex("30 80 A1 80 A2 80 05 00"),
       BerEnd::NoData, -1},
      // Open elements that the parameter's end cuts short end there; the
      // definite construct around them decides by its own length.
      {"nested indefinite elements up to a definite construct's end", Hex("30 06 A1 80 A2 80 05 00"),
       BerEnd::Reached, 8},
      {"nested indefinite elements short of a definite construct's end", Hex("30 08 A1 80 A2 80 05 00"),
       BerEnd::NoData, -1},
      // An element that cannot be read ends the open one around it where its
      // reading stopped, and the construct goes on from there.
      {"unreadable length in an open element, at the construct's end", Hex("30 05 A1 80 04 82 00"),
       BerEnd::Reached, 7},
      {"unreadable length in an open element, before the construct's end", Hex("30 06 A1 80 04 82 00"),
       BerEnd::NoData, -1},
      {"identifier 0x81 with length 80 in an open element skipped as 128 octets",
       Cat({Hex("30 80 A1 80 81 80"), Fill(128, 0x55), Hex("00 00 00 00")}), BerEnd::Reached, 138},
      {"a hundred and twenty open elements cut short", Cat({Hex("30 80"), Repeated(Hex("A1 80"), 120)}),
       BerEnd::NoData, -1},
      {"a hundred and twenty open elements, each ended", Cat({Hex("30 80"), Repeated(Hex("A1 80"), 120),
                                                             Repeated(Hex("00 00"), 121)}),
       BerEnd::Reached, 2 + 240 + 242},
  };
  for (const SkipRestCase& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + mdtest::ToHex(c.octets));
    Input in(c.octets);
    int16_t length;
    const int32_t content = Header(&length);
    EXPECT_EQ(Code(static_cast<uint8_t>(BerSkipRest(mdtest::Input::C(), length, content))), Code(static_cast<uint8_t>(c.want)));
    if (c.after >= 0) {
      EXPECT_EQ(Input::Cursor(), c.after);
    }
  }
}

TEST(BerSkipRest, StartsWithTheEndTest) {
  // Called after some content was read: only what is left is skipped.
  Input in("30 05 04 01 00 05 00 01 02");
  int16_t length;
  const int32_t content = Header(&length);
  // Position 5, just behind 04 01 00. The length and content start passed on still describe the
  // whole construct, so the end stays at 2 + 5 = 7, and the two octets behind it are not touched.
  Input::C().pos = content + 3;
  EXPECT_EQ(BerSkipRest(mdtest::Input::C(), length, content), BerEnd::Reached);
  EXPECT_EQ(Input::Cursor(), 7);
}

// One call of a skip function at position 0, with no enclosing construct: unlike BerSkipRest,
// these functions get only the cursor and can stop only by what they read.
struct SkipCase {
  const char* why;
  std::vector<uint8_t> octets;
  uint8_t rc;
  int32_t after;  // -1: not checked
};

// Shared by the three skips, which have the same signature. `name` goes into the trace, since
// similar rows occur in more than one table.
void RunSkips(const char* name, uint8_t (*skip)(md::ber::Cursor&), const std::vector<SkipCase>& cases) {
  for (const SkipCase& c : cases) {
    SCOPED_TRACE(std::string(name) + ", " + c.why + ": " + mdtest::ToHex(c.octets));
    Input in(c.octets);
    EXPECT_EQ(Code(skip(Input::C())), Code(c.rc));
    if (c.after >= 0) {
      EXPECT_EQ(Input::Cursor(), c.after);
    }
  }
}

// Skips one optional constructed element, so an empty rest and a primitive element both succeed
// without moving. The choice rests on bit 0x20 of the delivered tag, which for BF and 9F is the
// second octet: BF 05 counts as primitive and the cursor stays at 0, not 2. A length of 80 is used
// as a plain number, so A1 80 ends at 2 + 128 = 130.
TEST(BerSkip, Constructed) {
  RunSkips("BerSkipConstructed", BerSkipConstructed,
           {
               {"nothing left: success, nothing read", Hex(""), BER_OK, 0},
               {"primitive element is left in place", Hex("04 01 00"), BER_OK, 0},
               {"constructed element", Hex("30 01 00 05 00"), BER_OK, 3},
               {"an extension container with payloads that are no TLVs",
                Hex("3027a020300a06032a03040b0c0d0e0f300506032a0306300b06032a030515161718191aa1031f2021"), BER_OK,
                41},
               {"indefinite form is not recognised: skipped as 128", Hex("A1 80 00 00"), BER_OK, 130},
               {"BF with a tag number without bit 0x20 counts as primitive", Hex("BF 05 01 00"), BER_OK, 0},
               {"9F with a tag number with bit 0x20 counts as constructed", Hex("9F 25 01 00"), BER_OK, 4},
               {"negative length moves forward by its unsigned value", Hex("A1 82 FF FC"), BER_OK, 4 + 0xFFFC},
               {"length missing", Hex("30"), BER_ERR_NO_DATA, -1},
               {"tag-number octet missing", Hex("BF"), BER_ERR_NO_DATA, -1},
           });
}

// Takes an element of either form, but one has to be there: an empty rest is an error here, unlike
// in the other two skips. Success does not mean that the content was present: 30 80 moves to 130
// in a two-octet parameter, and the next read fails.
TEST(BerSkip, Element) {
  RunSkips("BerSkipElement", BerSkipElement,
           {
               {"primitive element", Hex("04 02 00 00 05 00"), BER_OK, 4},
               {"constructed element", Hex("30 02 05 00 05 00"), BER_OK, 4},
               {"indefinite form is skipped as 128", Hex("30 80"), BER_OK, 130},
               {"negative length moves forward by its unsigned value", Hex("04 82 FF FC"), BER_OK, 4 + 0xFFFC},
               {"nothing left", Hex(""), BER_ERR_NO_DATA, -1},
               {"length missing", Hex("04"), BER_ERR_NO_DATA, -1},
           });
}

// Loops while the delivered tag has both class bits (0xC0) set: C0 01 00, E1 00 and DF 00 take the
// cursor to 3, 5 and 7, where 04 stops it. After a length of FF FC the cursor is beyond the
// parameter, which counts as nothing left and so as success; the 04 00 behind it is never looked
// at.
TEST(BerSkip, Private) {
  RunSkips("BerSkipPrivate", BerSkipPrivate,
           {
               {"nothing left: success", Hex(""), BER_OK, 0},
               {"non-private element is left in place", Hex("04 00"), BER_OK, 0},
               {"a run of private elements up to a non-private one", Hex("C0 01 00 E1 00 DF 00 04 00"), BER_OK, 7},
               {"a run that ends the parameter", Hex("C0 01 00 C1 00"), BER_OK, 5},
               {"9F with a private-class tag number counts as private", Hex("9F C3 00 04 00"), BER_OK, 3},
               {"negative length moves forward and ends the run", Hex("C0 82 FF FC 04 00"), BER_OK, 4 + 0xFFFC},
               {"length missing", Hex("C0"), BER_ERR_NO_DATA, -1},
               {"length missing in the second element", Hex("C0 00 E0"), BER_ERR_NO_DATA, -1},
           });
}

// One closing check with the cursor placed by the row. There is no expected position after the
// call, so the table does not fix whether the 00 00 is consumed.
struct CloseCase {
  const char* why;
  std::vector<uint8_t> octets;
  int32_t cursor;
  uint8_t rc;
};

// The check is told which form the header had, where BerIsEnd works it out from the length and
// content start. The two therefore disagree on some headers: for 81 80 00 00 BerIsEnd reports More
// but this check succeeds, and 82 00 80 must end at 4 + 128 = 132 here. A definite construct has
// to be used up exactly; stopping short and running over give the same error.
TEST(BerClosingCheck, DefiniteAndIndefinite) {
  const CloseCase cases[] = {
      {"definite: exactly at the end", Hex("30 02 05 00"), 4, BER_OK},
      {"definite: content left", Hex("30 02 05 00"), 2, BER_ERR_NO_DATA},
      {"definite: beyond the end", Hex("30 02 05 00 00"), 5, BER_ERR_NO_DATA},
      {"definite 128 as 81 80", Cat({Hex("30 81 80"), Fill(128, 0)}), 131, BER_OK},
      {"82 00 80 is definite here", Cat({Hex("30 82 00 80"), Fill(128, 0)}), 132, BER_OK},
      {"indefinite: 00 00", Hex("30 80 00 00"), 2, BER_OK},
      {"indefinite: 00 05 is no end-of-contents", Hex("30 80 00 05"), 2, BER_ERR_NO_DATA},
      {"indefinite: a single 00", Hex("30 80 00"), 2, BER_ERR_NO_DATA},
      {"81 80 after identifier 0x81 is indefinite here", Hex("81 80 00 00"), 2, BER_OK},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + mdtest::ToHex(c.octets));
    Input in(c.octets);
    int16_t length;
    bool indefinite;
    // The form is settled here, while the cursor is still at the content start, and before the row
    // moves it.
    const int32_t content = Header(&length, &indefinite);
    Input::C().pos = c.cursor;
    EXPECT_EQ(Code(BerClosingCheck(mdtest::Input::C(), length, content, indefinite)), Code(c.rc));
  }
}

// A null start counts as no data even with a length of 10, so the read must fail before it touches
// memory.
TEST(BerInput, NullStartReadsNothing) {
  md::ber::Cursor c = md::ber::MakeCursor(nullptr, 10);
  uint8_t v;
  EXPECT_EQ(Code(BerGetByte(c, &v)), Code(BER_ERR_NO_DATA));
}

}  // namespace
