// SendRoutingInfoForSM (opcode 45): the request and response texts.
#include "render/items.h"

namespace md::render {

namespace {

// LocationInfo and Additional-Number share one record; only the labels of
// the two alternatives differ. Other choices print nothing.
void PutLocationInfo(Text& text, const map::LocationInfo& info, std::string_view label0, std::string_view label1) {
  if (info.choice == 0) PutAddress(text, info.number, label0);
  if (info.choice == 1) PutAddress(text, info.number, label1);
}

void PutLocationInfoWithLMSI(Text& text, const map::LocationInfoWithLMSI& location) {
  PutLocationInfo(text, location.locationInfo, "Roam Num:", "Net Node Num:");
  if (location.hasLmsi == 1) {
    text.Put('$');
    PutRawItem(text, "LMSI:", location.lmsi, sizeof location.lmsi);
  }
  if (location.gprsNodeIndicator != 0) text.Put("$GPRS Node Indicator");
  if (location.hasAdditionalNumber == 1 && location.additionalNumber.choice <= 1) {
    text.Put('$');
    PutLocationInfo(text, location.additionalNumber, "msc-Number:", "sgsn-Number:");
  }
}

// The forwarding-data items. The "$" that ends the IMSI item separates it
// from the first of them, so only later items write their own "$";
// *first tells whether an item has been written yet. The forwarding options
// are not printed: no decoder says how to read them.
void PutForwardingData(Text& text, const map::ForwardingData& data, bool* first) {
  if (data.hasForwardedToNumber == 1) {
    if (!*first) text.Put('$');
    *first = false;
    PutAddress(text, data.forwardedToNumber, "Forward Data Number:");
  }
  if (data.hasForwardedToSubaddress == 1) {
    if (!*first) text.Put('$');
    *first = false;
    const map::ISDNSubaddressString& sub = data.forwardedToSubaddress;
    const uint8_t s = sub.indicator;
    text.PutItem("Numbering Plan Indicator:", s & 0x07);
    text.PutItem("$odd/event indicator:", (s >> 3) & 1);
    text.PutItem("$Type of Subaddress:", (s >> 4) & 0x07);
    text.PutItem("$Extension:", s >> 7);
    char digits[kDigitBufferSize<map::ISDNSubaddressString>];
    RenderRecordDigits(sub, digits);
    text.Put("$ISDN Sub Address:");
    text.PutString(digits, sizeof digits);
  }
}

}  // namespace

void RenderSendRoutingInfoForSMReq(const map::MapParam* param, char* out) {
  const map::RoutingInfoForSMArg& arg = param->routingInfoForSMArg;
  Text text = OutputText(out);
  text.Put("SendRoutingInfoForSMReq$");
  PutAddress(text, arg.msisdn, "msISDN:");
  text.PutItem("$sm-rp-pri:", arg.smRpPri);
  text.Put('$');
  PutAddress(text, arg.serviceCentreAddress, "Service Center Address:");
  if (arg.hasCugInterlock == 1) {
    text.Put('$');
    PutRawItem(text, "CUG-InterLock:", arg.cugInterlock, sizeof arg.cugInterlock);
  }
  if (arg.hasTeleservice == 1) text.PutItem("$TeleService:", arg.teleservice);
  if (arg.gprsSupportIndicator != 0) text.Put("$GPRS Supported");
  if (arg.hasSmRpMti == 1) text.PutItem("$RP Message Type Indicator:", arg.smRpMti);
  if (arg.hasSmRpSmea == 1) {
    // sm-RP-SMEA in the TS 23.040 address format: length, type of address,
    // then up to 10 value octets, printed raw as the address's last item.
    uint8_t raw[kRawBufferSize] = {};
    CopyRaw(raw, arg.smRpSmea + 2, arg.smRpSmea[0]);
    text.Put('$');
    text.PutAddressItems(arg.smRpSmea[1], "RP Short Message Entity Address:", reinterpret_cast<const char*>(raw),
                         kRawBufferSize - 1);
  }
  text.Terminate();
}

void RenderSendRoutingInfoForSMRsp(const map::MapParam* param, char* out) {
  const map::RoutingInfoForSMRes& res = param->routingInfoForSMRes;
  Text text = OutputText(out);
  text.Put("SendRoutingInfoForSMRsp$");
  PutRawItem(text, "IMSI:", res.imsi, sizeof res.imsi);
  text.Put('$');
  bool first = true;
  if (res.routing.routingChoice == 0) {
    PutLocationInfoWithLMSI(text, res.routing.locationInfoWithLMSI);
    first = false;
  } else if (res.routing.routingChoice == 1) {
    PutForwardingData(text, res.routing.forwardingData, &first);
  } else {
    first = false;
  }
  if (res.hasMwdSet == 1) {
    if (!first) text.Put('$');
    text.PutItem("mwd Set:", res.mwdSet);
  }
  text.Terminate();
}

}  // namespace md::render
