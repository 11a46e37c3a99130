#include "map/ss.h"

#include "ber/shapes.h"
#include "map/param.h"

namespace md::map {

using namespace md::ber;

namespace {

// forwardedToNumber is read as an ISDN-AddressString (at most 9 octets);
// nbrUser [8] and longFTN-Supported [9] end the walk as extensions.
constexpr auto kRegisterSSArg = MD_SEQUENCE(RegisterSSArg,
    Mandatory(0x04, FixedOctets(1), MD_OF(ssCode)),
    Optional(Tags(0x82, 0x83), Decoder<DecodeBasicServiceCode>(), MD_OF(hasBasicService),
             MD_OF(basicService)),
    Optional(0x84, Decoder<DecodeISDNAddressString>(), MD_OF(hasForwardedToNumber),
             MD_OF(forwardedToNumber)),
    Optional(0x86, Decoder<DecodeISDNSubaddressString>(), MD_OF(hasForwardedToSubaddress),
             MD_OF(forwardedToSubaddress)),
    Optional(0x85, IntegerByte, MD_OF(hasNoReplyConditionTime),
             MD_OF(noReplyConditionTime)),
    Optional(0x87, IntegerByte, MD_OF(hasDefaultPriority),
             MD_OF(defaultPriority)));

constexpr auto kSSForBSCode = MD_SEQUENCE(SSForBSCode,
    Mandatory(0x04, FixedOctets(1), MD_OF(ssCode)),
    Optional(Tags(0x82, 0x83), Decoder<DecodeBasicServiceCode>(), MD_OF(hasBasicService),
             MD_OF(basicService)));

// Alternative [1] is not in the standard's InterrogateSS-Res; it is taken
// for a forwarded-to number.
constexpr auto kInterrogateSSRes = MD_CHOICE(InterrogateSSRes,
    MD_OF(choice),
    Alt(0, 0x80, FixedOctets(1), MD_OF(ssStatus)),
    Alt(1, 0x81, Decoder<DecodeISDNAddressString>(), MD_OF(forwardedToNumber)),
    Alt(2, 0xA2, Decoder<DecodeBasicServiceGroupList>(), MD_OF(basicServiceGroupList)),
    Alt(3, 0xA3, Decoder<DecodeForwardingFeatureList>(), MD_OF(forwardingFeatureList)),
    Alt(4, 0xA4, Decoder<DecodeGenericServiceInfo>(), MD_OF(genericServiceInfo)));

// The IMSI may be shorter than the standard's 3 octets. b-subscriberNumber
// [5] and ccbs-RequestState [6] end the walk as extensions.
constexpr auto kSSInvocationNotificationArg = MD_SEQUENCE(SSInvocationNotificationArg,
    Mandatory(0x80, Tbcd(8), MD_OF(imsi)),
    Mandatory(0x81, Decoder<DecodeISDNAddressString>(), MD_OF(msisdn)),
    Mandatory(0x82, FixedOctets(1), MD_OF(ssEvent)),
    Optional(0xA3, Decoder<DecodeSSEventSpecification>(),
             MD_OF(hasSsEventSpecification),
             MD_OF(ssEventSpecification)),
    Skipped(0xA4));

// SEQUENCE { extensionContainer OPTIONAL, ... }: nothing is stored.
constexpr auto kExtensionOnlyRes = MakeSequence<uint8_t>(Skipped(0x30));

}  // namespace

MD_SCHEMA(RegisterSSArg, kRegisterSSArg)
MD_SCHEMA(SSForBSCode, kSSForBSCode)
MD_SCHEMA(InterrogateSSRes, kInterrogateSSRes)
MD_SCHEMA(SSInvocationNotificationArg, kSSInvocationNotificationArg)
// The parameter is the value itself, read by hand.
MD_SCHEMA(RegisterPasswordArg, SchemaField(MD_FIELD(RegisterPasswordArg, ssCode), FixedOctets(1)))
MD_SCHEMA(GetPasswordArg, MD_SCHEMA_FIELD(GetPasswordArg, guidanceInfo))
MD_SCHEMA(Password, MD_SCHEMA_FIELD(Password, password))

uint8_t DecodeSSEventSpecification(Cursor& c, SSEventSpecification* out) {
  return ListWalk(c, out, Decoder<DecodeAddressString>());
}

// The decoders of the rows whose walk is the whole decoder.
MD_SS_OPERATIONS(MD_OPERATION_WALK)
uint8_t DecodeSSInfoResult(Cursor& c, MapParam* param) { return DecodeSSInfo(c, &param->ssInfo); }
// The genericServiceInfo form follows the version that the decode entry
// stored in the record, not the argument.
// The genericServiceInfo alternative (0xA4) reads its form from the version
// kept beside it.
uint8_t DecodeInterrogateSSRes(Cursor& c, MapParam* param) {
  if (BerHas(c, c.pos, 1) && BerAt(c, c.pos) == 0xA4) param->interrogateSSRes.genericServiceInfo.version = c.version;
  return ChoiceWalk<kInterrogateSSRes>(c, &param->interrogateSSRes);
}
// The whole parameter is one value, whatever its identifier.
uint8_t DecodeRegisterPasswordArg(Cursor& c, MapParam* param) {
  return BerGetFixedOctets(c, &param->registerPasswordArg.ssCode, 1);
}
uint8_t DecodeGetPasswordArg(Cursor& c, MapParam* param) { return BerGetOctet(c, &param->getPasswordArg.guidanceInfo); }
// 1..4 content octets of any element, padded with 0xFF: a password, or the
// TMSI of a sendIdentification argument (a SEQUENCE only when its whole
// content fits in 4 octets).
uint8_t DecodePassword(Cursor& c, MapParam* param) { return BerGetFixedOctets(c, param->password.password, 4); }
uint8_t DecodeExtensionOnlyRes(Cursor& c, MapParam* param) {
  const uint8_t version = c.version;
  if (version == 1 || version == 2) return BER_OK;
  if (version == 3) return SequenceWalk<kExtensionOnlyRes>(c, param);
  return BER_ERR_VERSION;
}

}  // namespace md::map
