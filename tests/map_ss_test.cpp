// The supplementary-service operations through the decode entry points: the
// registerSS, SS-ForBS-Code, SS-Info, interrogateSS, password and
// ss-InvocationNotification entries, the results that hold at most an
// extension container, and the peer vectors of these operations.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "map/ss.h"
#include "test_support.h"

using namespace md::ber;
using namespace md::map;
using md::entry::DecodeEntry;
using md::hex::Tlv;
using mdtest::Cat;
using mdtest::Code;
using mdtest::DecodeArg;
using mdtest::DecodeRes;
using mdtest::Hex;
using mdtest::RecordHex;

namespace {

using Bytes = std::vector<uint8_t>;

// These offsets pin the record layout at compile time, so inserting or widening a field ahead of
// forwardedToNumber or defaultPriority breaks the build.
static_assert(offsetof(RegisterSSArg, forwardedToNumber) == 5 && offsetof(RegisterSSArg, defaultPriority) == 41);
// Both members start at octet 1, so the alternatives share storage and a stored ssStatus overlays
// the start of genericServiceInfo. Read a member only after checking choice.
static_assert(offsetof(InterrogateSSRes, genericServiceInfo) == 1 && offsetof(InterrogateSSRes, ssStatus) == 1);
static_assert(offsetof(SSInvocationNotificationArg, ssEventSpecification) == 20);

// The extension container of the peer vectors.
constexpr const char* kExt = "3027a020300a06032a03040b0c0d0e0f300506032a0306300b06032a030515161718191aa1031f2021";

// --- registerSS argument ---------------------------------------------------------

TEST(RegisterSSArg, Elements) {
  struct Case {
    const char* why;
    const char* hex;
    uint8_t rc;
    // Expected presence flags, compared only for rows that decode. The zeros in failing rows are
    // placeholders and say nothing about the record.
    uint8_t hasBasic, hasNumber, hasNoReply, hasPriority;
  };
  // Two errors stand for an absent mandatory element: BER_ERR_NO_DATA when the contents end where
  // it should be, BER_ERR_MISSING when another element stands there. Numbers may have nine octets,
  // one leading octet plus eight of digits. Optional elements are matched in a fixed order, so one
  // that arrives after its turn is skipped like an unknown element and its flag stays 0.
  const Case cases[] = {
      {"ss-Code only", "30 03 04 01 21", BER_OK, 0, 0, 0, 0},
      {"ss-Code missing, parameter ends", "30 00", BER_ERR_NO_DATA, 0, 0, 0, 0},
      {"ss-Code missing, basic service first", "30 03 82 01 10", BER_ERR_MISSING, 0, 0, 0, 0},
      {"ss-Code of two octets", "30 04 04 02 21 22", BER_ERR_SIZE, 0, 0, 0, 0},
      {"forwardedToNumber of 12 octets", "30 11 04 01 21 84 0C 91 11 22 33 44 55 66 77 88 99 00 11", BER_ERR_SIZE,
       0, 0, 0, 0},
      {"forwardedToNumber of 9 octets", "30 0E 04 01 21 84 09 91 11 22 33 44 55 66 77 88", BER_OK, 0, 1, 0, 0},
      {"forwardedToNumber of one octet", "30 06 04 01 21 84 01 91", BER_OK, 0, 1, 0, 0},
      {"empty forwardedToNumber", "30 05 04 01 21 84 00", BER_ERR_LENGTH, 0, 0, 0, 0},
      {"nbrUser [8] after defaultPriority [7] skipped", "30 0C 04 01 21 85 01 14 87 01 05 88 01 02", BER_OK, 0, 0,
       1, 1},
      {"noReplyConditionTime [5] before forwardedToNumber [4]: the number skipped",
       "30 0C 04 01 21 85 01 14 84 04 91 21 43 F5", BER_OK, 0, 0, 1, 0},
      {"teleservice and noReplyConditionTime", "30 09 04 01 21 83 01 11 85 01 14", BER_OK, 1, 0, 1, 0},
      {"indefinite form", "30 80 04 01 21 83 01 11 00 00", BER_OK, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + c.hex);
    auto d = DecodeArg(10, 2, c.hex);
    EXPECT_EQ(Code(d.code), Code(c.rc));
    // A failed decode is held to its return code alone here, because the table makes no promise
    // about fields stored before the error.
    if (c.rc != BER_OK) continue;
    const RegisterSSArg& a = d.param->registerSSArg;
    // Every row that decodes carries ss-Code 21, so the value needs no table column.
    EXPECT_EQ(a.ssCode, 0x21);
    EXPECT_EQ(a.hasBasicService, c.hasBasic);
    EXPECT_EQ(a.hasForwardedToNumber, c.hasNumber);
    // No row contains element [6], so this flag must stay clear whatever is skipped around it.
    EXPECT_EQ(a.hasForwardedToSubaddress, 0);
    EXPECT_EQ(a.hasNoReplyConditionTime, c.hasNoReply);
    EXPECT_EQ(a.hasDefaultPriority, c.hasPriority);
  }
}

// --- eraseSS, activateSS, deactivateSS, interrogateSS arguments ------------------

TEST(SSForBSCode, OneDecoderForFourOperations) {
  for (uint8_t opcode : {11, 12, 13, 14}) {
    SCOPED_TRACE(static_cast<int>(opcode));
    auto d = DecodeArg(opcode, 2, "3006040121830111");
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    EXPECT_EQ(d.param->ssForBSCode.ssCode, 0x21);
    EXPECT_EQ(d.param->ssForBSCode.hasBasicService, 1);
    EXPECT_EQ(RecordHex(d.param->ssForBSCode.basicService), "01 11");
    // ESS-A01
    auto e = DecodeArg(opcode, 2, "3003040112");
    ASSERT_EQ(Code(e.code), Code(BER_OK));
    EXPECT_EQ(e.param->ssForBSCode.ssCode, 0x12);
    EXPECT_EQ(e.param->ssForBSCode.hasBasicService, 0);
  }
  const mdtest::CodeCase cases[] = {
      {"longFTN-Supported [4] skipped", "30 05 04 01 21 84 00", BER_OK},
      {"ss-Code missing, parameter ends", "30 00", BER_ERR_NO_DATA},
      {"ss-Code missing, basic service first", "30 03 83 01 11", BER_ERR_MISSING},
      {"basic service of two octets", "30 07 04 01 21 82 02 10 11", BER_ERR_SIZE},
      {"basic service running past the SEQUENCE", "30 05 04 01 21 82 01 10", BER_ERR_NO_DATA},
  };
  mdtest::ExpectCodes(DecodeEntry::Argument, 13, 3, cases);
}

// --- registerSS, eraseSS, activateSS, deactivateSS results -------------------------

TEST(SSInfoResult, PeerVectorsInEveryResultSlot) {
  // Each of the four opcodes has its own result entry, so the loop catches one that is wired to a
  // different decoder.
  for (uint8_t opcode : {10, 11, 12, 13}) {
    SCOPED_TRACE(static_cast<int>(opcode));
    // RSS-R01 and ESS-R01: ss-Data [3] { ss-Code clir }.
    auto d = DecodeRes(opcode, 2, "a303040112");
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    EXPECT_EQ(d.param->ssInfo.choice, 3);
    EXPECT_EQ(d.param->ssInfo.ssData.hasSsCode, 1);
    EXPECT_EQ(d.param->ssInfo.ssData.ssCode, 0x12);
    // The same contents under A4 match no alternative of this CHOICE, which is reported as
    // BER_ERR_OVERRUN.
    EXPECT_EQ(Code(DecodeRes(opcode, 2, "a403040112").code), Code(BER_ERR_OVERRUN));
  }
}

// The list length 19 (25 octets) covers a feature of 17 octets and one of 8, headers included. The
// second carries just a basic service and a status, so its values must not be mixed up with those
// of the first.
TEST(SSInfoResult, ForwardingInfoWithTwoFeatures) {
  auto d = DecodeRes(10, 3, "a01e0401213019300f8301118401058504912143f58701143006820110840107");
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  const ForwardingInfo& f = d.param->ssInfo.forwardingInfo;
  // An untouched record also has choice 0, so this check proves little alone; the ss-Code and the
  // list below show that the alternative was stored.
  EXPECT_EQ(d.param->ssInfo.choice, 0);
  EXPECT_EQ(f.hasSsCode, 1);
  EXPECT_EQ(f.ssCode, 0x21);
  ASSERT_EQ(f.forwardingFeatureList.count, 2);
  // Tags differ from the registerSS argument: in a forwarding feature [7] is the no-reply time and
  // [4] the status, while there [5] is the time and [7] the priority. The value 14 is hexadecimal,
  // 20 in decimal.
  EXPECT_EQ(f.forwardingFeatureList.entries[0].noReplyConditionTime, 0x14);
  EXPECT_EQ(RecordHex(f.forwardingFeatureList.entries[1].basicService), "00 10");
  EXPECT_EQ(f.forwardingFeatureList.entries[1].ssStatus, 7);
}

// --- interrogateSS result ----------------------------------------------------------

TEST(InterrogateSSRes, Alternatives) {
  struct Case {
    const char* why;
    const char* hex;
    uint8_t rc;
    uint8_t choice;
  };
  // The whole identifier octet is compared, so 81 is accepted while A1, the same tag number in
  // constructed form, is not. Unmatched identifiers give BER_ERR_OVERRUN, and a matched
  // alternative with a bad length gives BER_ERR_SIZE.
  const Case cases[] = {
      {"ss-Status [0]", "80 01 05", BER_OK, 0},
      {"forwardedToNumber [1]", "81 04 91 21 43 F5", BER_OK, 1},
      {"forwardedToNumber [1] of ten octets", "81 0A 91 11 22 33 44 55 66 77 88 99", BER_ERR_SIZE, 0},
      {"ss-Status of two octets", "80 02 05 05", BER_ERR_SIZE, 0},
      {"tag 0xA1", "A1 03 04 01 01", BER_ERR_OVERRUN, 0},
      {"tag 0x30", "30 03 04 01 01", BER_ERR_OVERRUN, 0},
      {"tag 0xA5", "A5 03 04 01 01", BER_ERR_OVERRUN, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + c.hex);
    auto d = DecodeRes(14, 3, c.hex);
    EXPECT_EQ(Code(d.code), Code(c.rc));
    // Choice is checked for failing rows too. The ten-octet number matches alternative 1 yet
    // leaves 0, so choice is written only once the alternative has decoded.
    EXPECT_EQ(d.param->interrogateSSRes.choice, c.choice);
  }
  // The table checks just the choice, so the number is decoded once more for its stored form: 21
  // 43 F5 is six half-octets less one filler, hence the count 05.
  auto ftn = DecodeRes(14, 3, "81 04 91 21 43 F5");
  EXPECT_EQ(RecordHex(ftn.param->interrogateSSRes.forwardedToNumber), "91 05 21 43 F5 FF FF FF FF FF");
}

// The decode entry stores the version only for a first octet 0xA4, and only
// for the interrogateSS result.
TEST(InterrogateSSRes, VersionStoredByTheDecodeEntry) {
  {
    SCOPED_TRACE("0x80 first: nothing stored where the version would be");
    auto d = DecodeRes(14, 3, "80 02 05 05");  // fails before storing ssStatus
    EXPECT_EQ(Code(d.code), Code(BER_ERR_SIZE));
    EXPECT_EQ(d.param->interrogateSSRes.genericServiceInfo.version, 0);
  }
  {
    SCOPED_TRACE("0xA4 first: stored before the decoder runs, kept when it fails");
    // The inner tag 0A stands where the ss-Status 04 is expected, which makes the decoder fail
    // after the entry has already written the version.
    auto d = DecodeRes(14, 3, "A4 03 0A 01 01");
    EXPECT_EQ(Code(d.code), Code(BER_ERR_MISSING));
    EXPECT_EQ(d.param->interrogateSSRes.genericServiceInfo.version, 3);
  }
  {
    SCOPED_TRACE("another opcode's result starting with 0xA4");
    auto d = DecodeRes(10, 3, "A4 03 04 01 05");
    EXPECT_EQ(Code(d.code), Code(BER_ERR_OVERRUN));
    // The whole parameter is compared with zero, since a stray version octet could land in storage
    // that the ssInfo members give another meaning.
    EXPECT_TRUE(mdtest::IsZero(d.param.get(), sizeof(md::entry::MapParam)));
  }
  {
    SCOPED_TRACE("the interrogateSS argument starting with 0xA4");
    auto d = DecodeArg(14, 3, "A4 03 04 01 05");
    EXPECT_EQ(Code(d.code), Code(BER_OK));  // SS-ForBS-Code reads its outer identifier unchecked
    EXPECT_EQ(d.param->ssForBSCode.ssCode, 0x05);
  }
}

// The high-tag form BF A4 names the same alternative, but the decode entry
// compares the raw first octet: no version is stored, and version 0 has no
// GenericServiceInfo form.
TEST(InterrogateSSRes, HighTagGenericServiceInfoHasNoVersion) {
  for (uint8_t version : {1, 2, 3}) {
    SCOPED_TRACE(static_cast<int>(version));
    auto d = DecodeRes(14, version, "BF A4 03 04 01 05");
    EXPECT_EQ(Code(d.code), Code(BER_ERR_FORM));
    EXPECT_EQ(d.param->interrogateSSRes.genericServiceInfo.version, 0);
    EXPECT_EQ(d.param->interrogateSSRes.choice, 0);
    // The same contents and version under the plain A4 identifier decode, so the failure above
    // comes from the identifier form alone.
    auto low = DecodeRes(14, version, "A4 03 04 01 05");
    EXPECT_EQ(Code(low.code), Code(BER_OK));
    EXPECT_EQ(low.param->interrogateSSRes.genericServiceInfo.version, version);
  }
}

// --- passwords and the sendIdentification argument ------------------------------

TEST(Password, Values) {
  struct Case {
    const char* why;
    DecodeEntry component;
    uint8_t opcode;
    uint8_t version;
    const char* hex;
    uint8_t rc;
    const char* stored;  // the record, when it decodes
  };
  const DecodeEntry A = DecodeEntry::Argument, R = DecodeEntry::Result;
  const Case cases[] = {
      {"GPW-R01 getPassword result", R, 18, 2, "120430313233", BER_OK, "30 31 32 33"},
      {"RPW-R01 registerPassword result", R, 17, 2, "120430313233", BER_OK, "30 31 32 33"},
      {"three octets padded", R, 18, 2, "12 03 30 31 32", BER_OK, "30 31 32 FF"},
      {"five octets", R, 17, 2, "12 05 30 31 32 33 34", BER_ERR_SIZE, nullptr},
      {"empty", R, 17, 2, "12 00", BER_ERR_SIZE, nullptr},
      {"tag not examined", R, 18, 3, "04 04 01 02 03 04", BER_OK, "01 02 03 04"},
      {"SID-A01 TMSI", A, 55, 2, "040401020304", BER_OK, "01 02 03 04"},
      {"version-3 argument of four content octets, stored raw", A, 55, 3, "30 04 01 02 03 04", BER_OK,
       "01 02 03 04"},
      {"element running past the parameter", A, 55, 2, "04 04 01 02 03", BER_ERR_NO_DATA, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + c.hex);
    auto d = mdtest::Decode(c.component, c.opcode, c.version, Hex(c.hex));
    EXPECT_EQ(Code(d.code), Code(c.rc));
    if (c.stored) {
      EXPECT_EQ(RecordHex(d.param->password), c.stored);
    }
  }
}

// SID-A02 is the version-3 SendIdentificationArg SEQUENCE, 82 content octets:
// only a TMSI of at most 4 octets is read.
TEST(Password, Version3SendIdentificationArgIsRejected) {
  auto d = DecodeArg(55, 3,
                     std::string("305204040102030402010205003027a020300a06032a03040b0c0d0e0f300506032a0306300b06"
                                 "032a030515161718191aa1031f20210404912232f48005106142014d81010482008304912232f5840401020304"));
  // As the outer tag is not examined, the SEQUENCE length 52 (82 octets) is measured against the
  // four-octet limit, and decoding stops before any inner element is considered.
  EXPECT_EQ(Code(d.code), Code(BER_ERR_SIZE));
}

TEST(PasswordArguments, RegisterAndGetPassword) {
  auto rpw = DecodeArg(17, 2, "040171");  // RPW-A01
  ASSERT_EQ(Code(rpw.code), Code(BER_OK));
  EXPECT_EQ(rpw.param->registerPasswordArg.ssCode, 0x71);
  // The bare ss-Code must be exactly one octet here as well, so a second one is a size error and
  // not ignored.
  EXPECT_EQ(Code(DecodeArg(17, 2, "04 02 71 72").code), Code(BER_ERR_SIZE));

  auto gpw = DecodeArg(18, 2, "0a0102");  // GPW-A01
  ASSERT_EQ(Code(gpw.code), Code(BER_OK));
  EXPECT_EQ(gpw.param->getPasswordArg.guidanceInfo, 2u);
  // The value would still be 2 with a leading zero octet, but the enumerated value is accepted in
  // one octet only. Its wrong lengths give BER_ERR_LENGTH, not the BER_ERR_SIZE of the octet
  // strings.
  EXPECT_EQ(Code(DecodeArg(18, 2, "0A 02 00 02").code), Code(BER_ERR_LENGTH));
  EXPECT_EQ(Code(DecodeArg(18, 2, "0A 00").code), Code(BER_ERR_LENGTH));
}

// --- ss-InvocationNotification argument -----------------------------------------

Bytes Ssin(const Bytes& content) { return Tlv(0x30, content); }
// Each fragment is a complete element with its own header, so a case can drop or reorder one and
// Ssin computes the outer length anew.
const Bytes kImsi = Hex("80 03 21 43 65");
const Bytes kMsisdn = Hex("81 04 91 21 43 F5");
const Bytes kEvent = Hex("82 01 21");
Bytes Events(size_t n) {
  Bytes list;
  // Each entry takes five octets, so Events(2) yields A3 0A followed by ten octets. The number 21
  // F3 holds three digits and a filler.
  for (size_t i = 0; i < n; ++i) list = Cat({list, Hex("04 03 91 21 F3")});
  return Tlv(0xA3, list);
}

TEST(SSInvocationNotificationArg, Elements) {
  auto d = mdtest::Decode(DecodeEntry::Argument, 72, 3,
                          Cat({Ssin(Cat({kImsi, kMsisdn, kEvent, Events(2), Tlv(0xA4, Hex(kExt))}))}));
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  const SSInvocationNotificationArg& a = d.param->ssInvocationNotificationArg;
  EXPECT_EQ(mdtest::ToHex(a.imsi, 8), "21 43 65 FF FF FF FF FF");
  EXPECT_EQ(RecordHex(a.msisdn), "91 05 21 43 F5 FF FF FF FF FF");
  EXPECT_EQ(a.ssEvent, 0x21);
  EXPECT_EQ(a.hasSsEventSpecification, 1);
  ASSERT_EQ(a.ssEventSpecification.count, 2);
  EXPECT_EQ(a.ssEventSpecification.entries[1].digitCount, 3);

  const mdtest::CodeCase cases[] = {
      {"mandatory elements only", Ssin(Cat({kImsi, kMsisdn, kEvent})), BER_OK},
      {"one event", Ssin(Cat({kImsi, kMsisdn, kEvent, Events(1)})), BER_OK},
      {"three events", Ssin(Cat({kImsi, kMsisdn, kEvent, Events(3)})), BER_ERR_TOO_MANY},
      {"b-subscriberNumber [5] skipped", Ssin(Cat({kImsi, kMsisdn, kEvent, Hex("85 03 91 21 F3")})), BER_OK},
      {"imsi missing, parameter ends", Hex("30 00"), BER_ERR_NO_DATA},
      {"imsi missing, msisdn first", Ssin(Cat({kMsisdn, kEvent})), BER_ERR_MISSING},
      {"msisdn missing, parameter ends", Ssin(kImsi), BER_ERR_NO_DATA},
      {"msisdn missing, ss-Event follows", Ssin(Cat({kImsi, kEvent})), BER_ERR_MISSING},
      {"ss-Event missing, parameter ends", Ssin(Cat({kImsi, kMsisdn})), BER_ERR_NO_DATA},
      {"ss-Event missing, event list follows", Ssin(Cat({kImsi, kMsisdn, Events(1)})), BER_ERR_MISSING},
      {"imsi of nine octets", Ssin(Cat({Hex("80 09 11 11 11 11 11 11 11 11 11"), kMsisdn, kEvent})), BER_ERR_SIZE},
      {"empty event list", Ssin(Cat({kImsi, kMsisdn, kEvent, Hex("A3 00")})), BER_ERR_NO_DATA},
      {"an event list under another tag skipped", Ssin(Cat({kImsi, kMsisdn, kEvent, Hex("83 05 04 03 91 21 F3")})), BER_OK},
  };
  mdtest::ExpectCodes(DecodeEntry::Argument, 72, 3, cases);
}

// --- results without content beyond an extension container -----------------------

TEST(ExtensionOnlyRes, VersionTableInEverySlot) {
  struct Case {
    const char* why;
    uint8_t version;
    const char* hex;
    uint8_t rc;
  };
  // The container is 41 octets, hence the outer length 29. The string must outlive the table,
  // whose row keeps a pointer into it.
  const std::string ext = std::string("3029") + kExt;
  // Versions 1 and 2 succeed even on octets that are not valid BER. For version 3, an element is
  // bounded by its SEQUENCE: in 30 02 04 05 the five octets exist in the parameter but lie beyond
  // the end of the SEQUENCE, so they do not count. A SEQUENCE that itself exceeds the parameter
  // has a separate code.
  const Case cases[] = {
      {"version 1: nothing read", 1, "FF FF FF", BER_OK},
      {"version 2: nothing read", 2, "30 05 04 01", BER_OK},
      {"version 3: empty SEQUENCE", 3, "30 00", BER_OK},
      {"version 3: extension container", 3, ext.c_str(), BER_OK},
      {"version 3: unknown element skipped", 3, "30 03 04 01 00", BER_OK},
      {"version 3: element running past the SEQUENCE", 3, "30 02 04 05 00 00 00 00 00", BER_ERR_NO_DATA},
      {"version 3: SEQUENCE running past the parameter", 3, "30 05 30 00", BER_ERR_END_NO_DATA},
      {"version 3: indefinite, closed", 3, "30 80 30 00 00 00", BER_OK},
      {"version 4: non-empty", 4, "30 00", BER_ERR_VERSION},
      {"version 0: non-empty", 0, "30 00", BER_ERR_VERSION},
  };
  for (uint8_t opcode : {6, 66, 72}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(opcode) + ", " + c.why + ": " + c.hex);
      auto d = DecodeRes(opcode, c.version, c.hex);
      EXPECT_EQ(Code(d.code), Code(c.rc));
      // This holds for successful rows as well: the extension container is walked for its
      // structure and leaves no trace in the record.
      EXPECT_TRUE(mdtest::IsZero(d.param.get(), sizeof(md::entry::MapParam))) << "nothing stored";
    }
  }
}

}  // namespace
