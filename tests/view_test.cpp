// The decoded-record view: golden objects, agreement with the decode entry
// and the driver, valid JSON for any input, the companions, the caller's
// buffer, and a description for every record a slot fills.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "../fuzz/fuzz_input.h"
#include "ber/shapes.h"
#include "entry/decode.h"
#include "entry/driver.h"
#include "text/text.h"
#include "fixtures.h"
#include "json_check.h"
#include "map/common.h"
#include "test_support.h"
#include "view/view.h"

namespace {

using md::entry::DecodeEntry;
using md::entry::Call;
using md::view::JsonStyle;
using mdtest::json::Value;

constexpr uint8_t kInvoke = md::entry::kInvoke;
constexpr uint8_t kResult = md::entry::kReturnResultLast;
constexpr uint8_t kResultNotLast = md::entry::kReturnResultNotLast;
constexpr char kGuard = 0x5A;

// The view of a case, written into a buffer of exactly the size it asks for
// with guard octets behind it; fails the test if anything is off.
std::string ViewJson(const Call& c, JsonStyle style = JsonStyle::Compact) {
  size_t needed = 0;
  const size_t probe = md::view::WriteDecodeJson(c, style, nullptr, 0, &needed);
  EXPECT_EQ(probe, 0u);
  std::vector<char> buffer(needed + 16, kGuard);
  size_t again = 0;
  const size_t n = md::view::WriteDecodeJson(c, style, buffer.data(), needed, &again);
  EXPECT_EQ(n + 1, needed);
  EXPECT_EQ(again, needed);
  EXPECT_EQ(buffer[n], 0);
  for (size_t i = needed; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], kGuard) << "written past the buffer";
  return std::string(buffer.data(), n);
}

Call Case(uint8_t type, uint8_t opcode, uint8_t version, const std::vector<uint8_t>& octets,
                uint8_t direction = 0, uint8_t context = 0) {
  return Call{octets.data(), type, opcode, version, static_cast<uint8_t>(octets.size()), direction, context};
}

// Parses and fails the test on invalid JSON.
Value Parsed(const std::string& text) {
  Value v;
  const std::string why = mdtest::json::Check(text, &v);
  EXPECT_EQ(why, "") << text.substr(0, 400);
  return v;
}

// ---- the validator itself ------------------------------------------------------------

TEST(JsonCheck, AcceptsValidAndRejectsInvalidTexts) {
  struct Row {
    const char* text;
    bool valid;
  };
  const Row rows[] = {
      {"{}", true},
      {" [1, -2, 3.5e+2, 0, null, true, false] ", true},
      {R"({"a":"\u00e9\n\"\\\/","b":{"c":[]}})", true},
      {"\"\xc3\xa9\"", true},
      {R"("\ud83d\ude00")", true},
      {"", false},
      {"{} {}", false},
      {"{\"a\":1,}", false},
      {"[1,]", false},
      {"{\"a\":1,\"a\":2}", false},  // repeated member names
      {"{a:1}", false},
      {"01", false},
      {"1.", false},
      {"-", false},
      {"+1", false},
      {"\"\x01\"", false},         // raw control octet
      {"\"\xc0\xa9\"", false},     // overlong
      {"\"\xed\xa0\x80\"", false}, // encoded surrogate
      {"\"\xff\"", false},
      {"\"\xc3\"", false},
      {R"("\ud83d")", false},      // lone high surrogate
      {R"("\ude00")", false},
      {R"("\x41")", false},
      {R"("\u00g1")", false},
      {"\"abc", false},
      {"nul", false},
      {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
       false},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(mdtest::json::Check(r.text).empty(), r.valid) << r.text;
  }
}

// ---- golden objects -------------------------------------------------------------------------

const char kSriSmArgHex[] = "30 16 80 05 91 21 43 65 F7 81 01 00 82 05 91 78 56 34 12 85 01 21 87 00";

TEST(View, ShortMessageArgumentGolden) {
  const auto octets = mdtest::Hex(kSriSmArgHex);
  EXPECT_EQ(ViewJson(Case(kInvoke, 45, 3, octets)),
            R"({"result":1,"text":"SendRoutingInfoForSMReq$Numbering Plan Indicator:1$Nature of Address:1$)"
            R"(Extension:1$msISDN:1234567$sm-rp-pri:0$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$)"
            R"(Service Center Address:87654321$TeleService:33$GPRS Supported","entry":"argument","slot":45,)"
            R"("decoder":"DecodeRoutingInfoForSMArg","record":"RoutingInfoForSMArg","status":0,"error":null,)"
            R"("at":null,"fields":{"msisdn":{"indicator":145,"digitCount":7,"digits":"214365f7ffffffff",)"
            R"("number":"1234567"},"smRpPri":0,"serviceCentreAddress":{"indicator":145,"digitCount":8,)"
            R"("digits":"78563412ffffffffffffffffffffffffffffff","number":"87654321"},"hasCugInterlock":0,)"
            R"("cugInterlock":"00000000","hasTeleservice":1,"teleservice":"21","gprsSupportIndicator":1,)"
            R"("hasSmRpMti":0,"smRpMti":0,"hasSmRpSmea":0,"smRpSmea":"000000000000000000000000"}})");
}

TEST(View, IndentedGolden) {
  const auto octets = mdtest::Hex("04 08 62 02 11 32 54 76 98 0F");
  EXPECT_EQ(ViewJson(Case(kInvoke, 43, 3, octets), JsonStyle::Indented),
            "{\n"
            "  \"result\": 0,\n"
            "  \"text\": null,\n"
            "  \"entry\": \"argument\",\n"
            "  \"slot\": 43,\n"
            "  \"decoder\": \"DecodeImsiOrImei\",\n"
            "  \"record\": \"ImsiOrImei\",\n"
            "  \"status\": 0,\n"
            "  \"error\": null,\n"
            "  \"at\": null,\n"
            "  \"fields\": {\n"
            "    \"imsi\": \"620211325476980f\",\n"
            "    \"imsiDigits\": \"26201123456789\"\n"
            "  }\n"
            "}");
}

TEST(View, RejectedParameterGolden) {
  // The second element of the result is 0xA2 where the routing choice
  // stands: BER_ERR_MISSING with the cursor on it.
  const auto octets = mdtest::Hex("30 0e 04 08 62 02 11 32 54 76 98 f0 a2 02 81 00");
  EXPECT_EQ(ViewJson(Case(kResult, 45, 3, octets)),
            R"({"result":0,"text":"MAP Decode Error","entry":"result","slot":145,)"
            R"("decoder":"DecodeRoutingInfoForSMRes","record":"RoutingInfoForSMRes","status":245,)"
            R"("error":"BER_ERR_MISSING","at":12,"fields":null})");
}

// The "fields" object of the short-message and common records on main.
TEST(View, RecordsOfTheFamiliesGolden) {
  struct Row {
    const char* name;
    uint8_t type, opcode, version;
    const char* hex;
    std::string fields;
  };
  const std::string zeros400(400, '0');
  const Row rows[] = {
      {"ForwardSM: lmsi, no originating address", kInvoke, 44, 3, "300a81044142004485000400",
       R"({"smRpDa":{"choice":1,"lmsi":"41420044"},"smRpOa":{"choice":2},"moreMessagesToSend":0,)"
       R"("smRpUiLength":0,"smRpUi":")" + zeros400 + R"("})"},
      {"ForwardSM result without sm-RP-UI", kResult, 46, 3, "3000",
       R"({"hasSmRpUi":0,"smRpUiLength":0,"smRpUi":")" + zeros400 + R"("})"},
      {"ReportSM-DeliveryStatus: U32 fields", kInvoke, 47, 2, "3014040591214365f7040591674523f10a0101850106",
       R"({"msisdn":{"indicator":145,"digitCount":7,"digits":"214365f7ffffffff","number":"1234567"},)"
       R"("serviceCentreAddress":{"indicator":145,"digitCount":7,)"
       R"("digits":"674523f1ffffffffffffffffffffffffffffff","number":"7654321"},"hasSmDeliveryOutcome":1,)"
       R"("smDeliveryOutcome":1,"hasAbsentSubscriberDiagnosticSM":0,"absentSubscriberDiagnosticSM":0,)"
       R"("gprsSupportIndicator":0,"deliveryOutcomeIndicator":0,"hasAdditionalSmDeliveryOutcome":0,)"
       R"("additionalSmDeliveryOutcome":0,"hasAdditionalAbsentSubscriberDiagnosticSM":1,)"
       R"("additionalAbsentSubscriberDiagnosticSM":6})"},
      {"InformServiceCentre: the version the entry stores", kInvoke, 63, 2, "3004030205e0",
       R"({"hasStoredMsisdn":0,"storedMsisdn":{"indicator":0,"digitCount":0,"digits":"0000000000000000",)"
       R"("number":""},"hasMwStatus":1,"status":{"version":2,"mwStatus":7}})"},
      {"updateLocation: location management", kInvoke, 2, 3,
       "3019040511112122228104912222f80404912222f9a60485020380",
       R"({"imsi":"1111212222ffffff","imsiDigits":"1111122222","locationInfo":{"choice":1,"number":)"
       R"({"indicator":145,"digitCount":5,"digits":"2222f8ffffffffff","number":"22228"}},"vlrNumber":)"
       R"({"indicator":145,"digitCount":5,"digits":"2222f9ffffffffff","number":"22229"},"hasLmsi":0,)"
       R"("lmsi":"00000000","hasVlrCapability":1,"vlrCapability":{"hasSupportedCamelPhases":0,)"
       R"("supportedCamelPhases":0},"hasPrivateElement5":0})"},
      {"USSD: the text of a GSM 7-bit string", kInvoke, 59, 2, "300a04010f0405aa180c3602", ""},
      {"SRI-for-SM result: nested choices", kResult, 45, 3,
       "3020040862021132547698f0a01481059178563412040400000007a6058103917856",
       R"({"imsi":"62021132547698f0","imsiDigits":"262011234567890","routing":{"routingChoice":0,)"
       R"("locationInfoWithLMSI":{"locationInfo":{"choice":1,"number":{"indicator":145,"digitCount":8,)"
       R"("digits":"78563412ffffffff","number":"87654321"}},"hasLmsi":1,"lmsi":"00000007",)"
       R"("gprsNodeIndicator":0,"hasAdditionalNumber":1,"additionalNumber":{"choice":1,"number":)"
       R"({"indicator":145,"digitCount":4,"digits":"7856ffffffffffff","number":"8765"}}}},"hasMwdSet":0,)"
       R"("mwdSet":0})"},
  };
  for (const Row& r : rows) {
    const auto octets = mdtest::Hex(r.hex);
    const std::string json = ViewJson(Case(r.type, r.opcode, r.version, octets));
    const size_t at = json.find("\"fields\":");
    ASSERT_NE(at, std::string::npos) << r.name;
    if (r.fields.empty()) {  // a record whose octet fields are long: its companion alone
      EXPECT_NE(json.find(R"(,"ussdText":"*100#"})"), std::string::npos) << json;
    } else {
      EXPECT_EQ(json.substr(at + 9, json.size() - at - 10), r.fields) << r.name;
    }
    Parsed(json);
  }
}

TEST(View, NothingDecodedGivesNulls) {
  const auto octets = mdtest::Hex("30 00");
  const std::string nulls =
      R"("entry":null,"slot":null,"decoder":null,"record":null,"status":null,"error":null,"at":null,"fields":null})";
  EXPECT_EQ(ViewJson(Case(0xA3, 45, 3, octets)), R"({"result":0,"text":null,)" + nulls);
  EXPECT_EQ(ViewJson(Case(kInvoke, 45, 3, {})), R"({"result":0,"text":null,)" + nulls);
  EXPECT_EQ(ViewJson(Call{nullptr, kInvoke, 45, 3, 2, 0, 0}), R"({"result":0,"text":null,)" + nulls);
  // An entry that fills no record.
  EXPECT_EQ(ViewJson(Case(kResult, 63, 2, octets)),
            R"({"result":0,"text":null,"entry":"result","slot":163,"decoder":"DecodeNotSupported","record":null,)"
            R"("status":0,"error":null,"at":null,"fields":null})");
  // Opcodes 100 to 254 have no slot.
  EXPECT_EQ(ViewJson(Case(kResultNotLast, 150, 3, octets)),
            R"({"result":0,"text":"MAP Decode Error","entry":"result","slot":null,"decoder":null,"record":null,)"
            R"("status":244,"error":"BER_ERR_OPCODE","at":0,"fields":null})");
}

// Every text octet is the character of the same code: controls escaped,
// 0x80 to 0xFF as UTF-8.
TEST(View, TextOctetsAreCharactersOfTheSameCode) {
  // IMSI octets 5C 0A 7F 22 C3 E9 FF 80: a backslash, a newline, DEL, a quote
  // and four octets above 0x7F, all in the rendered text.
  const auto octets = mdtest::Hex("30 13 04 08 5C 0A 7F 22 C3 E9 FF 80 A0 07 81 05 91 78 56 34 12");
  const Call c = Case(kResult, 45, 3, octets);
  const std::string json = ViewJson(c);
  EXPECT_NE(json.find(R"(IMSI:\\\u000a\u007f\")"), std::string::npos) << json;
  const Value v = Parsed(json);
  char out[md::text::kOutputSize] = {};
  ASSERT_EQ(md::entry::MapDecodeAndRender(3, kResult, 45, static_cast<uint8_t>(octets.size()), octets.data(), out,
                                          0, 0),
            1);
  const std::vector<uint32_t> got = mdtest::json::CodePoints(v["text"].text);
  ASSERT_EQ(got.size(), std::strlen(out));
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], static_cast<uint8_t>(out[i])) << i;
}

// ---- agreement with the entry and the driver -----------------------------------------------------

// Checks one case's view against the decode entry on a fresh area and the
// driver; returns the parsed view.
// Whether the compact view's octets outside ASCII all lie in its text: the
// Java side takes every other member as ASCII.
bool OutsideAsciiOnlyInTheText(const std::string& json) {
  constexpr size_t kTextAt = 19;  // behind {"result":R,"text":
  size_t end = 0;                 // behind the text's closing quote
  if (json.size() > kTextAt && json[kTextAt] == '"') {
    size_t i = kTextAt + 1;
    while (i < json.size() && json[i] != '"') i += json[i] == '\\' ? 2 : 1;
    end = i;
  }
  for (size_t i = end; i < json.size(); ++i) {
    if (static_cast<unsigned char>(json[i]) >= 0x80) return false;
  }
  return true;
}

Value CheckAgainstDecode(const Call& c, JsonStyle style = JsonStyle::Compact) {
  const std::string json = ViewJson(c, style);
  if (style == JsonStyle::Compact) {
    EXPECT_TRUE(OutsideAsciiOnlyInTheText(json)) << json.substr(0, 300);
  }
  Value v;
  const std::string why = mdtest::json::Check(json, &v);
  EXPECT_EQ(why, "") << json.substr(0, 300);
  if (!why.empty()) return v;

  char out[md::text::kOutputSize];
  out[0] = 0;
  const uint8_t result = md::entry::MapDecodeAndRender(c, out);
  EXPECT_EQ(v["result"].Unsigned(), result);
  if (result == 1 || std::strcmp(out, md::entry::kDecodeErrorText) == 0) {
    EXPECT_EQ(mdtest::json::CodePoints(v["text"].text).size(), std::strlen(out));
  } else {
    EXPECT_TRUE(v["text"].IsNull());
  }
  const bool known = c.componentType == kInvoke || c.componentType == kResult || c.componentType == kResultNotLast;
  if (!known || c.length == 0) {
    EXPECT_TRUE(v["entry"].IsNull());
    EXPECT_TRUE(v["fields"].IsNull());
    return v;
  }
  const DecodeEntry component = c.componentType == kInvoke ? DecodeEntry::Argument : DecodeEntry::Result;
  std::vector<uint8_t> area(sizeof(md::entry::MapParam), 0);
  const md::entry::BerStatus status = md::entry::MapDecodeParameter(
      component, c.opcode, c.version, c.octets, c.length, reinterpret_cast<md::entry::MapParam*>(area.data()));
  const uint8_t code = md::entry::BerFailed(status) ? md::entry::BerStatusCode(status) : 0;
  EXPECT_EQ(v["status"].Unsigned(), code);
  EXPECT_EQ(v["entry"].text, component == DecodeEntry::Argument ? "argument" : "result");
  const md::entry::SlotInfo slot = md::entry::DescribeSlot(component, c.opcode);
  if (code != 0) {
    EXPECT_EQ(v["error"].text, md::ber::BerErrorName(code));
    EXPECT_EQ(v["at"].type, Value::Type::Number);
    EXPECT_TRUE(v["fields"].IsNull());
  } else {
    EXPECT_TRUE(v["error"].IsNull());
    EXPECT_TRUE(v["at"].IsNull());
    EXPECT_EQ(v["fields"].IsNull(), slot.schema == nullptr);
  }
  return v;
}

TEST(View, AgreesWithTheEntryOnEveryFixture) {
  for (const md::test::Fixture& f : md::test::kFixtures) {
    SCOPED_TRACE(f.name);
    const auto octets = md::test::FromHex(f.hex);
    const uint8_t type = f.component == md::test::kArg ? kInvoke : kResult;
    const Value v = CheckAgainstDecode(Case(type, f.opcode, f.version, octets));
    if (f.expect != md::test::kUnchecked) {
      EXPECT_EQ(v["status"].Unsigned(), static_cast<uint64_t>(f.expect));
    }
    CheckAgainstDecode(Case(type, f.opcode, f.version, octets), JsonStyle::Indented);
  }
}

// Every fixture's octets in every slot, both entries and the other component
// types: always one valid object.
TEST(View, EverySlotOverEveryFixtureIsValidJson) {
  size_t cases = 0;
  for (const md::test::Fixture& f : md::test::kFixtures) {
    const auto octets = md::test::FromHex(f.hex);
    for (int opcode = 0; opcode < 256; ++opcode) {
      for (const uint8_t type : {kInvoke, kResult, kResultNotLast, uint8_t{0xA4}}) {
        const Call c = Case(type, static_cast<uint8_t>(opcode), f.version, octets, 1, 25);
        const std::string json = ViewJson(c);
        ASSERT_EQ(mdtest::json::Check(json), "") << f.name << " opcode " << opcode << ": " << json.substr(0, 300);
        ++cases;
      }
    }
    // The indented form of the slot the fixture belongs to, and of a few others.
    for (const int opcode : {0, int{f.opcode}, 99, 255}) {
      const Call c = Case(f.component == md::test::kArg ? kInvoke : kResult, static_cast<uint8_t>(opcode),
                                f.version, octets);
      ASSERT_EQ(mdtest::json::Check(ViewJson(c, JsonStyle::Indented)), "") << f.name;
    }
  }
  EXPECT_GT(cases, 0u);
}

// Mutated fixtures (octets changed, cut, inserted) and random parameters
// over the table opcodes, with the entry's status checked.
TEST(View, MutatedAndRandomParametersAreValidJson) {
  std::mt19937 rng(20251010);
  const auto pick = [&rng](size_t n) { return static_cast<size_t>(rng() % n); };
  constexpr size_t kFixtureCount = sizeof md::test::kFixtures / sizeof md::test::kFixtures[0];
  for (int round = 0; round < 30000; ++round) {
    std::vector<uint8_t> p;
    uint8_t opcode;
    uint8_t version = static_cast<uint8_t>(1 + pick(3));
    if (round % 4 == 3) {
      p.resize(pick(256));
      for (uint8_t& o : p) o = static_cast<uint8_t>(rng());
      opcode = md::fuzz::DecodedOpcodes().opcodes[pick(md::fuzz::DecodedOpcodes().count)];
    } else {
      const md::test::Fixture& f = md::test::kFixtures[pick(kFixtureCount)];
      p = md::test::FromHex(f.hex);
      opcode = f.opcode;
      version = f.version;
      const size_t edits = 1 + pick(4);
      for (size_t e = 0; e < edits && !p.empty(); ++e) {
        switch (pick(3)) {
          case 0: p[pick(p.size())] = static_cast<uint8_t>(rng()); break;
          case 1: p.resize(pick(p.size() + 1)); break;
          default:
            if (p.size() < 255) p.insert(p.begin() + static_cast<long>(pick(p.size() + 1)), static_cast<uint8_t>(rng()));
            break;
        }
      }
    }
    const uint8_t type = round % 2 == 0 ? kInvoke : (round % 3 == 0 ? kResultNotLast : kResult);
    SCOPED_TRACE("round " + std::to_string(round) + " opcode " + std::to_string(opcode));
    CheckAgainstDecode(Case(type, opcode, version, p, static_cast<uint8_t>(pick(3)),
                            md::fuzz::kContexts[pick(sizeof md::fuzz::kContexts)]));
    if (HasFailure()) return;
  }
}

// The fuzzer's seed corpus, read as the fuzz target reads it.
TEST(View, FuzzSeedsAreValidJson) {
  for (const md::test::Fixture& f : md::test::kFixtures) {
    const auto parameter = md::test::FromHex(f.hex);
    const uint8_t type = f.component == md::test::kArg ? kInvoke : kResult;
    for (const uint8_t direction : {uint8_t{0}, uint8_t{1}, uint8_t{2}}) {
      for (const uint8_t context : {uint8_t{0}, uint8_t{21}, uint8_t{25}}) {
        std::vector<uint8_t> seed(md::fuzz::kControlSize);
        md::fuzz::ControlFor(type, f.opcode, f.version, direction, context, seed.data());
        seed.insert(seed.end(), parameter.begin(), parameter.end());
        Call call;
        ASSERT_TRUE(md::fuzz::ParseControl(seed.data(), seed.size(), &call));
        SCOPED_TRACE(f.name);
        CheckAgainstDecode(call);
      }
    }
  }
}

// ---- every record a slot fills has its description ------------------------------------------------

TEST(View, EverySlotThatFillsARecordHasADescription) {
  std::vector<std::pair<DecodeEntry, int>> slots;
  for (int opcode = 0; opcode < 100; ++opcode) {
    slots.emplace_back(DecodeEntry::Argument, opcode);
    slots.emplace_back(DecodeEntry::Result, opcode);
  }
  slots.emplace_back(DecodeEntry::Argument, 255);
  slots.emplace_back(DecodeEntry::Result, 255);
  for (const auto& [component, opcode] : slots) {
    const md::entry::SlotInfo info = md::entry::DescribeSlot(component, static_cast<uint8_t>(opcode));
    const uint16_t size = md::entry::DecodeRecordSize(component, static_cast<uint8_t>(opcode));
    const std::string where = std::string(component == DecodeEntry::Argument ? "argument" : "result") +
                              " of opcode " + std::to_string(opcode) + " (" +
                              (info.decoder ? info.decoder : "?") + ")";
    ASSERT_NE(info.decoder, nullptr) << where;
    // A record size with DecodeNotSupported is a field that the decode entry
    // writes itself, ahead of a decoder still to come.
    if (size == 0 || std::strcmp(info.decoder, "DecodeNotSupported") == 0) continue;
    ASSERT_NE(info.schema, nullptr) << where << " fills " << size << " octets but its record has no description";
    const md::ber::RecordSchema* view = info.schema();
    ASSERT_NE(view, nullptr) << where;
    EXPECT_EQ(view->size, size) << where << ": the description is of a record of another size";
  }
}

// ---- the companions and the forms ---------------------------------------------------------------

struct UssdLike {
  uint8_t ussdDataCodingScheme;
  uint8_t ussdStringLength;
  uint8_t ussdString[160];
  uint8_t hasMsisdn;
};
using CodeList = md::ber::List<uint8_t, 3>;
using AddressList = md::ber::List<md::map::ISDNAddressString, 2>;
struct Lists {
  CodeList codes;
  AddressList addresses;
};
struct Counted {
  uint8_t imei[8];
  uint8_t length;
  uint8_t octets[3];
};

MD_SCHEMA_DECL(UssdLike);
MD_SCHEMA_DECL(Lists);
MD_SCHEMA_DECL(Counted);
MD_SCHEMA(UssdLike, MD_SCHEMA_FIELD(UssdLike, ussdDataCodingScheme),
        md::ber::SchemaField(MD_OCTETS(UssdLike, ussdStringLength, ussdString), md::ber::Octets(160)),
        MD_SCHEMA_FIELD(UssdLike, hasMsisdn),
        md::ber::SchemaCompanion{md::ber::Companion::UssdText,
                               {static_cast<uint16_t>(offsetof(UssdLike, ussdDataCodingScheme)),
                                static_cast<uint16_t>(offsetof(UssdLike, ussdStringLength)),
                                static_cast<uint16_t>(offsetof(UssdLike, ussdString))}})
MD_SCHEMA(Lists, MD_SCHEMA_FIELD(Lists, codes), MD_SCHEMA_FIELD(Lists, addresses))
MD_SCHEMA(Counted, md::ber::SchemaField(MD_FIELD(Counted, imei), md::ber::Tbcd(8)),
        md::ber::SchemaField(MD_OCTETS(Counted, length, octets), md::ber::Octets(3)))

template <class T>
std::string RecordJson(const T& record) {
  std::vector<char> buffer(1 << 16);
  md::view::JsonOut out(buffer.data(), buffer.size(), JsonStyle::Compact);
  md::view::WriteRecord(&out, RecordSchemaOf(&record), reinterpret_cast<const uint8_t*>(&record));
  const size_t n = out.Finish();
  EXPECT_GT(n, 0u);
  return std::string(buffer.data(), n);
}

TEST(View, UssdTextOnlyForTheGsm7BitDefaultAlphabet) {
  UssdLike u{};
  // "*100#" packed as GSM 7-bit septets.
  const auto packed = mdtest::Hex("AA 18 0C 36 02");
  u.ussdStringLength = static_cast<uint8_t>(packed.size());
  std::memcpy(u.ussdString, packed.data(), packed.size());
  u.ussdDataCodingScheme = 0x0F;
  const std::string json = RecordJson(u);
  EXPECT_NE(json.find(R"("ussdStringLength":5,"ussdString":"aa180c3602)"), std::string::npos) << json;
  EXPECT_NE(json.find(R"(,"ussdText":"*100#")"), std::string::npos) << json;
  u.ussdDataCodingScheme = 0x48;  // UCS-2
  EXPECT_EQ(RecordJson(u).find("ussdText"), std::string::npos);

  // Septet 0 is '@', controls are escaped; seven octets hold eight septets.
  u.ussdStringLength = 7;
  std::memset(u.ussdString, 0, 7);
  u.ussdString[0] = 0x0A;  // septet 0: a newline
  u.ussdDataCodingScheme = 0x00;
  EXPECT_NE(RecordJson(u).find(R"("ussdText":"\u000a@@@@@@@")"), std::string::npos) << RecordJson(u);
  u.ussdStringLength = 0;
  EXPECT_NE(RecordJson(u).find(R"("ussdText":"")"), std::string::npos);
  // A count beyond the string (the decoder allows none) stops at the record's end.
  u.ussdStringLength = 255;
  Parsed(RecordJson(u));
}

TEST(View, LongOctetFieldsAreLowercaseHexOfEveryOctet) {
  // 160 octets: every high and low nibble, in sixteen-octet steps and not.
  UssdLike u{};
  u.ussdDataCodingScheme = 0x48;  // no ussdText
  for (int i = 0; i < 160; ++i) u.ussdString[i] = static_cast<uint8_t>(i * 37 + 11);
  std::string hex;
  for (int i = 0; i < 160; ++i) hex += "0123456789abcdef"[u.ussdString[i] >> 4], hex += "0123456789abcdef"[u.ussdString[i] & 15];
  const std::string fields = R"({"ussdDataCodingScheme":72,"ussdStringLength":0,"ussdString":")" + hex + R"(","hasMsisdn":0})";
  EXPECT_EQ(RecordJson(u), fields);
  // As a member's value.
  std::vector<char> buffer(1 << 16);
  md::view::JsonOut out(buffer.data(), buffer.size(), JsonStyle::Compact);
  out.BeginObject();
  out.Key("r", 1);
  md::view::WriteRecord(&out, RecordSchemaOf(&u), reinterpret_cast<const uint8_t*>(&u));
  out.EndObject();
  const size_t n = out.Finish();
  EXPECT_EQ(std::string(buffer.data(), n), R"({"r":)" + fields + "}");
}

TEST(View, Gsm7BitDefaultCodingSchemes) {
  struct Row {
    uint8_t dcs;
    bool gsm7;
  };
  const Row rows[] = {{0x00, true},  {0x0F, true},  {0x10, true},  {0x11, false}, {0x1F, false},
                      {0x20, true},  {0x3F, true},  {0x40, true},  {0x44, false}, {0x48, false},
                      {0x50, true},  {0x60, false}, {0x80, false}, {0x90, false}, {0xF0, true},
                      {0xF3, true},  {0xF4, false}, {0xF8, true},  {0xFF, false}};
  for (const Row& r : rows) EXPECT_EQ(md::view::IsGsm7BitDefault(r.dcs), r.gsm7) << int{r.dcs};
}

TEST(View, ListsShowTheirFirstCountEntries) {
  Lists l{};
  l.codes.count = 2;
  l.codes.entries[0] = 0x11;
  l.codes.entries[1] = 0x21;
  l.codes.entries[2] = 0x99;  // behind the count: not shown
  l.addresses.count = 1;
  l.addresses.entries[0] = {0x91, 3, {0x21, 0xF3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
  EXPECT_EQ(RecordJson(l),
            R"({"codes":{"count":2,"entries":[17,33]},"addresses":{"count":1,"entries":[{"indicator":145,)"
            R"("digitCount":3,"digits":"21f3ffffffffffff","number":"123"}]}})");
  l.codes.count = 0;
  l.addresses.count = 9;  // beyond the capacity (no decoder stores it): the capacity is shown
  const std::string json = RecordJson(l);
  EXPECT_NE(json.find(R"("codes":{"count":0,"entries":[]})"), std::string::npos) << json;
  const Value v = Parsed(json);
  EXPECT_EQ(v["addresses"]["entries"].items.size(), 2u);
}

TEST(View, DigitsAndAddressNumbers) {
  Counted c{};
  std::memcpy(c.imei, mdtest::Hex("53 08 91 00 01 23 45 F6").data(), 8);
  c.length = 2;
  c.octets[0] = 0xAB;
  c.octets[1] = 0xCD;
  EXPECT_EQ(RecordJson(c),
            R"({"imei":"53089100012345f6","imeiDigits":"358019001032546","length":2,"octets":"abcd00"})");
  c.imei[0] = 0x1F;  // a filler in the first low nibble: no digits
  EXPECT_NE(RecordJson(c).find(R"("imeiDigits":"")"), std::string::npos);

  // Every nibble value inside the digit count, and a count beyond the octets.
  md::map::AddressString a{};
  a.indicator = 0x81;
  a.digitCount = 16;
  std::memcpy(a.digits, mdtest::Hex("10 32 54 76 98 BA DC FE").data(), 8);
  EXPECT_NE(RecordJson(a).find(R"("number":"0123456789*#abcf")"), std::string::npos) << RecordJson(a);
  a.digitCount = 255;
  const Value v = Parsed(RecordJson(a));
  EXPECT_EQ(v["number"].text.size(), 2u * sizeof a.digits);
}

TEST(View, ChoiceShowsOnlyTheSelectedAlternative) {
  md::map::RoutingInfo r{};
  r.choice = 1;
  r.forwardingData.hasForwardedToNumber = 1;
  r.forwardingData.forwardedToNumber = {0x91, 2, {0x21, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
  const std::string json = RecordJson(r);
  EXPECT_EQ(json.find("roamingNumber"), std::string::npos) << json;
  EXPECT_NE(json.find(R"({"choice":1,"forwardingData":{"hasForwardedToNumber":1,)"), std::string::npos) << json;
  r.choice = 7;  // no such alternative: the choice octet alone
  EXPECT_EQ(RecordJson(r), R"({"choice":7})");
}

// ---- the compact writer against the indented one ------------------------------------------------

// The text without the blanks and line breaks between its tokens.
std::string WithoutLayout(const std::string& json) {
  std::string out;
  bool inString = false;
  for (size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (inString) {
      out += c;
      if (c == '\\' && i + 1 < json.size()) {
        out += json[++i];
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
      out += c;
    } else if (c != ' ' && c != '\n') {
      out += c;
    }
  }
  return out;
}

// The indented style is the compact text re-indented: both must give the
// same tokens, for every fixture in its own slot and in a few others, and
// mutated ones.
TEST(View, CompactIsTheIndentedWithoutItsLayout) {
  std::mt19937 rng(20261225);
  for (const md::test::Fixture& f : md::test::kFixtures) {
    const auto fixture = md::test::FromHex(f.hex);
    const uint8_t type = f.component == md::test::kArg ? kInvoke : kResult;
    for (int round = 0; round < 40; ++round) {
      std::vector<uint8_t> octets = fixture;
      if (round > 0 && !octets.empty()) octets[rng() % octets.size()] = static_cast<uint8_t>(rng());
      if (round % 5 == 4) octets.resize(rng() % (octets.size() + 1));
      const uint8_t opcode = round % 8 == 7 ? static_cast<uint8_t>(rng()) : f.opcode;
      const Call c = Case(type, opcode, f.version, octets, static_cast<uint8_t>(round % 3), 25);
      const std::string compact = ViewJson(c);
      ASSERT_EQ(compact, WithoutLayout(ViewJson(c, JsonStyle::Indented)))
          << f.name << " round " << round << " opcode " << int{opcode};
    }
  }
}

// The levels of objects and arrays under a record's own object.
unsigned Nesting(const md::ber::RecordSchema* schema, unsigned guard) {
  unsigned deepest = 0;
  if (schema == nullptr || guard > 64) return guard > 64 ? 1000 : 0;
  for (uint8_t i = 0; i < schema->fieldCount; ++i) {
    const md::ber::FieldSchema& f = schema->fields[i];
    if (f.kind != md::ber::FieldKind::Record || f.schema == nullptr) continue;
    // A list's entries lie in an array: a level more.
    const unsigned levels = 1 + Nesting(f.schema(), guard + 1) + (schema->form == md::ber::RecordForm::List ? 1 : 0);
    deepest = std::max(deepest, levels);
  }
  return deepest;
}

// The deepest nesting of the records of every slot.
unsigned DeepestNesting() {
  unsigned deepest = 0;
  for (const DecodeEntry component : {DecodeEntry::Argument, DecodeEntry::Result}) {
    for (int opcode = 0; opcode < 256; ++opcode) {
      const md::entry::SlotInfo slot = md::entry::DescribeSlot(component, static_cast<uint8_t>(opcode));
      if (slot.schema != nullptr) deepest = std::max(deepest, Nesting(slot.schema(), 0));
    }
  }
  return deepest;
}

// The compact path relies on it: no record of any slot nests deeper.
TEST(View, NoRecordNestsDeeperThanTheCompactPathAllows) {
  const unsigned deepest = DeepestNesting();
  EXPECT_GT(deepest, 2u);
  EXPECT_LE(deepest, md::view::kRecordNesting);
}

// A view written as a value inside arrays and objects nested more and more
// deeply, up to the writer's depth: both styles agree at every depth.
TEST(View, ViewsNestedToTheWritersDepthAgreeInBothStyles) {
  // Every fixture with a record nested at least once.
  std::vector<std::vector<uint8_t>> octets;
  std::vector<Call> calls;
  for (const md::test::Fixture& f : md::test::kFixtures) octets.push_back(md::test::FromHex(f.hex));
  for (size_t i = 0; i < octets.size(); ++i) {
    const md::test::Fixture& f = md::test::kFixtures[i];
    const Call c = Case(f.component == md::test::kArg ? kInvoke : kResult, f.opcode, f.version, octets[i]);
    const std::string json = ViewJson(c);
    if (std::count(json.begin(), json.end(), '{') >= 3) calls.push_back(c);
  }
  ASSERT_GT(calls.size(), 10u);
  const unsigned deepest = DeepestNesting();
  const auto write = [](const Call& c, JsonStyle style, unsigned levels) {
    std::vector<char> buffer(1 << 17);
    md::view::JsonOut out(buffer.data(), buffer.size(), style);
    for (unsigned i = 0; i < levels; ++i) {
      if (i % 2 == 0) {
        out.BeginArray();
      } else {
        out.BeginObject();
        out.Key("level");
      }
    }
    md::view::WriteDecode(&out, c);
    for (unsigned i = levels; i-- > 0;) {
      if (i % 2 == 0) {
        out.EndArray();
      } else {
        out.EndObject();
      }
    }
    return std::string(buffer.data(), out.Finish());
  };
  for (const Call& c : calls) {
    // Up to where the record's deepest level would meet the writer's limit:
    // past kRecordNesting, where the record's depth bound and the writer's
    // meet.
    for (unsigned levels = 0; levels + 2 + deepest + 1 < md::view::JsonOut::kMaxDepth; ++levels) {
      const std::string compact = write(c, JsonStyle::Compact, levels);
      ASSERT_FALSE(compact.empty());
      ASSERT_EQ(compact, WithoutLayout(write(c, JsonStyle::Indented, levels))) << "levels " << levels;
    }
  }
}

// ---- the caller's buffer --------------------------------------------------------------------------

TEST(View, BufferTooSmallIsAClearErrorAndNothingIsWrittenPastIt) {
  const auto octets = mdtest::Hex(kSriSmArgHex);
  const Call c = Case(kInvoke, 45, 3, octets);
  for (const JsonStyle style : {JsonStyle::Compact, JsonStyle::Indented}) {
    const std::string full = ViewJson(c, style);
    for (size_t capacity = 0; capacity <= full.size() + 1; ++capacity) {
      std::vector<char> buffer(capacity + 32, kGuard);
      size_t needed = 0;
      const size_t n = md::view::WriteDecodeJson(c, style, buffer.data(), capacity, &needed);
      EXPECT_EQ(needed, full.size() + 1);
      if (capacity <= full.size()) {
        EXPECT_EQ(n, 0u) << capacity;
        if (capacity > 0) {
          EXPECT_EQ(buffer[0], 0) << capacity;
        }
      } else {
        EXPECT_EQ(n, full.size());
        EXPECT_EQ(std::string(buffer.data()), full);
      }
      for (size_t i = capacity; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], kGuard) << capacity;
    }
  }
}

// Texts longer than the appender's 65535 octets go through several windows.
TEST(JsonOut, TextsBeyondOneWindow) {
  std::vector<uint8_t> octets(40000);
  for (size_t i = 0; i < octets.size(); ++i) octets[i] = static_cast<uint8_t>(i * 7);
  std::string hex;
  for (uint8_t o : octets) {
    static const char kDigits[] = "0123456789abcdef";
    hex += kDigits[o >> 4];
    hex += kDigits[o & 15];
  }
  const std::string want = "[\"" + hex + "\",\"" + hex + "\"]";
  for (const size_t capacity : {want.size() + 1, want.size() + 1000, size_t{200000}, want.size(), size_t{65535},
                                size_t{65536}, size_t{100}}) {
    std::vector<char> buffer(capacity + 16, kGuard);
    md::view::JsonOut out(buffer.data(), capacity, JsonStyle::Compact);
    out.BeginArray();
    out.Hex(octets.data(), octets.size());
    out.Hex(octets.data(), octets.size());
    out.EndArray();
    EXPECT_EQ(out.needed(), want.size());
    const size_t n = out.Finish();
    if (capacity > want.size()) {
      ASSERT_EQ(n, want.size()) << capacity;
      EXPECT_EQ(std::string(buffer.data(), n), want);
      EXPECT_EQ(buffer[n], 0);
    } else {
      EXPECT_EQ(n, 0u) << capacity;
      EXPECT_EQ(buffer[0], 0);
    }
    for (size_t i = capacity; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], kGuard) << capacity;
  }
}

TEST(JsonOut, Latin1Escapes) {
  std::vector<uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
  char buffer[4096];
  md::view::JsonOut out(buffer, sizeof buffer, JsonStyle::Compact);
  out.Latin1(all.data(), all.size());
  const size_t n = out.Finish();
  ASSERT_GT(n, 0u);
  Value v;
  ASSERT_EQ(mdtest::json::Check(std::string(buffer, n), &v), "");
  const std::vector<uint32_t> cps = mdtest::json::CodePoints(v.text);
  ASSERT_EQ(cps.size(), 256u);
  for (uint32_t i = 0; i < 256; ++i) EXPECT_EQ(cps[i], i);
  EXPECT_EQ(std::string(buffer, 9), R"("\u0000\u)");
}

}  // namespace
