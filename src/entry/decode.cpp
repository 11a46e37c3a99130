#include "entry/decode.h"

#include "ber/ber.h"
#include "ber/shapes.h"
#include "map/sms.h"
#include "map/handover.h"
#include "map/private.h"
#include "map/subscriber_data.h"

namespace md::entry {

using namespace md::ber;
using namespace md::map;

uint8_t DecodeNotSupported(Cursor&, MapParam*) { return BER_OK; }

namespace {

static_assert(sizeof(MapParam) <= UINT16_MAX);

// The size of the union member `member` of the decode area.
template <class Record>
consteval uint16_t SizeOf(Record MapParam::*) {
  return sizeof(Record);
}

// The records the two opcode-255 decoders fill (they stand outside the
// table).
constexpr uint16_t kPrivateArgRecordSize = SizeOf(&MapParam::privateSendRoutingInfoArg);
constexpr uint16_t kPrivateResRecordSize = SizeOf(&MapParam::privateSendRoutingInfoRes);

// A table row: the slot, its decoder, the size of the record the decoder
// fills from the start of the decode area (the driver clears only that much),
// for the decoded-record view the decoder's name and the record's schema, and
// the operation's name.
struct Slot {
  uint8_t index;
  OperationDecoder decoder;
  uint16_t recordSize;
  const char* decoderName;
  ber::SchemaFn schema;  // null: the entry fills no record
  const char* operation;
};

// MD_SLOT(slot, decoder, member, operation): the decoder fills MapParam::member.
#define MD_SLOT(index, decoder, member, operation) \
  Slot { index, decoder, SizeOf(&MapParam::member), #decoder, &ber::SchemaThunk<decltype(MapParam::member)>, operation }
// MD_SLOT_NONE(slot, decoder, operation): the decoder fills no record.
#define MD_SLOT_NONE(index, decoder, operation) \
  Slot { index, decoder, 0, #decoder, nullptr, operation }

// The operations that have decoders, by family; every other slot is
// DecodeNotSupported with record size 0.
constexpr Slot kSlots[] = {
    // short messages
    MD_SLOT(43, DecodeImsiOrImei, imsiOrImei, "checkIMEI"),
    MD_SLOT(44, DecodeForwardSMArg, forwardSMArg, "mt-ForwardSM"),
    MD_SLOT(45, DecodeRoutingInfoForSMArg, routingInfoForSMArg, "sendRoutingInfoForSM"),
    MD_SLOT(46, DecodeForwardSMArg, forwardSMArg, "mo-ForwardSM"),  // forwardSM in versions 1 and 2
    MD_SLOT(47, DecodeReportSMDeliveryStatusArg, reportSMDeliveryStatusArg, "reportSM-DeliveryStatus"),
    MD_SLOT(48, DecodeImsiOrImei, imsiOrImei, "noteSubscriberPresent"),
    MD_SLOT(49, DecodeAlertServiceCentreArg, alertServiceCentreArg, "alertServiceCentreWithoutResult"),
    MD_SLOT(56, DecodeImsiOrImei, imsiOrImei, "sendAuthenticationInfo"),
    MD_SLOT(63, DecodeInformServiceCentreArg, informServiceCentreArg, "informServiceCentre"),
    MD_SLOT(64, DecodeAlertServiceCentreArg, alertServiceCentreArg, "alertServiceCentre"),
    MD_SLOT(66, DecodeReadyForSMArg, readyForSMArg, "readyForSM"),
    MD_SLOT(144, DecodeForwardSMRes, forwardSMRes, "mt-ForwardSM"),
    MD_SLOT(145, DecodeRoutingInfoForSMRes, routingInfoForSMRes, "sendRoutingInfoForSM"),
    MD_SLOT(146, DecodeForwardSMRes, forwardSMRes, "mo-ForwardSM"),
    MD_SLOT(147, DecodeReportSMDeliveryStatusRes, reportSMDeliveryStatusRes, "reportSM-DeliveryStatus"),
    MD_SLOT(158, DecodeImsiOrImei, imsiOrImei, "sendIMSI"),

    // location management
    MD_SLOT(2, DecodeUpdateLocationArg, updateLocationArg, "updateLocation"),
    MD_SLOT(3, DecodeCancelLocationArg, cancelLocationArg, "cancelLocation"),
    MD_SLOT(23, DecodeUpdateGprsLocationArg, updateGprsLocationArg, "updateGprsLocation"),
    MD_SLOT(26, DecodeNoteMsPresentForGprsArg, noteMsPresentForGprsArg, "noteMsPresentForGprs"),
    MD_SLOT(37, DecodeResetArg, resetArg, "reset"),
    MD_SLOT(54, DecodeBeginSubscriberActivityArg, beginSubscriberActivityArg, "beginSubscriberActivity"),
    MD_SLOT(57, DecodeRestoreDataArg, restoreDataArg, "restoreData"),
    MD_SLOT(67, DecodePurgeMSArg, purgeMSArg, "purgeMS"),
    MD_SLOT(102, DecodeUpdateLocationRes, updateLocationRes, "updateLocation"),
    MD_SLOT(123, DecodeUpdateGprsLocationRes, updateGprsLocationRes, "updateGprsLocation"),
    MD_SLOT_NONE(125, DecodeNoteMsPresentForGprsRes, "failureReport"),
    MD_SLOT_NONE(126, DecodeNoteMsPresentForGprsRes, "noteMsPresentForGprs"),
    MD_SLOT(155, DecodeSendIdentificationRes, sendIdentificationRes, "sendIdentification"),
    MD_SLOT(157, DecodeRestoreDataRes, restoreDataRes, "restoreData"),
    MD_SLOT(167, DecodePurgeMSRes, purgeMSRes, "purgeMS"),
    MD_SLOT_NONE(174, DecodeNoteMsPresentForGprsRes, "statusReport"),

    // subscriber profile and its acknowledgement
    MD_SLOT(7, DecodeInsertSubscriberDataArg, insertSubscriberDataArg, "insertSubscriberData"),

    // insertSubscriberData result, deleteSubscriberData
    MD_SLOT(8, DecodeDeleteSubscriberDataArg, deleteSubscriberDataArg, "deleteSubscriberData"),
    MD_SLOT(107, DecodeInsertSubscriberDataRes, insertSubscriberDataRes, "insertSubscriberData"),
    MD_SLOT(108, DecodeDeleteSubscriberDataRes, deleteSubscriberDataRes, "deleteSubscriberData"),

    // subscriber information, tracing
    MD_SLOT(50, DecodeActivateTraceModeArg, activateTraceModeArg, "activateTraceMode"),
    MD_SLOT(51, DecodeDeactivateTraceModeArg, deactivateTraceModeArg, "deactivateTraceMode"),
    MD_SLOT(70, DecodeProvideSubscriberInfoArg, provideSubscriberInfoArg, "provideSubscriberInfo"),
    MD_SLOT(71, DecodeAnyTimeInterrogationArg, anyTimeInterrogationArg, "anyTimeInterrogation"),
    MD_SLOT_NONE(150, DecodeTraceModeRes, "activateTraceMode"),
    MD_SLOT_NONE(151, DecodeTraceModeRes, "deactivateTraceMode"),
    MD_SLOT(170, DecodeSubscriberInfoRes, subscriberInfoRes, "provideSubscriberInfo"),
    MD_SLOT(171, DecodeSubscriberInfoRes, subscriberInfoRes, "anyTimeInterrogation"),

    // authentication, sendParameters, IMSI
    MD_SLOT(9, DecodeSendParametersArg, sendParametersArg, "sendParameters"),
    MD_SLOT(58, DecodeSendIMSIArg, sendIMSIArg, "sendIMSI"),
    MD_SLOT(109, DecodeSendParametersRes, sentParameterList, "sendParameters"),
    MD_SLOT(143, DecodeCheckIMEIRes, checkIMEIRes, "checkIMEI"),
    MD_SLOT(156, DecodeSendAuthenticationInfoRes, sendAuthenticationInfoRes, "sendAuthenticationInfo"),

    // supplementary services
    MD_SLOT(10, DecodeRegisterSSArg, registerSSArg, "registerSS"),
    MD_SLOT(11, DecodeSSForBSCode, ssForBSCode, "eraseSS"),
    MD_SLOT(12, DecodeSSForBSCode, ssForBSCode, "activateSS"),
    MD_SLOT(13, DecodeSSForBSCode, ssForBSCode, "deactivateSS"),
    MD_SLOT(14, DecodeSSForBSCode, ssForBSCode, "interrogateSS"),
    MD_SLOT(17, DecodeRegisterPasswordArg, registerPasswordArg, "registerPassword"),
    MD_SLOT(18, DecodeGetPasswordArg, getPasswordArg, "getPassword"),
    MD_SLOT(55, DecodePassword, password, "sendIdentification"),
    MD_SLOT(72, DecodeSSInvocationNotificationArg, ssInvocationNotificationArg, "ss-InvocationNotification"),
    MD_SLOT_NONE(106, DecodeExtensionOnlyRes, "resumeCallHandling"),
    MD_SLOT(110, DecodeSSInfoResult, ssInfo, "registerSS"),
    MD_SLOT(111, DecodeSSInfoResult, ssInfo, "eraseSS"),
    MD_SLOT(112, DecodeSSInfoResult, ssInfo, "activateSS"),
    MD_SLOT(113, DecodeSSInfoResult, ssInfo, "deactivateSS"),
    MD_SLOT(114, DecodeInterrogateSSRes, interrogateSSRes, "interrogateSS"),
    MD_SLOT(117, DecodePassword, password, "registerPassword"),
    MD_SLOT(118, DecodePassword, password, "getPassword"),
    MD_SLOT_NONE(166, DecodeExtensionOnlyRes, "readyForSM"),
    MD_SLOT_NONE(172, DecodeExtensionOnlyRes, "ss-InvocationNotification"),

    // unstructured supplementary services
    MD_SLOT(59, DecodeUSSDArg, ussdArg, "processUnstructuredSS-Request"),
    MD_SLOT(60, DecodeUSSDArg, ussdArg, "unstructuredSS-Request"),
    MD_SLOT(61, DecodeUSSDArg, ussdArg, "unstructuredSS-Notify"),
    MD_SLOT(159, DecodeProcessUSSRequestRes, processUSSRequestRes, "processUnstructuredSS-Request"),
    MD_SLOT(160, DecodeUSSRequestRes, ussRequestRes, "unstructuredSS-Request"),

    // call routing
    MD_SLOT(22, DecodeSendRoutingInfoArg, sendRoutingInfoArg, "sendRoutingInfo"),
    MD_SLOT(122, DecodeSendRoutingInfoRes, sendRoutingInfoRes, "sendRoutingInfo"),

    // roaming numbers, call resumption, call reporting
    MD_SLOT(4, DecodeProvideRoamingNumberArg, provideRoamingNumberArg, "provideRoamingNumber"),
    MD_SLOT(6, DecodeResumeCallHandlingArg, resumeCallHandlingArg, "resumeCallHandling"),
    MD_SLOT(24, DecodeSendRoutingInfoForGprsArg, sendRoutingInfoForGprsArg, "sendRoutingInfoForGprs"),
    MD_SLOT(25, DecodeFailureReportArg, failureReportArg, "failureReport"),
    MD_SLOT(73, DecodeSetReportingStateArg, setReportingStateArg, "setReportingState"),
    MD_SLOT(74, DecodeStatusReportArg, statusReportArg, "statusReport"),
    MD_SLOT(75, DecodeRemoteUserFreeArg, remoteUserFreeArg, "remoteUserFree"),
    MD_SLOT(104, DecodeProvideRoamingNumberRes, provideRoamingNumberRes, "provideRoamingNumber"),
    MD_SLOT(124, DecodeSendRoutingInfoForGprsRes, sendRoutingInfoForGprsRes, "sendRoutingInfoForGprs"),
    MD_SLOT(173, DecodeSetReportingStateRes, setReportingStateRes, "setReportingState"),
    MD_SLOT(175, DecodeRemoteUserFreeRes, remoteUserFreeRes, "remoteUserFree"),

    // handover and access signalling
    MD_SLOT(28, DecodePerformHOArg, performHOArg, "performHandover"),
    MD_SLOT(29, DecodeSendEndSignalArg, sendEndSignalArg, "sendEndSignal"),
    MD_SLOT(30, DecodePerformSubsequentHOArg, performSubsequentHOArg, "performSubsequentHandover"),
    MD_SLOT(33, DecodeBssApdu, bssApdu, "processAccessSignalling"),
    MD_SLOT(34, DecodeBssApdu, bssApdu, "forwardAccessSignalling"),
    MD_SLOT(35, DecodeNoteInternalHOArg, noteInternalHOArg, "noteInternalHandover"),
    MD_SLOT(68, DecodePrepareHOArg, prepareHOArg, "prepareHandover"),
    MD_SLOT(69, DecodePrepareSubsequentHOArg, prepareSubsequentHOArg, "prepareSubsequentHandover"),
    MD_SLOT(128, DecodePerformHORes, performHORes, "performHandover"),
    MD_SLOT(130, DecodeBssApdu, bssApdu, "performSubsequentHandover"),
    MD_SLOT(168, DecodePrepareHORes, prepareHORes, "prepareHandover"),
    MD_SLOT(169, DecodeBssApdu, bssApdu, "prepareSubsequentHandover"),

};

constexpr std::array<OperationDecoder, kOperationSlots> MakeTable() {
  std::array<OperationDecoder, kOperationSlots> t{};
  for (OperationDecoder& d : t) d = DecodeNotSupported;
  for (const Slot& s : kSlots) t[s.index] = s.decoder;
  return t;
}

// The record sizes of the table rows.
constexpr std::array<uint16_t, kOperationSlots> MakeRecordSizes() {
  std::array<uint16_t, kOperationSlots> t{};
  for (const Slot& s : kSlots) t[s.index] = s.recordSize;
  return t;
}

// The names and schemas of the slots, for DescribeSlot.
struct SlotNames {
  std::array<const char*, kOperationSlots> decoder;
  std::array<ber::SchemaFn, kOperationSlots> schema;
  std::array<const char*, 100> operation;  // by opcode, from its argument's or result's row
};
constexpr SlotNames MakeSlotNames() {
  SlotNames t{};
  for (const char*& d : t.decoder) d = "DecodeNotSupported";
  for (const Slot& s : kSlots) {
    t.decoder[s.index] = s.decoderName;
    t.schema[s.index] = s.schema;
    if (t.operation[s.index % 100] == nullptr || s.index < 100) t.operation[s.index % 100] = s.operation;
  }
  return t;
}
constexpr SlotNames kSlotNames = MakeSlotNames();

// The opcode-255 decoders, which stand outside the table.
constexpr SlotInfo kPrivateArg{255, "DecodePrivateSendRoutingInfoArg",
                               &ber::SchemaThunk<decltype(MapParam::privateSendRoutingInfoArg)>};
constexpr SlotInfo kPrivateRes{255, "DecodePrivateSendRoutingInfoRes",
                               &ber::SchemaThunk<decltype(MapParam::privateSendRoutingInfoRes)>};

constexpr BerStatus Fold(uint8_t code) {
  return code == 0 ? BerStatus{0} : static_cast<BerStatus>(code << 8 | 1);
}

}  // namespace

// The body of the decode entry, with the cursor over the parameter.
static uint8_t DecodeAt(Cursor& c, Component component, uint8_t opcode, MapParam* param) {
  if (opcode >= 100) {
    if (opcode != 255) return BER_ERR_OPCODE;
    return component == Component::Argument ? DecodePrivateSendRoutingInfoArg(c, param)
                                            : DecodePrivateSendRoutingInfoRes(c, param);
  }
  const size_t slot = component == Component::Argument ? opcode : 100u + opcode;
  return mapOperationDecoders[slot](c, param);
}

BerStatus MapDecodeParameter(Component component, uint8_t opcode, uint8_t version, const uint8_t* octets,
                             uint16_t length, MapParam* param, int32_t* at) {
  if (at) *at = 0;
  if (!octets || !param) return Fold(BER_ERR_NULL_ARG);
  if (length == 0) return Fold(BER_OK);
  Cursor c = MakeCursor(octets, length, version);
  const uint8_t code = DecodeAt(c, component, opcode, param);
  if (at) *at = c.pos;
  return Fold(code);
}

constinit const std::array<OperationDecoder, kOperationSlots> mapOperationDecoders = MakeTable();
constinit const std::array<uint16_t, kOperationSlots> mapOperationRecordSizes = MakeRecordSizes();

const char* OperationName(uint8_t opcode) { return opcode < 100 ? kSlotNames.operation[opcode] : nullptr; }

SlotInfo DescribeSlot(Component component, uint8_t opcode) {
  if (opcode == 255) return component == Component::Argument ? kPrivateArg : kPrivateRes;
  if (opcode >= 100) return SlotInfo{-1, nullptr, nullptr};
  const size_t slot = component == Component::Argument ? opcode : 100u + opcode;
  return SlotInfo{static_cast<int16_t>(slot), kSlotNames.decoder[slot], kSlotNames.schema[slot]};
}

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

BerStatus MapDecodeArgument(uint8_t opcode, uint8_t version, const MapInput* input, MapParam* param, int32_t* at) {
  if (at) *at = 0;
  if (!input) return Fold(BER_ERR_NULL_ARG);
  return MapDecodeParameter(Component::Argument, opcode, version, input->octets, InputLength(input), param, at);
}

BerStatus MapDecodeResult(uint8_t opcode, uint8_t version, const MapInput* input, MapParam* param, int32_t* at) {
  if (at) *at = 0;
  if (!input) return Fold(BER_ERR_NULL_ARG);
  return MapDecodeParameter(Component::Result, opcode, version, input->octets, InputLength(input), param, at);
}

}  // namespace md::entry
