#include "entry/decode.h"

#include "ber/ber.h"
#include "map/sms.h"

namespace md::entry {

using namespace md::ber;
using namespace md::map;

uint8_t DecodeNotSupported(MapParam*, uint8_t) { return BER_OK; }

// Until the private routing interrogation decoders land, opcode 255 decodes
// to nothing, like an empty table slot.
uint8_t DecodePrivateSendRoutingInfoArg(MapParam* param, uint8_t version) { return DecodeNotSupported(param, version); }
uint8_t DecodePrivateSendRoutingInfoRes(MapParam* param, uint8_t version) { return DecodeNotSupported(param, version); }

namespace {

struct Slot {
  uint8_t index;
  OperationDecoder decoder;
};

// The operations that have decoders; every other slot is DecodeNotSupported.
constexpr Slot kSlots[] = {
    {43, DecodeImsiOrImei},                  // checkIMEI
    {44, DecodeForwardSMArg},                // mt-ForwardSM
    {45, DecodeRoutingInfoForSMArg},         // sendRoutingInfoForSM
    {46, DecodeForwardSMArg},                // mo-ForwardSM / forwardSM
    {47, DecodeReportSMDeliveryStatusArg},   // reportSM-DeliveryStatus
    {48, DecodeImsiOrImei},                  // noteSubscriberPresent
    {49, DecodeAlertServiceCentreArg},       // alertServiceCentreWithoutResult
    {56, DecodeImsiOrImei},                  // sendAuthenticationInfo
    {63, DecodeInformServiceCentreArg},      // informServiceCentre
    {64, DecodeAlertServiceCentreArg},       // alertServiceCentre
    {66, DecodeReadyForSMArg},               // readyForSM
    {144, DecodeForwardSMRes},               // mt-ForwardSM result
    {145, DecodeRoutingInfoForSMRes},        // sendRoutingInfoForSM result
    {146, DecodeForwardSMRes},               // mo-ForwardSM result
    {147, DecodeReportSMDeliveryStatusRes},  // reportSM-DeliveryStatus result
    {158, DecodeImsiOrImei},                 // sendIMSI result
};

constexpr std::array<OperationDecoder, kOperationSlots> MakeTable() {
  std::array<OperationDecoder, kOperationSlots> t{};
  for (OperationDecoder& d : t) d = DecodeNotSupported;
  for (const Slot& s : kSlots) t[s.index] = s.decoder;
  return t;
}

constexpr BerStatus Fold(uint8_t code) {
  return code == 0 ? BerStatus{0} : static_cast<BerStatus>(code << 8 | 1);
}

}  // namespace

BerStatus MapDecodeParameter(Component component, uint8_t opcode, uint8_t version, const uint8_t* octets,
                             uint16_t length, MapParam* param) {
  if (!octets || !param) return Fold(BER_ERR_NULL_ARG);
  BerSetInput(octets, length);
  if (length == 0) return Fold(BER_OK);
  if (component == Component::Argument && opcode == 63) {
    param->informServiceCentreArg.status.version = version;
  } else if (component == Component::Result && opcode == 14 && octets[0] == 0xA4) {
    param->interrogateSSRes.genericServiceInfo.version = version;
  } else if (opcode >= 100) {
    if (opcode != 255) return Fold(BER_ERR_OPCODE);
    return Fold(component == Component::Argument ? DecodePrivateSendRoutingInfoArg(param, version)
                                                 : DecodePrivateSendRoutingInfoRes(param, version));
  }
  const size_t slot = component == Component::Argument ? opcode : 100u + opcode;
  return Fold(mapOperationDecoders[slot](param, version));
}

constinit const std::array<OperationDecoder, kOperationSlots> mapOperationDecoders = MakeTable();

// The parameter length of an input record, bounded by the record's octets: a
// length field above 255 never lets the cursor read behind the record.
static uint16_t InputLength(const MapInput* input) {
  const uint16_t length = input->length;
  return length < sizeof input->octets ? length : static_cast<uint16_t>(sizeof input->octets);
}

BerStatus MapDecodeArgument(uint8_t opcode, uint8_t version, const MapInput* input, MapParam* param) {
  if (!input) return Fold(BER_ERR_NULL_ARG);
  return MapDecodeParameter(Component::Argument, opcode, version, input->octets, InputLength(input), param);
}

BerStatus MapDecodeResult(uint8_t opcode, uint8_t version, const MapInput* input, MapParam* param) {
  if (!input) return Fold(BER_ERR_NULL_ARG);
  return MapDecodeParameter(Component::Result, opcode, version, input->octets, InputLength(input), param);
}

}  // namespace md::entry
