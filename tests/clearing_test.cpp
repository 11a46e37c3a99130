// The driver clears only the record that the slot's decoder fills
// (DecodeRecordSize) and leaves the input octets behind the parameter as they
// are. These tests hold that to account: every decoder writes only inside its
// record, on fixtures, on mutations of them and on random BER; and the driver
// over work areas full of garbage gives the same result and output buffer as
// over areas cleared whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "entry/decode.h"
#include "entry/driver.h"
#include "fixtures.h"
#include "hex.h"

namespace {

using md::entry::DecodeEntry;
using md::entry::DriverAreas;
using md::entry::MapParam;
using md::hex::Bytes;

using md::hex::Cat;
using md::hex::Tlv;

using md::hex::Seq;

// Prints each octet as two upper-case digits and a blank, so {0x30, 0x04} gives "30 04 " with a
// trailing blank. It serves only the failure messages, where the text can be copied back as a
// fixture.
std::string Hex(const Bytes& b) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string s;
  for (uint8_t o : b) {
    s += kDigits[o >> 4];
    s += kDigits[o & 15];
    s += ' ';
  }
  return s;
}

struct Fixture {
  DecodeEntry component;
  std::vector<uint8_t> opcodes;
  Bytes octets;
};

// These constants are contents only; Tlv puts the tag and length in front, so the same digits can
// stand under 0x80, 0x04 or another tag.
const Bytes kMsisdn{0x91, 0x21, 0x43, 0x65, 0xF7};
const Bytes kSca{0x91, 0x78, 0x56, 0x34, 0x12};
const Bytes kImsi{0x62, 0x02, 0x11, 0x32, 0x54, 0x76, 0x98, 0xF0};
// An SMS-SUBMIT whose user data length of 0x02 counts septets: C8 34 unpacks to 0x48 and 0x69,
// "Hi". Changing the text means changing this count too.
const Bytes kSubmit{0x11, 0x05, 0x04, 0x91, 0x21, 0x43, 0x00, 0x00, 0xA7, 0x02, 0xC8, 0x34};
// An SMS-DELIVER with data coding 0x08 (UCS2), so here the length 0x04 counts octets: 04 1F 04 20
// are two characters.
const Bytes kDeliver{0x04, 0x04, 0x91, 0x21, 0x43, 0x00, 0x08, 0x52, 0x40, 0x21, 0x31,
                     0x45, 0x00, 0x40, 0x04, 0x04, 0x1F, 0x04, 0x20};

// Parameters that decode (and, for the short-message operations, render),
// with the slots they belong to.
std::vector<Fixture> Fixtures() {
  const DecodeEntry A = DecodeEntry::Argument, R = DecodeEntry::Result;
  const Bytes smsStatusReport{0x02, 0x07, 0x04, 0x91, 0x21, 0x43, 0x52, 0x40, 0x21, 0x31, 0x45, 0x00, 0x40,
                              0x52, 0x40, 0x21, 0x31, 0x45, 0x10, 0x40, 0x00};
  return {
      {A, {45}, Seq({Tlv(0x80, kMsisdn), Tlv(0x81, {0x00}), Tlv(0x82, kSca), Tlv(0x85, {0x21}), Tlv(0x87, {})})},
      {A, {45}, Seq({Tlv(0x80, kMsisdn), Tlv(0x81, {0xFF}), Tlv(0x82, kSca), Tlv(0x83, {0x41, 0x42}),
                     Tlv(0xA6, {}), Tlv(0x88, {0x00, 0x02}),
                     Tlv(0x89, {0x04, 0xA1, 0x31, 0x32, 0x33, 0x34, 0x35})})},
      {R, {45}, Seq({Tlv(0x04, kImsi), Tlv(0xA0, Cat({Tlv(0x81, kSca), Tlv(0x04, {0, 0, 0, 7}), Tlv(0x85, {}),
                                                       Tlv(0xA6, Tlv(0x81, {0x91, 0x78, 0x56}))})),
                     Tlv(0x82, {0x01})})},
      {R, {45}, Seq({Tlv(0x04, kImsi), Tlv(0xA1, Cat({Tlv(0x85, kMsisdn), Tlv(0x84, {0xA0, 0x12, 0x34}),
                                                       Tlv(0x86, {0x55})})),
                     Tlv(0x82, {0x00})})},
      {A, {44, 46}, Seq({Tlv(0x84, kSca), Tlv(0x82, kMsisdn), Tlv(0x04, kSubmit)})},
      {A, {44, 46}, Seq({Tlv(0x80, kImsi), Tlv(0x84, kSca), Tlv(0x04, kDeliver), Tlv(0x05, {})})},
      {A, {44, 46}, Seq({Tlv(0x81, {0x41, 0x42, 0x00, 0x44}), Tlv(0x85, {}), Tlv(0x04, smsStatusReport),
                         Tlv(0x30, {})})},
      {A, {44, 46}, Seq({Tlv(0x83, kMsisdn), Tlv(0x82, kMsisdn), Tlv(0x04, {})})},
      {A, {44, 46}, Seq({Tlv(0x85, {}), Tlv(0x84, kSca), Tlv(0x04, Bytes(200, 0x41))})},
      {R, {44, 46}, Seq({Tlv(0x04, {0x00, 0x00})})},
      {R, {44, 46}, Seq({Tlv(0x04, {0x01, 0x00, 0x00, 0x52, 0x40, 0x21, 0x31, 0x45, 0x00, 0x40})})},
      {R, {44, 46}, Seq({})},
      {A, {47}, Seq({Tlv(0x04, kMsisdn), Tlv(0x04, kSca), Tlv(0x0A, {0x01}), Tlv(0x80, {0x05}), Tlv(0xA1, {}),
                     Tlv(0x82, {}), Tlv(0x83, {}), Tlv(0x84, {0x02}), Tlv(0x85, {0x06})})},
      {A, {47}, Seq({Tlv(0x04, kMsisdn), Tlv(0x04, kSca)})},
      {R, {47}, Tlv(0x04, kMsisdn)},
      {R, {47}, Seq({Tlv(0x04, kMsisdn)})},
      {A, {49, 64}, Seq({Tlv(0x04, kMsisdn), Tlv(0x04, kSca)})},
      {A, {63}, Seq({Tlv(0x04, kMsisdn), Tlv(0x03, {0x05, 0xE0})})},
      {A, {63}, Seq({Tlv(0x03, {0x04, 0xF0}), Tlv(0x30, {})})},
      {A, {63}, Seq({Tlv(0x04, kMsisdn)})},
      {A, {66}, Seq({Tlv(0x80, kImsi), Tlv(0x0A, {0x01}), Tlv(0x05, {}), Tlv(0x30, {})})},
      {A, {43, 48, 56}, Tlv(0x04, kImsi)},
      {R, {58}, Tlv(0x04, {0x11, 0x22, 0x33})},
      {R, {14}, Tlv(0xA4, Cat({Tlv(0x04, {0x12}), Tlv(0x30, {})}))},
      {R, {14}, Tlv(0x80, {0x05})},
      {A, {255}, Seq({Tlv(0x80, kMsisdn), Tlv(0xA1, Tlv(0x04, {1, 2, 3, 4})), Tlv(0x82, {0x02}),
                      Tlv(0xAA, Cat({Tlv(0x0A, {0x01}), Tlv(0x04, {0xAB, 0xCD})})), Tlv(0xC5, {}),
                      Tlv(0xE3, Cat({Tlv(0x04, {0x07}), Tlv(0x02, {0x01})}))})},
      {R, {255}, Seq({Tlv(0x04, kImsi), Tlv(0x04, kMsisdn)})},
      {R, {255}, Seq({Tlv(0x04, kImsi), Tlv(0x30, Tlv(0x85, kMsisdn)), Tlv(0xA3, Tlv(0x04, {1, 2, 3, 4})),
                      Tlv(0xF0, Tlv(0xF0, Cat({Tlv(0x04, {0x02}), Tlv(0x04, {0x03})})))})},
  };
}

// The shared fixture table's rows (every family's hand-made and peer
// parameters), each in its own slot.
const std::vector<Fixture>& SharedFixtures() {
  // Built on the first call and kept, because InputsFor asks for the rows once for every slot and
  // the hex text need not be parsed again each time.
  static const std::vector<Fixture> rows = [] {
    std::vector<Fixture> out;
    for (const md::test::Fixture& f : md::test::kFixtures) out.push_back({f.component, {f.opcode}, md::test::FromHex(f.hex)});
    return out;
  }();
  return rows;
}

// Random BER-like parameters: nested elements with tags from those the
// decoders look for, mostly correct lengths, sometimes indefinite or off by one.
class RandomBer {
 public:
  // A fixed seed makes the engine give the same numbers on every run, so a failing input comes up
  // again when the same test is rerun.
  explicit RandomBer(uint32_t seed) : rng_(seed) {}

  Bytes Parameter() {
    Bytes content;
    const int n = Below(6);
    for (int i = 0; i < n; ++i) Append(&content, Element(0));
    // Seven times in eight the outer tag is 0x30, so that decoding gets past the first octet;
    // otherwise it is drawn from the table, which may also give 0x30.
    return Wrap(Below(8) == 0 ? Tag() : 0x30, content);
  }

  // The fixture with some octets changed, inserted or removed.
  Bytes Mutate(Bytes b) {
    const int edits = 1 + Below(3);
    // An erase can empty the vector, and Below(0) would then divide by zero, hence the second
    // condition.
    for (int i = 0; i < edits && !b.empty(); ++i) {
      // The position is always that of an existing octet, so an insertion goes in front of one and
      // never after the last.
      const size_t at = Below(static_cast<int>(b.size()));
      switch (Below(4)) {
        case 0: b[at] = static_cast<uint8_t>(rng_()); break;
        case 1: b[at] = static_cast<uint8_t>(b[at] ^ (1u << Below(8))); break;
        case 2: b.insert(b.begin() + static_cast<long>(at), static_cast<uint8_t>(rng_())); break;
        default: b.erase(b.begin() + static_cast<long>(at)); break;
      }
    }
    // Insertions can push a long fixture past 255. At 256 octets the cast to a one-octet length in
    // ExpectSameAsFullClear would give 0, and the driver would see an empty parameter.
    if (b.size() > 255) b.resize(255);
    return b;
  }

  // Gives 0 to n - 1; n must be positive. The plain remainder is slightly uneven, but unlike the
  // standard distributions it gives the same value from the same engine output with every library.
  int Below(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }

 private:
  static void Append(Bytes* to, const Bytes& b) { to->insert(to->end(), b.begin(), b.end()); }

  uint8_t Tag() {
    static const uint8_t kTags[] = {0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A,
                                    0x04, 0x05, 0x0A, 0x03, 0x02, 0x01, 0x30, 0xA0, 0xA1, 0xA2, 0xA3,
                                    0xA4, 0xA6, 0xA7, 0xAA, 0xE3, 0xC5, 0x9F, 0xBF};
    return kTags[Below(sizeof kTags)];
  }

  Bytes Element(int depth) {
    const uint8_t tag = Tag();
    Bytes content;
    // Bit 0x20 of the tag marks a constructed element. Nesting happens at depths 0 to 2; at depth
    // 3 a constructed tag gets raw octets instead of elements, which ends the recursion and also
    // gives decoders malformed nesting.
    if ((tag & 0x20) && depth < 3) {
      const int n = Below(4);
      for (int i = 0; i < n; ++i) Append(&content, Element(depth + 1));
    } else {
      // One element in four may have up to 23 octets, the others up to 9, so that contents longer
      // than a field expects turn up regularly.
      const int n = Below(4) == 0 ? Below(24) : Below(10);
      // Two octets in three lie in 0x10 to 0x8F; the rest are 0xFF, the value also used as filler
      // in digit strings.
      for (int i = 0; i < n; ++i) content.push_back(Below(3) ? static_cast<uint8_t>(0x10 + Below(0x80)) : 0xFF);
    }
    if (tag == 0x9F || tag == 0xBF) {  // high tag number form: the tag number octet, then length and content
      Bytes out{tag};
      // Wrap's tag argument serves as the tag number here. Below(40) stays under 0x80, so the
      // number is complete in one octet: 9F 22 01 55 is tag number 0x22 with one content octet.
      Append(&out, Wrap(static_cast<uint8_t>(Below(40)), content));
      return out;
    }
    return Wrap(tag, content);
  }

  Bytes Wrap(uint8_t tag, const Bytes& content) {
    Bytes out{tag};
    switch (Below(12)) {
      // The two zero octets are the end-of-contents mark. The form is also put on primitive tags,
      // where BER forbids it, so decoders meet that case too.
      case 0:  // indefinite form
        out.push_back(0x80);
        Append(&out, content);
        out.push_back(0);
        out.push_back(0);
        return out;
      case 1:  // a length one off
        // Adding 255 and masking with 0x7F subtracts one: five content octets are announced as 6
        // or as 4. For empty content the choices are 1 and 127. The mask also keeps the octet a
        // short-form length.
        out.push_back(static_cast<uint8_t>((content.size() + (Below(2) ? 1 : 255)) & 0x7F));
        Append(&out, content);
        return out;
      default:
        if (content.size() >= 0x80) out.push_back(0x81);
        out.push_back(static_cast<uint8_t>(content.size()));
        Append(&out, content);
        // The cut leaves the length octet as it was, so the element can promise more than it has:
        // 254 content octets make 257 in all, and after the cut only 252 of them remain.
        if (out.size() > 255) out.resize(255);
        return out;
    }
  }

  std::mt19937 rng_;
};

// The inputs of one slot: every fixture (of any slot), all truncations and
// mutations of the slot's own fixtures, and random parameters.
std::vector<Bytes> InputsFor(DecodeEntry component, uint8_t opcode, RandomBer* random) {
  std::vector<Bytes> inputs;
  for (const Fixture& f : Fixtures()) {
    inputs.push_back(f.octets);
    bool own = f.component == component;
    bool listed = false;
    for (uint8_t op : f.opcodes) listed = listed || op == opcode;
    if (!own || !listed) continue;
    for (size_t n = 1; n < f.octets.size(); ++n) inputs.emplace_back(f.octets.begin(), f.octets.begin() + static_cast<long>(n));
    for (int i = 0; i < 150; ++i) inputs.push_back(random->Mutate(f.octets));
  }
  for (const Fixture& f : SharedFixtures()) {
    inputs.push_back(f.octets);
    if (f.component != component || f.opcodes[0] != opcode) continue;
    for (size_t n = 1; n < f.octets.size(); n += 2) inputs.emplace_back(f.octets.begin(), f.octets.begin() + static_cast<long>(n));
    for (int i = 0; i < 60; ++i) inputs.push_back(random->Mutate(f.octets));
  }
  for (int i = 0; i < 150; ++i) inputs.push_back(random->Parameter());
  return inputs;
}

// Covers each opcode below 100, then some above: 100, 150 and 254 are refused with BER_ERR_OPCODE,
// while 255 leads to the private decoders.
std::vector<uint8_t> AllOpcodes() {
  std::vector<uint8_t> ops;
  for (int op = 0; op < 100; ++op) ops.push_back(static_cast<uint8_t>(op));
  for (int op : {100, 150, 254, 255}) ops.push_back(static_cast<uint8_t>(op));
  return ops;
}

// The fixtures reach deep into their decoders only if they decode.
TEST(Clearing, FixturesDecode) {
  static MapParam param;
  for (const Fixture& f : Fixtures()) {
    for (uint8_t opcode : f.opcodes) {
      std::memset(&param, 0, sizeof param);
      const uint8_t version = f.component == DecodeEntry::Result && opcode == 47 && f.octets[0] == 0x04 ? 2 : 3;
      const auto status = md::entry::MapDecodeParameter(f.component, opcode, version, f.octets.data(),
                                                        static_cast<uint16_t>(f.octets.size()), &param);
      EXPECT_FALSE(md::entry::BerFailed(status)) << "opcode " << int{opcode} << " status " << status << " input "
                                                 << Hex(f.octets);
    }
  }
}

TEST(Clearing, EveryDecoderWritesOnlyInsideItsRecord) {
  RandomBer random(20240601);
  static MapParam param;
  static MapParam expected;
  uint8_t* const area = reinterpret_cast<uint8_t*>(&param);
  for (DecodeEntry component : {DecodeEntry::Argument, DecodeEntry::Result}) {
    for (uint8_t opcode : AllOpcodes()) {
      const uint16_t span = md::entry::DecodeRecordSize(component, opcode);
      ASSERT_LE(span, sizeof(MapParam));
      for (const Bytes& input : InputsFor(component, opcode, &random)) {
        for (uint8_t version : {1, 2, 3}) {
          for (uint8_t sentinel : {0xA5, 0x5A}) {
            std::memset(&expected, sentinel, sizeof expected);
            std::memset(&param, sentinel, sizeof param);
            std::memset(&param, 0, span);
            (void)md::entry::MapDecodeParameter(component, opcode, version, input.data(),
                                                static_cast<uint16_t>(input.size()), &param);
            if (std::memcmp(area + span, reinterpret_cast<const uint8_t*>(&expected) + span,
                            sizeof(MapParam) - span) != 0) {
              size_t at = span;
              while (area[at] == sentinel) ++at;
              FAIL() << (component == DecodeEntry::Argument ? "argument" : "result") << " of opcode " << int{opcode}
                     << " (version " << int{version} << ", record size " << span << ") wrote offset " << at
                     << " for the input " << Hex(input);
            }
          }
        }
      }
    }
  }
}

// The driver over garbage-filled areas against the driver over areas cleared
// whole, which is what the driver did before it cleared only the record.
void ExpectSameAsFullClear(const Bytes& input, uint8_t componentType, uint8_t opcode, uint8_t version,
                           uint8_t direction, uint8_t context, std::mt19937* rng) {
  static DriverAreas areas;
  static char reference[2048];
  static char out[2048];
  // Both buffers start with the same pattern, so octets the driver leaves alone compare equal and
  // an extra or missing write does not.
  for (size_t i = 0; i < sizeof reference; ++i) reference[i] = static_cast<char>('a' + i % 26);
  std::memcpy(out, reference, sizeof out);
  std::memset(&areas, 0, sizeof areas);
  const md::entry::Call call{input.data(), componentType, opcode, version, static_cast<uint8_t>(input.size()),
                             direction,    context};
  // The reference run comes first; whatever it leaves in the areas is overwritten in full by each
  // pattern below.
  const uint8_t want = md::entry::MapDecodeAndRenderIn(&areas, call, reference);
  uint8_t* raw = reinterpret_cast<uint8_t*>(&areas);
  // Random garbage: a stretch of a pool filled once, at a random offset (the
  // decode area is too large to fill octet by octet on every call).
  static std::vector<uint8_t> pool;
  // Filled from the generator of whichever test calls first; later calls draw only an offset. At
  // twice the size of the areas, the pool has a full stretch behind every offset from 0 to sizeof
  // areas - 1.
  if (pool.empty()) {
    pool.resize(2 * sizeof areas);
    // Setting the lowest bit keeps every octet non-zero, so garbage can never pass for a cleared
    // octet.
    for (uint8_t& b : pool) b = static_cast<uint8_t>((*rng)() | 1);
  }
  for (int pattern = 0; pattern < 2; ++pattern) {
    if (pattern == 0)
      std::memset(raw, 0xFF, sizeof areas);
    else
      std::memcpy(raw, pool.data() + (*rng)() % sizeof areas, sizeof areas);
    // The pattern is written anew because the previous round may have left text in the buffer;
    // reference cannot be copied, as it now holds the expected output.
    for (size_t i = 0; i < sizeof out; ++i) out[i] = static_cast<char>('a' + i % 26);
    const uint8_t got = md::entry::MapDecodeAndRenderIn(&areas, call, out);
    // A failed ASSERT leaves only this function, so the callers have to test HasFatalFailure
    // themselves.
    ASSERT_EQ(got, want) << "component " << std::hex << int{componentType} << std::dec << " opcode " << int{opcode}
                         << " version " << int{version} << " input " << Hex(input);
    // Compares all 2048 octets and not just the text, so a write behind the terminator is found
    // too.
    ASSERT_EQ(std::memcmp(out, reference, sizeof out), 0)
        << "component " << std::hex << int{componentType} << std::dec << " opcode " << int{opcode} << " version "
        << int{version} << " direction " << int{direction} << " context " << int{context} << "\n  want: "
        << std::string(reference, strnlen(reference, sizeof reference))
        << "\n  got:  " << std::string(out, strnlen(out, sizeof out)) << "\n  input " << Hex(input);
  }
}

TEST(Clearing, DriverOutputOverGarbageAreasIsThatOfTheFullClear) {
  RandomBer random(777);
  std::mt19937 rng(99);
  std::vector<Fixture> fixtures = Fixtures();
  for (const Fixture& f : SharedFixtures()) fixtures.push_back(f);
  for (const Fixture& f : fixtures) {
    const bool invoke = f.component == DecodeEntry::Argument;
    for (uint8_t opcode : f.opcodes) {
      std::vector<Bytes> inputs{f.octets};
      for (int i = 0; i < 40; ++i) inputs.push_back(random.Mutate(f.octets));
      for (size_t n = 1; n < f.octets.size(); n += 3)
        inputs.emplace_back(f.octets.begin(), f.octets.begin() + static_cast<long>(n));
      for (const Bytes& input : inputs) {
        for (uint8_t componentType : invoke ? std::vector<uint8_t>{0xA1} : std::vector<uint8_t>{0xA2, 0xA7}) {
          for (uint8_t version : {1, 2, 3}) {
            for (uint8_t direction : {0, 1, 2}) {
              for (uint8_t context : {0, 21, 25}) {
                ExpectSameAsFullClear(input, componentType, opcode, version, direction, context, &rng);
                if (::testing::Test::HasFatalFailure()) return;
              }
            }
          }
        }
      }
    }
  }
}

// Every rendered operation, other component types and the null call, over
// random parameters.
TEST(Clearing, DriverOverGarbageAreasMatchesOnRandomParameters) {
  RandomBer random(4242);
  std::mt19937 rng(7);
  const uint8_t kOpcodes[] = {44, 45, 46, 47, 49, 63, 64, 14, 66, 255, 150};
  for (int i = 0; i < 3000; ++i) {
    const Bytes input = random.Parameter();
    const uint8_t opcode = kOpcodes[random.Below(sizeof kOpcodes)];
    // 0xA3 is neither an Invoke nor a Return Result, so the driver should leave the buffer alone
    // over garbage just as over cleared areas.
    const uint8_t componentType = std::vector<uint8_t>{0xA1, 0xA2, 0xA7, 0xA3}[random.Below(4)];
    const uint8_t version = static_cast<uint8_t>(1 + random.Below(3));
    ExpectSameAsFullClear(input, componentType, opcode, version, static_cast<uint8_t>(random.Below(3)),
                          std::vector<uint8_t>{0, 21, 25}[random.Below(3)], &rng);
    if (::testing::Test::HasFatalFailure()) return;
  }
  // An empty vector gives length 0 and possibly a null pointer, so this checks that the result
  // does not depend on the areas when there is nothing to decode.
  ExpectSameAsFullClear({}, 0xA1, 45, 3, 0, 0, &rng);
}

}  // namespace
