#include "map/camel.h"

namespace md::map {

using namespace md::ber;

namespace {

// laiFixedLength fills the first 5 octets of the 7-octet value (padded to 5);
// the other two stay as cleared.
constexpr Reader kLaiInValue{ReadByContent<contents::FixedOctets>, 5, 7, FieldKind::Octets};

// ASN.1 tags a CHOICE explicitly, so the context tag encloses a complete inner element instead of
// replacing its tag. A cell id arrives as A3 09 80 07 and seven octets: the wrapper deals with A3
// 09, and DecodeCellIdOrLAI then sees 80 07.
[[nodiscard]] uint8_t DecodeTaggedCellIdOrLAI(Cursor& c, CellIdOrLAI* out) {
  return ExplicitTag(c, out, Decoder<DecodeCellIdOrLAI>());
}
// The same wrapping applies to the state: A1 02 80 00 encloses a NULL for choice 0, while A1 03 0A
// 01 and one octet enclose the reason of choice 2.
[[nodiscard]] uint8_t DecodeTaggedSubscriberState(Cursor& c, SubscriberState* out) {
  return ExplicitTag(c, out, Decoder<DecodeSubscriberState>());
}

constexpr auto kNAEAPreferredCI = MD_SEQUENCE(NAEAPreferredCI,
    Mandatory(0x80, FixedOctets(3), MD_OF(naeaPreferredCIC)),
    Skipped(0xA1));

constexpr auto kCellIdOrLAI = MD_CHOICE(CellIdOrLAI,
    MD_OF(choice),
    Alt(0, 0x80, FixedOctets(7), MD_OF(value)),
    Alt(1, 0x81, kLaiInValue, MD_OF(value)));

constexpr auto kSubscriberState = MD_CHOICE(SubscriberState,
    MD_OF(choice),
    NullAlt(0, 0x80),
    NullAlt(1, 0x81),
    Alt(2, 0x0A, Octet, MD_OF(notReachableReason)),
    NullAlt(3, 0x82));

constexpr auto kLocationInformation = MD_SEQUENCE(LocationInformation,
    Optional(0x02, Integer16, MD_OF(hasAgeOfLocationInformation),
             MD_OF(ageOfLocationInformation)),
    Optional(0x80, FixedOctets(8), MD_OF(hasGeographicalInformation),
             MD_OF(geographicalInformation)),
    Optional(0x81, Decoder<DecodeISDNAddressString>(), MD_OF(hasVlrNumber),
             MD_OF(vlrNumber)),
    Optional(0x82, Octets(10), MD_OF(hasLocationNumber),
             MD_OCTETS_OF(locationNumberLength, locationNumber)),
    Optional(0xA3, Decoder<DecodeTaggedCellIdOrLAI>(), MD_OF(hasCellIdOrLAI),
             MD_OF(cellIdOrLAI)),
    Skipped(0xA4));

constexpr auto kSubscriberInfo = MD_SEQUENCE(SubscriberInfo,
    Optional(0xA0, Decoder<DecodeLocationInformation>(), MD_OF(hasLocationInformation),
             MD_OF(locationInformation)),
    Optional(0xA1, Decoder<DecodeTaggedSubscriberState>(), MD_OF(hasSubscriberState),
             MD_OF(subscriberState)),
    Skipped(0xA2));

constexpr auto kRequestedInfo = MD_SEQUENCE(RequestedInfo,
    Flag(0x80, MD_OF(locationInformation)),
    Flag(0x81, MD_OF(subscriberState)),
    Skipped(0xA2));

constexpr auto kOCSI = MD_SEQUENCE(OCSI,
    Mandatory(0x30, Decoder<DecodeOBcsmCamelTDPDataList>(), MD_OF(oBcsmCamelTDPDataList)),
    Skipped(0x30),
    Optional(0x80, IntegerByte, MD_OF(hasCamelCapabilityHandling), MD_OF(camelCapabilityHandling)));

constexpr auto kOBcsmCamelTDPData = MD_SEQUENCE(OBcsmCamelTDPData,
    Mandatory(0x0A, Octet, MD_OF(oBcsmTriggerDetectionPoint)),
    Mandatory(0x02, Integer, MD_OF(serviceKey)),
    Mandatory(0x80, Decoder<DecodeISDNAddressString>(), MD_OF(gsmSCFAddress)),
    Mandatory(0x81, Decoder<DecodeDefaultCallHandling>(), MD_OF(defaultCallHandling)),
    Skipped(0xA2),
    Optional(0xA3, Decoder<DecodeOBcsmCamelTDPCriteria>(), MD_OF(hasOBcsmCamelTDPCriteria),
             MD_OF(oBcsmCamelTDPCriteria)));

constexpr auto kOBcsmCamelTDPCriteria = MD_SEQUENCE(OBcsmCamelTDPCriteria,
    Optional(0xA0, Decoder<DecodeDestinationNumberCriteria>(),
             MD_OF(hasDestinationNumberCriteria),
             MD_OF(destinationNumberCriteria)),
    Optional(0xA1, Decoder<DecodeBasicServiceCriteria>(), MD_OF(hasBasicServiceCriteria),
             MD_OF(basicServiceCriteria)),
    Optional(0x82, Octet, MD_OF(hasCallTypeCriteria),
             MD_OF(callTypeCriteria)));

constexpr auto kDestinationNumberCriteria = MD_SEQUENCE(DestinationNumberCriteria,
    Mandatory(0x80, Octet, MD_OF(matchType)),
    Optional(0xA1, Decoder<DecodeDestinationNumberList>(), MD_OF(hasDestinationNumberList),
             MD_OF(destinationNumberList)),
    Optional(0xA2, Decoder<DecodeDestinationNumberLengthList>(),
             MD_OF(hasDestinationNumberLengthList),
             MD_OF(destinationNumberLengthList)));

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
  return ListWalk(c, out, Walked<OBcsmCamelTDPData, kOBcsmCamelTDPData>());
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
