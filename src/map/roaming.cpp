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
constexpr auto kProvideRoamingNumberArg = MakeSequence<ProvideRoamingNumberArg>(
    Mandatory(0x80, Tbcd(8), MD_FIELD(ProvideRoamingNumberArg, imsi)),
    Optional(0x81, Decoder<DecodeISDNAddressString>(), MD_FIELD(ProvideRoamingNumberArg, hasMscNumber),
             MD_FIELD(ProvideRoamingNumberArg, mscNumber)),
    Optional(0x82, Decoder<DecodeISDNAddressString>(), MD_FIELD(ProvideRoamingNumberArg, hasMsisdn),
             MD_FIELD(ProvideRoamingNumberArg, msisdn)),
    Optional(0x83, Decoder<DecodeISDNAddressString>(), MD_FIELD(ProvideRoamingNumberArg, hasElement3),
             MD_FIELD(ProvideRoamingNumberArg, element3)),
    Optional(0x84, FixedOctets(4), MD_FIELD(ProvideRoamingNumberArg, hasLmsi), MD_FIELD(ProvideRoamingNumberArg, lmsi)),
    Optional(0xA5, Decoder<DecodeExternalSignalInfo>(), MD_FIELD(ProvideRoamingNumberArg, hasGsmBearerCapability),
             MD_FIELD(ProvideRoamingNumberArg, gsmBearerCapability)),
    Optional(0xA6, Decoder<DecodeExternalSignalInfo>(), MD_FIELD(ProvideRoamingNumberArg, hasNetworkSignalInfo),
             MD_FIELD(ProvideRoamingNumberArg, networkSignalInfo)),
    Flag(0x87, MD_FIELD(ProvideRoamingNumberArg, hasSuppressionOfAnnouncement)),
    Optional(0x88, Decoder<DecodeISDNAddressString>(), MD_FIELD(ProvideRoamingNumberArg, hasGmscAddress),
             MD_FIELD(ProvideRoamingNumberArg, gmscAddress)),
    Optional(0x89, FixedOctets(8), MD_FIELD(ProvideRoamingNumberArg, hasCallReferenceNumber),
             MD_FIELD(ProvideRoamingNumberArg, callReferenceNumber)),
    Flag(0x8A, MD_FIELD(ProvideRoamingNumberArg, hasOrInterrogation)),
    Skipped(0xAB),
    Optional(Tags(0xC0, 0xE0), Decoder<DecodePrivateExtensionFlag>(), NoField,
             MD_FIELD(ProvideRoamingNumberArg, privateMarker)),
    Optional(0x8C, FixedOctets(1), MD_FIELD(ProvideRoamingNumberArg, hasAlertingPattern),
             MD_FIELD(ProvideRoamingNumberArg, alertingPattern)),
    Flag(0x8D, MD_FIELD(ProvideRoamingNumberArg, hasCcbsCall)));

// The first four elements are mandatory; msisdn [9] on ends the walk.
constexpr auto kResumeCallHandlingArg = MakeSequence<ResumeCallHandlingArg>(
    Mandatory(0x80, FixedOctets(8), MD_FIELD(ResumeCallHandlingArg, callReferenceNumber)),
    Mandatory(0xA1, Decoder<DecodeTaggedExtBasicServiceCode>(), MD_FIELD(ResumeCallHandlingArg, basicServiceGroup)),
    Mandatory(0xA2, Decoder<DecodeForwardingData>(), MD_FIELD(ResumeCallHandlingArg, forwardingData)),
    Mandatory(0x83, Tbcd(8), MD_FIELD(ResumeCallHandlingArg, imsi)),
    Optional(0xA4, Decoder<DecodeCUGCheckInfo>(), MD_FIELD(ResumeCallHandlingArg, hasCugCheckInfo),
             MD_FIELD(ResumeCallHandlingArg, cugCheckInfo)),
    Optional(0xA5, Decoder<DecodeOCSI>(), MD_FIELD(ResumeCallHandlingArg, hasOCsi), MD_FIELD(ResumeCallHandlingArg, oCsi)),
    Skipped(0xA7),
    Flag(0x88, MD_FIELD(ResumeCallHandlingArg, hasCcbsPossible)));

constexpr auto kSetReportingStateArg = MakeSequence<SetReportingStateArg>(
    Optional(0x80, Tbcd(8), MD_FIELD(SetReportingStateArg, hasImsi), MD_FIELD(SetReportingStateArg, imsi)),
    Optional(0x81, FixedOctets(4), MD_FIELD(SetReportingStateArg, hasLmsi), MD_FIELD(SetReportingStateArg, lmsi)),
    Optional(0x82, Decoder<DecodeReportingState>(), MD_FIELD(SetReportingStateArg, hasCcbsMonitoring),
             MD_FIELD(SetReportingStateArg, ccbsMonitoring)),
    Skipped(0xA3));

constexpr auto kSetReportingStateRes = MakeSequence<SetReportingStateRes>(
    Optional(0x80, Decoder<DecodeCCBSSubscriberStatus>(), MD_FIELD(SetReportingStateRes, hasCcbsSubscriberStatus),
             MD_FIELD(SetReportingStateRes, ccbsSubscriberStatus)),
    Skipped(0xA1));

constexpr auto kEventReportData = MakeSequence<EventReportData>(
    Optional(0x80, Decoder<DecodeCCBSSubscriberStatus>(), MD_FIELD(EventReportData, hasCcbsSubscriberStatus),
             MD_FIELD(EventReportData, ccbsSubscriberStatus)),
    Skipped(0xA1));

constexpr auto kCallReportData = MakeSequence<CallReportData>(
    Optional(0x80, Decoder<DecodeReportingState>(), MD_FIELD(CallReportData, hasMonitoringMode),
             MD_FIELD(CallReportData, monitoringMode)),
    Optional(0x81, Decoder<DecodeCCBSSubscriberStatus>(), MD_FIELD(CallReportData, hasCallOutcome),
             MD_FIELD(CallReportData, callOutcome)),
    Skipped(0xA2));

constexpr auto kStatusReportArg = MakeSequence<StatusReportArg>(
    Mandatory(0x80, Tbcd(8), MD_FIELD(StatusReportArg, imsi)),
    Optional(0xA1, Decoder<DecodeEventReportData>(), MD_FIELD(StatusReportArg, hasEventReportData),
             MD_FIELD(StatusReportArg, eventReportData)),
    Optional(0xA2, Decoder<DecodeCallReportData>(), MD_FIELD(StatusReportArg, hasCallReportData),
             MD_FIELD(StatusReportArg, callReportData)),
    Skipped(0xA3));

// Unlike ExternalSignalInfo, an empty signalInfo is rejected (1..200 octets).
constexpr auto kFixedExternalSignalInfo = MakeSequence<FixedExternalSignalInfo>(
    Mandatory(0x0A, Octet, MD_FIELD(FixedExternalSignalInfo, protocolId)),
    Mandatory(0x04, FixedOctets(200), MD_FIELD(FixedExternalSignalInfo, signalInfo)),
    Skipped(0x30));

constexpr auto kRemoteUserFreeArg = MakeSequence<RemoteUserFreeArg>(
    Mandatory(0x80, Tbcd(8), MD_FIELD(RemoteUserFreeArg, imsi)),
    Mandatory(0xA1, Decoder<DecodeFixedExternalSignalInfo>(), MD_FIELD(RemoteUserFreeArg, callInfo)),
    Mandatory(0xA2, Decoder<DecodeCCBSFeature>(), MD_FIELD(RemoteUserFreeArg, ccbsFeature)),
    Mandatory(0x83, Decoder<DecodeISDNAddressString>(), MD_FIELD(RemoteUserFreeArg, translatedBNumber)),
    Flag(0x84, MD_FIELD(RemoteUserFreeArg, hasReplaceBNumber)),
    Optional(0x85, FixedOctets(1), MD_FIELD(RemoteUserFreeArg, hasAlertingPattern),
             MD_FIELD(RemoteUserFreeArg, alertingPattern)),
    Skipped(0xA6));

constexpr auto kRemoteUserFreeRes = MakeSequence<RemoteUserFreeRes>(
    Mandatory(0x80, Decoder<DecodeRUFOutcome>(), MD_FIELD(RemoteUserFreeRes, rufOutcome)),
    Skipped(0xA1));

// ggsn-Number [2] (primitive) is no element here: it ends the walk with
// everything behind it. A constructed [2] is passed over.
constexpr auto kSendRoutingInfoForGprsArg = MakeSequence<SendRoutingInfoForGprsArg>(
    Mandatory(0x80, Tbcd(8), MD_FIELD(SendRoutingInfoForGprsArg, imsi)),
    Optional(0x81, Decoder<DecodeGSNAddress>(), MD_FIELD(SendRoutingInfoForGprsArg, hasGgsnAddress),
             MD_FIELD(SendRoutingInfoForGprsArg, ggsnAddress)),
    Skipped(0xA2));

constexpr auto kSendRoutingInfoForGprsRes = MakeSequence<SendRoutingInfoForGprsRes>(
    Mandatory(0x80, Decoder<DecodeGSNAddress>(), MD_FIELD(SendRoutingInfoForGprsRes, sgsnAddress)),
    Optional(0x81, Decoder<DecodeGSNAddress>(), MD_FIELD(SendRoutingInfoForGprsRes, hasGgsnAddress),
             MD_FIELD(SendRoutingInfoForGprsRes, ggsnAddress)),
    Optional(0x82, IntegerByte, MD_FIELD(SendRoutingInfoForGprsRes, hasMobileNotReachableReason),
             MD_FIELD(SendRoutingInfoForGprsRes, mobileNotReachableReason)),
    Skipped(0xA3));

constexpr auto kFailureReportArg = MakeSequence<FailureReportArg>(
    Mandatory(0x80, Tbcd(8), MD_FIELD(FailureReportArg, imsi)),
    Mandatory(0x81, Decoder<DecodeISDNAddressString>(), MD_FIELD(FailureReportArg, ggsnNumber)),
    Optional(0x82, Decoder<DecodeGSNAddress>(), MD_FIELD(FailureReportArg, hasGgsnAddress),
             MD_FIELD(FailureReportArg, ggsnAddress)),
    Skipped(0xA3));

// The version-3 result is decoded by the updateGprsLocation result decoder:
// the address it stores is the roaming number.
static_assert(offsetof(UpdateGprsLocationRes, hlrNumber) == offsetof(ProvideRoamingNumberRes, roamingNumber) &&
              sizeof(UpdateGprsLocationRes) == sizeof(ProvideRoamingNumberRes));

// Reads one ENUMERATED octet; a value above `last` becomes 0 up to
// `firstStepEnd`, then each run of ten values the next value, at most `last`.
[[nodiscard]] uint8_t Enumerated(Cursor& c, U32* out, uint8_t last, uint8_t firstStepEnd) {
  if (uint8_t rc = BerGetOctet(c, out)) return rc;
  const uint32_t v = *out;
  if (v <= last) return BER_OK;
  const uint32_t mapped = v <= firstStepEnd ? 0 : (v - firstStepEnd - 1) / 10 + 1;
  *out = mapped < last ? mapped : last;
  return BER_OK;
}

}  // namespace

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

uint8_t DecodeEventReportData(Cursor& c, EventReportData* out) { return SequenceWalk<kEventReportData>(c, out); }
uint8_t DecodeCallReportData(Cursor& c, CallReportData* out) { return SequenceWalk<kCallReportData>(c, out); }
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
