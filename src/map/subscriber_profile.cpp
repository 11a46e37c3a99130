#include "map/subscriber_profile.h"

#include "map/param.h"

namespace md::map {

using namespace md::ber;

namespace {

constexpr auto kODBData = MD_SEQUENCE(ODBData,
    Mandatory(0x03, Decoder<DecodeODBGeneralData>(), MD_OF(odbGeneralData)),
    Optional(0x03, Decoder<DecodeODBHPLMNData>(), MD_OF(hasOdbHplmnData), MD_OF(odbHplmnData)),
    Skipped(0x30));

constexpr auto kVoiceBroadcastData = MD_SEQUENCE(VoiceBroadcastData,
    Mandatory(0x04, FixedOctets(3), MD_OF(groupId)),
    Flag(0x05, MD_OF(broadcastInitEntitlement)),
    Skipped(0x30));

constexpr auto kVoiceGroupCallData = MD_SEQUENCE(VoiceGroupCallData,
    Mandatory(0x04, FixedOctets(3), MD_OF(groupId)),
    Skipped(0x30));

constexpr auto kSSCamelData = MD_SEQUENCE(SSCamelData,
    Mandatory(0x30, Decoder<DecodeSSEventList>(), MD_OF(ssEventList)),
    Mandatory(0x04, Decoder<DecodeISDNAddressString>(), MD_OF(gsmSCFAddress)),
    Skipped(0xA0));

constexpr auto kSSCSI = MD_SEQUENCE(SSCSI,
    Mandatory(0x30, Decoder<DecodeSSCamelData>(), MD_OF(ssCamelData)),
    Skipped(0x30));

constexpr auto kVlrCamelSubscriptionInfo = MD_SEQUENCE(VlrCamelSubscriptionInfo,
    Optional(0xA0, Decoder<DecodeOCSI>(), MD_OF(hasOCsi),
             MD_OF(oCsi)),
    Skipped(0xA1),
    Optional(0xA2, Decoder<DecodeSSCSI>(), MD_OF(hasSsCsi),
             MD_OF(ssCsi)));

constexpr auto kPDPContext = MD_SEQUENCE(PDPContext,
    Mandatory(0x02, IntegerByte, MD_OF(pdpContextId)),
    Mandatory(0x90, PDPType, MD_OF(pdpType)),
    Optional(0x91, Octets(16), MD_OF(hasPdpAddress), MD_OCTETS_OF(pdpAddressLength, pdpAddress)),
    Mandatory(0x92, FixedOctets(3), MD_OF(qosSubscribed)),
    Flag(0x93, MD_OF(vplmnAddressAllowed)),
    Mandatory(0x94, Octets(63), MD_OCTETS_OF(apnLength, apn)),
    Skipped(0xB5));

constexpr auto kGPRSSubscriptionData = MD_SEQUENCE(GPRSSubscriptionData,
    Flag(0x05, MD_OF(completeDataListIncluded)),
    Mandatory(0xA1, Decoder<DecodeGPRSDataList>(), MD_OF(gprsDataList)),
    Skipped(0xA2));

constexpr auto kInsertSubscriberDataArg = MD_SEQUENCE(InsertSubscriberDataArg,
    Optional(0x80, Tbcd(8), MD_OF(hasImsi), MD_OF(imsi)),
    Optional(0x81, Decoder<DecodeISDNAddressString>(), MD_OF(hasMsisdn), MD_OF(msisdn)),
    Optional(0x82, FixedOctets(1), MD_OF(hasCategory), MD_OF(category)),
    Optional(0x83, Octet, MD_OF(hasSubscriberStatus), MD_OF(subscriberStatus)),
    Optional(0xA4, BearerServiceList, MD_OF(hasBearerServiceList), MD_OF(bearerServiceList)),
    Optional(0xA6, Decoder<DecodeTeleserviceList>(), MD_OF(hasTeleserviceList), MD_OF(teleserviceList)),
    Optional(0xA7, Decoder<DecodeExtSSInfoList>(), MD_OF(hasProvisionedSS), MD_OF(provisionedSS)),
    Optional(0xA8, Decoder<DecodeODBData>(), MD_OF(hasOdbData), MD_OF(odbData)),
    Flag(0x89, MD_OF(roamingRestrictionDueToUnsupportedFeature)),
    Optional(0xAA, Decoder<DecodeZoneCodeList>(), MD_OF(hasRegionalSubscriptionData),
             MD_OF(regionalSubscriptionData)),
    Optional(0xAB, Decoder<DecodeVBSDataList>(), MD_OF(hasVbsSubscriptionData), MD_OF(vbsSubscriptionData)),
    Optional(0xAC, Decoder<DecodeVGCSDataList>(), MD_OF(hasVgcsSubscriptionData), MD_OF(vgcsSubscriptionData)),
    Optional(0xAD, Decoder<DecodeVlrCamelSubscriptionInfo>(), MD_OF(hasVlrCamelSubscriptionInfo),
             MD_OF(vlrCamelSubscriptionInfo)),
    Skipped(0xAE),
    Optional(0xAF, Decoder<DecodeNAEAPreferredCI>(), MD_OF(hasNaeaPreferredCI), MD_OF(naeaPreferredCI)),
    Optional(0xB0, Decoder<DecodeGPRSSubscriptionData>(), MD_OF(hasGprsSubscriptionData),
             MD_OF(gprsSubscriptionData)),
    Flag(0x97, MD_OF(roamingRestrictedInSgsnDueToUnsupportedFeature)),
    Optional(0x98, Octet, MD_OF(hasNetworkAccessMode), MD_OF(networkAccessMode)));

}  // namespace

// Only the structs are published here; the list aliases have no table of their own.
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
uint8_t DecodeVBSDataList(Cursor& c, VBSDataList* out) { return ListWalk(c, out, Walked<VoiceBroadcastData, kVoiceBroadcastData>()); }
uint8_t DecodeVoiceBroadcastData(Cursor& c, VoiceBroadcastData* out) { return SequenceWalk<kVoiceBroadcastData>(c, out); }
uint8_t DecodeVGCSDataList(Cursor& c, VGCSDataList* out) { return ListWalk(c, out, Walked<VoiceGroupCallData, kVoiceGroupCallData>()); }
uint8_t DecodeVoiceGroupCallData(Cursor& c, VoiceGroupCallData* out) { return SequenceWalk<kVoiceGroupCallData>(c, out); }
uint8_t DecodeVlrCamelSubscriptionInfo(Cursor& c, VlrCamelSubscriptionInfo* out) {
  return SequenceWalk<kVlrCamelSubscriptionInfo>(c, out);
}
uint8_t DecodeSSCSI(Cursor& c, SSCSI* out) { return SequenceWalk<kSSCSI>(c, out); }
uint8_t DecodeSSCamelData(Cursor& c, SSCamelData* out) { return SequenceWalk<kSSCamelData>(c, out); }
uint8_t DecodeSSEventList(Cursor& c, SSEventList* out) { return ListWalk(c, out, FixedOctets(1)); }
uint8_t DecodeGPRSSubscriptionData(Cursor& c, GPRSSubscriptionData* out) { return SequenceWalk<kGPRSSubscriptionData>(c, out); }
uint8_t DecodeGPRSDataList(Cursor& c, GPRSDataList* out) { return ListWalk(c, out, Walked<PDPContext, kPDPContext>()); }
uint8_t DecodePDPContext(Cursor& c, PDPContext* out) { return SequenceWalk<kPDPContext>(c, out); }

// The decoders of the rows whose walk is the whole decoder.
MD_SUBSCRIBER_PROFILE_OPERATIONS(MD_OPERATION_WALK)

}  // namespace md::map
