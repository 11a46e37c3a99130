// SendRoutingInfoForSM (opcode 45): the request and response texts.
#include "render/items.h"

namespace md::render {

namespace {

constexpr auto kMsisdn = AddressTail("msISDN:");
constexpr auto kServiceCentre = AddressTail("Service Center Address:");
constexpr auto kRoamNum = AddressTail("Roam Num:");
constexpr auto kNetNodeNum = AddressTail("Net Node Num:");
constexpr auto kMscNumber = AddressTail("msc-Number:");
constexpr auto kSgsnNumber = AddressTail("sgsn-Number:");
constexpr auto kForwardedTo = AddressTail("Forward Data Number:");
constexpr auto kSmea = AddressTail("RP Short Message Entity Address:");
constexpr auto kSubaddress = ComposeRun("Numbering Plan Indicator:%d$odd/event indicator:%d$Type of Subaddress:%d",
                                        "$Extension:%d$ISDN Sub Address:");

// LocationInfo and Additional-Number share one record; only the labels of
// the two alternatives differ. Other choices print nothing.
template <const auto& Label0, const auto& Label1>
void PutLocationInfo(Text& text, const map::LocationInfo& info) {
  if (info.choice == 0) PutAddress<Label0>(text, info.number);
  if (info.choice == 1) PutAddress<Label1>(text, info.number);
}

void PutLocationInfoWithLMSI(Text& text, const map::LocationInfoWithLMSI& location) {
  PutLocationInfo<kRoamNum, kNetNodeNum>(text, location.locationInfo);
  if (location.hasLmsi == 1) PutRawItem(text, "$LMSI:", location.lmsi, sizeof location.lmsi);
  if (location.gprsNodeIndicator != 0) text.Put("$GPRS Node Indicator");
  if (location.hasAdditionalNumber == 1 && location.additionalNumber.choice <= 1) {
    text.Put('$');
    PutLocationInfo<kMscNumber, kSgsnNumber>(text, location.additionalNumber);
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
    PutAddress<kForwardedTo>(text, data.forwardedToNumber);
  }
  if (data.hasForwardedToSubaddress == 1) {
    if (!*first) text.Put('$');
    *first = false;
    const map::ISDNSubaddressString& sub = data.forwardedToSubaddress;
    constexpr uint8_t kMostDigits = 2 * sizeof sub.digits;
    text.PutRun<kSubaddress.size + kMostDigits>([&sub](char* p) {
      const uint8_t s = sub.indicator;
      p = WriteRun<kSubaddress>(p, s & 0x07u, (s >> 3) & 1u, (s >> 4) & 0x07u, s >> 7);
      return WriteAddressDigits(p, sub.digits, sub.digitCount < kMostDigits ? sub.digitCount : kMostDigits);
    });
  }
}

}  // namespace

void RenderSendRoutingInfoForSMReq(const map::MapParam* param, char* out) {
  const map::RoutingInfoForSMArg& arg = param->routingInfoForSMArg;
  Text text = OutputText(out);
  text.Put("SendRoutingInfoForSMReq$");
  PutAddress<kMsisdn>(text, arg.msisdn);
  text.PutItem("$sm-rp-pri:", arg.smRpPri);
  text.Put('$');
  PutAddress<kServiceCentre>(text, arg.serviceCentreAddress);
  if (arg.hasCugInterlock == 1) PutRawItem(text, "$CUG-InterLock:", arg.cugInterlock, sizeof arg.cugInterlock);
  if (arg.hasTeleservice == 1) text.PutItem("$TeleService:", arg.teleservice);
  if (arg.gprsSupportIndicator != 0) text.Put("$GPRS Supported");
  if (arg.hasSmRpMti == 1) text.PutItem("$RP Message Type Indicator:", arg.smRpMti);
  if (arg.hasSmRpSmea == 1) {
    // sm-RP-SMEA in the TS 23.040 address format: length, type of address,
    // then up to 10 value octets, printed raw as the address's last item.
    text.Put('$');
    text.PutRun<25 + 2 + kSmea.size + kMaxRawOctets>([&arg](char* p) {
      return WriteRaw(WriteAddressHead<kSmea>(p, arg.smRpSmea[1]), arg.smRpSmea + 2, arg.smRpSmea[0]);
    });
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
