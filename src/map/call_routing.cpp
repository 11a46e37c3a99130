#include "map/call_routing.h"

#include "ber/shapes.h"
#include "map/param.h"

namespace md::map {

using namespace md::ber;

namespace {

// interrogationType [3] and gmsc-OrGsmSCF-Address [6] are optional here. The
// primitive [17] is read as an INTEGER; supportedCCBS-Phase [16], a
// constructed [17] and everything from [18] on end the walk as extensions.
constexpr auto kSendRoutingInfoArg = MD_SEQUENCE(SendRoutingInfoArg,
    Mandatory(0x80, Decoder<DecodeISDNAddressString>(), MD_OF(msisdn)),
    Optional(0xA1, Decoder<DecodeCUGCheckInfo>(), MD_OF(hasCugCheckInfo),
             MD_OF(cugCheckInfo)),
    Optional(0x82, IntegerByte, MD_OF(hasNumberOfForwarding),
             MD_OF(numberOfForwarding)),
    Optional(0x83, Octet, MD_OF(hasInterrogationType),
             MD_OF(interrogationType)),
    Flag(0x84, MD_OF(hasOrInterrogation)),
    Optional(0x85, IntegerByte, MD_OF(hasOrCapability), MD_OF(orCapability)),
    Optional(0x86, Decoder<DecodeISDNAddressString>(), NoField, MD_OF(gmscOrGsmSCFAddress)),
    Optional(0x87, FixedOctets(8), MD_OF(hasCallReferenceNumber),
             MD_OF(callReferenceNumber)),
    Optional(0x88, Octet, MD_OF(hasForwardingReason),
             MD_OF(forwardingReason)),
    Optional(0xA9, Decoder<DecodeTaggedExtBasicServiceCode>(), MD_OF(hasBasicServiceGroup),
             MD_OF(basicServiceGroup)),
    Optional(0xAA, Decoder<DecodeExternalSignalInfo>(), MD_OF(hasNetworkSignalInfo),
             MD_OF(networkSignalInfo)),
    Optional(0xAB, Decoder<DecodeCamelInfo>(), MD_OF(hasCamelInfo),
             MD_OF(camelInfo)),
    Flag(0x8C, MD_OF(hasSuppressionOfAnnouncement)),
    Skipped(0xAD),
    Optional(0x8E, FixedOctets(1), MD_OF(hasAlertingPattern),
             MD_OF(alertingPattern)),
    Flag(0x8F, MD_OF(hasCcbsCall)),
    Optional(0x91, IntegerByte, MD_OF(hasElement17), MD_OF(element17)));

constexpr auto kCamelInfo = MD_SEQUENCE(CamelInfo,
    Mandatory(0x03, Decoder<DecodeSupportedCamelPhases>(), MD_OF(supportedCamelPhases)),
    Flag(0x05, MD_OF(hasSuppressTCsi)),
    Skipped(0x30));

constexpr auto kTBcsmCamelTDPData = MD_SEQUENCE(TBcsmCamelTDPData,
    Mandatory(0x0A, Octet, MD_OF(tBcsmTriggerDetectionPoint)),
    Mandatory(0x02, Integer, MD_OF(serviceKey)),
    Mandatory(0x80, Decoder<DecodeISDNAddressString>(), MD_OF(gsmSCFAddress)),
    Mandatory(0x81, Decoder<DecodeDefaultCallHandling>(), MD_OF(defaultCallHandling)),
    Skipped(0xA2));

// The list and the extension container share the tag 0x30: the first 0x30
// element is the list.
constexpr auto kTCSI = MD_SEQUENCE(TCSI,
    Mandatory(0x30, Decoder<DecodeTBcsmCamelTDPDataList>(), MD_OF(tBcsmCamelTDPDataList)),
    Skipped(0x30),
    Optional(0x80, IntegerByte, MD_OF(hasCamelCapabilityHandling), MD_OF(camelCapabilityHandling)));

constexpr auto kGmscCamelSubscriptionInfo = MD_SEQUENCE(GmscCamelSubscriptionInfo,
    Optional(0xA0, Decoder<DecodeTCSI>(), MD_OF(hasTCsi),
             MD_OF(tCsi)),
    Optional(0xA1, Decoder<DecodeOCSI>(), MD_OF(hasOCsi),
             MD_OF(oCsi)),
    Skipped(0xA2));

constexpr auto kCamelRoutingInfo = MD_SEQUENCE(CamelRoutingInfo,
    Optional(0x30, Decoder<DecodeForwardingData>(), MD_OF(hasForwardingData),
             MD_OF(forwardingData)),
    Mandatory(0xA0, Decoder<DecodeGmscCamelSubscriptionInfo>(), MD_OF(gmscCamelSubscriptionInfo)),
    Skipped(0xA1));

constexpr auto kExtendedRoutingInfo = MD_CHOICE(ExtendedRoutingInfo,
    MD_OF(choice),
    Alt(0, Tags(0x04, 0x30), Decoder<DecodeRoutingInfo>(), MD_OF(routingInfo)),
    Alt(1, 0xA8, Decoder<DecodeCamelRoutingInfo>(), MD_OF(camelRoutingInfo)));

// Versions 1 and 2. Both leading elements are optional and the tags repeat:
// the first 0x04 is the IMSI, a following 0x04 or 0x30 the routing
// information, a 0x30 after that the CUG check information.
constexpr auto kSendRoutingInfoResV2 = MD_SEQUENCE(SendRoutingInfoRes,
    Optional(0x04, Tbcd(8), MD_OF(hasImsi), MD_OF(imsi)),
    Optional(Tags(0x04, 0x30, 0xA8), Decoder<DecodeExtendedRoutingInfo>(),
             MD_OF(hasExtendedRoutingInfo), MD_OF(extendedRoutingInfo)),
    Optional(0x30, Decoder<DecodeCUGCheckInfo>(), MD_OF(hasCugCheckInfo),
             MD_OF(cugCheckInfo)));

// Version 3; msisdn [12] and everything after it end the walk as extensions.
constexpr auto kSendRoutingInfoResV3 = MD_SEQUENCE(SendRoutingInfoRes,
    Optional(0x89, Tbcd(8), MD_OF(hasImsi), MD_OF(imsi)),
    Optional(Tags(0x04, 0x30, 0xA8), Decoder<DecodeExtendedRoutingInfo>(),
             MD_OF(hasExtendedRoutingInfo), MD_OF(extendedRoutingInfo)),
    Optional(0xA3, Decoder<DecodeCUGCheckInfo>(), MD_OF(hasCugCheckInfo),
             MD_OF(cugCheckInfo)),
    Flag(0x86, MD_OF(hasCugSubscriptionFlag)),
    Optional(0xA7, Decoder<DecodeSubscriberInfo>(), MD_OF(hasSubscriberInfo),
             MD_OF(subscriberInfo)),
    Optional(0xA1, Decoder<DecodeSSList>(), MD_OF(hasSsList), MD_OF(ssList)),
    Optional(0xA5, Decoder<DecodeTaggedExtBasicServiceCode>(), MD_OF(hasBasicService),
             MD_OF(basicService)),
    Flag(0x84, MD_OF(hasForwardingInterrogationRequired)),
    Optional(0x82, Decoder<DecodeISDNAddressString>(), MD_OF(hasVmscAddress),
             MD_OF(vmscAddress)),
    Skipped(0xA0),
    Optional(0xAA, Decoder<DecodeNAEAPreferredCI>(), MD_OF(hasNaeaPreferredCI),
             MD_OF(naeaPreferredCI)),
    Optional(0xAB, Decoder<DecodeRequestedInfo>(), MD_OF(hasCcbsIndicators),
             MD_OF(ccbsIndicators)));

}  // namespace

// One table is bound to each record type. SendRoutingInfoRes has two tables, and the version-1/2
// one is reachable only through DecodeSendRoutingInfoResV2.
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
  return ListWalk(c, out, Walked<TBcsmCamelTDPData, kTBcsmCamelTDPData>());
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
  // For a version such as 0 or 4 neither the cursor nor the record is touched, so BER_OK alone
  // does not prove that a result was decoded.
  return BER_OK;
}

// The records' sizes, the same in every build.

}  // namespace md::map
