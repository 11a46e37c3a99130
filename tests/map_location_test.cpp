// The location-management decoders, through the decode entry points with the
// operation code and the version: each entry's minimal and full parameters,
// missing and misplaced elements, the version tables and the list
// capacities; their peer vectors are in peer_vectors_test.cpp.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "map/location.h"
#include "test_support.h"

using namespace md::ber;
using namespace md::map;
using md::entry::DecodeEntry;
using md::hex::Bytes;
using md::hex::Tlv;
using mdtest::Cat;
using mdtest::Code;
using mdtest::Hex;
using mdtest::RecordHex;
using mdtest::ToHex;

namespace {

// The layout is fixed at compile time, up to the last flag. An 8-octet IMSI puts locationInfo at
// 8; its choice octet and 10-octet number lead to 19, and the VLR number to 29. Flag and 4-octet
// lmsi give 34. Another flag and two octets of vlrCapability give 37.
static_assert(offsetof(UpdateLocationArg, locationInfo) == 8 && offsetof(UpdateLocationArg, vlrNumber) == 19 &&
              offsetof(UpdateLocationArg, hasLmsi) == 29 && offsetof(UpdateLocationArg, hasVlrCapability) == 34 &&
              offsetof(UpdateLocationArg, hasPrivateElement5) == 37);
// The form octet comes first, so identity starts at 1. Inside it a choice octet and the 8-octet
// IMSI put lmsi at 9, which makes identity 13 octets long. With one flag behind it, 1 + 13 + 1 =
// 15.
static_assert(offsetof(CancelLocationArg, identity) == 1 && offsetof(Identity, lmsi) == 9 &&
              offsetof(CancelLocationArg, cancellationType) == 15);
// The 10-octet number and a flag give 11. The list takes a count octet and 50 entries of 8 octets,
// 401 in all, so it ends at 412, and one more flag leads to 413. A change of the list capacity
// moves this offset.
static_assert(offsetof(ResetArg, hlrList) == 11 && offsetof(ResetArg, networkResource) == 413);
// IMSI and flag give 8 + 1 = 9; a 16-octet rand and a 4-octet sres give 20.
static_assert(offsetof(SendIdentificationRes, authenticationSetList) == 9 && offsetof(AuthenticationSet, kc) == 20);

using md::hex::Seq;
// Builds one element from a tag and hex content. The length comes from the content, so the cases
// below cannot carry a wrong length by accident; those that need one are written out with Hex.
Bytes El(uint8_t tag, const char* hex) { return Tlv(tag, Hex(hex)); }

// Five octets, fewer than the 8 of the field, so each check against kImsiField also checks the FF
// padding.
const Bytes kImsi = El(0x04, "11 11 21 22 22");
// Besides the hlr-Number this element serves as vlr-Number, sgsn-Number and
// originatingEntityNumber, since all of them use the universal tag 0x04.
const Bytes kAddr = El(0x04, "91 21 43 F5");
const char* kImsiField = "11 11 21 22 22 FF FF FF";
// The second octet, 05, is not in the input: it is the digit count. The octets 21 43 F5 hold six
// half-octets, and the F is filler. The remaining five octets are padding.
const char* kAddrField = "91 05 21 43 F5 FF FF FF FF FF";

// An extension container as the peer vectors carry it.
const char* kExt = "3027a020300a06032a03040b0c0d0e0f300506032a0306300b06032a030515161718191aa1031f2021";

// One row for RunCases, for parameters where only the result code matters.
struct Case {
  std::string why;
  Bytes octets;
  uint8_t rc;
};

// Runs every case in one slot and version; returns the decodes for checks of
// their fields.
void RunCases(DecodeEntry component, uint8_t opcode, uint8_t version, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why + ": " + ToHex(c.octets));
    auto d = mdtest::Decode(component, opcode, version, c.octets);
    EXPECT_EQ(Code(d.code), Code(c.rc));
  }
}

mdtest::Decoded Arg(uint8_t opcode, uint8_t version, const Bytes& b) {
  return mdtest::Decode(DecodeEntry::Argument, opcode, version, b);
}
mdtest::Decoded Res(uint8_t opcode, uint8_t version, const Bytes& b) {
  return mdtest::Decode(DecodeEntry::Result, opcode, version, b);
}

// --- updateLocation ---------------------------------------------------------

const Bytes kMsc = El(0x81, "91 22 22 F8");

TEST(UpdateLocationArg, FullParameter) {
  // The elements stand in the order in which the decoder looks for them. The empty 0x30 between
  // the private NULL and vlr-Capability is an extension container, which is passed over without
  // ending the walk.
  auto d = Arg(2, 3,
               Seq({kImsi, kMsc, kAddr, El(0x8A, "01 02 03 04"), El(0xC5, ""), El(0x30, ""),
                    El(0xA6, "80 02 06 C0")}));
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  const UpdateLocationArg& a = d.param->updateLocationArg;
  EXPECT_EQ(ToHex(a.imsi, 8), kImsiField);
  // The choice follows the tag: 0x81 is the msc-Number and gives 1, while 0x80 is the
  // roamingNumber and gives 0.
  EXPECT_EQ(a.locationInfo.choice, 1);
  EXPECT_EQ(RecordHex(a.locationInfo.number), "91 05 22 22 F8 FF FF FF FF FF");
  EXPECT_EQ(RecordHex(a.vlrNumber), kAddrField);
  EXPECT_EQ(a.hasLmsi, 1);
  EXPECT_EQ(ToHex(a.lmsi, 4), "01 02 03 04");
  EXPECT_EQ(a.hasPrivateElement5, 1);
  EXPECT_EQ(a.hasVlrCapability, 1);
  EXPECT_EQ(a.vlrCapability.hasSupportedCamelPhases, 1);
  // In 80 02 06 C0 the octet 06 says that six bits of C0 are unused, which leaves the bits 1 and
  // 1. They set the two lowest bits of the field, 0x03.
  EXPECT_EQ(a.vlrCapability.supportedCamelPhases, 0x03);
}

TEST(UpdateLocationArg, ElementsAndOrder) {
  struct Flags {
    uint8_t choice, hasLmsi, hasPrivate, hasVlrCapability;
  };
  // A table of its own, because success alone would not show whether an element was decoded or
  // skipped.
  struct OrderCase {
    const char* why;
    Bytes octets;
    uint8_t rc;
    Flags flags;
  };
  // After the three mandatory elements the walk only goes forward. An element that comes too late
  // is skipped together with everything behind it, and the decode still succeeds; thus lmsi is
  // lost after vlr-Capability or after the private NULL. Errors inside an element that is in place
  // do count, such as 5 octets of lmsi or 24 bits of supportedCamelPhases.
  const std::vector<OrderCase> cases = {
      {"mandatory elements, msc-Number", Seq({kImsi, kMsc, kAddr}), BER_OK, {1, 0, 0, 0}},
      {"roamingNumber [0]", Seq({kImsi, El(0x80, "91 22 22 F0"), kAddr}), BER_OK, {0, 0, 0, 0}},
      {"locationInfo under [2]", Seq({kImsi, El(0x82, "91 22 22 F0"), kAddr}), BER_ERR_MISSING, {0, 0, 0, 0}},
      {"vlr-Capability before lmsi: lmsi skipped with the rest",
       Seq({kImsi, kMsc, kAddr, El(0xA6, "80 02 06 C0"), El(0x8A, "01 02 03 04")}), BER_OK, {1, 0, 0, 1}},
      {"private NULL before lmsi: lmsi skipped", Seq({kImsi, kMsc, kAddr, El(0xC5, ""), El(0x8A, "01 02 03 04")}),
       BER_OK, {1, 0, 1, 0}},
      {"later elements of the standard skipped", Seq({kImsi, kMsc, kAddr, El(0x8A, "01"), El(0x8B, ""), El(0x8F, "")}),
       BER_OK, {1, 1, 0, 0}},
      {"private NULL with content", Seq({kImsi, kMsc, kAddr, El(0xC5, "00")}), BER_ERR_LENGTH, {1, 0, 0, 0}},
      {"lmsi of 5 octets", Seq({kImsi, kMsc, kAddr, El(0x8A, "01 02 03 04 05")}), BER_ERR_SIZE, {1, 0, 0, 0}},
      {"supportedCamelPhases of 24 bits", Seq({kImsi, kMsc, kAddr, El(0xA6, "80 04 00 FF FF FF")}), BER_ERR_BITS,
       {1, 0, 0, 0}},
      {"imsi of 9 octets", Seq({El(0x04, "11 11 11 11 11 11 11 11 11"), kMsc, kAddr}), BER_ERR_SIZE, {0, 0, 0, 0}},
      {"imsi missing", Seq({kMsc, kAddr}), BER_ERR_MISSING, {0, 0, 0, 0}},
      {"locationInfo missing, parameter ends", Seq({kImsi}), BER_ERR_NO_DATA, {0, 0, 0, 0}},
      {"vlr-Number missing, parameter ends", Seq({kImsi, kMsc}), BER_ERR_NO_DATA, {1, 0, 0, 0}},
      {"vlr-Number missing, lmsi follows", Seq({kImsi, kMsc, El(0x8A, "01")}), BER_ERR_MISSING, {1, 0, 0, 0}},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + ToHex(c.octets));
    auto d = Arg(2, 2, c.octets);
    // Fatal, because after an unexpected code the fields below say nothing useful. It ends the
    // whole test, so later rows do not run.
    ASSERT_EQ(Code(d.code), Code(c.rc));
    // Failed decodes are checked by code only, so the flags in those rows are not compared.
    if (c.rc != BER_OK) continue;
    const UpdateLocationArg& a = d.param->updateLocationArg;
    EXPECT_EQ(a.locationInfo.choice, c.flags.choice);
    EXPECT_EQ(a.hasLmsi, c.flags.hasLmsi);
    EXPECT_EQ(a.hasPrivateElement5, c.flags.hasPrivate);
    EXPECT_EQ(a.hasVlrCapability, c.flags.hasVlrCapability);
  }
}

TEST(UpdateLocationRes, VersionTable) {
  // The address element by itself, with no SEQUENCE around it, which is how version 1 sends the
  // result.
  const Bytes bare = Hex("04 04 91 90 78 F6");
  const Bytes sequence = Seq({El(0x04, "91 90 78 F6")});
  struct VersionCase {
    uint8_t version;
    Bytes octets;
    uint8_t rc;
    uint8_t form;
    // Null in the rows that fail; the loop then stops after the result code.
    const char* hlrNumber;
  };
  // The version picks the form: 1 takes the outer element's content as the address, 2 and 3 look
  // for an address element inside it. Versions 0 and 4 succeed without reading: even the lone
  // octet FF passes, and the record stays zero. In row two the content 04 04 91 90 78 F6 is the
  // address, so the first 04 lands in the first field and the other five octets count 9 digits. In
  // the last row 90 has no filler half, hence the count 02.
  const std::vector<VersionCase> cases = {
      {1, bare, BER_OK, 1, "91 05 90 78 F6 FF FF FF FF FF"},
      // Version 1 reads whatever the identifier: the SEQUENCE's content is
      // the address.
      {1, sequence, BER_OK, 1, "04 09 04 91 90 78 F6 FF FF FF"},
      {2, sequence, BER_OK, 2, "91 05 90 78 F6 FF FF FF FF FF"},
      {3, sequence, BER_OK, 2, "91 05 90 78 F6 FF FF FF FF FF"},
      // The first content octet 0x91 is taken for the identifier.
      {2, bare, BER_ERR_MISSING, 0, nullptr},
      {3, bare, BER_ERR_MISSING, 0, nullptr},
      {0, bare, BER_OK, 0, "00 00 00 00 00 00 00 00 00 00"},
      {4, Hex("FF"), BER_OK, 0, "00 00 00 00 00 00 00 00 00 00"},
      {1, Hex("04 0A 91 11 11 11 11 11 11 11 11 11"), BER_ERR_SIZE, 0, nullptr},
      {2, Seq({El(0x04, "91 90"), Hex(kExt), El(0x05, "")}), BER_OK, 2, "91 02 90 FF FF FF FF FF FF FF"},
  };
  for (const VersionCase& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.version) + ": " + ToHex(c.octets));
    auto d = Res(2, c.version, c.octets);
    ASSERT_EQ(Code(d.code), Code(c.rc));
    if (!c.hlrNumber) continue;
    EXPECT_EQ(d.param->updateLocationRes.form, c.form);
    EXPECT_EQ(RecordHex(d.param->updateLocationRes.hlrNumber), c.hlrNumber);
  }
}

// --- cancelLocation ---------------------------------------------------------

TEST(CancelLocationArg, VersionTable) {
  // The SEQUENCE holds 7 octets of IMSI element and 6 of lmsi element, which makes the length 0D.
  const Bytes withLmsi = Hex("30 0D 04 05 11 11 21 22 22 04 04 00 03 62 27");
  struct VersionCase {
    uint8_t version;
    Bytes octets;
    uint8_t rc;
    uint8_t form, choice;
    const char* lmsi;
  };
  // Versions 1 and 2 read the identity as the whole parameter: tag 0x04 is a bare IMSI, 0x30 an
  // IMSI with lmsi, and another tag is BER_ERR_OVERRUN. Both report form 2. Version 3 expects the
  // identity inside an outer SEQUENCE, where an unknown tag is BER_ERR_MISSING. Inside the 0x30
  // form lmsi is mandatory: its absence is BER_ERR_NO_DATA at the end and BER_ERR_MISSING before
  // another element.
  const std::vector<VersionCase> cases = {
      {1, kImsi, BER_OK, 2, 0, "00 00 00 00"},
      {2, kImsi, BER_OK, 2, 0, "00 00 00 00"},
      {2, withLmsi, BER_OK, 2, 1, "00 03 62 27"},
      // Version 3 reads the same octets as its SEQUENCE: the IMSI is the
      // identity and the lmsi behind it is skipped as extension.
      {3, withLmsi, BER_OK, 3, 0, "00 00 00 00"},
      {3, Tlv(0xA3, Cat({Seq({kImsi, El(0x04, "01 02 03 04")}), El(0x0A, "01")})), BER_OK, 3, 1, "01 02 03 04"},
      {0, withLmsi, BER_OK, 0, 0, "00 00 00 00"},
      {4, Hex("80 01 00"), BER_OK, 0, 0, "00 00 00 00"},
      {2, Hex("80 05 11 11 21 22 22"), BER_ERR_OVERRUN, 0, 0, nullptr},
      {3, Hex("A3 03 80 01 00"), BER_ERR_MISSING, 0, 0, nullptr},
      {2, Hex("30 07 04 05 11 11 21 22 22"), BER_ERR_NO_DATA, 0, 0, nullptr},
      {2, Hex("30 09 04 05 11 11 21 22 22 05 00"), BER_ERR_MISSING, 0, 0, nullptr},
      {2, Hex("30 0E 04 05 11 11 21 22 22 04 05 01 02 03 04 05"), BER_ERR_SIZE, 0, 0, nullptr},
  };
  for (const VersionCase& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.version) + ": " + ToHex(c.octets));
    auto d = Arg(3, c.version, c.octets);
    ASSERT_EQ(Code(d.code), Code(c.rc));
    const CancelLocationArg& a = d.param->cancelLocationArg;
    // form is written only after a successful decode.
    EXPECT_EQ(a.form, c.form);
    // Rows that fail have no expected lmsi and end here, after code and form have been checked.
    if (!c.lmsi) continue;
    EXPECT_EQ(a.identity.choice, c.choice);
    EXPECT_EQ(ToHex(a.identity.lmsi, 4), c.lmsi);
    // Versions 0 and 4 decode nothing, so with form 0 the IMSI is zero and cannot match the padded
    // field.
    if (c.form != 0) {
      EXPECT_EQ(ToHex(a.identity.imsi, 8), kImsiField);
    }
  }
}

TEST(CancelLocationArg, CancellationType) {
  // The outer tag is 0xA3, the form version 3 uses in the full parameter. The extension container
  // and the element 0x80 behind cancellationType are skipped.
  auto d = Arg(3, 3, Tlv(0xA3, Cat({kImsi, El(0x0A, "01"), Hex(kExt), El(0x80, "00")})));
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  EXPECT_EQ(d.param->cancelLocationArg.hasCancellationType, 1);
  EXPECT_EQ(d.param->cancelLocationArg.cancellationType, 1u);
  // The value would still be 1, but the element must have exactly one content octet.
  EXPECT_EQ(Code(Arg(3, 3, Tlv(0xA3, Cat({kImsi, El(0x0A, "00 01")}))).code), Code(BER_ERR_LENGTH));
}

// --- purgeMS ----------------------------------------------------------------

TEST(PurgeMSArg, VersionTable) {
  // The older form gives the VLR number the universal tag 0x04 and has no place for an SGSN
  // number.
  const Bytes v2 = Seq({kImsi, kAddr});
  // The version-3 form uses the context tags 0x80 and 0x81, so the two numbers can be told apart.
  const Bytes v3 = Tlv(0xA3, Cat({kImsi, El(0x80, "91 21 43 F5"), El(0x81, "91 65 87"), Hex(kExt)}));
  struct VersionCase {
    uint8_t version;
    Bytes octets;
    uint8_t rc;
    uint8_t hasVlr, hasSgsn;
  };
  // Only the IMSI is mandatory, so a parameter of the wrong form still decodes: the IMSI is read,
  // the next tag is not known, and both flags stay 0. With versions 0 and 4 not even the IMSI is
  // looked at, as FF FF passes.
  const std::vector<VersionCase> cases = {
      {1, v2, BER_OK, 1, 0},
      {2, v2, BER_OK, 1, 0},
      {2, Seq({kImsi}), BER_OK, 0, 0},
      {3, Seq({kImsi}), BER_OK, 0, 0},
      {3, v3, BER_OK, 1, 1},
      // Each form's tags are unknown to the other: the walk ends there.
      {2, v3, BER_OK, 0, 0},
      {3, v2, BER_OK, 0, 0},
      {0, v2, BER_OK, 0, 0},
      {4, Hex("FF FF"), BER_OK, 0, 0},
      {2, Seq({El(0x04, "11 11 11 11 11 11 11 11 11")}), BER_ERR_SIZE, 0, 0},
      {2, Seq({El(0x80, "11")}), BER_ERR_MISSING, 0, 0},
      {3, Hex("30 00"), BER_ERR_NO_DATA, 0, 0},
  };
  for (const VersionCase& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.version) + ": " + ToHex(c.octets));
    auto d = Arg(67, c.version, c.octets);
    ASSERT_EQ(Code(d.code), Code(c.rc));
    // The flags are meaningful only after success.
    if (c.rc != BER_OK) continue;
    EXPECT_EQ(d.param->purgeMSArg.hasVlrNumber, c.hasVlr);
    EXPECT_EQ(d.param->purgeMSArg.hasSgsnNumber, c.hasSgsn);
  }
}

TEST(PurgeMSRes, OnlyVersion3HasAResult) {
  const Bytes full = Hex(std::string("30 2F 80 00 81 00") + kExt + "82 00");
  for (uint8_t version : {0, 1, 2, 4}) {
    SCOPED_TRACE("version " + std::to_string(version));
    auto d = Res(67, version, full);
    EXPECT_EQ(Code(d.code), Code(BER_ERR_VERSION));
    EXPECT_TRUE(mdtest::IsZero(&d.param->purgeMSRes, sizeof(PurgeMSRes)));
  }
  auto d = Res(67, 3, full);
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  EXPECT_EQ(d.param->purgeMSRes.freezeTMSI, 1);
  EXPECT_EQ(d.param->purgeMSRes.freezePTMSI, 1);

  RunCases(DecodeEntry::Result, 67, 3,
      {{"empty SEQUENCE", Hex("30 00"), BER_OK},
       {"freezeP-TMSI only", Hex("30 02 81 00"), BER_OK},
       {"freezeTMSI with content", Hex("30 03 80 01 00"), BER_ERR_LENGTH},
       {"freezeP-TMSI before freezeTMSI: the rest skipped", Hex("30 04 81 00 80 00"), BER_OK}});
}

// --- updateGprsLocation -----------------------------------------------------

const Bytes kSgsnAddress = El(0x04, "04 0A 00 00 01");

TEST(UpdateGprsLocationArg, Elements) {
  {
    auto d = Arg(23, 3, Seq({kImsi, kAddr, kSgsnAddress, El(0x30, ""), El(0xA0, "05 00 A1 00"), El(0x81, "")}));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    const UpdateGprsLocationArg& a = d.param->updateGprsLocationArg;
    EXPECT_EQ(ToHex(a.imsi, 8), kImsiField);
    EXPECT_EQ(RecordHex(a.sgsnNumber), kAddrField);
    EXPECT_EQ(RecordHex(a.sgsnAddress), "10 0A 00 00 01 FF FF FF FF FF FF FF FF FF FF FF FF");
    EXPECT_EQ(a.hasSgsnCapability, 1);
  }
  {
    // The longest GSN address fills the whole address field.
    auto d = Arg(23, 3, Seq({kImsi, kAddr, Tlv(0x04, Cat({{0x10}, mdtest::Fill(16, 0x41)}))}));
    ASSERT_EQ(Code(d.code), Code(BER_OK));
    EXPECT_EQ(RecordHex(d.param->updateGprsLocationArg.sgsnAddress), "40 " + ToHex(mdtest::Fill(16, 0x41)));
  }
  RunCases(DecodeEntry::Argument, 23, 3,
      {{"mandatory elements only", Seq({kImsi, kAddr, kSgsnAddress}), BER_OK},
       {"sgsn-Capability without its extension", Seq({kImsi, kAddr, kSgsnAddress, El(0xA0, "05 00")}), BER_OK},
       {"sgsn-Capability holding only an extension container",
        Seq({kImsi, kAddr, kSgsnAddress, El(0xA0, "A1 00")}), BER_ERR_MISSING},
       {"empty sgsn-Capability at the end of the parameter", Seq({kImsi, kAddr, kSgsnAddress, El(0xA0, "")}),
        BER_ERR_NO_DATA},
       {"solsaSupportIndicator with content", Seq({kImsi, kAddr, kSgsnAddress, El(0xA0, "05 01 00")}),
        BER_ERR_LENGTH},
       {"sgsn-Address of 4 octets", Seq({kImsi, kAddr, El(0x04, "04 0A 00 00")}), BER_ERR_SIZE},
       {"sgsn-Address of 17 octets", Seq({kImsi, kAddr, Tlv(0x04, mdtest::Fill(17, 0x41))}), BER_OK},
       {"sgsn-Address of 18 octets", Seq({kImsi, kAddr, Tlv(0x04, mdtest::Fill(18, 0x41))}), BER_ERR_SIZE},
       {"sgsn-Address missing, parameter ends", Seq({kImsi, kAddr}), BER_ERR_NO_DATA},
       {"sgsn-Address missing, extension follows", Seq({kImsi, kAddr, El(0x30, "")}), BER_ERR_MISSING},
       {"sgsn-Number missing", Seq({kImsi, El(0x80, "91")}), BER_ERR_MISSING}});
}

TEST(UpdateGprsLocationRes, Elements) {
  auto d = Res(23, 3, Seq({kAddr, Hex(kExt), El(0x05, ""), El(0x80, "")}));
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  EXPECT_EQ(RecordHex(d.param->updateGprsLocationRes.hlrNumber), kAddrField);
  RunCases(DecodeEntry::Result, 23, 3,
      {{"hlr-Number missing", Seq({Hex(kExt)}), BER_ERR_MISSING},
       {"hlr-Number missing, parameter ends", Hex("30 00"), BER_ERR_NO_DATA},
       {"hlr-Number empty", Seq({El(0x04, "")}), BER_ERR_LENGTH}});
}

// --- noteMsPresentForGprs, failureReport and statusReport results ------------

TEST(NoteMsPresentForGprsArg, Elements) {
  auto d = Arg(26, 3, Seq({El(0x80, "11 11 21 22 22"), El(0x82, "04 0A 00 00 02"), El(0xA3, "")}));
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  const NoteMsPresentForGprsArg& a = d.param->noteMsPresentForGprsArg;
  EXPECT_EQ(ToHex(a.imsi, 8), kImsiField);
  EXPECT_EQ(a.hasSgsnAddress, 0);
  EXPECT_EQ(a.hasGgsnAddress, 1);
  EXPECT_EQ(ToHex(a.ggsnAddress.address, 4), "0A 00 00 02");
  RunCases(DecodeEntry::Argument, 26, 3,
      {{"imsi [0] only", Seq({El(0x80, "11 11 21 22 22")}), BER_OK},
       {"both addresses", Seq({El(0x80, "11"), El(0x81, "04 0A 00 00 01"), El(0x82, "04 0A 00 00 02")}), BER_OK},
       {"imsi missing", Seq({El(0x81, "04 0A 00 00 01")}), BER_ERR_MISSING},
       {"imsi under the universal tag", Seq({kImsi}), BER_ERR_MISSING},
       {"ggsn-Address of 18 octets", Seq({El(0x80, "11"), Tlv(0x82, mdtest::Fill(18, 0x11))}), BER_ERR_SIZE}});
}

TEST(NoteMsPresentForGprsRes, SlotsOfThreeOperations) {
  const std::vector<Case> cases = {
      {"empty SEQUENCE", Hex("30 00"), BER_OK},
      {"extension container [0]", Hex("30 04 A0 02 30 00"), BER_OK},
      {"unknown elements skipped", Hex("30 05 80 01 00 81 00"), BER_OK},
      {"unknown element running past the SEQUENCE", Hex("30 03 80 05 00 00 00 00 00"), BER_ERR_NO_DATA},
      {"indefinite SEQUENCE without its end-of-contents", Hex("30 80 80 01 00"), BER_ERR_END_NO_DATA},
  };
  for (uint8_t opcode : {25, 26, 74}) {
    SCOPED_TRACE("result of opcode " + std::to_string(opcode));
    RunCases(DecodeEntry::Result, opcode, 3, cases);
  }
}

// --- reset ------------------------------------------------------------------

TEST(ResetArg, FirstElementDecidesTheForm) {
  // The last two members are compared only in the rows that expect BER_OK.
  struct ResetCase {
    const char* why;
    Bytes octets;
    uint8_t rc;
    uint8_t hasNetworkResource, hasHlrList;
  };
  const Bytes list = Seq({El(0x04, "21 43 00 F1")});
  // The first tag selects the path: 0x0A means networkResource and then a mandatory hlr-Number,
  // 0x04 is the hlr-Number itself. Of the other first tags, 0x30 gives BER_ERR_MISSING and 0x80
  // BER_ERR_OVERRUN. The optional hlr-List counts only directly behind the number. In the last row
  // the SEQUENCE's 10 octets are 6 of number and 30 04 04 02, so the HLR-Id's two octets lie
  // outside it.
  const std::vector<ResetCase> cases = {
      {"networkResource, then hlr-Number", Seq({El(0x0A, "01"), kAddr}), BER_OK, 1, 0},
      {"hlr-Number only", Seq({kAddr}), BER_OK, 0, 0},
      {"hlr-Number and hlr-List", Seq({kAddr, list}), BER_OK, 0, 1},
      {"all three, then unknown elements", Seq({El(0x0A, "01"), kAddr, list, El(0x80, "00")}), BER_OK, 1, 1},
      {"unknown element before hlr-List: list skipped", Seq({kAddr, El(0x80, "00"), list}), BER_OK, 0, 0},
      {"begins with hlr-List", Seq({list, kAddr}), BER_ERR_MISSING, 0, 0},
      {"begins with [0]", Seq({El(0x80, "00"), kAddr}), BER_ERR_OVERRUN, 0, 0},
      {"networkResource twice", Seq({El(0x0A, "01"), El(0x0A, "02"), kAddr}), BER_ERR_MISSING, 0, 0},
      {"networkResource of two octets", Seq({El(0x0A, "00 01"), kAddr}), BER_ERR_LENGTH, 0, 0},
      {"networkResource, then the parameter ends", Seq({El(0x0A, "01")}), BER_ERR_NO_DATA, 0, 0},
      {"empty SEQUENCE at the end of the parameter", Hex("30 00"), BER_ERR_NO_DATA, 0, 0},
      {"HLR-Id of 9 octets", Seq({kAddr, Seq({El(0x04, "11 11 11 11 11 11 11 11 11")})}),
       BER_ERR_SIZE, 0, 0},
      {"hlr-List running past the SEQUENCE", Cat({Hex("30 0A"), kAddr, Hex("30 04 04 02 01 02")}),
       BER_ERR_NO_DATA, 0, 0},
  };
  for (const ResetCase& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + ToHex(c.octets));
    // The version is the same for both forms, so the tables' different outcomes come from the
    // octets alone.
    auto d = Arg(37, 2, c.octets);
    ASSERT_EQ(Code(d.code), Code(c.rc));
    if (c.rc != BER_OK) continue;
    const ResetArg& a = d.param->resetArg;
    EXPECT_EQ(RecordHex(a.hlrNumber), kAddrField);
    EXPECT_EQ(a.hasNetworkResource, c.hasNetworkResource);
    EXPECT_EQ(a.hasHlrList, c.hasHlrList);
    // Without networkResource there is no value to compare.
    if (c.hasNetworkResource) {
      EXPECT_EQ(a.networkResource, 1u);
    }
  }
}

// An hlr-List of n HLR-Ids of one octet each.
Bytes ResetWithHlrIds(int n) {
  Bytes ids;
  // The loop index is the content of each HLR-Id, so an entry shows its own position after
  // decoding.
  for (int i = 0; i < n; ++i) ids = Cat({ids, Tlv(0x04, {static_cast<uint8_t>(i)})});
  return Seq({kAddr, Tlv(0x30, ids)});
}

TEST(ResetArg, HlrListCapacity) {
  // The list holds 50 entries. The last one, index 49, must read 31 in hex with seven octets of
  // padding, which shows that it was stored in its own place.
  auto d = Arg(37, 3, ResetWithHlrIds(50));
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  EXPECT_EQ(d.param->resetArg.hlrList.count, 50);
  EXPECT_EQ(ToHex(d.param->resetArg.hlrList.entries[49], 8), "31 FF FF FF FF FF FF FF");
  // One entry too many fails the whole decode; the list is not cut down to 50.
  EXPECT_EQ(Code(Arg(37, 3, ResetWithHlrIds(51)).code), Code(BER_ERR_TOO_MANY));
}

// --- restoreData ------------------------------------------------------------

TEST(RestoreDataArg, Elements) {
  auto d = Arg(57, 3, Seq({kImsi, El(0x04, "16 21 2C 37"), El(0x30, ""), El(0xA6, "80 02 07 80"), El(0x87, "")}));
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  const RestoreDataArg& a = d.param->restoreDataArg;
  EXPECT_EQ(a.hasLmsi, 1);
  EXPECT_EQ(ToHex(a.lmsi, 4), "16 21 2C 37");
  EXPECT_EQ(a.hasVlrCapability, 1);
  EXPECT_EQ(a.vlrCapability.supportedCamelPhases, 0x01);
  RunCases(DecodeEntry::Argument, 57, 3,
      {{"imsi only", Seq({kImsi}), BER_OK},
       {"lmsi of 5 octets", Seq({kImsi, El(0x04, "01 02 03 04 05")}), BER_ERR_SIZE},
       {"vlr-Capability with an unknown element", Seq({kImsi, El(0xA6, "81 00 80 02 07 80")}), BER_OK},
       {"imsi missing", Seq({El(0xA6, "")}), BER_ERR_MISSING},
       {"imsi missing, parameter ends", Hex("30 00"), BER_ERR_NO_DATA}});
}

TEST(RestoreDataRes, Elements) {
  auto d = Res(57, 3, Seq({kAddr, El(0x05, ""), Hex(kExt)}));
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  EXPECT_EQ(RecordHex(d.param->restoreDataRes.hlrNumber), kAddrField);
  EXPECT_EQ(d.param->restoreDataRes.msNotReachable, 1);
  RunCases(DecodeEntry::Result, 57, 3,
      {{"hlr-Number only", Seq({kAddr}), BER_OK},
       {"msNotReachable with content", Seq({kAddr, El(0x05, "00")}), BER_ERR_LENGTH},
       {"hlr-Number missing", Seq({El(0x05, "")}), BER_ERR_MISSING}});
}

// --- sendIdentification result ----------------------------------------------

Bytes AuthSet(uint8_t n) {
  // One set with the full sizes 16, 4 and 8. Every octet is n, so a decoded field tells which set
  // it came from.
  return Seq({Tlv(0x04, mdtest::Fill(16, n)), Tlv(0x04, mdtest::Fill(4, n)), Tlv(0x04, mdtest::Fill(8, n))});
}
Bytes AuthSets(int n) {
  Bytes sets;
  // Numbering starts at 1, so the set at index 4 is filled with 05 and none of them looks like an
  // untouched zero record.
  for (int i = 1; i <= n; ++i) sets = Cat({sets, AuthSet(static_cast<uint8_t>(i))});
  return Tlv(0x30, sets);
}

TEST(SendIdentificationRes, Elements) {
  auto d = Res(55, 2, Seq({El(0x04, "10 21 02 02 10 89 22 F7"), AuthSets(5)}));
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  const SendIdentificationRes& r = d.param->sendIdentificationRes;
  EXPECT_EQ(ToHex(r.imsi, 8), "10 21 02 02 10 89 22 F7");
  EXPECT_EQ(r.hasAuthenticationSetList, 1);
  EXPECT_EQ(r.authenticationSetList.count, 5);
  EXPECT_EQ(ToHex(r.authenticationSetList.entries[4].kc, 8), "05 05 05 05 05 05 05 05");

  const Bytes noKc = Seq({El(0x04, "01"), El(0x04, "02")});
  RunCases(DecodeEntry::Result, 55, 2,
      {{"imsi only", Seq({kImsi}), BER_OK},
       {"six authentication sets", Seq({kImsi, AuthSets(6)}), BER_ERR_TOO_MANY},
       {"short rand, sres and kc", Seq({kImsi, Seq({Seq({El(0x04, "01"), El(0x04, "02"), El(0x04, "03")})})}),
        BER_OK},
       {"rand of 17 octets", Seq({kImsi, Seq({Seq({Tlv(0x04, mdtest::Fill(17, 1)), El(0x04, "02"), El(0x04, "03")})})}),
        BER_ERR_SIZE},
       {"set without kc, parameter ends", Seq({kImsi, Seq({noKc})}), BER_ERR_NO_DATA},
       {"set without kc, another set follows", Seq({kImsi, Seq({noKc, AuthSet(1)})}), BER_ERR_MISSING},
       {"empty list: the entry reads behind it", Seq({kImsi, Hex("30 00")}), BER_ERR_NO_DATA},
       {"imsi missing", Seq({AuthSets(1)}), BER_ERR_MISSING}});
}

// --- beginSubscriberActivity ------------------------------------------------

TEST(BeginSubscriberActivityArg, StrictSequence) {
  auto d = Arg(54, 1, Seq({kImsi, kAddr}));
  ASSERT_EQ(Code(d.code), Code(BER_OK));
  EXPECT_EQ(ToHex(d.param->beginSubscriberActivityArg.imsi, 8), kImsiField);
  EXPECT_EQ(RecordHex(d.param->beginSubscriberActivityArg.originatingEntityNumber), kAddrField);
  RunCases(DecodeEntry::Argument, 54, 1,
      {{"indefinite form closed by 00 00", Cat({Hex("30 80"), kImsi, kAddr, Hex("00 00")}), BER_OK},
       {"indefinite form without its end", Cat({Hex("30 80"), kImsi, kAddr}), BER_ERR_NO_DATA},
       {"a trailing element", Seq({kImsi, kAddr, El(0x05, "")}), BER_ERR_NO_DATA},
       {"originatingEntityNumber missing, parameter ends", Seq({kImsi}), BER_ERR_NO_DATA},
       {"originatingEntityNumber missing, NULL follows", Seq({kImsi, El(0x05, "")}), BER_ERR_MISSING},
       {"imsi missing", Seq({El(0x80, "11"), kAddr}), BER_ERR_MISSING}});
}

// --- the slots --------------------------------------------------------------

TEST(LocationSlots, DecodersRecordsAndViews) {
  // Results are filed 100 above the operation code, so 102 is the result of 2 and 174 that of 74.
  // The three slots with size 0 and a null name have a decoder but no record, since it only checks
  // the elements.
  const mdtest::SlotCase slots[] = {
      {2, DecodeUpdateLocationArg, "DecodeUpdateLocationArg", sizeof(UpdateLocationArg), "UpdateLocationArg"},
      {3, DecodeCancelLocationArg, "DecodeCancelLocationArg", sizeof(CancelLocationArg), "CancelLocationArg"},
      {23, DecodeUpdateGprsLocationArg, "DecodeUpdateGprsLocationArg", sizeof(UpdateGprsLocationArg),
       "UpdateGprsLocationArg"},
      {26, DecodeNoteMsPresentForGprsArg, "DecodeNoteMsPresentForGprsArg", sizeof(NoteMsPresentForGprsArg),
       "NoteMsPresentForGprsArg"},
      {37, DecodeResetArg, "DecodeResetArg", sizeof(ResetArg), "ResetArg"},
      {54, DecodeBeginSubscriberActivityArg, "DecodeBeginSubscriberActivityArg", sizeof(BeginSubscriberActivityArg),
       "BeginSubscriberActivityArg"},
      {57, DecodeRestoreDataArg, "DecodeRestoreDataArg", sizeof(RestoreDataArg), "RestoreDataArg"},
      {67, DecodePurgeMSArg, "DecodePurgeMSArg", sizeof(PurgeMSArg), "PurgeMSArg"},
      {102, DecodeUpdateLocationRes, "DecodeUpdateLocationRes", sizeof(UpdateLocationRes), "UpdateLocationRes"},
      {123, DecodeUpdateGprsLocationRes, "DecodeUpdateGprsLocationRes", sizeof(UpdateGprsLocationRes),
       "UpdateGprsLocationRes"},
      {125, DecodeNoteMsPresentForGprsRes, "DecodeNoteMsPresentForGprsRes", 0, nullptr},
      {126, DecodeNoteMsPresentForGprsRes, "DecodeNoteMsPresentForGprsRes", 0, nullptr},
      {155, DecodeSendIdentificationRes, "DecodeSendIdentificationRes", sizeof(SendIdentificationRes),
       "SendIdentificationRes"},
      {157, DecodeRestoreDataRes, "DecodeRestoreDataRes", sizeof(RestoreDataRes), "RestoreDataRes"},
      {167, DecodePurgeMSRes, "DecodePurgeMSRes", sizeof(PurgeMSRes), "PurgeMSRes"},
      {174, DecodeNoteMsPresentForGprsRes, "DecodeNoteMsPresentForGprsRes", 0, nullptr},
  };
  mdtest::ExpectSlots(slots);
}

// Every proper prefix of the full parameters is decoded without reading
// outside it.
TEST(LocationPrefixes, FullParameters) {
  mdtest::PrefixSweep(DecodeEntry::Argument, 2, 3,
                      Seq({kImsi, kMsc, kAddr, El(0x8A, "01 02 03 04"), El(0xC5, ""), El(0x30, ""),
                           El(0xA6, "80 02 06 C0")}));
  mdtest::PrefixSweep(DecodeEntry::Argument, 37, 2, Seq({El(0x0A, "01"), kAddr, Seq({El(0x04, "21 43 00 F1")})}));
  mdtest::PrefixSweep(DecodeEntry::Argument, 23, 3, Seq({kImsi, kAddr, kSgsnAddress, El(0xA0, "05 00 A1 00")}));
  mdtest::PrefixSweep(DecodeEntry::Result, 55, 2, Seq({kImsi, AuthSets(2)}));
}

}  // namespace
