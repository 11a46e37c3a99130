// DecodeTpdu: type choice, TP items, structure checks and the output bound.
// TPDUs are decoded from exactly sized heap buffers, so a read past the TPDU
// shows under AddressSanitizer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "sms/tpdu.h"
#include "test_support.h"
#include "sms/tpdu_fields.h"

namespace md::sms {
namespace {

using mdtest::Hex;

struct Decoded {
  uint8_t rc;
  std::string text;
};

constexpr uint8_t kArg = 0;
constexpr uint8_t kRes = 1;

Decoded Decode(const std::vector<uint8_t>& tpdu, uint8_t direction, uint8_t isResult) {
  // An exact-size copy: nothing behind the TPDU may be read.
  std::vector<uint8_t> exact(tpdu);
  char dest[1000] = {};
  uint16_t length = 0xBEEF;
  const uint8_t rc = DecodeTpdu(static_cast<uint8_t>(exact.size()), exact.empty() ? nullptr : exact.data(), dest,
                                sizeof dest, &length, direction, isResult);
  if (rc != kTpduOk) {
    EXPECT_EQ(length, 0xBEEF) << "length set on failure";
    EXPECT_EQ(dest[0], 0) << "text written on failure";
    return {rc, ""};
  }
  EXPECT_EQ(length, std::strlen(dest));
  return {rc, std::string(dest, length)};
}

Decoded Decode(const std::string& hex, uint8_t direction, uint8_t isResult) {
  return Decode(Hex(hex), direction, isResult);
}

// The seven items of a time stamp, e.g. Stamp("SCTS", {15, 5, 17, 23, 2, 50, 32}).
std::string Stamp(const std::string& field, std::initializer_list<int> v) {
  static const char* kParts[] = {"YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND", "LZ"};
  std::string s;
  int i = 0;
  for (int x : v) s += "TP-" + field + "-" + kParts[i++] + ":" + std::to_string(x) + "$";
  return s;
}

// The five items of an address.
std::string Address(const std::string& field, int npi, int ton, int num, const std::string& digits) {
  const std::string p = "TP-" + field + "-";
  return p + "npi:" + std::to_string(npi) + "$" + p + "ton:" + std::to_string(ton) + "$" + p + "ext:1$" + p +
         "num:" + std::to_string(num) + "$" + p + "ISDN:" + digits + "$";
}

// The text without its last "$" (DecodeTpdu drops the final one).
std::string Chop(std::string s) {
  if (!s.empty() && s.back() == '$') s.pop_back();
  return s;
}

testing::AssertionResult EndsWith(const std::string& text, const std::string& tail) {
  if (text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "\"" << text << "\" does not end with \"" << tail << "\"";
}

testing::AssertionResult StartsWith(const std::string& text, const std::string& head) {
  if (text.compare(0, head.size(), head) == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "\"" << text << "\" does not start with \"" << head << "\"";
}

const std::string kSubmitHi = "11 05 04 91 21 43 00 00 A7 02 C8 34";
const std::string kSubmitHiText =
    "TP-MTI:1$TP-RP:0$TP-UDHI:0$TP-SRR:0$TP-RD:0$TP-VPF:2$TP-MR:5$TP-DA-npi:1$TP-DA-ton:1$TP-DA-ext:1$"
    "TP-DA-num:4$TP-DA-ISDN:1234$TP-PID:0$TP-DCS:0$TP-VP:167$TP-UDL:2$TP-UD:Hi";

TEST(DecodeTpdu, SubmitWorkedExample) {
  EXPECT_EQ(Decode(kSubmitHi, kMobileOriginated, kArg).text, kSubmitHiText);
  EXPECT_EQ(Decode(kSubmitHi, kUndetermined, kArg).text, kSubmitHiText);
  EXPECT_EQ(Decode(kSubmitHi, kMobileTerminated, kArg).rc, kTpduErrorStructure);
}

// One TPDU of each type (3GPP TS 23.040 examples from other projects' tests)
// with its whole text; each has the TP-MTI of its type.
enum Type { kDeliver, kDeliverReport, kSubmit, kSubmitReport, kStatusReport, kCommand, kReject };

struct Fixture {
  const char* hex;
  std::string text;
};

const std::string kScts15 = Stamp("SCTS", {15, 5, 17, 23, 2, 50, 32});

const Fixture kFixtures[] = {
    // kDeliver: warthog618 "SmsDeliver haha".
    {"040491361900005150713220052308c8303a8c0ea3c3",
     "TP-MTI:0$TP-MMS:1$TP-RP:0$TP-UDHI:0$TP-SRI:0$" + Address("OA", 1, 1, 4, "6391") + "TP-PID:0$TP-DCS:0$" +
         kScts15 + "TP-UDL:8$TP-UD:Hahahaha"},
    // kDeliverReport: warthog618 "SmsDeliverReport ud" (TP-FC 0x12).
    {"00120604067265706f7274", "TP-MTI:0$TP-UDHI:0$TP-PC18$TP-PI:6$TP-DCS:4$TP-UDL:6$TP-UD:report"},
    // kSubmit.
    {"1105049121430000A702C834", kSubmitHiText},
    // kSubmitReport: warthog618 "SmsSubmitReport ud".
    {"0112065150713220052304067265706f7274",
     "TP-MTI:1$TP-UDHI:0$TP-FC:18$TP-PI:6$" + kScts15 + "TP-DCS:4$TP-UDL:6$TP-UD:report"},
    // kStatusReport: warthog618 "SmsStatusReport ud".
    {"0242049136195150713220052351408132200542ab0604067265706f7274",
     "TP-MTI:2$TP-UDHI:0$TP-MMS:0$TP-SRQ:0$TP-MR:66$" + Address("RA", 1, 1, 4, "6391") + kScts15 +
         Stamp("DT", {15, 4, 18, 23, 2, 50, 24}) + "TP-ST:171$TP-PI:6$TP-DCS:4$TP-UDL:6$TP-UD:report"},
    // kCommand: jSS7 SmsCommandTpduTest.
    {"020b212c0c0d91112233445566f7057365742041",
     "TP-MTI:2$TP-UDHI:0$TP-SRR:0$TP-MR:11$TP-PID:33$TP-CT:44$TP-MN:12$" +
         Address("DA", 1, 1, 13, "1122334455667") + "TP-CDL:5$TP-UD:set A"},
};

TEST(DecodeTpdu, EachTypeGivesItsItems) {
  const uint8_t routes[][3] = {
      {kDeliver, kMobileTerminated, kArg},     {kDeliverReport, kMobileTerminated, kRes},
      {kSubmit, kMobileOriginated, kArg},      {kSubmitReport, kMobileOriginated, kRes},
      {kStatusReport, kMobileOriginated, kArg}, {kCommand, kMobileOriginated, kRes},
  };
  for (const auto& r : routes) {
    SCOPED_TRACE(kFixtures[r[0]].hex);
    const Decoded d = Decode(kFixtures[r[0]].hex, r[1], r[2]);
    EXPECT_EQ(d.rc, kTpduOk);
    EXPECT_EQ(d.text, kFixtures[r[0]].text);
  }
}

TEST(DecodeTpdu, TypeByMtiDirectionAndComponent) {
  // Columns: direction 0, 1, undetermined (2, 3 and 255 alike); each cell
  // {argument, result}.
  struct Row {
    uint8_t mti;
    Type cell[3][2];
  };
  const Row rows[] = {
      {0, {{kReject, kReject}, {kDeliver, kDeliverReport}, {kDeliver, kDeliver}}},
      {1, {{kSubmit, kSubmitReport}, {kReject, kReject}, {kSubmit, kSubmit}}},
      {2, {{kStatusReport, kCommand}, {kStatusReport, kCommand}, {kStatusReport, kCommand}}},
      {3, {{kReject, kReject}, {kReject, kReject}, {kReject, kReject}}},
  };
  const uint8_t directions[] = {0, 1, 2, 3, 255};
  // TPDUs with TP-MTI 3: a bare first octet, and an SMS-SUBMIT with its MTI bits set to 3.
  const char* mti3[] = {"03", "1305049121430000A702C834"};
  for (const Row& row : rows) {
    for (uint8_t direction : directions) {
      for (uint8_t isResult = 0; isResult < 2; ++isResult) {
        SCOPED_TRACE(testing::Message() << "mti " << int(row.mti) << " direction " << int(direction)
                                        << " isResult " << int(isResult));
        const Type expected = row.cell[direction < 2 ? direction : 2][isResult];
        if (expected != kReject) {
          const Decoded d = Decode(kFixtures[expected].hex, direction, isResult);
          EXPECT_EQ(d.rc, kTpduOk);
          EXPECT_EQ(d.text, kFixtures[expected].text);
          continue;
        }
        if (row.mti == 3) {
          for (const char* hex : mti3) EXPECT_EQ(Decode(hex, direction, isResult).rc, kTpduErrorStructure);
          continue;
        }
        for (const Fixture& f : kFixtures) {
          if ((Hex(f.hex)[0] & 3) == row.mti) {
            EXPECT_EQ(Decode(f.hex, direction, isResult).rc, kTpduErrorStructure) << f.hex;
          }
        }
      }
    }
  }
}

TEST(DecodeTpdu, LongerThanSmRpUiFails) {
  std::vector<uint8_t> tpdu(201, 0);
  tpdu[0] = 0x02;  // would otherwise read as a status report
  EXPECT_EQ(Decode(tpdu, kMobileOriginated, kArg).rc, kTpduErrorStructure);
  tpdu.resize(255);
  EXPECT_EQ(Decode(tpdu, kMobileOriginated, kArg).rc, kTpduErrorStructure);
}

TEST(DecodeTpdu, EmptyTpduReadsAsZeros) {
  // First octet 0: an SMS-DELIVER whose address length reads as 0.
  EXPECT_EQ(Decode("", kMobileTerminated, kArg).rc, kTpduErrorAddress);
  EXPECT_EQ(Decode("", kUndetermined, kArg).rc, kTpduErrorAddress);
  EXPECT_EQ(Decode("", kMobileOriginated, kArg).rc, kTpduErrorStructure);
  // An SMS-DELIVER-REPORT of zeros runs past the empty TPDU.
  EXPECT_EQ(Decode("", kMobileTerminated, kRes).rc, kTpduErrorStructure);
}

TEST(DecodeTpdu, CutShortFailsWith95BeforeTheAddressLengthAnd36After) {
  const std::vector<uint8_t> full = Hex(kSubmitHi);
  for (size_t n = 1; n < full.size(); ++n) {
    SCOPED_TRACE(n);
    const std::vector<uint8_t> prefix(full.begin(), full.begin() + static_cast<long>(n));
    EXPECT_EQ(Decode(prefix, kMobileOriginated, kArg).rc, n <= 2 ? kTpduErrorAddress : kTpduErrorStructure);
  }
}

TEST(DecodeTpdu, Address) {
  struct Case {
    const char* field;  // the address octets: length, type of address, digits
    std::string items;
  };
  const Case cases[] = {
      {"04 91 21 43", Address("DA", 1, 1, 4, "1234")},
      {"04 91 F1 32", Address("DA", 1, 1, 4, "1")},                     // the first 0xF ends the digits
      {"05 91 21 43 65", Address("DA", 1, 1, 5, "12345")},              // odd: high nibble of the last forced to F
      {"03 A1 21 43", Address("DA", 1, 2, 3, "123")},
      {"06 91 BA DC 0E", Address("DA", 1, 1, 6, ":;<=>0")},             // 0xA to 0xE give ':' to '>'
      {"02 00 99", Address("DA", 0, 0, 2, "99")},                       // ext is 1 whatever the top bit holds
      {"02 FF 99", Address("DA", 15, 7, 2, "99")},
      {"02 D0 99", Address("DA", 0, 5, 2, "99")},                       // alphanumeric: written as nibbles too
      {"14 91 21 43 65 87 09 21 43 65 87 09", Address("DA", 1, 1, 20, "12345678901234567890")},
      {"13 91 21 43 65 87 09 21 43 65 87 09", Address("DA", 1, 1, 19, "1234567890123456789")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // An SMS-SUBMIT with MR 0, the address, PID 0, DCS 0 and no user data.
    const Decoded d = Decode(std::string("01 00 ") + c.field + " 00 00 00", kMobileOriginated, kArg);
    ASSERT_EQ(d.rc, kTpduOk);
    EXPECT_EQ(d.text, "TP-MTI:1$TP-RP:0$TP-UDHI:0$TP-SRR:0$TP-RD:0$TP-VPF:0$TP-MR:0$" + c.items +
                          "TP-PID:0$TP-DCS:0$TP-UDL:0");
  }
}

TEST(DecodeTpdu, AddressLengthZeroOrAboveTwentyFails) {
  for (const char* len : {"00", "15", "FF"}) {
    SCOPED_TRACE(len);
    const std::string digits = " 91 21 43 65 87 09 21 43 65 87 09 21 43 65 87 09 21 43 65 87 09 21 43 65 87 09";
    EXPECT_EQ(Decode(std::string("01 00 ") + len + digits, kMobileOriginated, kArg).rc, kTpduErrorAddress);
    EXPECT_EQ(Decode(std::string("00 ") + len + digits, kMobileTerminated, kArg).rc, kTpduErrorAddress);
    EXPECT_EQ(Decode(std::string("02 00 ") + len + digits, kMobileTerminated, kArg).rc, kTpduErrorAddress);
    EXPECT_EQ(Decode(std::string("02 00 00 00 00 ") + len + digits, kMobileTerminated, kRes).rc, kTpduErrorAddress);
  }
}

TEST(DecodeTpdu, TimeStampOctetsAreSwappedSemiOctets) {
  // SMS-SUBMIT-REPORT, no TP-FC, TP-PI 0, then the time stamp.
  const Decoded d = Decode("01 00 21 99 FF 00 09 90 48", kMobileOriginated, kRes);
  ASSERT_EQ(d.rc, kTpduOk);
  // 0x48: a zone with its sign bit set reads as 84.
  EXPECT_EQ(d.text, Chop("TP-MTI:1$TP-UDHI:0$TP-PI:0$" + Stamp("SCTS", {12, 99, 165, 0, 90, 9, 84})));
}

TEST(DecodeTpdu, ValidityPeriodByFormat) {
  struct Case {
    const char* hex;
    int vpf;
    std::string vp;  // the TP-VP item
  };
  const Case cases[] = {
      {"01 00 02 91 21 00 00 00", 0, ""},                                      // no TP-VP
      {"11 00 02 91 21 00 00 A7 00", 2, "TP-VP:167$"},                         // relative: its value
      {"09 00 02 91 21 00 00 41 02 03 04 05 06 07 00", 1, "TP-VP:0$"},         // enhanced: 0
      {"19 00 02 91 21 00 00 21 02 03 04 05 06 07 00", 3, "TP-VP:33$"},        // absolute: the first octet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hex);
    const Decoded d = Decode(c.hex, kMobileOriginated, kArg);
    ASSERT_EQ(d.rc, kTpduOk);
    EXPECT_EQ(d.text, "TP-MTI:1$TP-RP:0$TP-UDHI:0$TP-SRR:0$TP-RD:0$TP-VPF:" + std::to_string(c.vpf) + "$TP-MR:0$" +
                          Address("DA", 1, 1, 2, "12") + "TP-PID:0$TP-DCS:0$" + c.vp + "TP-UDL:0");
  }
}

TEST(DecodeTpdu, FirstOctetFlags) {
  // SMS-SUBMIT with every flag set: RP, UDHI, SRR, RD (UDHI needs a header).
  Decoded d = Decode("F5 00 02 91 21 00 04 A7 02 01 00", kMobileOriginated, kArg);
  ASSERT_EQ(d.rc, kTpduOk);
  EXPECT_TRUE(StartsWith(d.text, "TP-MTI:1$TP-RP:1$TP-UDHI:1$TP-SRR:1$TP-RD:1$TP-VPF:2$TP-MR:0$"));
  // SMS-DELIVER with MMS, SRI and RP set.
  d = Decode("A4 02 91 21 00 00 00 00 00 00 00 00 00 00", kMobileTerminated, kArg);
  ASSERT_EQ(d.rc, kTpduOk);
  EXPECT_TRUE(StartsWith(d.text, "TP-MTI:0$TP-MMS:1$TP-RP:1$TP-UDHI:0$TP-SRI:1$TP-OA-npi:1$"));
  // SMS-STATUS-REPORT with MMS and SRQ set.
  d = Decode("26 00 02 91 21 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00", kMobileTerminated, kArg);
  ASSERT_EQ(d.rc, kTpduOk);
  EXPECT_TRUE(StartsWith(d.text, "TP-MTI:2$TP-UDHI:0$TP-MMS:1$TP-SRQ:1$TP-MR:0$TP-RA-npi:1$"));
  // SMS-COMMAND with SRR set.
  d = Decode("22 00 00 00 00 02 91 21 00", kMobileTerminated, kRes);
  ASSERT_EQ(d.rc, kTpduOk);
  EXPECT_TRUE(StartsWith(d.text, "TP-MTI:2$TP-UDHI:0$TP-SRR:1$TP-MR:0$TP-PID:0$"));
}

TEST(DecodeTpdu, FailureCauseRule) {
  struct Case {
    const char* hex;
    uint8_t direction, isResult;
    std::string text;
  };
  const std::string zeros = Stamp("SCTS", {0, 0, 0, 0, 0, 0, 0});
  const Case cases[] = {
      {"00 00", kMobileTerminated, kRes, "TP-MTI:0$TP-UDHI:0$TP-PI:0"},
      {"00 0F", kMobileTerminated, kRes, "TP-MTI:0$TP-UDHI:0$TP-PI:15"},       // below 0x10: TP-PI
      {"00 10 00", kMobileTerminated, kRes, "TP-MTI:0$TP-UDHI:0$TP-PC16$TP-PI:0"},
      {"00 c8 06 00 0a c8329bfd068542a110", kMobileTerminated, kRes,  // jSS7 RP-ERROR
       "TP-MTI:0$TP-UDHI:0$TP-PC200$TP-PI:6$TP-DCS:0$TP-UDL:10$TP-UD:Hello !!!!"},
      {"01 C5 00 00 00 00 00 00 00 00", kMobileOriginated, kRes, "TP-MTI:1$TP-UDHI:0$TP-FC:197$TP-PI:0$" + zeros},
      {"01 07 00 00 00 00 00 00 00", kMobileOriginated, kRes, "TP-MTI:1$TP-UDHI:0$TP-PI:7$" + zeros},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hex);
    const Decoded d = Decode(c.hex, c.direction, c.isResult);
    ASSERT_EQ(d.rc, kTpduOk);
    EXPECT_EQ(d.text, Chop(c.text));
  }
}

TEST(DecodeTpdu, ParameterIndicatorNeedsAnOctetLeft) {
  struct Case {
    const char* hex;
    const char* text;
  };
  const Case cases[] = {
      {"00 07", "TP-MTI:0$TP-UDHI:0$TP-PI:7"},
      {"00 07 2c", "TP-MTI:0$TP-UDHI:0$TP-PI:7$TP-PID:44"},
      {"00 07 2c 04", "TP-MTI:0$TP-UDHI:0$TP-PI:7$TP-PID:44$TP-DCS:4"},
      {"00 07 2c 04 00", "TP-MTI:0$TP-UDHI:0$TP-PI:7$TP-PID:44$TP-DCS:4$TP-UDL:0"},
      {"00 02 04", "TP-MTI:0$TP-UDHI:0$TP-PI:2$TP-DCS:4"},
      // TP-UDL without TP-DCS: the data count as GSM 7-bit.
      {"00 04 02 C8 34", "TP-MTI:0$TP-UDHI:0$TP-PI:4$TP-UDL:2$TP-UD:Hi"},
      // Bits other than the low three announce nothing.
      {"00 08", "TP-MTI:0$TP-UDHI:0$TP-PI:8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hex);
    const Decoded d = Decode(c.hex, kMobileTerminated, kRes);
    ASSERT_EQ(d.rc, kTpduOk);
    EXPECT_EQ(d.text, c.text);
  }
}

const std::string kStatusHead = "TP-MTI:2$TP-UDHI:0$TP-MMS:0$TP-SRQ:0$TP-MR:66$" + Address("RA", 1, 1, 4, "6391") +
                                kScts15 + Stamp("DT", {15, 4, 18, 23, 2, 50, 24}) + "TP-ST:171";
const std::string kStatusHex = "0242049136195150713220052351408132200542ab";

TEST(DecodeTpdu, StatusReportEndingBeforeParameterIndicator) {
  // warthog618 "SmsStatusReport minimal": no TP-PI, so nothing it announces.
  EXPECT_EQ(Decode(kStatusHex, kMobileTerminated, kArg).text, kStatusHead);
  EXPECT_EQ(Decode(kStatusHex + "0189", kMobileTerminated, kArg).text, kStatusHead + "$TP-PI:1$TP-PID:137");
  EXPECT_EQ(Decode(kStatusHex + "0204", kMobileTerminated, kArg).text, kStatusHead + "$TP-PI:2$TP-DCS:4");
  // TP-UDHI set with no TP-UDL: no user data to hold the header.
  std::vector<uint8_t> udhi = Hex(kStatusHex);
  udhi[0] |= 0x40;
  EXPECT_EQ(Decode(udhi, kMobileTerminated, kArg).rc, kTpduErrorStructure);
  udhi.push_back(0x03);  // TP-PI with TP-PID and TP-DCS, not TP-UDL
  udhi.push_back(0x00);
  udhi.push_back(0x04);
  EXPECT_EQ(Decode(udhi, kMobileTerminated, kArg).rc, kTpduErrorStructure);
}

TEST(DecodeTpdu, TpduEndsExactlyAfterItsUserData) {
  struct Case {
    const char* hex;
    uint8_t direction, isResult;
  };
  const Case tooLong[] = {
      {"1105049121430000A702C83400", kMobileOriginated, kArg},  // SMS-SUBMIT, one octet more
      {"1105049121430000A702C8", kMobileOriginated, kArg},      // one octet less
      {"1105049121430004A702486900", kMobileOriginated, kArg},  // 8-bit, one more
      {"0000 00", kMobileTerminated, kRes},                     // DELIVER-REPORT, no TP-UDL, an octet left
      {"0002 04 00", kMobileTerminated, kRes},                  // TP-DCS only, an octet left
      {"0242049136195150713220052351408132200542ab00 00", kMobileTerminated, kArg},  // TP-PI 0, an octet left
      {"020b212c0c0d91112233445566f7057365742041 42", kMobileOriginated, kRes},       // TP-CD one octet more
      {"020b212c0c0d91112233445566f70573657420", kMobileOriginated, kRes},            // one octet less
      {"040491361900005150713220052308", kMobileTerminated, kArg},  // warthog618 "SmsDeliver underflow ud"
      {"01230491361900005150713220052308", kMobileOriginated, kArg},  // "SmsSubmit underflow ud"
      {"0242ab8934049136f909", kMobileOriginated, kRes},             // "SmsCommand underflow da"
      {"010005912143f500000bc8329bfd06dddf7236", kMobileOriginated, kArg},  // smsdecode "decode fail"
      {"19230491361934004508c8303a8c0ea3c3", kMobileOriginated, kArg},      // "SmsSubmit bad vp": VPF absolute
      // python-gsmmodem: TP-UDL 0xA0 is longer than the data.
      {"41010c910661345542f60008a0050003000301306f3044", kMobileOriginated, kArg},
  };
  for (const Case& c : tooLong) {
    SCOPED_TRACE(c.hex);
    EXPECT_EQ(Decode(c.hex, c.direction, c.isResult).rc, kTpduErrorStructure);
  }
}

TEST(DecodeTpdu, UserDataHeaderLength) {
  struct Case {
    const char* hex;
    uint8_t rc;
  };
  // SMS-SUBMIT with TP-UDHI: first octet 0x41, MR 0, DA "12", PID 0, DCS, TP-UDL, TP-UD.
  const Case cases[] = {
      {"41 00 02 91 21 00 04 03 00 41 42", kTpduErrorStructure},  // header length 0
      {"41 00 02 91 21 00 04 03 01 41 42", kTpduOk},
      {"41 00 02 91 21 00 04 03 02 41 42", kTpduOk},              // TP-UDL - 1
      {"41 00 02 91 21 00 04 03 03 41 42", kTpduErrorStructure},  // equal to TP-UDL
      {"41 00 02 91 21 00 04 03 FF 41 42", kTpduErrorStructure},
      {"41 00 02 91 21 00 04 00", kTpduErrorStructure},           // TP-UDL 0
      // 7-bit: compared with TP-UDL in septets (8 septets in 7 octets).
      {"41 00 02 91 21 00 00 08 07 00 00 00 00 00 00", kTpduOk},
      {"41 00 02 91 21 00 00 08 08 00 00 00 00 00 00", kTpduErrorStructure},
      // SMS-COMMAND: against TP-CDL.
      {"42 00 00 00 00 02 91 21 02 01 41", kTpduOk},
      {"42 00 00 00 00 02 91 21 02 02 41", kTpduErrorStructure},
      {"42 00 00 00 00 02 91 21 00", kTpduErrorStructure},
      // SMS-DELIVER-REPORT with TP-UDL.
      {"40 06 04 02 01 41", kTpduOk},
      {"40 06 04 02 00 41", kTpduErrorStructure},
      {"40 00", kTpduErrorStructure},                             // no TP-UDL at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hex);
    const uint8_t first = Hex(c.hex)[0];
    const uint8_t isResult = (first & 3) == 1 ? kArg : kRes;
    EXPECT_EQ(Decode(c.hex, (first & 3) == 1 ? kMobileOriginated : kMobileTerminated, isResult).rc, c.rc);
  }
  // The header is part of the text: 8-bit header octets up to the first zero.
  EXPECT_TRUE(EndsWith(Decode("41 00 02 91 21 00 04 03 02 41 42", kMobileOriginated, kArg).text,
                       "TP-UDL:3$TP-UD:\x02" "AB"));
}

TEST(DecodeTpdu, FinalDollarIsRemovedEvenFromTheText) {
  // 8-bit data "A$": the text loses its "$".
  EXPECT_TRUE(EndsWith(Decode("01 00 02 91 21 00 04 02 41 24", kMobileOriginated, kArg).text, "TP-UDL:2$TP-UD:A"));
  EXPECT_TRUE(EndsWith(Decode("01 00 02 91 21 00 04 02 24 24", kMobileOriginated, kArg).text, "TP-UDL:2$TP-UD:$"));
  // 7-bit septets "H$" (0x48, 0x24).
  EXPECT_TRUE(EndsWith(Decode("01 00 02 91 21 00 00 02 48 12", kMobileOriginated, kArg).text, "TP-UDL:2$TP-UD:H"));
  // An alphabet with no text: "TP-UD:" ends the text.
  EXPECT_TRUE(
      EndsWith(Decode("01 00 02 91 21 00 40 02 41 24", kMobileOriginated, kArg).text, "TP-DCS:64$TP-UDL:2$TP-UD:"));
  // TP-UDL 0: no TP-UD item, the "$" of TP-UDL goes.
  EXPECT_TRUE(EndsWith(Decode("01 00 02 91 21 00 04 00", kMobileOriginated, kArg).text, "TP-DCS:4$TP-UDL:0"));
}

TEST(DecodeTpdu, CommandDataAreRawUpToTheFirstZero) {
  // warthog618 "SmsCommand".
  EXPECT_EQ(Decode("0242ab893404913619096120636f6d6d616e64", kMobileOriginated, kRes).text,
            "TP-MTI:2$TP-UDHI:0$TP-SRR:0$TP-MR:66$TP-PID:171$TP-CT:137$TP-MN:52$" + Address("DA", 1, 1, 4, "6391") +
                "TP-CDL:9$TP-UD:a command");
  EXPECT_TRUE(EndsWith(Decode("02 00 00 00 00 02 91 21 04 41 42 00 43", kMobileOriginated, kRes).text,
                       "$TP-CDL:4$TP-UD:AB"));
  EXPECT_TRUE(EndsWith(Decode("02 00 00 00 00 02 91 21 00", kMobileOriginated, kRes).text, "TP-DA-ISDN:12$TP-CDL:0"));
}

// TPDUs from other projects' tests (3GPP TS 23.040), with the text our
// rules give.
TEST(DecodeTpdu, PeerTpdus) {
  struct Case {
    const char* id;
    const char* hex;
    uint8_t direction, isResult;
    std::string text;
  };
  const Case cases[] = {
      // UDHI set: the header is unpacked as septets with no fill bits, its
      // zero septets written as '@'; the text proper starts at septet 7.
      {"TPDU-J01", "51530b919989887707f00000ad29050003ef0201906536fb0d0a854221502c1603c96432d06c3603d1683450ad5603d96c36",
       kMobileOriginated, kArg,
       "TP-MTI:1$TP-RP:0$TP-UDHI:1$TP-SRR:0$TP-RD:0$TP-VPF:2$TP-MR:83$" + Address("DA", 1, 1, 11, "99988877700") +
           "TP-PID:0$TP-DCS:0$TP-VP:173$TP-UDL:41$TP-UD:\x05@\x0cx. @Hello !!!! 111 222 333 444 555 666"},
      // Absolute TP-VP (its first octet 0x11), UCS-2 text.
      {"TPDU-J02",
       "9de10f9111111111212200f0010811100320038548660041006400640072006500730073004600690065006c00640049006d0070006c0020006400650073007400410064006400720065007300730020003d0020006e0065007700200041006400640072006500730073004600690065006c00640049006d0070006c",
       kMobileOriginated, kArg,
       "TP-MTI:1$TP-RP:1$TP-UDHI:0$TP-SRR:0$TP-RD:1$TP-VPF:3$TP-MR:225$" +
           Address("DA", 1, 1, 15, "111111111222000") +
           "TP-PID:1$TP-DCS:8$TP-VP:17$TP-UDL:102$TP-UD:AddressFieldImpl destAddress = new AddressFieldImpl"},
      // Enhanced TP-VP, 8-bit text, an X.121 address of three zeros.
      {"TPDU-J03",
       "a90003e300f002040102030405060733416464726573734669656c64496d706c206465737441646472657373203d206e657720416464726573734669656c64496d706c",
       kMobileOriginated, kArg,
       "TP-MTI:1$TP-RP:1$TP-UDHI:0$TP-SRR:1$TP-RD:0$TP-VPF:1$TP-MR:0$" + Address("DA", 3, 6, 3, "000") +
           "TP-PID:2$TP-DCS:4$TP-VP:0$TP-UDL:51$TP-UD:AddressFieldImpl destAddress = new AddressFieldImpl"},
      {"TPDU-J05", "061a0d91112233445566f7903042614123219030426141232100", kMobileTerminated, kArg,
       "TP-MTI:2$TP-UDHI:0$TP-MMS:1$TP-SRQ:0$TP-MR:26$" + Address("RA", 1, 1, 13, "1122334455667") +
           Stamp("SCTS", {9, 3, 24, 16, 14, 32, 12}) + Stamp("DT", {9, 3, 24, 16, 14, 32, 12}) + "TP-ST:0"},
      {"TPDU-J06", "22ff0791776655f0903042614123009030426141234c0a07000004c1b0d00e", kMobileTerminated, kArg,
       "TP-MTI:2$TP-UDHI:0$TP-MMS:0$TP-SRQ:1$TP-MR:255$" + Address("RA", 1, 1, 7, "7766550") +
           Stamp("SCTS", {9, 3, 24, 16, 14, 32, 0}) + Stamp("DT", {9, 3, 24, 16, 14, 32, 124}) +
           "TP-ST:10$TP-PI:7$TP-PID:0$TP-DCS:0$TP-UDL:4$TP-UD:AaBv"},
      {"TPDU-J07", "01c80670505151101121000ac8329bfd068542a110", kMobileOriginated, kRes,
       "TP-MTI:1$TP-UDHI:0$TP-FC:200$TP-PI:6$" + Stamp("SCTS", {7, 5, 15, 15, 1, 11, 12}) +
           "TP-DCS:0$TP-UDL:10$TP-UD:Hello !!!!"},
      {"TPDU-J08", "0101705051511011212c", kMobileOriginated, kRes,
       "TP-MTI:1$TP-UDHI:0$TP-PI:1$" + Stamp("SCTS", {7, 5, 15, 15, 1, 11, 12}) + "TP-PID:44"},
      {"TPDU-J10", "00012c", kMobileTerminated, kRes, "TP-MTI:0$TP-UDHI:0$TP-PI:1$TP-PID:44"},
      {"TPDU-W03", "001200", kMobileTerminated, kRes, "TP-MTI:0$TP-UDHI:0$TP-PC18$TP-PI:0"},
      // Odd number of digits, 11 septets.
      {"TPDU-W19", "010005912143f500000bc8329bfd06dddf723619", kMobileOriginated, kArg,
       "TP-MTI:1$TP-RP:0$TP-UDHI:0$TP-SRR:0$TP-RD:0$TP-VPF:0$TP-MR:0$" + Address("DA", 1, 1, 5, "12345") +
           "TP-PID:0$TP-DCS:0$TP-UDL:11$TP-UD:Hello world"},
      // Semi-octets are not checked: 0xF1 reads as 25.
      {"TPDU-WX7", "0112005150f132200523", kMobileOriginated, kRes,
       "TP-MTI:1$TP-UDHI:0$TP-FC:18$TP-PI:0$" + Stamp("SCTS", {15, 5, 25, 23, 2, 50, 32})},
      // A broken address nibble 0xB is written as ';'.
      {"TPDU-G11", "061c0f910b487228297020f5317062419272803170624192138000", kMobileTerminated, kArg,
       "TP-MTI:2$TP-UDHI:0$TP-MMS:1$TP-SRQ:0$TP-MR:28$" + Address("RA", 1, 1, 15, ";08427829207025") +
           Stamp("SCTS", {13, 7, 26, 14, 29, 27, 8}) + Stamp("DT", {13, 7, 26, 14, 29, 31, 8}) + "TP-ST:0"},
      // UCS-2 kept whole: 3 characters in 6 octets give 9 UTF-8 octets (in
      // code page 1252, three "?").
      {"TPDU-G07", "01000b914316565811f9000806304253f68449", kMobileOriginated, kArg,
       "TP-MTI:1$TP-RP:0$TP-UDHI:0$TP-SRR:0$TP-RD:0$TP-VPF:0$TP-MR:0$" + Address("DA", 1, 1, 11, "34616585119") +
#ifdef _WIN32
           "TP-PID:0$TP-DCS:8$TP-UDL:6$TP-UD:???"},
#else
           "TP-PID:0$TP-DCS:8$TP-UDL:6$TP-UD:\xE3\x81\x82\xE5\x8F\xB6\xE8\x91\x89"},
#endif
      // Alphanumeric originator as nibbles, 8-bit data (DCS 0xF6) copied as they stand.
      {"TPDU-P02", "0408D0E5759A0E7FF6907090307513000824010101BB400101", kMobileTerminated, kArg,
       "TP-MTI:0$TP-MMS:1$TP-RP:0$TP-UDHI:0$TP-SRI:0$" + Address("OA", 0, 5, 8, "5>57:9>0") +
           "TP-PID:127$TP-DCS:246$" + Stamp("SCTS", {9, 7, 9, 3, 57, 31, 0}) +
           "TP-UDL:8$TP-UD:$\x01\x01\x01\xBB@\x01\x01"},
      // WAP push with a header, 8-bit: the text stops at the header's zero octet.
      {"TPDU-A03",
       "440a8111110301003bf56080207130138a8c0b05040b8423f000032a02010106276170706c69636174696f6e2f766e642e7761702e6d6d732d6d65737361676500af848d0185b4848c8298524e453955304a6d713551414142666c414141414d7741414236514141414141008d908918802b31353132323937373638332f545950453d504c4d4e008a808e022b918805810306977f83687474703a2f2f36",
       kMobileTerminated, kArg,
       "TP-MTI:0$TP-MMS:1$TP-RP:0$TP-UDHI:1$TP-SRI:0$" + Address("OA", 1, 0, 10, "1111301000") +
           "TP-PID:59$TP-DCS:245$" + Stamp("SCTS", {6, 8, 2, 17, 3, 31, 108}) + "TP-UDL:140$TP-UD:\x0b\x05\x04\x0b\x84#\xf0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const Decoded d = Decode(c.hex, c.direction, c.isResult);
    ASSERT_EQ(d.rc, kTpduOk);
    EXPECT_EQ(d.text, Chop(c.text));
  }
}

// The longest text: an SMS-STATUS-REPORT of 200 octets with every optional
// element, the largest values, 20 address digits and 190 septets.
std::vector<uint8_t> LongestStatusReport() {
  std::vector<uint8_t> t = {0x66, 0xFF, 20, 0xFF};  // UDHI, MMS, SRQ; MR 255; RA: 20 digits, npi 15, ton 7
  for (int i = 0; i < 10; ++i) t.push_back(0x98);
  for (int i = 0; i < 14; ++i) t.push_back(0xFF);   // TP-SCTS and TP-DT: 165 each
  t.push_back(0xFF);                                 // TP-ST
  t.push_back(0xFF);                                 // TP-PI: PID, DCS, UDL
  t.push_back(0xFF);                                 // TP-PID
  t.push_back(0xFB);                                 // TP-DCS: 7-bit, the largest such value
  t.push_back(190);                                  // TP-UDL
  t.push_back(0x01);                                 // header length 1
  while (t.size() < 200) t.push_back(0xFF);          // septets 0x7E, then 0x7F
  return t;
}

TEST(DecodeTpdu, LongestTextFitsAndStopsAtTheCapacity) {
  const std::vector<uint8_t> tpdu = LongestStatusReport();
  ASSERT_EQ(tpdu.size(), 200u);
  char dest[1000 + 16];
  std::memset(dest, 0, 1000);
  std::memset(dest + 1000, 0x5A, 16);
  uint16_t length = 0;
  ASSERT_EQ(DecodeTpdu(200, tpdu.data(), dest, 1000, &length, kMobileTerminated, kArg), kTpduOk);
  EXPECT_EQ(length, 606);
  EXPECT_EQ(std::strlen(dest), 606u);
  for (int i = 1000; i < 1016; ++i) EXPECT_EQ(dest[i], 0x5A);
  const std::string text(dest, length);
  EXPECT_EQ(text, "TP-MTI:2$TP-UDHI:1$TP-MMS:1$TP-SRQ:1$TP-MR:255$" + Address("RA", 15, 7, 20, "89898989898989898989") +
                      Stamp("SCTS", {165, 165, 165, 165, 165, 165, 165}) +
                      Stamp("DT", {165, 165, 165, 165, 165, 165, 165}) +
                      "TP-ST:255$TP-PI:255$TP-PID:255$TP-DCS:251$TP-UDL:190$TP-UD:\x01\x7e" + std::string(188, '\x7f'));
  // Cut at capacities around its length: nothing is written past them.
  for (uint16_t capacity : {0, 1, 605, 606, 607}) {
    SCOPED_TRACE(capacity);
    char cut[700];
    std::memset(cut, 0x5A, sizeof cut);
    uint16_t cutLength = 0;
    ASSERT_EQ(DecodeTpdu(200, tpdu.data(), cut, capacity, &cutLength, kMobileTerminated, kArg), kTpduOk);
    EXPECT_EQ(cutLength, std::min<uint16_t>(capacity, 606));
    EXPECT_EQ(std::string(cut, cutLength), text.substr(0, cutLength));
    for (size_t i = cutLength; i < sizeof cut; ++i) ASSERT_EQ(cut[i], 0x5A) << "at " << i;
  }
}

TEST(DecodeTpdu, OutputStopsAtEveryCapacity) {
  const std::vector<uint8_t> tpdu = Hex(kSubmitHi);
  for (uint16_t capacity = 0; capacity <= kSubmitHiText.size() + 4; ++capacity) {
    SCOPED_TRACE(capacity);
    char dest[300];
    std::memset(dest, 0x5A, sizeof dest);
    uint16_t length = 0xBEEF;
    ASSERT_EQ(DecodeTpdu(static_cast<uint8_t>(tpdu.size()), tpdu.data(), dest, capacity, &length, kMobileOriginated,
                         kArg),
              kTpduOk);
    const size_t copied = std::min<size_t>(capacity, kSubmitHiText.size());
    EXPECT_EQ(length, copied);
    EXPECT_EQ(std::string(dest, copied), kSubmitHiText.substr(0, copied));
    for (size_t i = copied; i < sizeof dest; ++i) ASSERT_EQ(dest[i], 0x5A) << "at " << i;
  }
}

TEST(DecodeTpdu, FailureLeavesDestinationAndLengthAlone) {
  char dest[64];
  std::memset(dest, 0x5A, sizeof dest);
  uint16_t length = 0xBEEF;
  const std::vector<uint8_t> tpdu = Hex(kSubmitHi);
  EXPECT_EQ(DecodeTpdu(static_cast<uint8_t>(tpdu.size()), tpdu.data(), dest, sizeof dest, &length, kMobileTerminated,
                       kArg),
            kTpduErrorStructure);
  const std::vector<uint8_t> badAddress = Hex("01 00 00");
  EXPECT_EQ(DecodeTpdu(3, badAddress.data(), dest, sizeof dest, &length, kMobileOriginated, kArg), kTpduErrorAddress);
  EXPECT_EQ(length, 0xBEEF);
  for (char c : dest) ASSERT_EQ(c, 0x5A);
}

TEST(DecodeTpdu, TwoHundredOctetsWhoseFieldsRunPastTheEnd) {
  // An SMS-SUBMIT of 200 octets announcing 255 octets of 8-bit data.
  std::vector<uint8_t> submit = Hex("01 00 02 91 21 00 04 FF");
  submit.resize(200, 0x41);
  EXPECT_EQ(Decode(submit, kMobileOriginated, kArg).rc, kTpduErrorStructure);
  // The same with 192 octets: exactly the end.
  submit[7] = 192;
  const Decoded d = Decode(submit, kMobileOriginated, kArg);
  ASSERT_EQ(d.rc, kTpduOk);
  EXPECT_EQ(d.text.substr(d.text.size() - 193), ":" + std::string(192, 'A'));
  // An SMS-SUBMIT-REPORT of 200 octets whose TP-UDL (255, UCS-2) announces
  // data past the end of the field: TP-FC 0x90, TP-PI 7.
  std::vector<uint8_t> report = Hex("01 90 07 00 00 00 00 00 00 00 00 08 FF");
  report.resize(200, 0x00);
  EXPECT_EQ(Decode(report, kMobileOriginated, kRes).rc, kTpduErrorStructure);
}

TEST(TpduReader, ReadsZeroAtAndBeyondTheLengthAndNeverLeavesTheField) {
  // A 200-octet field: an address that begins at octet 198 reads its length
  // and type from the field and its digits as zeros.
  std::vector<uint8_t> field(200, 0x33);
  field[198] = 20;
  field[199] = 0x91;
  TpduReader reader(field.data(), 200);
  reader.Skip(198);
  TpAddress address;
  ASSERT_EQ(DecodeTpAddress(reader, &address), kTpduOk);
  char digits[21];
  const char* end = WriteTpAddressDigits(digits, address);
  EXPECT_EQ(std::string(digits, static_cast<size_t>(end - digits)), "00000000000000000000");
  EXPECT_EQ(address.addressLength, 20);
  EXPECT_EQ(reader.position(), 210);
  EXPECT_FALSE(reader.HasLeft());
  // A time stamp at octet 198: two octets of the field, then zeros.
  TpduReader stampReader(field.data(), 200);
  stampReader.Skip(198);
  uint8_t stamp[7];
  DecodeTimeStamp(stampReader, stamp);
  const uint8_t expected[7] = {41, 19, 0, 0, 0, 0, 0};  // 0x14, 0x91, then zeros
  for (int i = 0; i < 7; ++i) EXPECT_EQ(stamp[i], expected[i]) << i;
  // A length above the field is clamped to it.
  TpduReader clamped(field.data(), 255);
  EXPECT_EQ(clamped.length(), 200);
  EXPECT_EQ(clamped.At(199), 0x91);
  EXPECT_EQ(clamped.At(200), 0);
  EXPECT_EQ(clamped.At(65535), 0);
  // Octets at or beyond the TPDU length read as zero.
  TpduReader shortReader(field.data(), 3);
  EXPECT_EQ(shortReader.At(2), 0x33);
  EXPECT_EQ(shortReader.At(3), 0);
}

TEST(UserDataOctets, SeptetsPackedForGsm7BitOctetsOtherwise) {
  struct Case {
    uint8_t dcs, udl;
    uint16_t octets;
  };
  const Case cases[] = {
      {0x00, 0, 0},    {0x00, 1, 1},     {0x00, 7, 7},     {0x00, 8, 7},    {0x00, 9, 8},
      {0x00, 160, 140}, {0x00, 255, 224}, {0x13, 8, 7},     {0x10, 8, 7},    {0xC0, 8, 7},
      {0xDF, 8, 7},    {0xF0, 8, 7},     {0xFB, 8, 7},     {0x04, 8, 8},    {0xF4, 8, 8},
      {0x08, 8, 8},    {0xE0, 8, 8},     {0x20, 8, 8},     {0x40, 8, 8},    {0xFF, 255, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dcs " << int(c.dcs) << " udl " << int(c.udl));
    EXPECT_EQ(UserDataOctets(c.dcs, c.udl), c.octets);
  }
}

TEST(DecodeTpdu, EveryPrefixOfEveryFixtureStaysInItsBuffer) {
  // Exactly sized prefixes through every route: a read past the end shows
  // under AddressSanitizer; every result is one of the three codes.
  std::vector<std::string> all;
  for (const Fixture& f : kFixtures) all.push_back(f.hex);
  all.push_back("51530b919989887707f00000ad29050003ef0201906536fb0d0a854221502c1603c96432d06c3603d1683450ad5603d96c36");
  all.push_back("22ff0791776655f0903042614123009030426141234c0a07000004c1b0d00e");
  for (const std::string& hex : all) {
    const std::vector<uint8_t> full = Hex(hex);
    for (size_t n = 0; n <= full.size(); ++n) {
      const std::vector<uint8_t> prefix(full.begin(), full.begin() + static_cast<long>(n));
      for (uint8_t direction : {0, 1, 2})
        for (uint8_t isResult : {0, 1}) {
          const uint8_t rc = Decode(prefix, direction, isResult).rc;
          EXPECT_TRUE(rc == kTpduOk || rc == kTpduErrorStructure || rc == kTpduErrorAddress);
        }
    }
  }
  const std::vector<uint8_t> longest = LongestStatusReport();
  for (size_t n = 0; n <= longest.size(); ++n) {
    const std::vector<uint8_t> prefix(longest.begin(), longest.begin() + static_cast<long>(n));
    static_cast<void>(Decode(prefix, kMobileTerminated, kArg));
  }
}

}  // namespace
}  // namespace md::sms

namespace md::sms {
namespace {

// PutTpduText into an output text from every start near the buffer's end,
// then the terminator: in place where the room for the longest TPDU text is
// proven, through the scratch area otherwise. Either way the text is the
// whole TPDU text (its last "$" dropped first) cut where the buffer ends,
// and nothing behind the terminator or the buffer is written; a TPDU that
// fails writes nothing.
TEST(PutTpduText, CutAtTheBuffersEndAfterTheLastDollarGoes) {
  const struct {
    std::string hex;
    uint8_t direction, isResult;
  } cases[] = {
      {kSubmitHi, kMobileOriginated, kArg},
      {"01 00 02 91 21 00 04 02 41 24", kMobileOriginated, kArg},  // "A$": the "$" goes before the cut
      {"01 00 02 91 21 00 04 00", kMobileOriginated, kArg},        // ends with "TP-UDL:0"
  };
  constexpr uint16_t kSize = 2048;
  for (const auto& c : cases) {
    const std::vector<uint8_t> tpdu = Hex(c.hex);
    const std::string whole = Decode(tpdu, c.direction, c.isResult).text;
    ASSERT_FALSE(whole.empty());
    for (uint16_t start = kSize - 1100; start < kSize; start = static_cast<uint16_t>(start + (start < kSize - 200 ? 37 : 1))) {
      SCOPED_TRACE(testing::Message() << c.hex << " from " << start);
      std::vector<char> area(kSize + 32, '\x5A');
      text::Text text(area.data(), kSize, start);
      ASSERT_EQ(PutTpduText(text, static_cast<uint8_t>(tpdu.size()), tpdu.data(), c.direction, c.isResult), kTpduOk);
      text.Terminate();
      const size_t fits = std::min<size_t>(whole.size(), kSize - 1 - start);
      ASSERT_EQ(text.size(), start + fits);
      ASSERT_EQ(std::string(area.data() + start, fits), whole.substr(0, fits));
      ASSERT_EQ(area[start + fits], 0);
      for (size_t i = start + fits + 1; i < area.size(); ++i) ASSERT_EQ(area[i], '\x5A') << "at " << i;
    }
  }
  // A failing TPDU appends nothing, wherever the text stands.
  const std::vector<uint8_t> bad = Hex(kSubmitHi);
  for (uint16_t start : {0, 1000, 2000, 2047}) {
    std::vector<char> area(kSize, '\x5A');
    text::Text text(area.data(), kSize, start);
    EXPECT_EQ(PutTpduText(text, static_cast<uint8_t>(bad.size()), bad.data(), kMobileTerminated, kArg),
              kTpduErrorStructure);
    EXPECT_EQ(text.size(), start);
    for (char ch : area) ASSERT_EQ(ch, '\x5A');
  }
}

// The longest TPDU text of each alphabet stays within the room the in-place
// writing is proven for.
TEST(PutTpduText, LongestTextsStayWithinTheirBound) {
  // The same status report with 167 octets of UCS-2 (0x01FF, then 0xFFFF:
  // in UTF-8 three octets each but the first, 248 in all; one each in code
  // page 1252).
  std::vector<uint8_t> ucs2 = LongestStatusReport();
  ucs2[31] = 0x08;
  ucs2[32] = 167;
  for (const std::vector<uint8_t>& tpdu : {LongestStatusReport(), ucs2}) {
    std::vector<char> area(kTpduTextMost + 1, '\x5A');
    text::Text text(area.data(), static_cast<uint16_t>(area.size()));
    ASSERT_EQ(PutTpduText(text, static_cast<uint8_t>(tpdu.size()), tpdu.data(), kMobileTerminated, kArg), kTpduOk);
#ifndef _WIN32
    EXPECT_GE(text.size(), 600);
#endif
    EXPECT_LT(text.size(), 700);
  }
}

}  // namespace
}  // namespace md::sms
