#include "map/call_routing.h"

#include "ber/shapes.h"
#include "map/param.h"

namespace md::map {

using namespace md::ber;

namespace {

// interrogationType [3] and gmsc-OrGsmSCF-Address [6] are optional here. The
// primitive [17] is read as an INTEGER; supportedCCBS-Phase [16], a
// constructed [17] and everything from [18] on end the walk as extensions.
constexpr auto kSendRoutingInfoArg = MakeSequence<SendRoutingInfoArg>(
    Mandatory(0x80, Decoder<DecodeISDNAddressString>(), MD_FIELD(SendRoutingInfoArg, msisdn)),
    Optional(0xA1, Decoder<DecodeCUGCheckInfo>(), MD_FIELD(SendRoutingInfoArg, hasCugCheckInfo),
             MD_FIELD(SendRoutingInfoArg, cugCheckInfo)),
    Optional(0x82, IntegerByte, MD_FIELD(SendRoutingInfoArg, hasNumberOfForwarding),
             MD_FIELD(SendRoutingInfoArg, numberOfForwarding)),
    Optional(0x83, Octet, MD_FIELD(SendRoutingInfoArg, hasInterrogationType),
             MD_FIELD(SendRoutingInfoArg, interrogationType)),
    Flag(0x84, MD_FIELD(SendRoutingInfoArg, hasOrInterrogation)),
    Optional(0x85, IntegerByte, MD_FIELD(SendRoutingInfoArg, hasOrCapability), MD_FIELD(SendRoutingInfoArg, orCapability)),
    Optional(0x86, Decoder<DecodeISDNAddressString>(), NoField, MD_FIELD(SendRoutingInfoArg, gmscOrGsmSCFAddress)),
    Optional(0x87, FixedOctets(8), MD_FIELD(SendRoutingInfoArg, hasCallReferenceNumber),
             MD_FIELD(SendRoutingInfoArg, callReferenceNumber)),
    Optional(0x88, Octet, MD_FIELD(SendRoutingInfoArg, hasForwardingReason),
             MD_FIELD(SendRoutingInfoArg, forwardingReason)),
    Optional(0xA9, Decoder<DecodeTaggedExtBasicServiceCode>(), MD_FIELD(SendRoutingInfoArg, hasBasicServiceGroup),
             MD_FIELD(SendRoutingInfoArg, basicServiceGroup)),
    Optional(0xAA, Decoder<DecodeExternalSignalInfo>(), MD_FIELD(SendRoutingInfoArg, hasNetworkSignalInfo),
             MD_FIELD(SendRoutingInfoArg, networkSignalInfo)),
    Optional(0xAB, Decoder<DecodeCamelInfo>(), MD_FIELD(SendRoutingInfoArg, hasCamelInfo),
             MD_FIELD(SendRoutingInfoArg, camelInfo)),
    Flag(0x8C, MD_FIELD(SendRoutingInfoArg, hasSuppressionOfAnnouncement)),
    Skipped(0xAD),
    Optional(0x8E, FixedOctets(1), MD_FIELD(SendRoutingInfoArg, hasAlertingPattern),
             MD_FIELD(SendRoutingInfoArg, alertingPattern)),
    Flag(0x8F, MD_FIELD(SendRoutingInfoArg, hasCcbsCall)),
    Optional(0x91, IntegerByte, MD_FIELD(SendRoutingInfoArg, hasElement17), MD_FIELD(SendRoutingInfoArg, element17)));

constexpr auto kCamelInfo = MakeSequence<CamelInfo>(
    Mandatory(0x03, Decoder<DecodeSupportedCamelPhases>(), MD_FIELD(CamelInfo, supportedCamelPhases)),
    Flag(0x05, MD_FIELD(CamelInfo, hasSuppressTCsi)),
    Skipped(0x30));

constexpr auto kTBcsmCamelTDPData = MakeSequence<TBcsmCamelTDPData>(
    Mandatory(0x0A, Octet, MD_FIELD(TBcsmCamelTDPData, tBcsmTriggerDetectionPoint)),
    Mandatory(0x02, Integer, MD_FIELD(TBcsmCamelTDPData, serviceKey)),
    Mandatory(0x80, Decoder<DecodeISDNAddressString>(), MD_FIELD(TBcsmCamelTDPData, gsmSCFAddress)),
    Mandatory(0x81, Decoder<DecodeDefaultCallHandling>(), MD_FIELD(TBcsmCamelTDPData, defaultCallHandling)),
    Skipped(0xA2));

// The list and the extension container share the tag 0x30: the first 0x30
// element is the list.
constexpr auto kTCSI = MakeSequence<TCSI>(
    Mandatory(0x30, Decoder<DecodeTBcsmCamelTDPDataList>(), MD_FIELD(TCSI, tBcsmCamelTDPDataList)),
    Skipped(0x30),
    Optional(0x80, IntegerByte, MD_FIELD(TCSI, hasCamelCapabilityHandling), MD_FIELD(TCSI, camelCapabilityHandling)));

constexpr auto kGmscCamelSubscriptionInfo = MakeSequence<GmscCamelSubscriptionInfo>(
    Optional(0xA0, Decoder<DecodeTCSI>(), MD_FIELD(GmscCamelSubscriptionInfo, hasTCsi),
             MD_FIELD(GmscCamelSubscriptionInfo, tCsi)),
    Optional(0xA1, Decoder<DecodeOCSI>(), MD_FIELD(GmscCamelSubscriptionInfo, hasOCsi),
             MD_FIELD(GmscCamelSubscriptionInfo, oCsi)),
    Skipped(0xA2));

constexpr auto kCamelRoutingInfo = MakeSequence<CamelRoutingInfo>(
    Optional(0x30, Decoder<DecodeForwardingData>(), MD_FIELD(CamelRoutingInfo, hasForwardingData),
             MD_FIELD(CamelRoutingInfo, forwardingData)),
    Mandatory(0xA0, Decoder<DecodeGmscCamelSubscriptionInfo>(), MD_FIELD(CamelRoutingInfo, gmscCamelSubscriptionInfo)),
    Skipped(0xA1));

constexpr auto kExtendedRoutingInfo = MakeChoice<ExtendedRoutingInfo>(
    MD_FIELD(ExtendedRoutingInfo, choice),
    Alt(0, Tags(0x04, 0x30), Decoder<DecodeRoutingInfo>(), MD_FIELD(ExtendedRoutingInfo, routingInfo)),
    Alt(1, 0xA8, Decoder<DecodeCamelRoutingInfo>(), MD_FIELD(ExtendedRoutingInfo, camelRoutingInfo)));

// Versions 1 and 2. Both leading elements are optional and the tags repeat:
// the first 0x04 is the IMSI, a following 0x04 or 0x30 the routing
// information, a 0x30 after that the CUG check information.
constexpr auto kSendRoutingInfoResV2 = MakeSequence<SendRoutingInfoRes>(
    Optional(0x04, Tbcd(8), MD_FIELD(SendRoutingInfoRes, hasImsi), MD_FIELD(SendRoutingInfoRes, imsi)),
    Optional(Tags(0x04, 0x30, 0xA8), Decoder<DecodeExtendedRoutingInfo>(),
             MD_FIELD(SendRoutingInfoRes, hasExtendedRoutingInfo), MD_FIELD(SendRoutingInfoRes, extendedRoutingInfo)),
    Optional(0x30, Decoder<DecodeCUGCheckInfo>(), MD_FIELD(SendRoutingInfoRes, hasCugCheckInfo),
             MD_FIELD(SendRoutingInfoRes, cugCheckInfo)));

// Version 3; msisdn [12] and everything after it end the walk as extensions.
constexpr auto kSendRoutingInfoResV3 = MakeSequence<SendRoutingInfoRes>(
    Optional(0x89, Tbcd(8), MD_FIELD(SendRoutingInfoRes, hasImsi), MD_FIELD(SendRoutingInfoRes, imsi)),
    Optional(Tags(0x04, 0x30, 0xA8), Decoder<DecodeExtendedRoutingInfo>(),
             MD_FIELD(SendRoutingInfoRes, hasExtendedRoutingInfo), MD_FIELD(SendRoutingInfoRes, extendedRoutingInfo)),
    Optional(0xA3, Decoder<DecodeCUGCheckInfo>(), MD_FIELD(SendRoutingInfoRes, hasCugCheckInfo),
             MD_FIELD(SendRoutingInfoRes, cugCheckInfo)),
    Flag(0x86, MD_FIELD(SendRoutingInfoRes, hasCugSubscriptionFlag)),
    Optional(0xA7, Decoder<DecodeSubscriberInfo>(), MD_FIELD(SendRoutingInfoRes, hasSubscriberInfo),
             MD_FIELD(SendRoutingInfoRes, subscriberInfo)),
    Optional(0xA1, Decoder<DecodeSSList>(), MD_FIELD(SendRoutingInfoRes, hasSsList), MD_FIELD(SendRoutingInfoRes, ssList)),
    Optional(0xA5, Decoder<DecodeTaggedExtBasicServiceCode>(), MD_FIELD(SendRoutingInfoRes, hasBasicService),
             MD_FIELD(SendRoutingInfoRes, basicService)),
    Flag(0x84, MD_FIELD(SendRoutingInfoRes, hasForwardingInterrogationRequired)),
    Optional(0x82, Decoder<DecodeISDNAddressString>(), MD_FIELD(SendRoutingInfoRes, hasVmscAddress),
             MD_FIELD(SendRoutingInfoRes, vmscAddress)),
    Skipped(0xA0),
    Optional(0xAA, Decoder<DecodeNAEAPreferredCI>(), MD_FIELD(SendRoutingInfoRes, hasNaeaPreferredCI),
             MD_FIELD(SendRoutingInfoRes, naeaPreferredCI)),
    Optional(0xAB, Decoder<DecodeRequestedInfo>(), MD_FIELD(SendRoutingInfoRes, hasCcbsIndicators),
             MD_FIELD(SendRoutingInfoRes, ccbsIndicators)));

}  // namespace

MD_SCHEMA(CamelInfo, kCamelInfo)
MD_SCHEMA(SendRoutingInfoArg, kSendRoutingInfoArg)
MD_SCHEMA(TBcsmCamelTDPData, kTBcsmCamelTDPData)
MD_SCHEMA(TCSI, kTCSI)
MD_SCHEMA(GmscCamelSubscriptionInfo, kGmscCamelSubscriptionInfo)
MD_SCHEMA(CamelRoutingInfo, kCamelRoutingInfo)
MD_SCHEMA(ExtendedRoutingInfo, kExtendedRoutingInfo)
// The version-3 table names every field of the record.
MD_SCHEMA(SendRoutingInfoRes, kSendRoutingInfoResV3)

uint8_t DecodeCamelInfo(Cursor& c, CamelInfo* out) { return SequenceWalk<kCamelInfo>(c, out); }
uint8_t DecodeSSList(Cursor& c, SSList* out) { return ListWalk(c, out, FixedOctets(1)); }
uint8_t DecodeTBcsmCamelTDPData(Cursor& c, TBcsmCamelTDPData* out) { return SequenceWalk<kTBcsmCamelTDPData>(c, out); }
uint8_t DecodeTBcsmCamelTDPDataList(Cursor& c, TBcsmCamelTDPDataList* out) {
  return ListWalk(c, out, Decoder<DecodeTBcsmCamelTDPData>());
}
uint8_t DecodeTCSI(Cursor& c, TCSI* out) { return SequenceWalk<kTCSI>(c, out); }
uint8_t DecodeGmscCamelSubscriptionInfo(Cursor& c, GmscCamelSubscriptionInfo* out) {
  return SequenceWalk<kGmscCamelSubscriptionInfo>(c, out);
}
uint8_t DecodeCamelRoutingInfo(Cursor& c, CamelRoutingInfo* out) { return SequenceWalk<kCamelRoutingInfo>(c, out); }
uint8_t DecodeExtendedRoutingInfo(Cursor& c, ExtendedRoutingInfo* out) { return ChoiceWalk<kExtendedRoutingInfo>(c, out); }
uint8_t DecodeSendRoutingInfoResV2(Cursor& c, SendRoutingInfoRes* out) { return SequenceWalk<kSendRoutingInfoResV2>(c, out); }
// The outer identifier ([3] SEQUENCE) is not examined.
uint8_t DecodeSendRoutingInfoResV3(Cursor& c, SendRoutingInfoRes* out) { return SequenceWalk<kSendRoutingInfoResV3>(c, out); }

// The decoders of the rows whose walk is the whole decoder.
MD_CALL_ROUTING_OPERATIONS(MD_OPERATION_WALK)

uint8_t DecodeSendRoutingInfoRes(Cursor& c, MapParam* param) {
  const uint8_t version = c.version;
  SendRoutingInfoRes* res = &param->sendRoutingInfoRes;
  if (version == 1 || version == 2) return DecodeSendRoutingInfoResV2(c, res);
  if (version == 3) return DecodeSendRoutingInfoResV3(c, res);
  return BER_OK;
}

// The records' sizes, the same in every build.

}  // namespace md::map
