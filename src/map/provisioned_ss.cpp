#include "map/provisioned_ss.h"

#include <cstddef>

#include "ber/shapes.h"

namespace md::map {

using namespace md::ber;

namespace {

constexpr auto kExtSSInfo = MD_CHOICE(ExtSSInfo,
    MD_OF(choice),
    Alt(0, 0xA0, Decoder<DecodeExtForwInfo>(), MD_OF(forwardingInfo)),
    Alt(1, 0xA1, Decoder<DecodeExtCallBarInfo>(), MD_OF(callBarringInfo)),
    Alt(2, 0xA2, Decoder<DecodeCUGInfo>(), MD_OF(cugInfo)),
    Alt(3, 0xA3, Decoder<DecodeExtSSData>(), MD_OF(ssData)),
    Alt(4, 0xA4, Decoder<DecodeEMLPPInfo>(), MD_OF(emlppInfo)));

constexpr auto kExtForwInfo = MD_SEQUENCE(ExtForwInfo,
    Optional(0x04, FixedOctets(1), MD_OF(hasSsCode), MD_OF(ssCode)),
    Mandatory(0x30, Decoder<DecodeExtForwFeatureList>(), MD_OF(forwardingFeatureList)),
    Skipped(0xA0));

// Walked only when the content begins with 0x04 or 0x30 (DecodeExtCallBarInfo).
constexpr auto kExtCallBarInfo = MD_SEQUENCE(ExtCallBarInfo,
    Optional(0x04, FixedOctets(1), MD_OF(hasSsCode), MD_OF(ssCode)),
    Mandatory(0x30, Decoder<DecodeExtCallBarFeatureList>(), MD_OF(callBarringFeatureList)),
    Skipped(0x30));

// forwardedToSubaddress [8] is tested before forwardingOptions [6], in the
// standard's order.
constexpr auto kExtForwFeature = MD_SEQUENCE(ExtForwFeature,
    Optional(Tags(0x82, 0x83), Decoder<DecodeExtBasicServiceCode>(), MD_OF(hasBasicService),
             MD_OF(basicService)),
    Optional(0x84, Decoder<DecodeExtSSStatus>(), MD_OF(hasSsStatus),
             MD_OF(ssStatus)),
    Optional(0x85, Decoder<DecodeISDNAddressString>(), MD_OF(hasForwardedToNumber),
             MD_OF(forwardedToNumber)),
    Optional(0x88, Decoder<DecodeISDNSubaddressString>(), MD_OF(hasForwardedToSubaddress),
             MD_OF(forwardedToSubaddress)),
    Optional(0x86, Decoder<DecodeExtForwOptions>(), MD_OF(hasForwardingOptions),
             MD_OF(forwardingOptions)),
    Optional(0x87, IntegerByte, MD_OF(hasNoReplyConditionTime),
             MD_OF(noReplyConditionTime)),
    Skipped(0xA9));

constexpr auto kExtCallBarringFeature = MD_SEQUENCE(ExtCallBarringFeature,
    Optional(Tags(0x82, 0x83), Decoder<DecodeExtBasicServiceCode>(),
             MD_OF(hasBasicService), MD_OF(basicService)),
    Optional(0x84, Decoder<DecodeExtSSStatus>(), MD_OF(hasSsStatus),
             MD_OF(ssStatus)),
    Skipped(0x30));

constexpr auto kExtSSData = MD_SEQUENCE(ExtSSData,
    Optional(0x04, FixedOctets(1), MD_OF(hasSsCode), MD_OF(ssCode)),
    Optional(0x84, Decoder<DecodeExtSSStatus>(), MD_OF(hasSsStatus), MD_OF(ssStatus)),
    Optional(Tags(0x81, 0x82), Decoder<DecodeSSSubscriptionOption>(), MD_OF(hasSsSubscriptionOption),
             MD_OF(ssSubscriptionOption)),
    Optional(0x30, Decoder<DecodeExtBasicServiceGroupList>(), MD_OF(hasBasicServiceGroupList),
             MD_OF(basicServiceGroupList)),
    Skipped(0xA5));

constexpr auto kEMLPPInfo = MD_SEQUENCE(EMLPPInfo,
    Mandatory(0x02, IntegerByte, MD_OF(maximumEntitledPriority)),
    Mandatory(0x02, IntegerByte, MD_OF(defaultPriority)),
    Skipped(0x30));

}  // namespace

// Read by hand: a count and up to six octets.
MD_SCHEMA(ExtSSStatus, SchemaField(MD_OCTETS(ExtSSStatus, count, octets), Octets(6)))
MD_SCHEMA(ExtForwOptions, SchemaField(MD_OCTETS(ExtForwOptions, count, octets), Octets(6)))
MD_SCHEMA(ExtForwFeature, kExtForwFeature)
MD_SCHEMA(ExtForwInfo, kExtForwInfo)
MD_SCHEMA(ExtCallBarringFeature, kExtCallBarringFeature)
MD_SCHEMA(ExtCallBarInfo, kExtCallBarInfo)
MD_SCHEMA(ExtSSData, kExtSSData)
MD_SCHEMA(EMLPPInfo, kEMLPPInfo)
MD_SCHEMA(ExtSSInfo, kExtSSInfo)

// Up to six octets: one more than the standard's five is accepted.
uint8_t DecodeExtSSStatus(Cursor& c, ExtSSStatus* out) {
  static_assert(offsetof(ExtSSStatus, octets) == offsetof(ExtSSStatus, count) + 1);
  return ReadByContent<contents::OctetsUpTo<6>>(c, &out->count);
}
uint8_t DecodeExtForwOptions(Cursor& c, ExtForwOptions* out) {
  static_assert(offsetof(ExtForwOptions, octets) == offsetof(ExtForwOptions, count) + 1);
  return ReadByContent<contents::OctetsUpTo<6>>(c, &out->count);
}

uint8_t DecodeExtSSInfoList(Cursor& c, ExtSSInfoList* out) { return ListWalk(c, out, Decoder<DecodeExtSSInfo>()); }
uint8_t DecodeExtSSInfo(Cursor& c, ExtSSInfo* out) { return ChoiceWalk<kExtSSInfo>(c, out); }
uint8_t DecodeExtForwInfo(Cursor& c, ExtForwInfo* out) { return SequenceWalk<kExtForwInfo>(c, out); }
uint8_t DecodeExtForwFeatureList(Cursor& c, ExtForwFeatureList* out) { return ListWalk(c, out, Walked<ExtForwFeature, kExtForwFeature>()); }
uint8_t DecodeExtForwFeature(Cursor& c, ExtForwFeature* out) { return SequenceWalk<kExtForwFeature>(c, out); }

// Unlike the forwarding information, a first element other than ss-Code or
// the feature list ends the walk: the rest of the element is passed over and
// nothing is read.
uint8_t DecodeExtCallBarInfo(Cursor& c, ExtCallBarInfo* out) {
  const int32_t start = c.pos;
  uint8_t tag;
  int16_t length;
  if (uint8_t rc = BerGetTag(c, &tag)) return rc;
  if (uint8_t rc = BerGetLength(c, &length)) return rc;
  const int32_t contentStart = c.pos;
  if (uint8_t rc = BerPeekTag(c, &tag)) return rc;
  if (tag != 0x04 && tag != 0x30) return BerEndRule(BerSkipRest(c, length, contentStart));
  c.pos = start;
  return SequenceWalk<kExtCallBarInfo>(c, out);
}
uint8_t DecodeExtCallBarFeatureList(Cursor& c, ExtCallBarFeatureList* out) {
  return ListWalk(c, out, Walked<ExtCallBarringFeature, kExtCallBarringFeature>());
}
uint8_t DecodeExtCallBarringFeature(Cursor& c, ExtCallBarringFeature* out) { return SequenceWalk<kExtCallBarringFeature>(c, out); }
uint8_t DecodeExtSSData(Cursor& c, ExtSSData* out) { return SequenceWalk<kExtSSData>(c, out); }
uint8_t DecodeEMLPPInfo(Cursor& c, EMLPPInfo* out) { return SequenceWalk<kEMLPPInfo>(c, out); }

}  // namespace md::map
