#include "map/subscriber_profile.h"

#include "map/param.h"

namespace md::map {

using namespace md::ber;

namespace {

constexpr auto kODBData = MakeSequence<ODBData>(
    Mandatory(0x03, Decoder<DecodeODBGeneralData>(), MD_FIELD(ODBData, odbGeneralData)),
    Optional(0x03, Decoder<DecodeODBHPLMNData>(), MD_FIELD(ODBData, hasOdbHplmnData), MD_FIELD(ODBData, odbHplmnData)),
    Skipped(0x30));

constexpr auto kVoiceBroadcastData = MakeSequence<VoiceBroadcastData>(
    Mandatory(0x04, FixedOctets(3), MD_FIELD(VoiceBroadcastData, groupId)),
    Flag(0x05, MD_FIELD(VoiceBroadcastData, broadcastInitEntitlement)),
    Skipped(0x30));

constexpr auto kVoiceGroupCallData = MakeSequence<VoiceGroupCallData>(
    Mandatory(0x04, FixedOctets(3), MD_FIELD(VoiceGroupCallData, groupId)),
    Skipped(0x30));

constexpr auto kSSCamelData = MakeSequence<SSCamelData>(
    Mandatory(0x30, Decoder<DecodeSSEventList>(), MD_FIELD(SSCamelData, ssEventList)),
    Mandatory(0x04, Decoder<DecodeISDNAddressString>(), MD_FIELD(SSCamelData, gsmSCFAddress)),
    Skipped(0xA0));

constexpr auto kSSCSI = MakeSequence<SSCSI>(
    Mandatory(0x30, Decoder<DecodeSSCamelData>(), MD_FIELD(SSCSI, ssCamelData)),
    Skipped(0x30));

constexpr auto kVlrCamelSubscriptionInfo = MakeSequence<VlrCamelSubscriptionInfo>(
    Optional(0xA0, Decoder<DecodeOCSI>(), MD_FIELD(VlrCamelSubscriptionInfo, hasOCsi),
             MD_FIELD(VlrCamelSubscriptionInfo, oCsi)),
    Skipped(0xA1),
    Optional(0xA2, Decoder<DecodeSSCSI>(), MD_FIELD(VlrCamelSubscriptionInfo, hasSsCsi),
             MD_FIELD(VlrCamelSubscriptionInfo, ssCsi)));

constexpr auto kPDPContext = MakeSequence<PDPContext>(
    Mandatory(0x02, IntegerByte, MD_FIELD(PDPContext, pdpContextId)),
    Mandatory(0x90, PDPType, MD_FIELD(PDPContext, pdpType)),
    Optional(0x91, Octets(16), MD_FIELD(PDPContext, hasPdpAddress), MD_OCTETS(PDPContext, pdpAddressLength, pdpAddress)),
    Mandatory(0x92, FixedOctets(3), MD_FIELD(PDPContext, qosSubscribed)),
    Flag(0x93, MD_FIELD(PDPContext, vplmnAddressAllowed)),
    Mandatory(0x94, Octets(63), MD_OCTETS(PDPContext, apnLength, apn)),
    Skipped(0xB5));

constexpr auto kGPRSSubscriptionData = MakeSequence<GPRSSubscriptionData>(
    Flag(0x05, MD_FIELD(GPRSSubscriptionData, completeDataListIncluded)),
    Mandatory(0xA1, Decoder<DecodeGPRSDataList>(), MD_FIELD(GPRSSubscriptionData, gprsDataList)),
    Skipped(0xA2));

#define MD_ISD(member) MD_FIELD(InsertSubscriberDataArg, member)
constexpr auto kInsertSubscriberDataArg = MakeSequence<InsertSubscriberDataArg>(
    Optional(0x80, Tbcd(8), MD_ISD(hasImsi), MD_ISD(imsi)),
    Optional(0x81, Decoder<DecodeISDNAddressString>(), MD_ISD(hasMsisdn), MD_ISD(msisdn)),
    Optional(0x82, FixedOctets(1), MD_ISD(hasCategory), MD_ISD(category)),
    Optional(0x83, Octet, MD_ISD(hasSubscriberStatus), MD_ISD(subscriberStatus)),
    Optional(0xA4, BearerServiceList, MD_ISD(hasBearerServiceList), MD_ISD(bearerServiceList)),
    Optional(0xA6, Decoder<DecodeTeleserviceList>(), MD_ISD(hasTeleserviceList), MD_ISD(teleserviceList)),
    Optional(0xA7, Decoder<DecodeExtSSInfoList>(), MD_ISD(hasProvisionedSS), MD_ISD(provisionedSS)),
    Optional(0xA8, Decoder<DecodeODBData>(), MD_ISD(hasOdbData), MD_ISD(odbData)),
    Flag(0x89, MD_ISD(roamingRestrictionDueToUnsupportedFeature)),
    Optional(0xAA, Decoder<DecodeZoneCodeList>(), MD_ISD(hasRegionalSubscriptionData),
             MD_ISD(regionalSubscriptionData)),
    Optional(0xAB, Decoder<DecodeVBSDataList>(), MD_ISD(hasVbsSubscriptionData), MD_ISD(vbsSubscriptionData)),
    Optional(0xAC, Decoder<DecodeVGCSDataList>(), MD_ISD(hasVgcsSubscriptionData), MD_ISD(vgcsSubscriptionData)),
    Optional(0xAD, Decoder<DecodeVlrCamelSubscriptionInfo>(), MD_ISD(hasVlrCamelSubscriptionInfo),
             MD_ISD(vlrCamelSubscriptionInfo)),
    Skipped(0xAE),
    Optional(0xAF, Decoder<DecodeNAEAPreferredCI>(), MD_ISD(hasNaeaPreferredCI), MD_ISD(naeaPreferredCI)),
    Optional(0xB0, Decoder<DecodeGPRSSubscriptionData>(), MD_ISD(hasGprsSubscriptionData),
             MD_ISD(gprsSubscriptionData)),
    Flag(0x97, MD_ISD(roamingRestrictedInSgsnDueToUnsupportedFeature)),
    Optional(0x98, Octet, MD_ISD(hasNetworkAccessMode), MD_ISD(networkAccessMode)));
#undef MD_ISD

}  // namespace

MD_SCHEMA(ODBData, kODBData)
MD_SCHEMA(VoiceBroadcastData, kVoiceBroadcastData)
MD_SCHEMA(VoiceGroupCallData, kVoiceGroupCallData)
MD_SCHEMA(SSCamelData, kSSCamelData)
MD_SCHEMA(SSCSI, kSSCSI)
MD_SCHEMA(VlrCamelSubscriptionInfo, kVlrCamelSubscriptionInfo)
MD_SCHEMA(PDPContext, kPDPContext)
MD_SCHEMA(GPRSSubscriptionData, kGPRSSubscriptionData)
MD_SCHEMA(InsertSubscriberDataArg, kInsertSubscriberDataArg)

uint8_t DecodeODBData(Cursor& c, ODBData* out) { return SequenceWalk<kODBData>(c, out); }
uint8_t DecodeZoneCodeList(Cursor& c, ZoneCodeList* out) { return ListWalk(c, out, FixedOctets(2)); }
uint8_t DecodeVBSDataList(Cursor& c, VBSDataList* out) { return ListWalk(c, out, Decoder<DecodeVoiceBroadcastData>()); }
uint8_t DecodeVoiceBroadcastData(Cursor& c, VoiceBroadcastData* out) { return SequenceWalk<kVoiceBroadcastData>(c, out); }
uint8_t DecodeVGCSDataList(Cursor& c, VGCSDataList* out) { return ListWalk(c, out, Decoder<DecodeVoiceGroupCallData>()); }
uint8_t DecodeVoiceGroupCallData(Cursor& c, VoiceGroupCallData* out) { return SequenceWalk<kVoiceGroupCallData>(c, out); }
uint8_t DecodeVlrCamelSubscriptionInfo(Cursor& c, VlrCamelSubscriptionInfo* out) {
  return SequenceWalk<kVlrCamelSubscriptionInfo>(c, out);
}
uint8_t DecodeSSCSI(Cursor& c, SSCSI* out) { return SequenceWalk<kSSCSI>(c, out); }
uint8_t DecodeSSCamelData(Cursor& c, SSCamelData* out) { return SequenceWalk<kSSCamelData>(c, out); }
uint8_t DecodeSSEventList(Cursor& c, SSEventList* out) { return ListWalk(c, out, FixedOctets(1)); }
uint8_t DecodeGPRSSubscriptionData(Cursor& c, GPRSSubscriptionData* out) { return SequenceWalk<kGPRSSubscriptionData>(c, out); }
uint8_t DecodeGPRSDataList(Cursor& c, GPRSDataList* out) { return ListWalk(c, out, Decoder<DecodePDPContext>()); }
uint8_t DecodePDPContext(Cursor& c, PDPContext* out) { return SequenceWalk<kPDPContext>(c, out); }

// The decoders of the rows whose walk is the whole decoder.
MD_SUBSCRIBER_PROFILE_OPERATIONS(MD_OPERATION_WALK)

}  // namespace md::map
