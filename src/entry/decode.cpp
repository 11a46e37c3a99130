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

// The records the two opcode-255 decoders fill (they stand outside the
// table); 0 while they decode nothing.
constexpr uint16_t kPrivateArgRecordSize = 0;
constexpr uint16_t kPrivateResRecordSize = 0;

constexpr uint16_t kWholeArea = sizeof(MapParam);
static_assert(sizeof(MapParam) <= UINT16_MAX);

// The size of the union member `member` of the decode area.
template <class Record>
consteval uint16_t SizeOf(Record MapParam::*) {
  return sizeof(Record);
}

// A table row: the slot, its decoder, and the size of the record the decoder
// fills from the start of the decode area (the driver clears only that
// much). A row without a size clears the whole area.
struct Slot {
  uint8_t index;
  OperationDecoder decoder;
  uint16_t recordSize = kWholeArea;
};

// The operations that have decoders; every other slot is DecodeNotSupported
// with record size 0.
constexpr Slot kSlots[] = {
    {43, DecodeImsiOrImei, SizeOf(&MapParam::imsiOrImei)},                                // checkIMEI
    {44, DecodeForwardSMArg, SizeOf(&MapParam::forwardSMArg)},                            // mt-ForwardSM
    {45, DecodeRoutingInfoForSMArg, SizeOf(&MapParam::routingInfoForSMArg)},              // sendRoutingInfoForSM
    {46, DecodeForwardSMArg, SizeOf(&MapParam::forwardSMArg)},                            // mo-ForwardSM / forwardSM
    {47, DecodeReportSMDeliveryStatusArg, SizeOf(&MapParam::reportSMDeliveryStatusArg)},  // reportSM-DeliveryStatus
    {48, DecodeImsiOrImei, SizeOf(&MapParam::imsiOrImei)},                                // noteSubscriberPresent
    {49, DecodeAlertServiceCentreArg, SizeOf(&MapParam::alertServiceCentreArg)},  // alertServiceCentreWithoutResult
    {56, DecodeImsiOrImei, SizeOf(&MapParam::imsiOrImei)},                        // sendAuthenticationInfo
    {63, DecodeInformServiceCentreArg, SizeOf(&MapParam::informServiceCentreArg)},  // informServiceCentre
    {64, DecodeAlertServiceCentreArg, SizeOf(&MapParam::alertServiceCentreArg)},    // alertServiceCentre
    {66, DecodeReadyForSMArg, SizeOf(&MapParam::readyForSMArg)},                    // readyForSM
    {144, DecodeForwardSMRes, SizeOf(&MapParam::forwardSMRes)},                     // mt-ForwardSM result
    {145, DecodeRoutingInfoForSMRes, SizeOf(&MapParam::routingInfoForSMRes)},       // sendRoutingInfoForSM result
    {146, DecodeForwardSMRes, SizeOf(&MapParam::forwardSMRes)},                     // mo-ForwardSM result
    {147, DecodeReportSMDeliveryStatusRes, SizeOf(&MapParam::reportSMDeliveryStatusRes)},  // reportSM-DeliveryStatus result
    {158, DecodeImsiOrImei, SizeOf(&MapParam::imsiOrImei)},                                // sendIMSI result
};

constexpr std::array<OperationDecoder, kOperationSlots> MakeTable() {
  std::array<OperationDecoder, kOperationSlots> t{};
  for (OperationDecoder& d : t) d = DecodeNotSupported;
  for (const Slot& s : kSlots) t[s.index] = s.decoder;
  return t;
}

constexpr uint16_t AtLeast(uint16_t size, uint16_t floor) { return size > floor ? size : floor; }

// The record sizes of the table rows. The two fields that the decode entry
// writes itself lie inside the records of their slots: the InformServiceCentre
// version (slot 63) in its argument record, the genericServiceInfo version of
// the interrogateSS result (slot 114) in InterrogateSSRes.
constexpr std::array<uint16_t, kOperationSlots> MakeRecordSizes() {
  std::array<uint16_t, kOperationSlots> t{};
  for (const Slot& s : kSlots) t[s.index] = s.recordSize;
  t[63] = AtLeast(t[63], SizeOf(&MapParam::informServiceCentreArg));
  t[114] = AtLeast(t[114], SizeOf(&MapParam::interrogateSSRes));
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
constinit const std::array<uint16_t, kOperationSlots> mapOperationRecordSizes = MakeRecordSizes();

uint16_t DecodeRecordSize(Component component, uint8_t opcode) {
  if (opcode == 255) return component == Component::Argument ? kPrivateArgRecordSize : kPrivateResRecordSize;
  if (opcode >= 100) return 0;  // BER_ERR_OPCODE: nothing decoded
  return mapOperationRecordSizes[component == Component::Argument ? opcode : 100u + opcode];
}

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
