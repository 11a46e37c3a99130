// The peer vectors of every operation family, one table run by one test:
// each vector is decoded through its entry, opcode and version, and the
// record's fields are checked by the names the decoded-record view gives
// them, found in the record's schema (so no offset is written here).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ber/schema.h"
#include "entry/decode.h"
#include "test_support.h"

namespace {

using md::ber::FieldKind;
using md::ber::FieldSchema;
using md::ber::RecordForm;
using md::ber::RecordSchema;
using md::entry::DecodeEntry;

constexpr DecodeEntry A = DecodeEntry::Argument;
constexpr DecodeEntry R = DecodeEntry::Result;

// A field of the record, by its path of view names ("vlrNumber",
// "locationInfo.choice", "hlrList.entries[0]"), and its value: its first
// octets in hex ("91 05 22 F9 FF"), or, without a blank, its little-endian
// number ("1").
struct Field {
  const char* path;
  const char* value;
};

struct PeerVector {
  const char* label;
  DecodeEntry entry;
  uint8_t opcode;
  uint8_t version;
  std::string hex;
  std::vector<Field> fields;
};

// The extension container's content as the peer vectors carry it, and the
// container itself.
const std::string kExtension = "a020300a06032a03040b0c0d0e0f300506032a0306300b06032a030515161718191aa1031f2021";
const std::string kExtContainer = "3027" + kExtension;

const std::vector<PeerVector>& Vectors() {
  static const std::vector<PeerVector> v = {
      // location management
      {"UL-A01: vlr-Capability holding only supportedLCS-CapabilitySets", A, 2, 3,
       "3019040511112122228104912222f80404912222f9a60485020380",
       {{"imsi", "11 11 21 22 22 FF FF FF"},
        {"locationInfo.choice", "1"},
        {"vlrNumber", "91 05 22 22 F9 FF FF FF FF FF"},
        {"hasVlrCapability", "1"},
        {"vlrCapability.hasSupportedCamelPhases", "0"}}},
      {"UL-A02: lmsi, extension container, vlr-Capability, later flags skipped", A, 2, 3,
       "3050040511112122338104912222f80404912222f98a0401030508" + kExtContainer + "a604850203808b008c008f009000",
       {{"hasLmsi", "1"}, {"lmsi", "01 03 05 08"}, {"hasVlrCapability", "1"}, {"hasPrivateElement5", "0"}}},
      {"UL-A04: version 1, roamingNumber", A, 2, 1, "3013040511112122338004912222f00404912222f1",
       {{"locationInfo.choice", "0"}, {"locationInfo.number", "91 05 22 22 F0 FF FF FF FF FF"}}},
      {"UL-R02: extension container and later elements", R, 2, 3, "30330404919078f6" + kExtContainer + "05008000",
       {{"form", "2"}, {"hlrNumber", "91 05 90 78 F6 FF FF FF FF FF"}}},
      {"UL-R03: version 1, bare hlr-Number", R, 2, 1, "0404919078f6", {{"form", "1"}}},
      {"CL-A02: version 3, imsi-WithLMSI, later elements skipped", A, 3, 3,
       "a354300d040511112122220404000362270a0101" + kExtContainer + "800100810082008304912222f88404912222f9850400036227",
       {{"form", "3"},
        {"identity.choice", "1"},
        {"identity.lmsi", "00 03 62 27"},
        {"hasCancellationType", "1"},
        {"cancellationType", "1"}}},
      {"CL-A03: version 2, bare imsi", A, 3, 2, "04051111212222", {{"form", "2"}, {"identity.choice", "0"}}},
      {"PMS-A02: version 3, both numbers", A, 67, 3, "a33c040511112122228004912232f48104912232f5" + kExtContainer,
       {{"vlrNumber", "91 05 22 32 F4 FF FF FF FF FF"}, {"sgsnNumber", "91 05 22 32 F5 FF FF FF FF FF"}}},
      {"PMS-A01: version 2", A, 67, 2, "300d040511112122220404912232f4", {{"hasVlrNumber", "1"}}},
      {"UGL-A01: sgsn-Capability and later elements", A, 23, 3,
       "30819704031121220404912222f80406170526305105" + kExtContainer + "a02b0500a127" + kExtension +
           "810082008306170526305105a406800421432143a504810205e08600870088010289008a008b008c008d008e0101",
       {{"imsi", "11 21 22 FF FF FF FF FF"},
        {"sgsnAddress.addressTypeAndLength", "92"},
        {"hasSgsnCapability", "1"}}},
      {"RST-A01: version 1 form", A, 37, 1, "30090a01010404912143f5",
       {{"hasNetworkResource", "1"}, {"networkResource", "1"}}},
      {"RST-A02: hlr-List of one HLR-Id", A, 37, 2, "300e0404912143f530060404214300f1",
       {{"hlrList.count", "1"}, {"hlrList.entries[0]", "21 43 00 F1 FF FF FF FF"}}},
      {"RSD-A02: lmsi, extension, vlr-Capability, a later element", A, 57, 3,
       "3040040711212233434455040416212c37" + kExtContainer + "a604800204c08700",
       {{"hasLmsi", "1"}, {"vlrCapability.supportedCamelPhases", "3"}}},
      {"SID-R01: version 2, one authentication set", R, 55, 2,
       "3030040810210202108922f73024302204100ffe12a4cf2bddb9b29e6d53b4a94d800404e052eff204081f48a3614eefcc00",
       {{"authenticationSetList.count", "1"}, {"authenticationSetList.entries[0].sres", "E0 52 EF F2"}}},
      // The version-3 result wraps the sets in [0]: they are skipped as
      // extension, only the IMSI is decoded.
      {"SID-R02: version-3 form, sets not decoded", R, 55, 3,
       "a36a040810210202108922f7a024302204100ffe12a4cf2bddb9b29e6d53b4a94d800404e052eff204081f48a3614eefcc00a20fa0"
       "0d04081f48a3614eefcc00040104a327" +
           kExtension,
       {{"hasAuthenticationSetList", "0"}}},
      // short messages
      {"SRISM-A01", A, 45, 3,
       "30148007913154775455f18101008206918912113333",
       {{"msisdn", "91 0B 31 54 77 54 55 F1 FF FF"},
        {"smRpPri", "0"},
        {"serviceCentreAddress", "91 0A 89 12 11 33 33 FF FF FF FF FF FF FF FF FF FF FF FF FF FF"},
        {"hasCugInterlock", "0"},
        {"hasTeleservice", "0"},
        {"gprsSupportIndicator", "0"},
        {"hasSmRpMti", "0"},
        {"hasSmRpSmea", "0"}}},
      {"SRISM-A03: extension container, gprsSupportIndicator, sm-RP-MTI, sm-RP-SMEA", A, 45, 3,
       std::string("304680069111212233f38101ff8203b84444a627") + kExtension + "87008801018906916931039761",
       {{"msisdn", "91 09 11 21 22 33 F3 FF FF FF"},
        {"smRpPri", "1"},
        {"serviceCentreAddress", "B8 04 44 44 FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"},
        {"gprsSupportIndicator", "1"},
        {"hasSmRpMti", "1"},
        {"smRpMti", "1"},
        {"hasSmRpSmea", "1"},
        {"smRpSmea", "91 69 31 03 97 61 FF FF FF FF FF FF"},
        {"hasTeleservice", "0"}}},
      {"SRISM-A04: version 1 teleservice", A, 45, 1,
       "30148005911111111181010082059122222222850121",
       {{"hasTeleservice", "1"},
        {"teleservice", "33"}}},
      {"SRISM-A09: sm-RP-SMEA as a TP address", A, 45, 3,
       std::string("304880069111212233f38101ff8203b84444a627") + kExtension + "870088010189080b912722834823f1",
       {{"smRpSmea", "0B 91 27 22 83 48 23 F1 FF FF FF FF"}}},
      {"SRISM-R01", R, 45, 3,
       "301b040802900902101122f7a00f8107912130120092f5040400036231",
       {{"imsi", "02 90 09 02 10 11 22 F7"},
        {"routing.routingChoice", "0"},
        {"routing.locationInfoWithLMSI.locationInfo.choice", "1"},
        {"routing.locationInfoWithLMSI.locationInfo.number", "91 0B 21 30 12 00 92 F5 FF FF"},
        {"routing.locationInfoWithLMSI.hasLmsi", "1"},
        {"routing.locationInfoWithLMSI.lmsi", "00 03 62 31"},
        {"routing.locationInfoWithLMSI.gprsNodeIndicator", "0"},
        {"routing.locationInfoWithLMSI.hasAdditionalNumber", "0"},
        {"hasMwdSet", "0"}}},
      {"SRISM-R02: inner and outer extension containers, additional-Number", R, 45, 3,
       std::string("3073040711012322331311a03f8105c6000011110404000201003027") + kExtension + "a6078105a699999999a427" + kExtension,
       {{"imsi", "11 01 23 22 33 13 11 FF"},
        {"routing.locationInfoWithLMSI.locationInfo.number", "C6 08 00 00 11 11 FF FF FF FF"},
        {"routing.locationInfoWithLMSI.lmsi", "00 02 01 00"},
        {"routing.locationInfoWithLMSI.hasAdditionalNumber", "1"},
        {"routing.locationInfoWithLMSI.additionalNumber.choice", "1"},
        {"routing.locationInfoWithLMSI.additionalNumber.number", "A6 08 99 99 99 99 FF FF FF FF"},
        {"hasMwdSet", "0"}}},
      {"SRISM-R03: mwd-Set FALSE is present", R, 45, 3,
       "3016040752001111111111a0088106919799191111820100",
       {{"hasMwdSet", "1"},
        {"mwdSet", "0"},
        {"routing.locationInfoWithLMSI.hasLmsi", "0"}}},
      {"SRISM-R04: ip-sm-gwGuidance [5] skipped", R, 45, 3,
       "301e040752001111111111a0088106919799191111820100a50602011e020128",
       {{"hasMwdSet", "1"}}},
      // supplementary services
      {"RSS-A01: nbrUser [8] and an address under [9] are skipped as extensions", A, 10, 2,
       "3024040112820123840591110100f1860591110100f2850101870106880102890591110100f3",
       {{"ssCode", "18"},
        {"hasBasicService", "1"},
        {"basicService", "00 23"},
        {"hasForwardedToNumber", "1"},
        {"forwardedToNumber", "91 07 11 01 00 F1 FF FF FF FF"},
        {"hasForwardedToSubaddress", "1"},
        {"forwardedToSubaddress.indicator", "145"},
        {"forwardedToSubaddress.digitCount", "7"},
        {"hasNoReplyConditionTime", "1"},
        {"noReplyConditionTime", "1"},
        {"hasDefaultPriority", "1"},
        {"defaultPriority", "6"}}},
      {"ISS-R01: ss-Status", R, 14, 2,
       "800101",
       {{"choice", "0"},
        {"ssStatus", "1"}}},
      {"ISS-R02: basicServiceGroupList", R, 14, 2,
       "a203830160",
       {{"choice", "2"},
        {"basicServiceGroupList.count", "1"},
        {"basicServiceGroupList.entries[0]", "01 60"}}},
      {"ISS-R03: forwardingFeatureList", R, 14, 2,
       "a3053003840101",
       {{"choice", "3"},
        {"forwardingFeatureList.count", "1"},
        {"forwardingFeatureList.entries[0].hasSsStatus", "1"},
        {"forwardingFeatureList.entries[0].ssStatus", "1"},
        {"forwardingFeatureList.entries[0].hasBasicService", "0"},
        {"forwardingFeatureList.entries[0].hasForwardedToNumber", "0"},
        {"forwardingFeatureList.entries[0].hasNoReplyConditionTime", "0"}}},
      {"ISS-R04: genericServiceInfo, version 2", R, 14, 2,
       "a403040101",
       {{"choice", "4"},
        {"genericServiceInfo.version", "2"},
        {"genericServiceInfo.info.ssStatus", "1"},
        {"genericServiceInfo.info.hasCliRestrictionOption", "0"}}},
      // subscriber data
      {"ISD-R01: every known element, then offeredCamel4CSIs and supportedFeatures passed over", R, 7, 3,
       std::string("3051a103040110a203040126a3030401008405034ad55550850101860204f0a727") + kExtension + "880201fe89050655555540",
       {{"hasTeleserviceList", "1"},
        {"teleserviceList", "2"},
        {"hasBearerServiceList", "1"},
        {"bearerServiceList", "00 00 20 00 00 00 00"},
        {"hasSsList", "1"},
        {"ssList", "01 00 00 00 00 00"},
        {"hasOdbGeneralData", "1"},
        {"odbGeneralData.form", "3"},
        {"odbGeneralData.longBits", "19156"},
        {"hasRegionalSubscriptionResponse", "1"},
        {"regionalSubscriptionResponse", "1"},
        {"hasSupportedCamelPhases", "1"},
        {"supportedCamelPhases", "3"}}},
      {"ISD-R02", R, 7, 2,
       "3019a103040110a203040126a3030401008405034ad55550850101",
       {{"hasRegionalSubscriptionResponse", "1"},
        {"hasSupportedCamelPhases", "0"}}},
      {"DSD-A03: gprsSubscriptionDataWithdraw, [11], then the later elements passed over", A, 8, 3,
       "302a8006112122334344aa0205008b00ac0205008d008e008f0302900090009100b205300302010f93009400",
       {{"hasGprsSubscriptionDataWithdraw", "1"},
        {"gprsSubscriptionDataWithdraw.choice", "0"},
        {"roamingRestrictedInSgsnDueToUnsupportedFeature", "1"}}},
      {"DSD-A02: the Phase 2 elements and the extension container", A, 8, 3,
       "304a8006112122334344a103820130a20604012104011184008502000b870088008900a627" + kExtension,
       {{"hasBearerServices", "1"},
        {"bearerServices", "00 00 00 10 00 00 00"},  // 0x30 is entry 28
        {"hasTeleservices", "0"},
        {"hasSsList", "1"},
        {"ssList", "04 04 00 00 00 00"},  // cfu 0x21 entry 10, clip 0x11 entry 2
        {"roamingRestrictionDueToUnsupportedFeature", "1"},
        {"hasRegionalSubscriptionIdentifier", "1"},
        {"regionalSubscriptionIdentifier", "00 0B"},
        {"vbsGroupIndication", "1"},
        {"vgcsGroupIndication", "1"},
        {"camelSubscriptionInfoWithdraw", "1"},
        {"hasGprsSubscriptionDataWithdraw", "0"}}},
      // subscriber information
      {"PSI-A01", A, 70, 3,
       "300c8006112122334344a2028000",
       {{"imsi", "11 21 22 33 43 44 FF FF"},
        {"hasLmsi", "0"},
        {"requestedInfo.locationInformation", "1"},
        {"requestedInfo.subscriberState", "0"}}},
      {"PSI-A02: lmsi, extension [3], callPriority [4] skipped", A, 70, 3,
       std::string("303e800611212233434481040b16212ca2028000a327") + kExtension + "840104",
       {{"hasLmsi", "1"},
        {"lmsi", "0B 16 21 2C"},
        {"requestedInfo.locationInformation", "1"}}},
      {"ATI-A01: msisdn identity", A, 71, 3,
       "301aa009810791554399771509a10480008100830791554369269934",
       {{"subscriberIdentity.choice", "1"},
        {"subscriberIdentity.msisdn", "91 0C 55 43 99 77 15 09 FF FF"},
        {"requestedInfo.locationInformation", "1"},
        {"requestedInfo.subscriberState", "1"},
        {"gsmSCFAddress", "91 0C 55 43 69 26 99 34 FF FF"}}},
      {"ATI: imsi identity, empty requestedInfo", A, 71, 3,
       "3011a0088006112122334344a1008303914433",
       {{"subscriberIdentity.choice", "0"},
        {"subscriberIdentity.imsi", "11 21 22 33 43 44 FF FF"},
        {"requestedInfo", "00 00"}}},
      {"ATI-R01: location information with cell identity, msc-Number [6] and sai-Present [9] skipped", R, 71, 3,
       "30343032a02c02010180081000000000000000810791554369269901a309800727f443799e29a086079155436926" "99018900a1028000",
       {{"subscriberInfo.hasLocationInformation", "1"},
        {"subscriberInfo.locationInformation.hasAgeOfLocationInformation", "1"},
        {"subscriberInfo.locationInformation.ageOfLocationInformation", "1"},
        {"subscriberInfo.locationInformation.hasGeographicalInformation", "1"},
        {"subscriberInfo.locationInformation.geographicalInformation", "10 00 00 00 00 00 00 00"},
        {"subscriberInfo.locationInformation.hasVlrNumber", "1"},
        {"subscriberInfo.locationInformation.vlrNumber", "91 0C 55 43 69 26 99 01 FF FF"},
        {"subscriberInfo.locationInformation.hasLocationNumber", "0"},
        {"subscriberInfo.locationInformation.hasCellIdOrLAI", "1"},
        {"subscriberInfo.locationInformation.cellIdOrLAI", "00 27 F4 43 79 9E 29 A0"},
        {"subscriberInfo.hasSubscriberState", "1"},
        {"subscriberInfo.subscriberState.choice", "0"}}},
      {"ATI-R02", R, 71, 3,
       std::string("302f3004a10280003027") + kExtension,
       {{"subscriberInfo.hasLocationInformation", "0"},
        {"subscriberInfo.hasSubscriberState", "1"}}},
      // authentication
      {"SAI-R03: version 2, one triplet", R, 56, 2,
       "3024302204101010101010101010101010101010101004040404040404080808080808080808",
       {{"count", "1"},
        {"entries[0].kc", "08 08 08 08 08 08 08 08"}}},
      {"CHI-R03: version 2, whiteListed", R, 43, 2,
       "0a0100",
       {{"equipmentStatus", "0"}}},
      {"SIMSI-A01", A, 58, 2,
       "0406913232784126",
       {{"msisdn.digitCount", "10"}}},
      {"CHI-A04: IMEI with octets behind it", A, 43, 2,
       "040853467640949819f0000827340403305867f3",
       {{"imsi", "53 46 76 40 94 98 19 F0"}}},
      // call routing
      {"SRI-A02 (version 2): msisdn, cug-CheckInfo with extension, numberOfForwarding, networkSignalInfo", A, 22, 2,
       "304a8007919211133213f1a13104040102030405003027a020300a06032a03040b0c0d0e0f300506032a" "0306300b06032a030515161718191aa1031f2021820105aa090a010204040a141e28",
       {{"msisdn", "91 0B 92 11 13 32 13 F1 FF FF"},
        {"cugCheckInfo", "01 02 03 04 01"},
        {"numberOfForwarding", "5"},
        {"networkSignalInfo.protocolId", "2"},
        {"networkSignalInfo.signalInfo", "0A 14 1E 28"},
        {"hasInterrogationType", "0"},
        {"hasOrInterrogation", "0"},
        {"hasCamelInfo", "0"},
        {"hasElement17", "0"}}},
      {"SRI-A03 (version 1)", A, 22, 1,
       "30178007919211133213f1820105aa090a010204040a141e28",
       {{"hasCugCheckInfo", "0"},
        {"hasNetworkSignalInfo", "1"}}},
      {"SRI-R01 (version 3): imsi [9], roaming number", R, 22, 3,
       "a313890810210202108922f70407919772635018f9",
       {{"imsi", "10 21 02 02 10 89 22 F7"},
        {"extendedRoutingInfo.routingInfo.choice", "0"},
        {"extendedRoutingInfo.routingInfo.roamingNumber", "91 0B 97 72 63 50 18 F9 FF FF"}}},
      {"SRI-R02 (version 3): forwarding data", R, 22, 3,
       "a318890810210202108922f7300c8507919772635018f9860124",
       {{"extendedRoutingInfo.routingInfo.choice", "1"},
        {"extendedRoutingInfo.routingInfo.forwardingData.hasForwardedToNumber", "1"},
        {"extendedRoutingInfo.routingInfo.forwardingData.forwardingOptions", "36"}}},
      {"SRI-R05 (version 1)", R, 22, 1,
       "3013040810210202108922f70407919772635018f9",
       {{"hasExtendedRoutingInfo", "1"},
        {"hasCugCheckInfo", "0"}}},
      {"SRI-R04 (version 2): imsi, roaming number, cug-CheckInfo", R, 22, 2,
       "3046040810210202108922f70407919772635018f9303104040102030405003027a020300a06032a0304"
       "0b0c0d0e0f300506032a0306300b06032a030515161718191aa1031f2021",
       {{"hasImsi", "1"}, {"hasExtendedRoutingInfo", "1"}, {"hasCugCheckInfo", "1"}, {"cugCheckInfo", "01 02 03 04 01"}}},
      // roaming
      {"PRN-A02", A, 4, 2,
       "308184800810210202108922f78104912222f88204912222f7840400036227a5320a010204040a141e283027a020300a06032a03040b0c0d" "0e0f300506032a0306300b06032a030515161718191aa1031f2021a6320a010204040a141e283027a020300a06032a03040b0c0d0e0f3005" "06032a0306300b06032a030515161718191aa1031f2021",
       {{"imsi", "10 21 02 02 10 89 22 F7"},
        {"hasMscNumber", "1"},
        {"mscNumber", "91 05 22 22 F8 FF FF FF FF FF"},
        {"hasMsisdn", "1"},
        {"hasElement3", "0"},
        {"hasLmsi", "1"},
        {"lmsi", "00 03 62 27"},
        {"hasGsmBearerCapability", "1"},
        {"gsmBearerCapability.protocolId", "2"},
        {"hasNetworkSignalInfo", "1"},
        {"networkSignalInfo.signalInfoLength", "4"},
        {"privateMarker", "0"},
        {"hasGmscAddress", "0"},
        {"hasCallReferenceNumber", "0"},
        {"hasAlertingPattern", "0"},
        {"hasCcbsCall", "0"}}},
      {"SRIG-A01: ggsn-Number [2] ends the walk", A, 24, 3,
       "30108007111121222233f382059188880000",
       {{"imsi", "11 11 21 22 22 33 F3 FF"},
        {"hasGgsnAddress", "0"}}},
      {"SRIG-A02: ggsn-Address, ggsn-Number, extension container", A, 24, 3,
       "30408007111121222233f3810504c0a8041682059188880000a327a020300a06032a03040b0c0d0e0f" "300506032a0306300b06032a030515161718191aa1031f2021",
       {{"hasGgsnAddress", "1"},
        {"ggsnAddress", "10 C0 A8 04 16 FF FF FF FF FF FF FF FF FF FF FF FF"}}},
      {"SRIG-R01", R, 24, 3,
       "3007800504c0a8040b",
       {{"sgsnAddress.addressTypeAndLength", "16"},
        {"hasGgsnAddress", "0"}}},
      {"SRIG-R02", R, 24, 3,
       "303a800504c0a8040b810504c0a80416820106a327a020300a06032a03040b0c0d0e0f300506032a0306" "300b06032a030515161718191aa1031f2021",
       {{"hasGgsnAddress", "1"},
        {"hasMobileNotReachableReason", "1"},
        {"mobileNotReachableReason", "6"}}},
  };
  return v;
}

// The field named `name` of a record schema (for a list, "count" or
// "entries").
const FieldSchema* FieldNamed(const RecordSchema* s, std::string_view name) {
  for (uint8_t i = 0; i < s->fieldCount; ++i)
    if (s->fields[i].name != nullptr && name == s->fields[i].name) return &s->fields[i];
  return nullptr;
}

// Finds the octets of the field at `path` of the record `record` that
// `schema` describes; false (with the reason) when the path names none.
bool FieldAt(const RecordSchema* schema, const uint8_t* record, std::string_view path, const uint8_t** at,
             size_t* size, std::string* why) {
  for (;;) {
    const size_t dot = path.find('.');
    std::string_view part = path.substr(0, dot);
    long index = -1;
    if (const size_t bracket = part.find('['); bracket != std::string_view::npos) {
      index = std::stol(std::string(part.substr(bracket + 1)));
      part = part.substr(0, bracket);
    }
    const FieldSchema* f = FieldNamed(schema, part);
    if (f == nullptr) {  // the octets of a counted field, under their own name
      for (uint8_t i = 0; i < schema->fieldCount && f == nullptr; ++i) {
        const FieldSchema& c = schema->fields[i];
        if (c.kind == FieldKind::Counted && c.name2 != nullptr && part == c.name2 && dot == std::string_view::npos) {
          *at = record + c.offset + 1;
          *size = c.size - 1u;
          return true;
        }
      }
      *why = std::string("no field ") + std::string(part) + " in " + schema->name;
      return false;
    }
    if (f == nullptr) {
      *why = std::string("no field ") + std::string(part) + " in " + schema->name;
      return false;
    }
    const uint8_t* p = record + f->offset;
    size_t n = f->size;
    if (index >= 0) {
      if (schema->form != RecordForm::List || index >= schema->capacity) {
        *why = std::string(part) + " is no list of that many entries";
        return false;
      }
      n = schema->entrySize;
      p += static_cast<size_t>(index) * n;
    }
    if (dot == std::string_view::npos) {
      *at = p;
      *size = f->kind == FieldKind::Counted && index < 0 ? 1 : n;  // a counted field's name is its count's
      return true;
    }
    if (f->kind != FieldKind::Record || f->schema == nullptr) {
      *why = std::string(part) + " is no record";
      return false;
    }
    schema = f->schema();
    record = p;
    path = path.substr(dot + 1);
  }
}

// The field as `expected` gives it: its first octets in hex (as many as
// expected names), or its value.
std::string FieldValue(const uint8_t* p, size_t n, std::string_view expected) {
  if (expected.find(' ') != std::string_view::npos || n > 8) {
    const size_t octets = (expected.size() + 1) / 3;
    return mdtest::ToHex(p, octets < n ? octets : n);
  }
  uint64_t v = 0;
  for (size_t i = n; i-- > 0;) v = v << 8 | p[i];
  return std::to_string(v);
}

TEST(PeerVectors, EveryFamily) {
  for (const PeerVector& v : Vectors()) {
    SCOPED_TRACE(v.label);
    const auto d = mdtest::Decode(v.entry, v.opcode, v.version, mdtest::Hex(v.hex));
    ASSERT_EQ(mdtest::Code(d.code), mdtest::Code(md::ber::BER_OK));
    const auto slot = md::entry::DescribeSlot(v.entry, v.opcode);
    ASSERT_NE(slot.schema, nullptr);
    const RecordSchema* schema = slot.schema();
    for (const Field& f : v.fields) {
      const uint8_t* at = nullptr;
      size_t size = 0;
      std::string why;
      ASSERT_TRUE(FieldAt(schema, reinterpret_cast<const uint8_t*>(d.param.get()), f.path, &at, &size, &why))
          << f.path << ": " << why;
      EXPECT_EQ(FieldValue(at, size, f.value), f.value) << f.path;
    }
  }
}

}  // namespace
