#include "map/private.h"

#include "map/param.h"

namespace md::map {

using namespace md::ber;

namespace {

constexpr auto kPrivateSendRoutingInfoArg = MD_SEQUENCE(PrivateSendRoutingInfoArg,
    Mandatory(0x80, Decoder<DecodeISDNAddressString>(), MD_OF(msisdn)),
    Optional(0xA1, Decoder<DecodeCUGCheckInfo>(), MD_OF(hasCugCheckInfo),
             MD_OF(cugCheckInfo)),
    Optional(0x82, IntegerByte, MD_OF(hasNumberOfForwarding),
             MD_OF(numberOfForwarding)),
    Optional(0xAA, Decoder<DecodeExternalSignalInfo>(), MD_OF(hasNetworkSignalInfo),
             MD_OF(networkSignalInfo)),
    Flag(0xC5, MD_OF(privateFlag)),
    Mandatory(0xE3, Decoder<DecodePrivateCodeList>(), MD_OF(privateCodes)));

// routingInfo is optional; both of its alternatives' tags select it.
constexpr auto kPrivateSendRoutingInfoRes = MD_SEQUENCE(PrivateSendRoutingInfoRes,
    Mandatory(0x04, Tbcd(8), MD_OF(imsi)),
    Optional(Tags(0x04, 0x30), Decoder<DecodeRoutingInfo>(), MD_OF(hasRoutingInfo),
             MD_OF(routingInfo)),
    Optional(0xA3, Decoder<DecodeCUGCheckInfo>(), MD_OF(hasCugCheckInfo),
             MD_OF(cugCheckInfo)),
    Optional(0xF0, Decoder<DecodePrivateCodeListContainer>(), MD_OF(hasPrivateCodes),
             MD_OF(privateCodes)));

}  // namespace

MD_SCHEMA(PrivateSendRoutingInfoArg, kPrivateSendRoutingInfoArg)
MD_SCHEMA(PrivateSendRoutingInfoRes, kPrivateSendRoutingInfoRes)

uint8_t DecodePrivateCodeList(Cursor& c, PrivateCodeList* out) { return ListWalk(c, out, FixedOctets(1)); }

// The container holds the list and nothing else: a strict walk of one row.
uint8_t DecodePrivateCodeListContainer(Cursor& c, PrivateCodeList* out) {
  static constexpr auto kContainer = MakeSequence<PrivateCodeList>(
      Mandatory(0xF0, Decoder<DecodePrivateCodeList>(), Field{0, sizeof(PrivateCodeList), "privateCodes"}));
  return StrictWalk<kContainer>(c, out);
}

// The decoders of the rows whose walk is the whole decoder.
MD_PRIVATE_OPERATIONS(MD_OPERATION_WALK)

}  // namespace md::map
