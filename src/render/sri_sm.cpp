// SendRoutingInfoForSM (opcode 45): the request and response texts, each
// written in one run.
#include "render/items.h"

namespace md::render {

namespace {

using map::AddressString;
using map::ISDNAddressString;
using map::ISDNSubaddressString;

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

// The most characters of each text: every item at its widest.
constexpr uint16_t kRequestMost =
    Length("SendRoutingInfoForSMReq$") + kAddressMost<kMsisdn, ISDNAddressString> + Length("$sm-rp-pri:") + 3 +
    Length("$") + kAddressMost<kServiceCentre, AddressString> + kRawItemMost<sizeof "$CUG-InterLock:"> +
    Length("$TeleService:") + 3 + Length("$GPRS Supported") + Length("$RP Message Type Indicator:") + 3 +
    Length("$") + 27 + kSmea.size + kMaxRawOctets;
constexpr uint16_t kResponseMost =
    Length("SendRoutingInfoForSMRsp$") + kRawItemMost<sizeof "IMSI:"> + Length("$") +
    // the location alternative
    kAddressMost<kNetNodeNum, ISDNAddressString> + kRawItemMost<sizeof "$LMSI:"> + Length("$GPRS Node Indicator") +
    Length("$") + kAddressMost<kSgsnNumber, ISDNAddressString> +
    // or the forwarding data, counted too
    kAddressMost<kForwardedTo, ISDNAddressString> + Length("$") + kSubaddress.size +
    2 * sizeof(ISDNSubaddressString::digits) + Length("$mwd Set:") + 3;

// LocationInfo and Additional-Number share one record; only the labels of
// the two alternatives differ. Other choices print nothing.
template <const auto& Label0, const auto& Label1>
char* WriteLocationInfo(char* p, const map::LocationInfo& info) {
  if (info.choice == 0) p = WriteAddress<Label0>(p, info.number);
  if (info.choice == 1) p = WriteAddress<Label1>(p, info.number);
  return p;
}

char* WriteLocationInfoWithLMSI(char* p, const map::LocationInfoWithLMSI& location) {
  p = WriteLocationInfo<kRoamNum, kNetNodeNum>(p, location.locationInfo);
  if (location.hasLmsi == 1) p = WriteRawItem(p, "$LMSI:", location.lmsi, sizeof location.lmsi);
  if (location.gprsNodeIndicator != 0) p = WriteLiteral(p, "$GPRS Node Indicator");
  if (location.hasAdditionalNumber == 1 && location.additionalNumber.choice <= 1) {
    *p++ = '$';
    p = WriteLocationInfo<kMscNumber, kSgsnNumber>(p, location.additionalNumber);
  }
  return p;
}

// The forwarding-data items. The "$" that ends the IMSI item separates it
// from the first of them, so only later items write their own "$";
// *first tells whether an item has been written yet. The forwarding options
// are not printed: no decoder says how to read them.
char* WriteForwardingData(char* p, const map::ForwardingData& data, bool* first) {
  if (data.hasForwardedToNumber == 1) {
    if (!*first) *p++ = '$';
    *first = false;
    p = WriteAddress<kForwardedTo>(p, data.forwardedToNumber);
  }
  if (data.hasForwardedToSubaddress == 1) {
    if (!*first) *p++ = '$';
    *first = false;
    const ISDNSubaddressString& sub = data.forwardedToSubaddress;
    constexpr uint8_t kOctets = sizeof sub.digits;
    const uint8_t s = sub.indicator;
    p = WriteRun<kSubaddress>(p, s & 0x07u, (s >> 3) & 1u, (s >> 4) & 0x07u, s >> 7);
    p = WriteAddressDigits(p, sub.digits, kOctets, sub.digitCount < 2 * kOctets ? sub.digitCount : 2 * kOctets);
  }
  return p;
}

}  // namespace

void RenderSendRoutingInfoForSMReq(const map::MapParam* param, char* out) {
  const map::RoutingInfoForSMArg& arg = param->routingInfoForSMArg;
  Text text = OutputText(out);
  text.PutRun<kRequestMost>([&arg](char* p) {
    p = WriteLiteral(p, "SendRoutingInfoForSMReq$");
    p = WriteAddress<kMsisdn>(p, arg.msisdn);
    p = WriteDecimal(WriteLiteral(p, "$sm-rp-pri:"), arg.smRpPri);
    *p++ = '$';
    p = WriteAddress<kServiceCentre>(p, arg.serviceCentreAddress);
    if (arg.hasCugInterlock == 1) p = WriteRawItem(p, "$CUG-InterLock:", arg.cugInterlock, sizeof arg.cugInterlock);
    if (arg.hasTeleservice == 1) p = WriteDecimal(WriteLiteral(p, "$TeleService:"), arg.teleservice);
    if (arg.gprsSupportIndicator != 0) p = WriteLiteral(p, "$GPRS Supported");
    if (arg.hasSmRpMti == 1) p = WriteDecimal(WriteLiteral(p, "$RP Message Type Indicator:"), arg.smRpMti);
    if (arg.hasSmRpSmea == 1) {
      // sm-RP-SMEA in the TS 23.040 address format: length, type of address,
      // then up to 10 value octets, printed raw as the address's last item.
      *p++ = '$';
      p = WriteRaw(WriteAddressHead<kSmea>(p, arg.smRpSmea[1]), arg.smRpSmea + 2, arg.smRpSmea[0]);
    }
    return p;
  });
  text.Terminate();
}

void RenderSendRoutingInfoForSMRsp(const map::MapParam* param, char* out) {
  const map::RoutingInfoForSMRes& res = param->routingInfoForSMRes;
  Text text = OutputText(out);
  text.PutRun<kResponseMost>([&res](char* p) {
    p = WriteLiteral(p, "SendRoutingInfoForSMRsp$");
    p = WriteRawItem(p, "IMSI:", res.imsi, sizeof res.imsi);
    *p++ = '$';
    bool first = true;
    if (res.routing.routingChoice == 0) {
      p = WriteLocationInfoWithLMSI(p, res.routing.locationInfoWithLMSI);
      first = false;
    } else if (res.routing.routingChoice == 1) {
      p = WriteForwardingData(p, res.routing.forwardingData, &first);
    } else {
      first = false;
    }
    if (res.hasMwdSet == 1) {
      if (!first) *p++ = '$';
      p = WriteDecimal(WriteLiteral(p, "mwd Set:"), res.mwdSet);
    }
    return p;
  });
  text.Terminate();
}

}  // namespace md::render
