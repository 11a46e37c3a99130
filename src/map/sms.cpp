#include "map/sms.h"

#include "ber/shapes.h"
#include "map/param.h"

namespace md::map {

using namespace md::ber;

namespace {

constexpr auto kLocationInfo = MakeChoice<LocationInfo>(
    MD_FIELD(LocationInfo, choice),
    Alt(0, 0x80, Decoder<DecodeISDNAddressString>(), MD_FIELD(LocationInfo, number)),
    Alt(1, 0x81, Decoder<DecodeISDNAddressString>(), MD_FIELD(LocationInfo, number)));

constexpr auto kLocationInfoWithLMSI = MakeSequence<LocationInfoWithLMSI>(
    Mandatory(Tags(0x80, 0x81), Decoder<DecodeLocationInfo>(), MD_FIELD(LocationInfoWithLMSI, locationInfo)),
    Optional(0x04, FixedOctets(4), MD_FIELD(LocationInfoWithLMSI, hasLmsi), MD_FIELD(LocationInfoWithLMSI, lmsi)),
    Skipped(0x30),
    Flag(0x85, MD_FIELD(LocationInfoWithLMSI, gprsNodeIndicator)),
    Optional(0xA6, Decoder<DecodeAdditionalNumber>(), MD_FIELD(LocationInfoWithLMSI, hasAdditionalNumber),
             MD_FIELD(LocationInfoWithLMSI, additionalNumber)));

constexpr auto kSmRoutingInfo = MakeChoice<SmRoutingInfo>(
    MD_FIELD(SmRoutingInfo, routingChoice),
    Alt(0, 0xA0, Decoder<DecodeLocationInfoWithLMSI>(), MD_FIELD(SmRoutingInfo, locationInfoWithLMSI)),
    Alt(1, 0xA1, Decoder<DecodeForwardingData>(), MD_FIELD(SmRoutingInfo, forwardingData)));

constexpr auto kRoutingInfoForSMArg = MakeSequence<RoutingInfoForSMArg>(
    Mandatory(0x80, Decoder<DecodeISDNAddressString>(), MD_FIELD(RoutingInfoForSMArg, msisdn)),
    Mandatory(0x81, Boolean, MD_FIELD(RoutingInfoForSMArg, smRpPri)),
    Mandatory(0x82, Decoder<DecodeAddressString>(), MD_FIELD(RoutingInfoForSMArg, serviceCentreAddress)),
    Optional(0x83, FixedOctets(4), MD_FIELD(RoutingInfoForSMArg, hasCugInterlock),
             MD_FIELD(RoutingInfoForSMArg, cugInterlock)),
    Optional(0x85, FixedOctets(1), MD_FIELD(RoutingInfoForSMArg, hasTeleservice),
             MD_FIELD(RoutingInfoForSMArg, teleservice)),
    Skipped(0xA6),
    Flag(0x87, MD_FIELD(RoutingInfoForSMArg, gprsSupportIndicator)),
    Optional(0x88, IntegerByte, MD_FIELD(RoutingInfoForSMArg, hasSmRpMti), MD_FIELD(RoutingInfoForSMArg, smRpMti)),
    Optional(0x89, FixedOctets(12), MD_FIELD(RoutingInfoForSMArg, hasSmRpSmea),
             MD_FIELD(RoutingInfoForSMArg, smRpSmea)));

constexpr auto kRoutingInfoForSMRes = MakeSequence<RoutingInfoForSMRes>(
    Mandatory(0x04, Tbcd(8), MD_FIELD(RoutingInfoForSMRes, imsi)),
    Mandatory(Tags(0xA0, 0xA1), Decoder<DecodeSmRoutingInfo>(), MD_FIELD(RoutingInfoForSMRes, routing)),
    Optional(0x82, Boolean, MD_FIELD(RoutingInfoForSMRes, hasMwdSet), MD_FIELD(RoutingInfoForSMRes, mwdSet)),
    Skipped(0xA4));

constexpr auto kSmRpDa = MakeChoice<SmRpDa>(
    MD_FIELD(SmRpDa, choice),
    Alt(0, 0x80, Tbcd(8), MD_FIELD(SmRpDa, imsi)),
    Alt(1, 0x81, FixedOctets(4), MD_FIELD(SmRpDa, lmsi)),
    Alt(2, 0x83, Decoder<DecodeISDNAddressString>(), MD_FIELD(SmRpDa, roamingNumber)),
    Alt(3, 0x84, Decoder<DecodeAddressString>(), MD_FIELD(SmRpDa, serviceCentreAddressDA)),
    NullAlt(4, 0x85));

constexpr auto kSmRpOa = MakeChoice<SmRpOa>(
    MD_FIELD(SmRpOa, choice),
    Alt(0, 0x82, Decoder<DecodeISDNAddressString>(), MD_FIELD(SmRpOa, msisdn)),
    Alt(1, 0x84, Decoder<DecodeAddressString>(), MD_FIELD(SmRpOa, serviceCentreAddressOA)),
    NullAlt(2, 0x85));

constexpr auto kForwardSMArg = MakeSequence<ForwardSMArg>(
    Mandatory(Tags(0x80, 0x81, 0x83, 0x84, 0x85), Decoder<DecodeSmRpDa>(), MD_FIELD(ForwardSMArg, smRpDa)),
    Mandatory(Tags(0x82, 0x84, 0x85), Decoder<DecodeSmRpOa>(), MD_FIELD(ForwardSMArg, smRpOa)),
    Mandatory(0x04, Octets(200), MD_OCTETS(ForwardSMArg, smRpUiLength, smRpUi)),
    Flag(0x05, MD_FIELD(ForwardSMArg, moreMessagesToSend)),
    Skipped(0x30));

constexpr auto kForwardSMRes = MakeSequence<ForwardSMRes>(
    Optional(0x04, Octets(200), MD_FIELD(ForwardSMRes, hasSmRpUi), MD_OCTETS(ForwardSMRes, smRpUiLength, smRpUi)),
    Skipped(0x30));

constexpr auto kReportSMDeliveryStatusArg = MakeSequence<ReportSMDeliveryStatusArg>(
    Mandatory(0x04, Decoder<DecodeISDNAddressString>(), MD_FIELD(ReportSMDeliveryStatusArg, msisdn)),
    Mandatory(0x04, Decoder<DecodeAddressString>(), MD_FIELD(ReportSMDeliveryStatusArg, serviceCentreAddress)),
    Optional(0x0A, Octet, MD_FIELD(ReportSMDeliveryStatusArg, hasSmDeliveryOutcome),
             MD_FIELD(ReportSMDeliveryStatusArg, smDeliveryOutcome)),
    Optional(0x80, IntegerByte, MD_FIELD(ReportSMDeliveryStatusArg, hasAbsentSubscriberDiagnosticSM),
             MD_FIELD(ReportSMDeliveryStatusArg, absentSubscriberDiagnosticSM)),
    Skipped(0xA1),
    Flag(0x82, MD_FIELD(ReportSMDeliveryStatusArg, gprsSupportIndicator)),
    Flag(0x83, MD_FIELD(ReportSMDeliveryStatusArg, deliveryOutcomeIndicator)),
    Optional(0x84, Octet, MD_FIELD(ReportSMDeliveryStatusArg, hasAdditionalSmDeliveryOutcome),
             MD_FIELD(ReportSMDeliveryStatusArg, additionalSmDeliveryOutcome)),
    Optional(0x85, IntegerByte, MD_FIELD(ReportSMDeliveryStatusArg, hasAdditionalAbsentSubscriberDiagnosticSM),
             MD_FIELD(ReportSMDeliveryStatusArg, additionalAbsentSubscriberDiagnosticSM)));

constexpr auto kReportSMDeliveryStatusRes = MakeSequence<ReportSMDeliveryStatusRes>(
    Optional(0x04, Decoder<DecodeISDNAddressString>(), MD_FIELD(ReportSMDeliveryStatusRes, hasStoredMsisdn),
             MD_FIELD(ReportSMDeliveryStatusRes, storedMsisdn)),
    Skipped(0x30));

constexpr auto kAlertServiceCentreArg = MakeSequence<AlertServiceCentreArg>(
    Mandatory(0x04, Decoder<DecodeISDNAddressString>(), MD_FIELD(AlertServiceCentreArg, msisdn)),
    Mandatory(0x04, Decoder<DecodeAddressString>(), MD_FIELD(AlertServiceCentreArg, serviceCentreAddress)));

constexpr auto kInformServiceCentreArg = MakeSequence<InformServiceCentreArg>(
    Optional(0x04, Decoder<DecodeISDNAddressString>(), MD_FIELD(InformServiceCentreArg, hasStoredMsisdn),
             MD_FIELD(InformServiceCentreArg, storedMsisdn)),
    Optional(0x03, Decoder<DecodeMWStatus>(), MD_FIELD(InformServiceCentreArg, hasMwStatus),
             MD_FIELD(InformServiceCentreArg, status)),
    Skipped(0x30));

constexpr auto kReadyForSMArg = MakeSequence<ReadyForSMArg>(
    Mandatory(0x80, Tbcd(8), MD_FIELD(ReadyForSMArg, imsi)),
    Mandatory(0x0A, Octet, MD_FIELD(ReadyForSMArg, alertReason)),
    Flag(0x05, MD_FIELD(ReadyForSMArg, alertReasonIndicator)),
    Skipped(0x30));

}  // namespace

MD_SCHEMA(LocationInfo, kLocationInfo)
MD_SCHEMA(RoutingInfoForSMArg, kRoutingInfoForSMArg)
MD_SCHEMA(LocationInfoWithLMSI, kLocationInfoWithLMSI)
MD_SCHEMA(SmRoutingInfo, kSmRoutingInfo)
MD_SCHEMA(RoutingInfoForSMRes, kRoutingInfoForSMRes)
MD_SCHEMA(SmRpDa, kSmRpDa)
MD_SCHEMA(SmRpOa, kSmRpOa)
MD_SCHEMA(ForwardSMArg, kForwardSMArg)
MD_SCHEMA(ForwardSMRes, kForwardSMRes)
MD_SCHEMA(ReportSMDeliveryStatusArg, kReportSMDeliveryStatusArg)
MD_SCHEMA(ReportSMDeliveryStatusRes, kReportSMDeliveryStatusRes)
MD_SCHEMA(AlertServiceCentreArg, kAlertServiceCentreArg)
MD_SCHEMA(InformServiceCentreArg, kInformServiceCentreArg)
MD_SCHEMA(ReadyForSMArg, kReadyForSMArg)
// The whole parameter is the IMSI or IMEI, read by hand.
MD_SCHEMA(ImsiOrImei, SchemaField(MD_FIELD(ImsiOrImei, imsi), Tbcd(8)))

uint8_t DecodeLocationInfo(Cursor& c, LocationInfo* out) { return ChoiceWalk<kLocationInfo>(c, out); }
uint8_t DecodeAdditionalNumber(Cursor& c, LocationInfo* out) { return ExplicitTag(c, out, Decoder<DecodeLocationInfo>()); }
uint8_t DecodeLocationInfoWithLMSI(Cursor& c, LocationInfoWithLMSI* out) { return SequenceWalk<kLocationInfoWithLMSI>(c, out); }
uint8_t DecodeSmRoutingInfo(Cursor& c, SmRoutingInfo* out) { return ChoiceWalk<kSmRoutingInfo>(c, out); }
uint8_t DecodeSmRpDa(Cursor& c, SmRpDa* out) { return ChoiceWalk<kSmRpDa>(c, out); }
uint8_t DecodeSmRpOa(Cursor& c, SmRpOa* out) { return ChoiceWalk<kSmRpOa>(c, out); }
uint8_t DecodeForwardSMResSequence(Cursor& c, ForwardSMRes* out) { return SequenceWalk<kForwardSMRes>(c, out); }
uint8_t DecodeReportSMDeliveryStatusResSequence(Cursor& c, ReportSMDeliveryStatusRes* out) {
  return SequenceWalk<kReportSMDeliveryStatusRes>(c, out);
}

// The decoders of the rows whose walk is the whole decoder.
MD_SMS_OPERATIONS(MD_OPERATION_WALK)
// Only version 3 has a result parameter; other versions decode to nothing.
uint8_t DecodeForwardSMRes(Cursor& c, MapParam* param) {
  const uint8_t version = c.version;
  return version == 3 ? DecodeForwardSMResSequence(c, &param->forwardSMRes) : BER_OK;
}
// Version 2: the parameter is the storedMSISDN itself, whatever its
// identifier; version 3: a SEQUENCE; other versions: nothing decoded.
uint8_t DecodeReportSMDeliveryStatusRes(Cursor& c, MapParam* param) {
  const uint8_t version = c.version;
  ReportSMDeliveryStatusRes* res = &param->reportSMDeliveryStatusRes;
  if (version == 2) {
    if (uint8_t rc = DecodeISDNAddressString(c, &res->storedMsisdn)) return rc;
    res->hasStoredMsisdn = 1;
    return BER_OK;
  }
  return version == 3 ? DecodeReportSMDeliveryStatusResSequence(c, res) : BER_OK;
}
// The mw-Status reader takes the version from the record, where the decode
// entry stored it.
// DecodeMWStatus reads its form from the version kept beside the status.
uint8_t DecodeInformServiceCentreArg(Cursor& c, MapParam* param) {
  param->informServiceCentreArg.status.version = c.version;
  return SequenceWalk<kInformServiceCentreArg>(c, &param->informServiceCentreArg);
}
// The whole parameter is one IMSI or IMEI OCTET STRING, whatever its
// identifier; octets behind it are ignored.
uint8_t DecodeImsiOrImei(Cursor& c, MapParam* param) {
  return BerGetFixedOctets(c, param->imsiOrImei.imsi, 8);
}

}  // namespace md::map
