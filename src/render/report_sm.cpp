// ReportSM-DeliveryStatus (47), AlertServiceCentre (49, 64) and
// InformServiceCentre (63): their texts.
#include "render/items.h"

namespace md::render {

namespace {

constexpr auto kMsIsdn = AddressTail("MS ISDN:");
constexpr auto kCentre = AddressTail("SC address:");
constexpr auto kAlertMsIsdn = AddressTail("Alert MS ISDN:");

int64_t Signed32(uint32_t value) { return static_cast<int32_t>(value); }
}  // namespace

void RenderReportSMDeliveryStatusReq(const map::MapParam* param, char* out, uint8_t version) {
  const map::ReportSMDeliveryStatusArg& arg = param->reportSMDeliveryStatusArg;
  Text text = OutputText(out);
  text.Put("ReportSMDeliveryStatusReq$");
  PutAddress<kMsIsdn>(text, arg.msisdn);
  text.Put('$');
  PutAddress<kCentre>(text, arg.serviceCentreAddress);
  // sm-DeliveryOutcome is shown for version 2 and 3 components only.
  if (arg.hasSmDeliveryOutcome == 1 && (version == 2 || version == 3)) {
    text.PutItem("$sm-DeliveryOutcome:", Signed32(arg.smDeliveryOutcome));
  }
  if (arg.hasAbsentSubscriberDiagnosticSM == 1) {
    text.PutItem("$absentSubscriberDiagnosticSM:", arg.absentSubscriberDiagnosticSM);
  }
  if (arg.gprsSupportIndicator != 0) text.Put("$GPRS Support Indicator");
  if (arg.deliveryOutcomeIndicator != 0) text.Put("$Delivery Outcome Indicator");
  if (arg.hasAdditionalSmDeliveryOutcome == 1) {
    text.PutItem("$Additional SM-Delivery Outcome:", Signed32(arg.additionalSmDeliveryOutcome));
  }
  if (arg.hasAdditionalAbsentSubscriberDiagnosticSM == 1) {
    text.PutItem("$Additiona lAbsent Subscribe rDiagnostic SM:", arg.additionalAbsentSubscriberDiagnosticSM);
  }
  text.Terminate();
}

void RenderReportSMDeliveryStatusRsp(const map::MapParam* param, char* out) {
  const map::ReportSMDeliveryStatusRes& res = param->reportSMDeliveryStatusRes;
  Text text = OutputText(out);
  text.Put("ReportSMDeliveryStatusRsp");
  if (res.hasStoredMsisdn == 1) {
    text.Put('$');
    PutAddress<kAlertMsIsdn>(text, res.storedMsisdn);
  }
  text.Terminate();
}

void RenderAlertSCReq(const map::MapParam* param, char* out) {
  const map::AlertServiceCentreArg& arg = param->alertServiceCentreArg;
  Text text = OutputText(out);
  text.Put("AlertSCReq$");
  PutAddress<kAlertMsIsdn>(text, arg.msisdn);
  text.Put('$');
  PutAddress<kCentre>(text, arg.serviceCentreAddress);
  text.Terminate();
}

void RenderInformSCReq(const map::MapParam* param, char* out) {
  const map::InformServiceCentreArg& arg = param->informServiceCentreArg;
  Text text = OutputText(out);
  text.Put("InformSCReq");
  if (arg.hasStoredMsisdn == 1) {
    text.Put('$');
    PutAddress<kAlertMsIsdn>(text, arg.storedMsisdn);
  }
  // The mw-Status bits, each item followed by "$"; mnrg-Set exists from
  // version 3 on. The version is the one the decode entry stored.
  const uint8_t version = arg.status.version;
  if (arg.hasMwStatus == 1 && (version == 2 || version == 3)) {
    const uint8_t status = arg.status.mwStatus;
    text.PutItem("$SC Address Not Include:", status & 1);
    text.PutItem("$mnrf Set:", (status >> 1) & 1);
    text.PutItem("$mcef Set:", (status >> 2) & 1);
    if (version == 3) text.PutItem("$mnrg Set:", (status >> 3) & 1);
    text.Put('$');
  }
  text.Terminate();
}

}  // namespace md::render
