#include "map/private.h"

#include "map/param.h"

namespace md::map {

using namespace md::ber;

namespace {

constexpr auto kPrivateSendRoutingInfoArg = MakeSequence<PrivateSendRoutingInfoArg>(
    Mandatory(0x80, Decoder<DecodeISDNAddressString>(), MD_FIELD(PrivateSendRoutingInfoArg, msisdn)),
    Optional(0xA1, Decoder<DecodeCUGCheckInfo>(), MD_FIELD(PrivateSendRoutingInfoArg, hasCugCheckInfo),
             MD_FIELD(PrivateSendRoutingInfoArg, cugCheckInfo)),
    Optional(0x82, IntegerByte, MD_FIELD(PrivateSendRoutingInfoArg, hasNumberOfForwarding),
             MD_FIELD(PrivateSendRoutingInfoArg, numberOfForwarding)),
    Optional(0xAA, Decoder<DecodeExternalSignalInfo>(), MD_FIELD(PrivateSendRoutingInfoArg, hasNetworkSignalInfo),
             MD_FIELD(PrivateSendRoutingInfoArg, networkSignalInfo)),
    Flag(0xC5, MD_FIELD(PrivateSendRoutingInfoArg, privateFlag)),
    Mandatory(0xE3, Decoder<DecodePrivateCodeList>(), MD_FIELD(PrivateSendRoutingInfoArg, privateCodes)));

// routingInfo is optional; both of its alternatives' tags select it.
constexpr auto kPrivateSendRoutingInfoRes = MakeSequence<PrivateSendRoutingInfoRes>(
    Mandatory(0x04, Tbcd(8), MD_FIELD(PrivateSendRoutingInfoRes, imsi)),
    Optional(Tags(0x04, 0x30), Decoder<DecodeRoutingInfo>(), MD_FIELD(PrivateSendRoutingInfoRes, hasRoutingInfo),
             MD_FIELD(PrivateSendRoutingInfoRes, routingInfo)),
    Optional(0xA3, Decoder<DecodeCUGCheckInfo>(), MD_FIELD(PrivateSendRoutingInfoRes, hasCugCheckInfo),
             MD_FIELD(PrivateSendRoutingInfoRes, cugCheckInfo)),
    Optional(0xF0, Decoder<DecodePrivateCodeListContainer>(), MD_FIELD(PrivateSendRoutingInfoRes, hasPrivateCodes),
             MD_FIELD(PrivateSendRoutingInfoRes, privateCodes)));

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
