#include "map/ss_types.h"

#include "ber/shapes.h"

namespace md::map {

using namespace md::ber;

namespace {

constexpr auto kSSSubscriptionOption = MD_CHOICE(SSSubscriptionOption,
    MD_OF(choice),
    Alt(0, 0x82, Octet, MD_OF(value)),
    Alt(1, 0x81, Octet, MD_OF(value)));

// Alternative [2] is not in the standard's SS-Info; it carries a CUG-Info as
// in Ext-SS-Info.
constexpr auto kSSInfo = MD_CHOICE(SSInfo,
    MD_OF(choice),
    Alt(0, 0xA0, Decoder<DecodeForwardingInfo>(), MD_OF(forwardingInfo)),
    Alt(1, 0xA1, Decoder<DecodeCallBarringInfo>(), MD_OF(callBarringInfo)),
    Alt(2, 0xA2, Decoder<DecodeCUGInfo>(), MD_OF(cugInfo)),
    Alt(3, 0xA3, Decoder<DecodeSSData>(), MD_OF(ssData)));

// longForwardedToNumber [9] is no row: it ends the walk as an extension.
constexpr auto kForwardingFeature = MD_SEQUENCE(ForwardingFeature,
    Optional(Tags(0x82, 0x83), Decoder<DecodeBasicServiceCode>(), MD_OF(hasBasicService),
             MD_OF(basicService)),
    Optional(0x84, FixedOctets(1), MD_OF(hasSsStatus), MD_OF(ssStatus)),
    Optional(0x85, Decoder<DecodeISDNAddressString>(), MD_OF(hasForwardedToNumber),
             MD_OF(forwardedToNumber)),
    Optional(0x88, Decoder<DecodeISDNSubaddressString>(), MD_OF(hasForwardedToSubaddress),
             MD_OF(forwardedToSubaddress)),
    Optional(0x86, FixedOctets(1), MD_OF(hasForwardingOptions),
             MD_OF(forwardingOptions)),
    Optional(0x87, IntegerByte, MD_OF(hasNoReplyConditionTime),
             MD_OF(noReplyConditionTime)));

constexpr auto kForwardingInfo = MD_SEQUENCE(ForwardingInfo,
    Optional(0x04, FixedOctets(1), MD_OF(hasSsCode), MD_OF(ssCode)),
    Mandatory(0x30, Decoder<DecodeForwardingFeatureList>(), MD_OF(forwardingFeatureList)));

constexpr auto kCallBarringFeature = MD_SEQUENCE(CallBarringFeature,
    Optional(Tags(0x82, 0x83), Decoder<DecodeBasicServiceCode>(), MD_OF(hasBasicService),
             MD_OF(basicService)),
    Optional(0x84, FixedOctets(1), MD_OF(hasSsStatus), MD_OF(ssStatus)));

constexpr auto kCallBarringInfo = MD_SEQUENCE(CallBarringInfo,
    Optional(0x04, FixedOctets(1), MD_OF(hasSsCode), MD_OF(ssCode)),
    Mandatory(0x30, Decoder<DecodeCallBarringFeatureList>(), MD_OF(callBarringFeatureList)));

constexpr auto kCUGSubscription = MD_SEQUENCE(CUGSubscription,
    Mandatory(0x02, Integer16, MD_OF(cugIndex)),
    Mandatory(0x04, FixedOctets(4), MD_OF(cugInterlock)),
    Mandatory(0x0A, Octet, MD_OF(intraCugOptions)),
    Optional(0x30, Decoder<DecodeExtBasicServiceGroupList>(), MD_OF(hasBasicServiceGroupList),
             MD_OF(basicServiceGroupList)),
    Skipped(0xA0));

constexpr auto kCUGFeature = MD_SEQUENCE(CUGFeature,
    Optional(Tags(0x82, 0x83), Decoder<DecodeExtBasicServiceCode>(), MD_OF(hasBasicService),
             MD_OF(basicService)),
    Optional(0x02, Integer16, MD_OF(hasPreferentialCugIndicator),
             MD_OF(preferentialCugIndicator)),
    Mandatory(0x04, FixedOctets(1), MD_OF(interCugRestrictions)),
    Skipped(0x30));

// Both lists have the tag 0x30: the first is the subscription list.
constexpr auto kCUGInfo = MD_SEQUENCE(CUGInfo,
    Mandatory(0x30, Decoder<DecodeCUGSubscriptionList>(), MD_OF(cugSubscriptionList)),
    Optional(0x30, Decoder<DecodeCUGFeatureList>(), MD_OF(hasCugFeatureList),
             MD_OF(cugFeatureList)),
    Skipped(0xA0));

constexpr auto kCCBSFeature = MD_SEQUENCE(CCBSFeature,
    Optional(0x80, IntegerByte, MD_OF(hasCcbsIndex), MD_OF(ccbsIndex)),
    Optional(0x81, Decoder<DecodeISDNAddressString>(), MD_OF(hasBSubscriberNumber),
             MD_OF(bSubscriberNumber)),
    Optional(0x82, Decoder<DecodeISDNSubaddressString>(), MD_OF(hasBSubscriberSubaddress),
             MD_OF(bSubscriberSubaddress)),
    Optional(0xA3, Decoder<DecodeTaggedBasicServiceCode>(), MD_OF(hasBasicServiceGroup),
             MD_OF(basicServiceGroup)));

// A constructed [5] carries a CCBS-Feature; a primitive [5] (nbrUser) is no
// row and ends the walk as an extension.
constexpr auto kSSData = MD_SEQUENCE(SSData,
    Optional(0x04, FixedOctets(1), MD_OF(hasSsCode), MD_OF(ssCode)),
    Optional(0x84, FixedOctets(1), MD_OF(hasSsStatus), MD_OF(ssStatus)),
    Optional(Tags(0x82, 0x81), Decoder<DecodeSSSubscriptionOption>(), MD_OF(hasSsSubscriptionOption),
             MD_OF(ssSubscriptionOption)),
    Optional(0x30, Decoder<DecodeBasicServiceGroupList>(), MD_OF(hasBasicServiceGroupList),
             MD_OF(basicServiceGroupList)),
    Optional(0x02, IntegerByte, MD_OF(hasDefaultPriority), MD_OF(defaultPriority)),
    Optional(0xA5, Decoder<DecodeCCBSFeature>(), MD_OF(hasCcbsFeature), MD_OF(ccbsFeature)));

constexpr auto kGenericServiceInfoV2 = MD_SEQUENCE(GenericServiceInfo,
    Mandatory(0x04, FixedOctets(1), MD_OF(ssStatus)),
    Optional(0x0A, Octet, MD_OF(hasCliRestrictionOption),
             MD_OF(cliRestrictionOption)));

constexpr auto kGenericServiceInfoV3 = MD_SEQUENCE(GenericServiceInfo,
    Mandatory(0x04, FixedOctets(1), MD_OF(ssStatus)),
    Optional(0x0A, Octet, MD_OF(hasCliRestrictionOption),
             MD_OF(cliRestrictionOption)),
    Optional(0x80, IntegerByte, MD_OF(hasMaximumEntitledPriority),
             MD_OF(maximumEntitledPriority)),
    Optional(0x81, IntegerByte, MD_OF(hasDefaultPriority),
             MD_OF(defaultPriority)),
    Optional(0xA2, Decoder<DecodeCCBSFeatureList>(), MD_OF(hasCcbsFeatureList),
             MD_OF(ccbsFeatureList)));

}  // namespace

MD_SCHEMA(BasicServiceCode, kBasicServiceCode)
MD_SCHEMA(ForwardingFeature, kForwardingFeature)
MD_SCHEMA(ForwardingInfo, kForwardingInfo)
MD_SCHEMA(CallBarringFeature, kCallBarringFeature)
MD_SCHEMA(CallBarringInfo, kCallBarringInfo)
MD_SCHEMA(CUGSubscription, kCUGSubscription)
MD_SCHEMA(CUGFeature, kCUGFeature)
MD_SCHEMA(CUGInfo, kCUGInfo)
MD_SCHEMA(SSSubscriptionOption, kSSSubscriptionOption)
MD_SCHEMA(CCBSFeature, kCCBSFeature)
MD_SCHEMA(SSData, kSSData)
MD_SCHEMA(SSInfo, kSSInfo)
MD_SCHEMA(GenericServiceInfo, kGenericServiceInfoV3)
// Decoded by hand: the version chooses the form of the record behind it.
MD_SCHEMA(GenericServiceInfoPair, MD_SCHEMA_FIELD(GenericServiceInfoPair, version),
        MD_SCHEMA_FIELD(GenericServiceInfoPair, info))

uint8_t DecodeBasicServiceCode(Cursor& c, BasicServiceCode* out) { return ChoiceWalk<kBasicServiceCode>(c, out); }
uint8_t DecodeTaggedBasicServiceCode(Cursor& c, BasicServiceCode* out) {
  return ExplicitTag(c, out, Decoder<DecodeBasicServiceCode>());
}
uint8_t DecodeBasicServiceGroupList(Cursor& c, BasicServiceGroupList* out) {
  return ListWalk(c, out, Decoder<DecodeBasicServiceCode>());
}
uint8_t DecodeExtBasicServiceGroupList(Cursor& c, ExtBasicServiceGroupList* out) {
  return ListWalk(c, out, Decoder<DecodeExtBasicServiceCode>());
}
uint8_t DecodeForwardingFeature(Cursor& c, ForwardingFeature* out) { return SequenceWalk<kForwardingFeature>(c, out); }
uint8_t DecodeForwardingFeatureList(Cursor& c, ForwardingFeatureList* out) {
  return ListWalk(c, out, Walked<ForwardingFeature, kForwardingFeature>());
}
uint8_t DecodeForwardingInfo(Cursor& c, ForwardingInfo* out) { return SequenceWalk<kForwardingInfo>(c, out); }
uint8_t DecodeCallBarringFeature(Cursor& c, CallBarringFeature* out) { return SequenceWalk<kCallBarringFeature>(c, out); }
uint8_t DecodeCallBarringFeatureList(Cursor& c, CallBarringFeatureList* out) {
  return ListWalk(c, out, Walked<CallBarringFeature, kCallBarringFeature>());
}
uint8_t DecodeCallBarringInfo(Cursor& c, CallBarringInfo* out) { return SequenceWalk<kCallBarringInfo>(c, out); }
uint8_t DecodeCUGSubscription(Cursor& c, CUGSubscription* out) { return SequenceWalk<kCUGSubscription>(c, out); }
uint8_t DecodeCUGSubscriptionList(Cursor& c, CUGSubscriptionList* out) { return ListWalk(c, out, Walked<CUGSubscription, kCUGSubscription>()); }
uint8_t DecodeCUGFeature(Cursor& c, CUGFeature* out) { return SequenceWalk<kCUGFeature>(c, out); }
uint8_t DecodeCUGFeatureList(Cursor& c, CUGFeatureList* out) { return ListWalk(c, out, Walked<CUGFeature, kCUGFeature>()); }
uint8_t DecodeCUGInfo(Cursor& c, CUGInfo* out) { return SequenceWalk<kCUGInfo>(c, out); }
uint8_t DecodeSSSubscriptionOption(Cursor& c, SSSubscriptionOption* out) { return ChoiceWalk<kSSSubscriptionOption>(c, out); }
uint8_t DecodeCCBSFeature(Cursor& c, CCBSFeature* out) { return SequenceWalk<kCCBSFeature>(c, out); }
uint8_t DecodeCCBSFeatureList(Cursor& c, CCBSFeatureList* out) { return ListWalk(c, out, Walked<CCBSFeature, kCCBSFeature>()); }
uint8_t DecodeSSData(Cursor& c, SSData* out) { return SequenceWalk<kSSData>(c, out); }
uint8_t DecodeSSInfo(Cursor& c, SSInfo* out) { return ChoiceWalk<kSSInfo>(c, out); }

uint8_t DecodeGenericServiceInfo(Cursor& c, GenericServiceInfoPair* pair) {
  if (pair->version == 1 || pair->version == 2) return DecodeGenericServiceInfoV2(c, &pair->info);
  if (pair->version == 3) return DecodeGenericServiceInfoV3(c, &pair->info);
  return BER_ERR_FORM;
}
uint8_t DecodeGenericServiceInfoV2(Cursor& c, GenericServiceInfo* out) { return SequenceWalk<kGenericServiceInfoV2>(c, out); }
uint8_t DecodeGenericServiceInfoV3(Cursor& c, GenericServiceInfo* out) { return SequenceWalk<kGenericServiceInfoV3>(c, out); }

}  // namespace md::map
