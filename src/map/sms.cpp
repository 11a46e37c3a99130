#include "map/sms.h"

#include "ber/shapes.h"
#include "map/param.h"

namespace md::map {

using namespace md::ber;

namespace {

constexpr auto kLocationInfo = MD_CHOICE(LocationInfo,
    MD_OF(choice),
    Alt(0, 0x80, Decoder<DecodeISDNAddressString>(), MD_OF(number)),
    Alt(1, 0x81, Decoder<DecodeISDNAddressString>(), MD_OF(number)));

constexpr auto kLocationInfoWithLMSI = MD_SEQUENCE(LocationInfoWithLMSI,
    Mandatory(Tags(0x80, 0x81), Decoder<DecodeLocationInfo>(), MD_OF(locationInfo)),
    Optional(0x04, FixedOctets(4), MD_OF(hasLmsi), MD_OF(lmsi)),
    Skipped(0x30),
    Flag(0x85, MD_OF(gprsNodeIndicator)),
    Optional(0xA6, Decoder<DecodeAdditionalNumber>(), MD_OF(hasAdditionalNumber),
             MD_OF(additionalNumber)));

constexpr auto kSmRoutingInfo = MD_CHOICE(SmRoutingInfo,
    MD_OF(routingChoice),
    Alt(0, 0xA0, Decoder<DecodeLocationInfoWithLMSI>(), MD_OF(locationInfoWithLMSI)),
    Alt(1, 0xA1, Decoder<DecodeForwardingData>(), MD_OF(forwardingData)));

constexpr auto kRoutingInfoForSMArg = MD_SEQUENCE(RoutingInfoForSMArg,
    Mandatory(0x80, Decoder<DecodeISDNAddressString>(), MD_OF(msisdn)),
    Mandatory(0x81, Boolean, MD_OF(smRpPri)),
    Mandatory(0x82, Decoder<DecodeAddressString>(), MD_OF(serviceCentreAddress)),
    Optional(0x83, FixedOctets(4), MD_OF(hasCugInterlock),
             MD_OF(cugInterlock)),
    Optional(0x85, FixedOctets(1), MD_OF(hasTeleservice),
             MD_OF(teleservice)),
    Skipped(0xA6),
    Flag(0x87, MD_OF(gprsSupportIndicator)),
    Optional(0x88, IntegerByte, MD_OF(hasSmRpMti), MD_OF(smRpMti)),
    Optional(0x89, FixedOctets(12), MD_OF(hasSmRpSmea),
             MD_OF(smRpSmea)));

constexpr auto kRoutingInfoForSMRes = MD_SEQUENCE(RoutingInfoForSMRes,
    Mandatory(0x04, Tbcd(8), MD_OF(imsi)),
    Mandatory(Tags(0xA0, 0xA1), Decoder<DecodeSmRoutingInfo>(), MD_OF(routing)),
    Optional(0x82, Boolean, MD_OF(hasMwdSet), MD_OF(mwdSet)),
    Skipped(0xA4));

constexpr auto kSmRpDa = MD_CHOICE(SmRpDa,
    MD_OF(choice),
    Alt(0, 0x80, Tbcd(8), MD_OF(imsi)),
    Alt(1, 0x81, FixedOctets(4), MD_OF(lmsi)),
    Alt(2, 0x83, Decoder<DecodeISDNAddressString>(), MD_OF(roamingNumber)),
    Alt(3, 0x84, Decoder<DecodeAddressString>(), MD_OF(serviceCentreAddressDA)),
    NullAlt(4, 0x85));

constexpr auto kSmRpOa = MD_CHOICE(SmRpOa,
    MD_OF(choice),
    Alt(0, 0x82, Decoder<DecodeISDNAddressString>(), MD_OF(msisdn)),
    Alt(1, 0x84, Decoder<DecodeAddressString>(), MD_OF(serviceCentreAddressOA)),
    NullAlt(2, 0x85));

constexpr auto kForwardSMArg = MD_SEQUENCE(ForwardSMArg,
    Mandatory(Tags(0x80, 0x81, 0x83, 0x84, 0x85), Decoder<DecodeSmRpDa>(), MD_OF(smRpDa)),
    Mandatory(Tags(0x82, 0x84, 0x85), Decoder<DecodeSmRpOa>(), MD_OF(smRpOa)),
    Mandatory(0x04, Octets(200), MD_OCTETS_OF(smRpUiLength, smRpUi)),
    Flag(0x05, MD_OF(moreMessagesToSend)),
    Skipped(0x30));

constexpr auto kForwardSMRes = MD_SEQUENCE(ForwardSMRes,
    Optional(0x04, Octets(200), MD_OF(hasSmRpUi), MD_OCTETS_OF(smRpUiLength, smRpUi)),
    Skipped(0x30));

constexpr auto kReportSMDeliveryStatusArg = MD_SEQUENCE(ReportSMDeliveryStatusArg,
    Mandatory(0x04, Decoder<DecodeISDNAddressString>(), MD_OF(msisdn)),
    Mandatory(0x04, Decoder<DecodeAddressString>(), MD_OF(serviceCentreAddress)),
    Optional(0x0A, Octet, MD_OF(hasSmDeliveryOutcome),
             MD_OF(smDeliveryOutcome)),
    Optional(0x80, IntegerByte, MD_OF(hasAbsentSubscriberDiagnosticSM),
             MD_OF(absentSubscriberDiagnosticSM)),
    Skipped(0xA1),
    Flag(0x82, MD_OF(gprsSupportIndicator)),
    Flag(0x83, MD_OF(deliveryOutcomeIndicator)),
    Optional(0x84, Octet, MD_OF(hasAdditionalSmDeliveryOutcome),
             MD_OF(additionalSmDeliveryOutcome)),
    Optional(0x85, IntegerByte, MD_OF(hasAdditionalAbsentSubscriberDiagnosticSM),
             MD_OF(additionalAbsentSubscriberDiagnosticSM)));

constexpr auto kReportSMDeliveryStatusRes = MD_SEQUENCE(ReportSMDeliveryStatusRes,
    Optional(0x04, Decoder<DecodeISDNAddressString>(), MD_OF(hasStoredMsisdn),
             MD_OF(storedMsisdn)),
    Skipped(0x30));

constexpr auto kAlertServiceCentreArg = MD_SEQUENCE(AlertServiceCentreArg,
    Mandatory(0x04, Decoder<DecodeISDNAddressString>(), MD_OF(msisdn)),
    Mandatory(0x04, Decoder<DecodeAddressString>(), MD_OF(serviceCentreAddress)));

constexpr auto kInformServiceCentreArg = MD_SEQUENCE(InformServiceCentreArg,
    Optional(0x04, Decoder<DecodeISDNAddressString>(), MD_OF(hasStoredMsisdn),
             MD_OF(storedMsisdn)),
    Optional(0x03, Decoder<DecodeMWStatus>(), MD_OF(hasMwStatus),
             MD_OF(status)),
    Skipped(0x30));

constexpr auto kReadyForSMArg = MD_SEQUENCE(ReadyForSMArg,
    Mandatory(0x80, Tbcd(8), MD_OF(imsi)),
    Mandatory(0x0A, Octet, MD_OF(alertReason)),
    Flag(0x05, MD_OF(alertReasonIndicator)),
    Skipped(0x30));

}  // namespace

// Every record decoded here is tied to its table, and the same types come back in the MD_LAYOUT
// list at the end of the file.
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
// ASN.1 tags a CHOICE explicitly, so an outer [6] wraps the alternative's own tag. The wrapper is
// opened first, and the inner element is then read like any other LocationInfo.
uint8_t DecodeAdditionalNumber(Cursor& c, LocationInfo* out) { return ExplicitTag(c, out, Decoder<DecodeLocationInfo>()); }
uint8_t DecodeLocationInfoWithLMSI(Cursor& c, LocationInfoWithLMSI* out) { return SequenceWalk<kLocationInfoWithLMSI>(c, out); }
uint8_t DecodeSmRoutingInfo(Cursor& c, SmRoutingInfo* out) { return ChoiceWalk<kSmRoutingInfo>(c, out); }
uint8_t DecodeSmRpDa(Cursor& c, SmRpDa* out) { return ChoiceWalk<kSmRpDa>(c, out); }
uint8_t DecodeSmRpOa(Cursor& c, SmRpOa* out) { return ChoiceWalk<kSmRpOa>(c, out); }
// Takes the record instead of MapParam, because DecodeForwardSMRes has to check the version before
// it may start this walk.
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
