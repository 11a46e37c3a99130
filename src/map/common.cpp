#include "map/common.h"

#include <cstring>

#include "ber/shapes.h"

namespace md::map {

using namespace md::ber;

namespace {

// An address string of at most Limit octets.
template <uint8_t Limit>
[[nodiscard]] uint8_t DecodeAddress(Cursor& c, uint8_t* record) {
  return ReadByContent<AddressContent<Limit>>(c, record);
}

constexpr auto kExternalSignalInfo = MD_SEQUENCE(ExternalSignalInfo,
    Mandatory(0x0A, Octet, MD_OF(protocolId)),
    Mandatory(0x04, Octets(200), MD_OCTETS_OF(signalInfoLength, signalInfo)),
    Skipped(0x30));

constexpr auto kCUGCheckInfo = MD_SEQUENCE(CUGCheckInfo,
    Mandatory(0x04, FixedOctets(4), MD_OF(cugInterlock)),
    Flag(0x05, MD_OF(hasCugOutgoingAccess)),
    Skipped(0x30));

constexpr auto kForwardingData = MD_SEQUENCE(ForwardingData,
    Optional(0x85, Decoder<DecodeISDNAddressString>(), MD_OF(hasForwardedToNumber),
             MD_OF(forwardedToNumber)),
    Optional(0x84, Decoder<DecodeISDNSubaddressString>(), MD_OF(hasForwardedToSubaddress),
             MD_OF(forwardedToSubaddress)),
    Optional(0x86, FixedOctets(1), MD_OF(hasForwardingOptions),
             MD_OF(forwardingOptions)),
    Skipped(0xA7));

constexpr auto kRoutingInfo = MD_CHOICE(RoutingInfo,
    MD_OF(choice),
    Alt(0, 0x04, Decoder<DecodeISDNAddressString>(), MD_OF(roamingNumber)),
    Alt(1, 0x30, Decoder<DecodeForwardingData>(), MD_OF(forwardingData)));

}  // namespace

// Address strings show their digits as text beside the raw fields.
#define MD_ADDRESS_VIEW(Record)                                                                          \
  MD_SCHEMA(Record, MD_SCHEMA_FIELD(Record, indicator), MD_SCHEMA_FIELD(Record, digitCount),                   \
          MD_SCHEMA_FIELD(Record, digits),                                                                 \
          SchemaCompanion{Companion::AddressNumber,                                                        \
                        {static_cast<uint16_t>(offsetof(Record, digitCount)),                            \
                         static_cast<uint16_t>(offsetof(Record, digits)), static_cast<uint16_t>(sizeof(Record::digits))}})
// The companion gets the offsets of digitCount and digits and the capacity of digits, which are 1,
// 2 and 8 for this record.
MD_ADDRESS_VIEW(ISDNAddressString)
MD_ADDRESS_VIEW(AddressString)
MD_ADDRESS_VIEW(ISDNSubaddressString)
#undef MD_ADDRESS_VIEW
MD_SCHEMA(ExternalSignalInfo, kExternalSignalInfo)
MD_SCHEMA(ExtBasicServiceCode, kExtBasicServiceCode)
MD_SCHEMA(CUGCheckInfo, kCUGCheckInfo)
// forwardingOptionsLayout is no element: no row writes it.
MD_SCHEMA(ForwardingData, kForwardingData, MD_SCHEMA_FIELD(ForwardingData, forwardingOptionsLayout))
MD_SCHEMA(RoutingInfo, kRoutingInfo)

uint8_t DecodeISDNAddressString(Cursor& c, ISDNAddressString* out) { return DecodeAddress<9>(c, &out->indicator); }
// The limit counts the indicator octet too, so it is one more than the size of digits: 20 for 19
// here, 21 for 20 and 9 for 8 in its neighbours.
uint8_t DecodeAddressString(Cursor& c, AddressString* out) { return DecodeAddress<20>(c, &out->indicator); }
uint8_t DecodeISDNSubaddressString(Cursor& c, ISDNSubaddressString* out) { return DecodeAddress<21>(c, &out->indicator); }
uint8_t DecodeOmcId(Cursor& c, AddressString* out) { return DecodeAddressString(c, out); }

uint8_t DecodeExternalSignalInfo(Cursor& c, ExternalSignalInfo* out) { return SequenceWalk<kExternalSignalInfo>(c, out); }
uint8_t DecodeExtBasicServiceCode(Cursor& c, ExtBasicServiceCode* out) { return ChoiceWalk<kExtBasicServiceCode>(c, out); }
uint8_t DecodeTaggedExtBasicServiceCode(Cursor& c, ExtBasicServiceCode* out) {
  // A CHOICE is known by its own tag, so an outer tag has to wrap it rather than replace it. In A1
  // 03 83 01 11 the outer header is removed first, and the inner decoder still sees 0x83 to set
  // choice.
  return ExplicitTag(c, out, Decoder<DecodeExtBasicServiceCode>());
}
uint8_t DecodeCUGCheckInfo(Cursor& c, CUGCheckInfo* out) { return SequenceWalk<kCUGCheckInfo>(c, out); }
uint8_t DecodeForwardingData(Cursor& c, ForwardingData* out) { return SequenceWalk<kForwardingData>(c, out); }
uint8_t DecodeRoutingInfo(Cursor& c, RoutingInfo* out) { return ChoiceWalk<kRoutingInfo>(c, out); }

MD_LAYOUT(ISDNAddressString);
MD_LAYOUT(AddressString);
MD_LAYOUT(ISDNSubaddressString);

}  // namespace md::map
