#include "map/roaming.h"

#include <cstddef>

#include "ber/shapes.h"
#include "map/location.h"
#include "map/param.h"

namespace md::map {

using namespace md::ber;

namespace {

// msc-Number [1] is optional here; [3] is read as an ISDN-AddressString. A
// private-class element behind the extension container goes to the marker
// reader, which alone sets privateMarker. [14] on ends the walk as extensions.
constexpr auto kProvideRoamingNumberArg = MD_SEQUENCE(ProvideRoamingNumberArg,
    Mandatory(0x80, Tbcd(8), MD_OF(imsi)),
    Optional(0x81, Decoder<DecodeISDNAddressString>(), MD_OF(hasMscNumber),
             MD_OF(mscNumber)),
    Optional(0x82, Decoder<DecodeISDNAddressString>(), MD_OF(hasMsisdn),
             MD_OF(msisdn)),
    Optional(0x83, Decoder<DecodeISDNAddressString>(), MD_OF(hasElement3),
             MD_OF(element3)),
    Optional(0x84, FixedOctets(4), MD_OF(hasLmsi), MD_OF(lmsi)),
    Optional(0xA5, Decoder<DecodeExternalSignalInfo>(), MD_OF(hasGsmBearerCapability),
             MD_OF(gsmBearerCapability)),
    Optional(0xA6, Decoder<DecodeExternalSignalInfo>(), MD_OF(hasNetworkSignalInfo),
             MD_OF(networkSignalInfo)),
    Flag(0x87, MD_OF(hasSuppressionOfAnnouncement)),
    Optional(0x88, Decoder<DecodeISDNAddressString>(), MD_OF(hasGmscAddress),
             MD_OF(gmscAddress)),
    Optional(0x89, FixedOctets(8), MD_OF(hasCallReferenceNumber),
             MD_OF(callReferenceNumber)),
    Flag(0x8A, MD_OF(hasOrInterrogation)),
    Skipped(0xAB),
    Optional(Tags(0xC0, 0xE0), Decoder<DecodePrivateExtensionFlag>(), NoField,
             MD_OF(privateMarker)),
    Optional(0x8C, FixedOctets(1), MD_OF(hasAlertingPattern),
             MD_OF(alertingPattern)),
    Flag(0x8D, MD_OF(hasCcbsCall)));

// The first four elements are mandatory; msisdn [9] on ends the walk.
constexpr auto kResumeCallHandlingArg = MD_SEQUENCE(ResumeCallHandlingArg,
    Mandatory(0x80, FixedOctets(8), MD_OF(callReferenceNumber)),
    Mandatory(0xA1, Decoder<DecodeTaggedExtBasicServiceCode>(), MD_OF(basicServiceGroup)),
    Mandatory(0xA2, Decoder<DecodeForwardingData>(), MD_OF(forwardingData)),
    Mandatory(0x83, Tbcd(8), MD_OF(imsi)),
    Optional(0xA4, Decoder<DecodeCUGCheckInfo>(), MD_OF(hasCugCheckInfo),
             MD_OF(cugCheckInfo)),
    Optional(0xA5, Decoder<DecodeOCSI>(), MD_OF(hasOCsi), MD_OF(oCsi)),
    Skipped(0xA7),
    Flag(0x88, MD_OF(hasCcbsPossible)));

constexpr auto kSetReportingStateArg = MD_SEQUENCE(SetReportingStateArg,
    Optional(0x80, Tbcd(8), MD_OF(hasImsi), MD_OF(imsi)),
    Optional(0x81, FixedOctets(4), MD_OF(hasLmsi), MD_OF(lmsi)),
    Optional(0x82, Decoder<DecodeReportingState>(), MD_OF(hasCcbsMonitoring),
             MD_OF(ccbsMonitoring)),
    Skipped(0xA3));

constexpr auto kSetReportingStateRes = MD_SEQUENCE(SetReportingStateRes,
    Optional(0x80, Decoder<DecodeCCBSSubscriberStatus>(), MD_OF(hasCcbsSubscriberStatus),
             MD_OF(ccbsSubscriberStatus)),
    Skipped(0xA1));

constexpr auto kEventReportData = MD_SEQUENCE(EventReportData,
    Optional(0x80, Decoder<DecodeCCBSSubscriberStatus>(), MD_OF(hasCcbsSubscriberStatus),
             MD_OF(ccbsSubscriberStatus)),
    Skipped(0xA1));

constexpr auto kCallReportData = MD_SEQUENCE(CallReportData,
    Optional(0x80, Decoder<DecodeReportingState>(), MD_OF(hasMonitoringMode),
             MD_OF(monitoringMode)),
    Optional(0x81, Decoder<DecodeCCBSSubscriberStatus>(), MD_OF(hasCallOutcome),
             MD_OF(callOutcome)),
    Skipped(0xA2));

constexpr auto kStatusReportArg = MD_SEQUENCE(StatusReportArg,
    Mandatory(0x80, Tbcd(8), MD_OF(imsi)),
    Optional(0xA1, Decoder<DecodeEventReportData>(), MD_OF(hasEventReportData),
             MD_OF(eventReportData)),
    Optional(0xA2, Decoder<DecodeCallReportData>(), MD_OF(hasCallReportData),
             MD_OF(callReportData)),
    Skipped(0xA3));

// Unlike ExternalSignalInfo, an empty signalInfo is rejected (1..200 octets).
constexpr auto kFixedExternalSignalInfo = MD_SEQUENCE(FixedExternalSignalInfo,
    Mandatory(0x0A, Octet, MD_OF(protocolId)),
    Mandatory(0x04, FixedOctets(200), MD_OF(signalInfo)),
    Skipped(0x30));

constexpr auto kRemoteUserFreeArg = MD_SEQUENCE(RemoteUserFreeArg,
    Mandatory(0x80, Tbcd(8), MD_OF(imsi)),
    Mandatory(0xA1, Decoder<DecodeFixedExternalSignalInfo>(), MD_OF(callInfo)),
    Mandatory(0xA2, Decoder<DecodeCCBSFeature>(), MD_OF(ccbsFeature)),
    Mandatory(0x83, Decoder<DecodeISDNAddressString>(), MD_OF(translatedBNumber)),
    Flag(0x84, MD_OF(hasReplaceBNumber)),
    Optional(0x85, FixedOctets(1), MD_OF(hasAlertingPattern),
             MD_OF(alertingPattern)),
    Skipped(0xA6));

constexpr auto kRemoteUserFreeRes = MD_SEQUENCE(RemoteUserFreeRes,
    Mandatory(0x80, Decoder<DecodeRUFOutcome>(), MD_OF(rufOutcome)),
    Skipped(0xA1));

// ggsn-Number [2] (primitive) is no element here: it ends the walk with
// everything behind it. A constructed [2] is passed over.
constexpr auto kSendRoutingInfoForGprsArg = MD_SEQUENCE(SendRoutingInfoForGprsArg,
    Mandatory(0x80, Tbcd(8), MD_OF(imsi)),
    Optional(0x81, Decoder<DecodeGSNAddress>(), MD_OF(hasGgsnAddress),
             MD_OF(ggsnAddress)),
    Skipped(0xA2));

constexpr auto kSendRoutingInfoForGprsRes = MD_SEQUENCE(SendRoutingInfoForGprsRes,
    Mandatory(0x80, Decoder<DecodeGSNAddress>(), MD_OF(sgsnAddress)),
    Optional(0x81, Decoder<DecodeGSNAddress>(), MD_OF(hasGgsnAddress),
             MD_OF(ggsnAddress)),
    Optional(0x82, IntegerByte, MD_OF(hasMobileNotReachableReason),
             MD_OF(mobileNotReachableReason)),
    Skipped(0xA3));

constexpr auto kFailureReportArg = MD_SEQUENCE(FailureReportArg,
    Mandatory(0x80, Tbcd(8), MD_OF(imsi)),
    Mandatory(0x81, Decoder<DecodeISDNAddressString>(), MD_OF(ggsnNumber)),
    Optional(0x82, Decoder<DecodeGSNAddress>(), MD_OF(hasGgsnAddress),
             MD_OF(ggsnAddress)),
    Skipped(0xA3));

// The version-3 result is decoded by the updateGprsLocation result decoder:
// the address it stores is the roaming number.
static_assert(offsetof(UpdateGprsLocationRes, hlrNumber) == offsetof(ProvideRoamingNumberRes, roamingNumber) &&
              sizeof(UpdateGprsLocationRes) == sizeof(ProvideRoamingNumberRes));

// Reads one ENUMERATED octet; a value above `last` becomes 0 up to
// `firstStepEnd`, then each run of ten values the next value, at most `last`.
[[nodiscard]] uint8_t Enumerated(Cursor& c, U32* out, uint8_t last, uint8_t firstStepEnd) {
  // The raw octet lands in *out first. A failed read returns here with its own code, before any
  // mapping is tried on a value that was not read.
  if (uint8_t rc = BerGetOctet(c, out)) return rc;
  // A local copy keeps the comparisons and the division on a plain unsigned number instead of the
  // record's field type.
  const uint32_t v = *out;
  // This test has to come before the mapping. With last 5 and firstStepEnd 20, a valid 3 lies
  // below firstStepEnd and would otherwise be turned into 0.
  if (v <= last) return BER_OK;
  // With last 5 and firstStepEnd 20, an octet of 45 gives (45 - 20 - 1) / 10 + 1 = 2 + 1 = 3, and
  // 20 gives 0. The first branch also protects the unsigned subtraction, which would wrap around
  // for v equal to or below firstStepEnd.
  const uint32_t mapped = v <= firstStepEnd ? 0 : (v - firstStepEnd - 1) / 10 + 1;
  *out = mapped < last ? mapped : last;
  // The cap has been applied by now, so *out never exceeds last. With last 5 and firstStepEnd 20,
  // an octet of 255 gives 234 / 10 + 1 = 24 and is stored as 5.
  return BER_OK;
}

}  // namespace

// Ties each record type to its table. The same types are announced with MD_SCHEMA_DECL in
// roaming.h, so a new record needs an entry in both places. These lines take no semicolon, unlike
// the MD_LAYOUT lines at the end.
MD_SCHEMA(ProvideRoamingNumberArg, kProvideRoamingNumberArg)
// Read by hand (versions 1 and 2) or by the updateGprsLocation result table.
MD_SCHEMA(ProvideRoamingNumberRes, MD_SCHEMA_FIELD(ProvideRoamingNumberRes, roamingNumber))
MD_SCHEMA(ResumeCallHandlingArg, kResumeCallHandlingArg)
MD_SCHEMA(SetReportingStateArg, kSetReportingStateArg)
MD_SCHEMA(SetReportingStateRes, kSetReportingStateRes)
MD_SCHEMA(EventReportData, kEventReportData)
MD_SCHEMA(CallReportData, kCallReportData)
MD_SCHEMA(StatusReportArg, kStatusReportArg)
MD_SCHEMA(FixedExternalSignalInfo, kFixedExternalSignalInfo)
MD_SCHEMA(RemoteUserFreeArg, kRemoteUserFreeArg)
MD_SCHEMA(RemoteUserFreeRes, kRemoteUserFreeRes)
MD_SCHEMA(SendRoutingInfoForGprsArg, kSendRoutingInfoForGprsArg)
MD_SCHEMA(SendRoutingInfoForGprsRes, kSendRoutingInfoForGprsRes)
MD_SCHEMA(FailureReportArg, kFailureReportArg)

// 0, 1 kept; 2..10 -> 0; 11 and above -> 1.
uint8_t DecodeReportingState(Cursor& c, U32* out) { return Enumerated(c, out, 1, 10); }
// 0..2 kept; 3..10 -> 0; 11..20 -> 1; 21 and above -> 2.
uint8_t DecodeCCBSSubscriberStatus(Cursor& c, U32* out) { return Enumerated(c, out, 2, 10); }
// 0..5 kept; 6..20 -> 0; 21..30 -> 1; ... 51..60 -> 4; 61 and above -> 5.
uint8_t DecodeRUFOutcome(Cursor& c, U32* out) { return Enumerated(c, out, 5, 20); }

// The table stays private to this file, but the decoder is visible outside it. kStatusReportArg
// calls it for element [1], and DecodeCallReportData for element [2].
uint8_t DecodeEventReportData(Cursor& c, EventReportData* out) { return SequenceWalk<kEventReportData>(c, out); }
uint8_t DecodeCallReportData(Cursor& c, CallReportData* out) { return SequenceWalk<kCallReportData>(c, out); }
// Called for callInfo in kRemoteUserFreeArg.
uint8_t DecodeFixedExternalSignalInfo(Cursor& c, FixedExternalSignalInfo* out) {
  return SequenceWalk<kFixedExternalSignalInfo>(c, out);
}

// The decoders of the rows whose walk is the whole decoder.
MD_ROAMING_OPERATIONS(MD_OPERATION_WALK)
// Versions 1 and 2: the parameter is the bare RoamingNumber, whatever its
// identifier; octets behind it are ignored.
uint8_t DecodeProvideRoamingNumberRes(Cursor& c, MapParam* param) {
  const uint8_t version = c.version;
  if (version == 1 || version == 2) return DecodeISDNAddressString(c, &param->provideRoamingNumberRes.roamingNumber);
  if (version == 3) return DecodeUpdateGprsLocationRes(c, param);
  return BER_OK;
}

// The records' sizes, the same in every build.

}  // namespace md::map
