#include "map/camel.h"

namespace md::map {

using namespace md::ber;

namespace {

// laiFixedLength fills the first 5 octets of the 7-octet value (padded to 5);
// the other two stay as cleared.
constexpr Reader kLaiInValue{ReadByContent<contents::FixedOctets>, 5, 7, FieldKind::Octets};

[[nodiscard]] uint8_t DecodeTaggedCellIdOrLAI(Cursor& c, CellIdOrLAI* out) {
  return ExplicitTag(c, out, Decoder<DecodeCellIdOrLAI>());
}
[[nodiscard]] uint8_t DecodeTaggedSubscriberState(Cursor& c, SubscriberState* out) {
  return ExplicitTag(c, out, Decoder<DecodeSubscriberState>());
}

constexpr auto kNAEAPreferredCI = MakeSequence<NAEAPreferredCI>(
    Mandatory(0x80, FixedOctets(3), MD_FIELD(NAEAPreferredCI, naeaPreferredCIC)),
    Skipped(0xA1));

constexpr auto kCellIdOrLAI = MakeChoice<CellIdOrLAI>(
    MD_FIELD(CellIdOrLAI, choice),
    Alt(0, 0x80, FixedOctets(7), MD_FIELD(CellIdOrLAI, value)),
    Alt(1, 0x81, kLaiInValue, MD_FIELD(CellIdOrLAI, value)));

constexpr auto kSubscriberState = MakeChoice<SubscriberState>(
    MD_FIELD(SubscriberState, choice),
    NullAlt(0, 0x80),
    NullAlt(1, 0x81),
    Alt(2, 0x0A, Octet, MD_FIELD(SubscriberState, notReachableReason)),
    NullAlt(3, 0x82));

constexpr auto kLocationInformation = MakeSequence<LocationInformation>(
    Optional(0x02, Integer16, MD_FIELD(LocationInformation, hasAgeOfLocationInformation),
             MD_FIELD(LocationInformation, ageOfLocationInformation)),
    Optional(0x80, FixedOctets(8), MD_FIELD(LocationInformation, hasGeographicalInformation),
             MD_FIELD(LocationInformation, geographicalInformation)),
    Optional(0x81, Decoder<DecodeISDNAddressString>(), MD_FIELD(LocationInformation, hasVlrNumber),
             MD_FIELD(LocationInformation, vlrNumber)),
    Optional(0x82, Octets(10), MD_FIELD(LocationInformation, hasLocationNumber),
             MD_OCTETS(LocationInformation, locationNumberLength, locationNumber)),
    Optional(0xA3, Decoder<DecodeTaggedCellIdOrLAI>(), MD_FIELD(LocationInformation, hasCellIdOrLAI),
             MD_FIELD(LocationInformation, cellIdOrLAI)),
    Skipped(0xA4));

constexpr auto kSubscriberInfo = MakeSequence<SubscriberInfo>(
    Optional(0xA0, Decoder<DecodeLocationInformation>(), MD_FIELD(SubscriberInfo, hasLocationInformation),
             MD_FIELD(SubscriberInfo, locationInformation)),
    Optional(0xA1, Decoder<DecodeTaggedSubscriberState>(), MD_FIELD(SubscriberInfo, hasSubscriberState),
             MD_FIELD(SubscriberInfo, subscriberState)),
    Skipped(0xA2));

constexpr auto kRequestedInfo = MakeSequence<RequestedInfo>(
    Flag(0x80, MD_FIELD(RequestedInfo, locationInformation)),
    Flag(0x81, MD_FIELD(RequestedInfo, subscriberState)),
    Skipped(0xA2));

constexpr auto kOCSI = MakeSequence<OCSI>(
    Mandatory(0x30, Decoder<DecodeOBcsmCamelTDPDataList>(), MD_FIELD(OCSI, oBcsmCamelTDPDataList)),
    Skipped(0x30),
    Optional(0x80, IntegerByte, MD_FIELD(OCSI, hasCamelCapabilityHandling), MD_FIELD(OCSI, camelCapabilityHandling)));

constexpr auto kOBcsmCamelTDPData = MakeSequence<OBcsmCamelTDPData>(
    Mandatory(0x0A, Octet, MD_FIELD(OBcsmCamelTDPData, oBcsmTriggerDetectionPoint)),
    Mandatory(0x02, Integer, MD_FIELD(OBcsmCamelTDPData, serviceKey)),
    Mandatory(0x80, Decoder<DecodeISDNAddressString>(), MD_FIELD(OBcsmCamelTDPData, gsmSCFAddress)),
    Mandatory(0x81, Decoder<DecodeDefaultCallHandling>(), MD_FIELD(OBcsmCamelTDPData, defaultCallHandling)),
    Skipped(0xA2),
    Optional(0xA3, Decoder<DecodeOBcsmCamelTDPCriteria>(), MD_FIELD(OBcsmCamelTDPData, hasOBcsmCamelTDPCriteria),
             MD_FIELD(OBcsmCamelTDPData, oBcsmCamelTDPCriteria)));

constexpr auto kOBcsmCamelTDPCriteria = MakeSequence<OBcsmCamelTDPCriteria>(
    Optional(0xA0, Decoder<DecodeDestinationNumberCriteria>(),
             MD_FIELD(OBcsmCamelTDPCriteria, hasDestinationNumberCriteria),
             MD_FIELD(OBcsmCamelTDPCriteria, destinationNumberCriteria)),
    Optional(0xA1, Decoder<DecodeBasicServiceCriteria>(), MD_FIELD(OBcsmCamelTDPCriteria, hasBasicServiceCriteria),
             MD_FIELD(OBcsmCamelTDPCriteria, basicServiceCriteria)),
    Optional(0x82, Octet, MD_FIELD(OBcsmCamelTDPCriteria, hasCallTypeCriteria),
             MD_FIELD(OBcsmCamelTDPCriteria, callTypeCriteria)));

constexpr auto kDestinationNumberCriteria = MakeSequence<DestinationNumberCriteria>(
    Mandatory(0x80, Octet, MD_FIELD(DestinationNumberCriteria, matchType)),
    Optional(0xA1, Decoder<DecodeDestinationNumberList>(), MD_FIELD(DestinationNumberCriteria, hasDestinationNumberList),
             MD_FIELD(DestinationNumberCriteria, destinationNumberList)),
    Optional(0xA2, Decoder<DecodeDestinationNumberLengthList>(),
             MD_FIELD(DestinationNumberCriteria, hasDestinationNumberLengthList),
             MD_FIELD(DestinationNumberCriteria, destinationNumberLengthList)));

}  // namespace

MD_SCHEMA(NAEAPreferredCI, kNAEAPreferredCI)
MD_SCHEMA(CellIdOrLAI, kCellIdOrLAI)
MD_SCHEMA(LocationInformation, kLocationInformation)
MD_SCHEMA(SubscriberState, kSubscriberState)
MD_SCHEMA(SubscriberInfo, kSubscriberInfo)
MD_SCHEMA(RequestedInfo, kRequestedInfo)
MD_SCHEMA(DestinationNumberCriteria, kDestinationNumberCriteria)
MD_SCHEMA(OBcsmCamelTDPCriteria, kOBcsmCamelTDPCriteria)
MD_SCHEMA(OBcsmCamelTDPData, kOBcsmCamelTDPData)
MD_SCHEMA(OCSI, kOCSI)

uint8_t DecodeNAEAPreferredCI(Cursor& c, NAEAPreferredCI* out) { return SequenceWalk<kNAEAPreferredCI>(c, out); }
uint8_t DecodeSubscriberInfo(Cursor& c, SubscriberInfo* out) { return SequenceWalk<kSubscriberInfo>(c, out); }
uint8_t DecodeLocationInformation(Cursor& c, LocationInformation* out) { return SequenceWalk<kLocationInformation>(c, out); }
uint8_t DecodeCellIdOrLAI(Cursor& c, CellIdOrLAI* out) { return ChoiceWalk<kCellIdOrLAI>(c, out); }
uint8_t DecodeSubscriberState(Cursor& c, SubscriberState* out) { return ChoiceWalk<kSubscriberState>(c, out); }
uint8_t DecodeRequestedInfo(Cursor& c, RequestedInfo* out) { return SequenceWalk<kRequestedInfo>(c, out); }

uint8_t DecodeDefaultCallHandling(Cursor& c, U32* out) {
  return ber::ReadByContent<DefaultCallHandlingContent>(c, reinterpret_cast<uint8_t*>(out));
}

uint8_t DecodeOCSI(Cursor& c, OCSI* out) { return SequenceWalk<kOCSI>(c, out); }
uint8_t DecodeOBcsmCamelTDPDataList(Cursor& c, OBcsmCamelTDPDataList* out) {
  return ListWalk(c, out, Decoder<DecodeOBcsmCamelTDPData>());
}
uint8_t DecodeOBcsmCamelTDPData(Cursor& c, OBcsmCamelTDPData* out) { return SequenceWalk<kOBcsmCamelTDPData>(c, out); }
uint8_t DecodeOBcsmCamelTDPCriteria(Cursor& c, OBcsmCamelTDPCriteria* out) { return SequenceWalk<kOBcsmCamelTDPCriteria>(c, out); }
uint8_t DecodeDestinationNumberCriteria(Cursor& c, DestinationNumberCriteria* out) {
  return SequenceWalk<kDestinationNumberCriteria>(c, out);
}
uint8_t DecodeDestinationNumberList(Cursor& c, DestinationNumberList* out) {
  return ListWalk(c, out, Decoder<DecodeISDNAddressString>());
}
uint8_t DecodeDestinationNumberLengthList(Cursor& c, DestinationNumberLengthList* out) { return ListWalk(c, out, IntegerByte); }
uint8_t DecodeBasicServiceCriteria(Cursor& c, BasicServiceCriteria* out) {
  return ListWalk(c, out, Decoder<DecodeExtBasicServiceCode>());
}

}  // namespace md::map
