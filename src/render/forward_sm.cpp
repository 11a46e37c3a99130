// ForwardSM (opcodes 44 and 46): the request and response texts, with the
// TPDU of sm-RP-UI decoded in the direction worked out from the version, the
// opcode and the caller's two hints.
#include "render/items.h"
#include "sms/tpdu.h"

namespace md::render {

namespace {

constexpr uint8_t kMtForwardSM = 44;  // mt-ForwardSM in version 3
constexpr uint8_t kMoForwardSM = 46;  // mo-ForwardSM in version 3 (forwardSM before)
constexpr uint8_t kMoRelayContext = 21;
constexpr uint8_t kMtRelayContext = 25;
constexpr uint8_t kTowardsCentre = 0;  // componentDirection values
constexpr uint8_t kTowardsMobile = 1;

constexpr auto kRoamingNumber = AddressTail("Dest Address is roam number:");
constexpr auto kCentreDestination = AddressTail("Dest Address is SC address:");
constexpr auto kMsisdnOrigin = AddressTail("Original Address is msISDN:");
constexpr auto kCentreOrigin = AddressTail("Original Address is SC address:");

char* WriteDestination(char* p, const map::SmRpDa& da) {
  switch (da.choice) {
    case 0: p = WriteRawItem(p, "Dest Address is IMSI:", da.imsi, sizeof da.imsi); break;
    case 1: p = WriteRawItem(p, "Dest Address is LMSI:", da.lmsi, sizeof da.lmsi); break;
    case 2: p = WriteAddress<kRoamingNumber>(p, da.roamingNumber); break;
    case 3: p = WriteAddress<kCentreDestination>(p, da.serviceCentreAddressDA); break;
    case 4: p = WriteLiteral(p, "No Dest Address"); break;
    default: return p;
  }
  *p = '$';
  return p + 1;
}

char* WriteOrigin(char* p, const map::SmRpOa& oa) {
  switch (oa.choice) {
    case 0: p = WriteAddress<kMsisdnOrigin>(p, oa.msisdn); break;
    case 1: p = WriteAddress<kCentreOrigin>(p, oa.serviceCentreAddressOA); break;
    case 2: p = WriteLiteral(p, "No Original Address"); break;
    default: return p;
  }
  *p = '$';
  return p + 1;
}

// The most characters of the request's text before its TPDU: every item at
// its widest (an AddressString is the widest destination and origin).
constexpr uint16_t kRequestHeadMost = Length("ForwardSMReq$") +
                                      kAddressMost<kCentreDestination, map::AddressString> + Length("$") +
                                      kAddressMost<kCentreOrigin, map::AddressString> + Length("$") +
                                      Length("More Message To Send(Only Meaningful in MT):") + 3 + Length("$");

// Decodes the TPDU of sm-RP-UI and appends its text, or the error item when
// it fails.
void PutUserInformation(Text& text, const uint8_t* smRpUi, uint8_t length, uint8_t direction, uint8_t isResult) {
  const uint8_t rc = sms::PutTpduText(text, length, smRpUi, direction, isResult);
  if (rc != sms::kTpduOk) text.PutItem("UI Decode Error code:", rc);
}

// Direction of the short message in a request. Version 3 tells it by the
// opcode, version 2 by the application context; otherwise a component
// towards the service centre is mobile-originated and any other is unknown.
uint8_t RequestDirection(uint8_t componentDirection, uint8_t appContextId, uint8_t version, uint8_t opcode) {
  if (version == 3 && opcode == kMtForwardSM) return sms::kMobileTerminated;
  if (version == 3 && opcode == kMoForwardSM) return sms::kMobileOriginated;
  if (version == 2 && appContextId == kMtRelayContext) return sms::kMobileTerminated;
  if (version == 2 && appContextId == kMoRelayContext) return sms::kMobileOriginated;
  return componentDirection != kTowardsCentre ? sms::kUndetermined : sms::kMobileOriginated;
}

// Direction of the short message in a result, which travels against its
// invoke: a result towards the service centre answers a mobile-terminated
// message. The first rule that applies wins.
uint8_t ResultDirection(uint8_t componentDirection, uint8_t appContextId, uint8_t version, uint8_t opcode) {
  if ((version == 3 && opcode == kMtForwardSM) || (version == 2 && appContextId == kMtRelayContext) ||
      componentDirection == kTowardsCentre) {
    return sms::kMobileTerminated;
  }
  if ((version == 3 && opcode == kMoForwardSM) || (version == 2 && appContextId == kMoRelayContext) ||
      componentDirection == kTowardsMobile) {
    return sms::kMobileOriginated;
  }
  return sms::kUndetermined;
}

}  // namespace

void RenderForwardSMReq(const map::MapParam* param, char* out, uint8_t componentDirection, uint8_t appContextId,
                        uint8_t version, uint8_t opcode) {
  const map::ForwardSMArg& arg = param->forwardSMArg;
  Text text = OutputText(out);
  // moreMessagesToSend means something only for a mobile-terminated message:
  // mt-ForwardSM in version 3, or a version 2 component in the MT relay
  // context or travelling towards the mobile.
  const bool moreMessages = (version == 3 && opcode == kMtForwardSM) ||
                            (version == 2 && (appContextId == kMtRelayContext || componentDirection == kTowardsMobile));
  text.PutRun<kRequestHeadMost>([&arg, moreMessages](char* p) {
    p = WriteLiteral(p, "ForwardSMReq$");
    p = WriteOrigin(WriteDestination(p, arg.smRpDa), arg.smRpOa);
    if (moreMessages) {
      p = WriteDecimal(WriteLiteral(p, "More Message To Send(Only Meaningful in MT):"), arg.moreMessagesToSend);
      *p++ = '$';
    }
    return p;
  });
  const uint8_t direction = RequestDirection(componentDirection, appContextId, version, opcode);
  PutUserInformation(text, arg.smRpUi, arg.smRpUiLength, direction, 0);
  text.Terminate();
}

void RenderForwardSMRsp(const map::MapParam* param, char* out, uint8_t componentDirection, uint8_t appContextId,
                        uint8_t version, uint8_t opcode) {
  const map::ForwardSMRes& res = param->forwardSMRes;
  Text text = OutputText(out);
  text.Put("ForwardSMRsp");
  if (res.hasSmRpUi == 1) {
    const uint8_t direction = ResultDirection(componentDirection, appContextId, version, opcode);
    text.Put('$');
    PutUserInformation(text, res.smRpUi, res.smRpUiLength, direction, 1);
  }
  text.Terminate();
}

}  // namespace md::render
