#include "map/authentication.h"

#include "ber/shapes.h"
#include "map/param.h"

namespace md::map {

using namespace md::ber;

namespace {

constexpr auto kSubscriberId = MD_CHOICE(SubscriberId,
    MD_OF(choice),
    Alt(0, 0x80, Tbcd(8), MD_OF(imsi)),
    Alt(1, 0x81, FixedOctets(4), MD_OF(tmsi)));

// A version-1 type: strict walk, nothing may follow the list.
constexpr auto kSendParametersArg = MD_SEQUENCE(SendParametersArg,
    Mandatory(Tags(0x80, 0x81), Decoder<DecodeSubscriberId>(), MD_OF(subscriberId)),
    Mandatory(0x30, Decoder<DecodeRequestParameterList>(), MD_OF(requestParameterList)));

// forwardedToSubaddress [8] is no row of the version-1 type: it ends the
// walk as an extension.
constexpr auto kForwardingFeatureV1 = MD_SEQUENCE(ForwardingFeatureV1,
    Optional(Tags(0x82, 0x83), Decoder<DecodeBasicServiceCode>(), MD_OF(hasBasicService),
             MD_OF(basicService)),
    Optional(0x84, FixedOctets(1), MD_OF(hasSsStatus), MD_OF(ssStatus)),
    Optional(0x85, Decoder<DecodeISDNAddressString>(), MD_OF(hasForwardedToNumber),
             MD_OF(forwardedToNumber)),
    Optional(0x86, FixedOctets(1), MD_OF(hasForwardingOptions),
             MD_OF(forwardingOptions)),
    Optional(0x87, IntegerByte, MD_OF(hasNoReplyConditionTime),
             MD_OF(noReplyConditionTime)));

constexpr auto kForwardingInfoV1 = MD_SEQUENCE(ForwardingInfoV1,
    Optional(0x04, FixedOctets(1), MD_OF(hasSsCode), MD_OF(ssCode)),
    Mandatory(0x30, Decoder<DecodeForwardingFeatureListV1>(), MD_OF(forwardingFeatureList)));

// cug-Info [2] is handled before the choice (DecodeSSInfoV1).
constexpr auto kSSInfoV1 = MD_CHOICE(SSInfoV1,
    MD_OF(choice),
    Alt(0, 0xA0, Decoder<DecodeForwardingInfoV1>(), MD_OF(forwardingInfo)),
    Alt(1, 0xA1, Decoder<DecodeCallBarringInfo>(), MD_OF(callBarringInfo)),
    Alt(2, 0xA3, Decoder<DecodeSSData>(), MD_OF(ssData)));

// A version-1 type: every element optional, an element out of order or
// unknown is an overrun, and nothing may follow provisionedSS.
constexpr auto kSubscriberDataV1 = MD_SEQUENCE(SubscriberDataV1,
    Optional(0x81, Decoder<DecodeISDNAddressString>(), MD_OF(hasMsisdn),
             MD_OF(msisdn)),
    Optional(0x82, FixedOctets(1), MD_OF(hasCategory), MD_OF(category)),
    Optional(0x83, Octet, MD_OF(hasSubscriberStatus), MD_OF(subscriberStatus)),
    Optional(0xA4, BearerServiceList, MD_OF(hasBearerServiceList),
             MD_OF(bearerServiceList)),
    Optional(0xA6, Decoder<DecodeTeleserviceList>(), MD_OF(hasTeleserviceList),
             MD_OF(teleserviceList)),
    Optional(0xA7, Decoder<DecodeSSInfoListV1>(), MD_OF(hasProvisionedSS),
             MD_OF(provisionedSS)));

constexpr uint8_t kAuthenticationSets = 5;

}  // namespace

MD_SCHEMA(SubscriberId, kSubscriberId)
MD_SCHEMA(SendParametersArg, kSendParametersArg)
MD_SCHEMA(ForwardingFeatureV1, kForwardingFeatureV1)
MD_SCHEMA(ForwardingInfoV1, kForwardingInfoV1)
MD_SCHEMA(SSInfoV1, kSSInfoV1)
MD_SCHEMA(SubscriberDataV1, kSubscriberDataV1)
// Decoded by hand.
MD_SCHEMA(SentParameterList, MD_SCHEMA_FIELD(SentParameterList, hasImsi),
        SchemaField(MD_FIELD(SentParameterList, imsi), Tbcd(8)), MD_SCHEMA_FIELD(SentParameterList, authenticationSets),
        MD_SCHEMA_FIELD(SentParameterList, hasSubscriberData), MD_SCHEMA_FIELD(SentParameterList, subscriberData),
        MD_SCHEMA_FIELD(SentParameterList, hasKi), MD_SCHEMA_FIELD(SentParameterList, ki))
MD_SCHEMA(CheckIMEIRes, MD_SCHEMA_FIELD(CheckIMEIRes, equipmentStatus))
MD_SCHEMA(SendIMSIArg, MD_SCHEMA_FIELD(SendIMSIArg, msisdn))

uint8_t DecodeSubscriberId(Cursor& c, SubscriberId* out) { return ChoiceWalk<kSubscriberId>(c, out); }
uint8_t DecodeRequestParameterList(Cursor& c, RequestParameterList* out) { return ListWalk(c, out, Octet); }

// A SEQUENCE OF the CHOICE SentParameter, folded into one record. The
// running index counts authentication sets only, and its capacity is tested
// before each element is even peeked: any element after the fifth set is
// rejected. A repeated imsi, subscriberData or ki overwrites the earlier one.
uint8_t DecodeSentParameterList(Cursor& c, SentParameterList* out) {
  uint8_t tag;
  int16_t length;
  if (uint8_t rc = BerGetTag(c, &tag)) return rc;
  if (uint8_t rc = BerGetLength(c, &length)) return rc;
  const int32_t contentStart = c.pos;
  uint8_t index = out->authenticationSets.count;
  for (;;) {
    if (index >= kAuthenticationSets) return BER_ERR_TOO_MANY;
    if (uint8_t rc = BerPeekTag(c, &tag)) return rc;
    switch (tag) {
      case 0x80:
        if (uint8_t rc = BerGetFixedOctets(c, out->imsi, sizeof out->imsi)) return rc;
        out->hasImsi = 1;
        break;
      case 0xA1:
        ClearEntry(&out->authenticationSets.entries[index]);
        if (uint8_t rc = DecodeAuthenticationSet(c, &out->authenticationSets.entries[index])) return rc;
        ++index;
        break;
      case 0xA2:
        if (uint8_t rc = DecodeSubscriberDataV1(c, &out->subscriberData)) return rc;
        out->hasSubscriberData = 1;
        break;
      case 0x84:
        if (uint8_t rc = BerGetFixedOctets(c, out->ki, sizeof out->ki)) return rc;
        out->hasKi = 1;
        break;
      default:
        return BER_ERR_OVERRUN;
    }
    const BerEnd end = BerIsEnd(c, length, contentStart);
    if (end == BerEnd::Reached) {
      out->authenticationSets.count = index;
      return BER_OK;
    }
    if (end != BerEnd::More) return BerEndRule(end);
  }
}

uint8_t DecodeSubscriberDataV1(Cursor& c, SubscriberDataV1* out) { return StrictWalk<kSubscriberDataV1>(c, out); }
uint8_t DecodeSSInfoListV1(Cursor& c, SSInfoListV1* out) { return ListWalk(c, out, Decoder<DecodeSSInfoV1>()); }

// cug-Info [2] is passed over whole: nothing is stored and the choice is not
// written, but the list still counts the entry.
uint8_t DecodeSSInfoV1(Cursor& c, SSInfoV1* out) {
  uint8_t tag;
  if (uint8_t rc = BerPeekTag(c, &tag)) return rc;
  if (tag == 0xA2) return BerSkipElement(c);
  return ChoiceWalk<kSSInfoV1>(c, out);
}

uint8_t DecodeForwardingInfoV1(Cursor& c, ForwardingInfoV1* out) { return SequenceWalk<kForwardingInfoV1>(c, out); }
uint8_t DecodeForwardingFeatureListV1(Cursor& c, ForwardingFeatureListV1* out) {
  return ListWalk(c, out, Walked<ForwardingFeatureV1, kForwardingFeatureV1>());
}
uint8_t DecodeForwardingFeatureV1(Cursor& c, ForwardingFeatureV1* out) { return SequenceWalk<kForwardingFeatureV1>(c, out); }

// The decoders of the rows whose walk is the whole decoder.
MD_AUTHENTICATION_OPERATIONS(MD_OPERATION_WALK)
uint8_t DecodeSendParametersRes(Cursor& c, MapParam* param) {
  return DecodeSentParameterList(c, &param->sentParameterList);
}

// The next three read the whole parameter with one reader, whatever its
// identifier, and ignore octets behind the value. A version-3
// sendAuthenticationInfo result (a SEQUENCE around triplet or quintuplet
// lists) is not accepted: its first inner element is read as a set and fails.
uint8_t DecodeSendAuthenticationInfoRes(Cursor& c, MapParam* param) {
  return DecodeAuthenticationSetList(c, &param->sendAuthenticationInfoRes);
}
uint8_t DecodeCheckIMEIRes(Cursor& c, MapParam* param) { return BerGetOctet(c, &param->checkIMEIRes.equipmentStatus); }
uint8_t DecodeSendIMSIArg(Cursor& c, MapParam* param) { return DecodeISDNAddressString(c, &param->sendIMSIArg.msisdn); }

}  // namespace md::map
