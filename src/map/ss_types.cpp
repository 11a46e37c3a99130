#include "map/ss_types.h"

#include "ber/shapes.h"

namespace md::map {

using namespace md::ber;

namespace {

constexpr auto kBasicServiceCode = MakeChoice<BasicServiceCode>(
    MD_FIELD(BasicServiceCode, choice),
    Alt(0, 0x82, FixedOctets(1), MD_FIELD(BasicServiceCode, code)),
    Alt(1, 0x83, FixedOctets(1), MD_FIELD(BasicServiceCode, code)));

constexpr auto kSSSubscriptionOption = MakeChoice<SSSubscriptionOption>(
    MD_FIELD(SSSubscriptionOption, choice),
    Alt(0, 0x82, Octet, MD_FIELD(SSSubscriptionOption, value)),
    Alt(1, 0x81, Octet, MD_FIELD(SSSubscriptionOption, value)));

// Alternative [2] is not in the standard's SS-Info; it carries a CUG-Info as
// in Ext-SS-Info.
constexpr auto kSSInfo = MakeChoice<SSInfo>(
    MD_FIELD(SSInfo, choice),
    Alt(0, 0xA0, Decoder<DecodeForwardingInfo>(), MD_FIELD(SSInfo, forwardingInfo)),
    Alt(1, 0xA1, Decoder<DecodeCallBarringInfo>(), MD_FIELD(SSInfo, callBarringInfo)),
    Alt(2, 0xA2, Decoder<DecodeCUGInfo>(), MD_FIELD(SSInfo, cugInfo)),
    Alt(3, 0xA3, Decoder<DecodeSSData>(), MD_FIELD(SSInfo, ssData)));

// longForwardedToNumber [9] is no row: it ends the walk as an extension.
constexpr auto kForwardingFeature = MakeSequence<ForwardingFeature>(
    Optional(Tags(0x82, 0x83), Decoder<DecodeBasicServiceCode>(), MD_FIELD(ForwardingFeature, hasBasicService),
             MD_FIELD(ForwardingFeature, basicService)),
    Optional(0x84, FixedOctets(1), MD_FIELD(ForwardingFeature, hasSsStatus), MD_FIELD(ForwardingFeature, ssStatus)),
    Optional(0x85, Decoder<DecodeISDNAddressString>(), MD_FIELD(ForwardingFeature, hasForwardedToNumber),
             MD_FIELD(ForwardingFeature, forwardedToNumber)),
    Optional(0x88, Decoder<DecodeISDNSubaddressString>(), MD_FIELD(ForwardingFeature, hasForwardedToSubaddress),
             MD_FIELD(ForwardingFeature, forwardedToSubaddress)),
    Optional(0x86, FixedOctets(1), MD_FIELD(ForwardingFeature, hasForwardingOptions),
             MD_FIELD(ForwardingFeature, forwardingOptions)),
    Optional(0x87, IntegerByte, MD_FIELD(ForwardingFeature, hasNoReplyConditionTime),
             MD_FIELD(ForwardingFeature, noReplyConditionTime)));

constexpr auto kForwardingInfo = MakeSequence<ForwardingInfo>(
    Optional(0x04, FixedOctets(1), MD_FIELD(ForwardingInfo, hasSsCode), MD_FIELD(ForwardingInfo, ssCode)),
    Mandatory(0x30, Decoder<DecodeForwardingFeatureList>(), MD_FIELD(ForwardingInfo, forwardingFeatureList)));

constexpr auto kCallBarringFeature = MakeSequence<CallBarringFeature>(
    Optional(Tags(0x82, 0x83), Decoder<DecodeBasicServiceCode>(), MD_FIELD(CallBarringFeature, hasBasicService),
             MD_FIELD(CallBarringFeature, basicService)),
    Optional(0x84, FixedOctets(1), MD_FIELD(CallBarringFeature, hasSsStatus), MD_FIELD(CallBarringFeature, ssStatus)));

constexpr auto kCallBarringInfo = MakeSequence<CallBarringInfo>(
    Optional(0x04, FixedOctets(1), MD_FIELD(CallBarringInfo, hasSsCode), MD_FIELD(CallBarringInfo, ssCode)),
    Mandatory(0x30, Decoder<DecodeCallBarringFeatureList>(), MD_FIELD(CallBarringInfo, callBarringFeatureList)));

constexpr auto kCUGSubscription = MakeSequence<CUGSubscription>(
    Mandatory(0x02, Integer16, MD_FIELD(CUGSubscription, cugIndex)),
    Mandatory(0x04, FixedOctets(4), MD_FIELD(CUGSubscription, cugInterlock)),
    Mandatory(0x0A, Octet, MD_FIELD(CUGSubscription, intraCugOptions)),
    Optional(0x30, Decoder<DecodeExtBasicServiceGroupList>(), MD_FIELD(CUGSubscription, hasBasicServiceGroupList),
             MD_FIELD(CUGSubscription, basicServiceGroupList)),
    Skipped(0xA0));

constexpr auto kCUGFeature = MakeSequence<CUGFeature>(
    Optional(Tags(0x82, 0x83), Decoder<DecodeExtBasicServiceCode>(), MD_FIELD(CUGFeature, hasBasicService),
             MD_FIELD(CUGFeature, basicService)),
    Optional(0x02, Integer16, MD_FIELD(CUGFeature, hasPreferentialCugIndicator),
             MD_FIELD(CUGFeature, preferentialCugIndicator)),
    Mandatory(0x04, FixedOctets(1), MD_FIELD(CUGFeature, interCugRestrictions)),
    Skipped(0x30));

// Both lists have the tag 0x30: the first is the subscription list.
constexpr auto kCUGInfo = MakeSequence<CUGInfo>(
    Mandatory(0x30, Decoder<DecodeCUGSubscriptionList>(), MD_FIELD(CUGInfo, cugSubscriptionList)),
    Optional(0x30, Decoder<DecodeCUGFeatureList>(), MD_FIELD(CUGInfo, hasCugFeatureList),
             MD_FIELD(CUGInfo, cugFeatureList)),
    Skipped(0xA0));

constexpr auto kCCBSFeature = MakeSequence<CCBSFeature>(
    Optional(0x80, IntegerByte, MD_FIELD(CCBSFeature, hasCcbsIndex), MD_FIELD(CCBSFeature, ccbsIndex)),
    Optional(0x81, Decoder<DecodeISDNAddressString>(), MD_FIELD(CCBSFeature, hasBSubscriberNumber),
             MD_FIELD(CCBSFeature, bSubscriberNumber)),
    Optional(0x82, Decoder<DecodeISDNSubaddressString>(), MD_FIELD(CCBSFeature, hasBSubscriberSubaddress),
             MD_FIELD(CCBSFeature, bSubscriberSubaddress)),
    Optional(0xA3, Decoder<DecodeTaggedBasicServiceCode>(), MD_FIELD(CCBSFeature, hasBasicServiceGroup),
             MD_FIELD(CCBSFeature, basicServiceGroup)));

// A constructed [5] carries a CCBS-Feature; a primitive [5] (nbrUser) is no
// row and ends the walk as an extension.
constexpr auto kSSData = MakeSequence<SSData>(
    Optional(0x04, FixedOctets(1), MD_FIELD(SSData, hasSsCode), MD_FIELD(SSData, ssCode)),
    Optional(0x84, FixedOctets(1), MD_FIELD(SSData, hasSsStatus), MD_FIELD(SSData, ssStatus)),
    Optional(Tags(0x82, 0x81), Decoder<DecodeSSSubscriptionOption>(), MD_FIELD(SSData, hasSsSubscriptionOption),
             MD_FIELD(SSData, ssSubscriptionOption)),
    Optional(0x30, Decoder<DecodeBasicServiceGroupList>(), MD_FIELD(SSData, hasBasicServiceGroupList),
             MD_FIELD(SSData, basicServiceGroupList)),
    Optional(0x02, IntegerByte, MD_FIELD(SSData, hasDefaultPriority), MD_FIELD(SSData, defaultPriority)),
    Optional(0xA5, Decoder<DecodeCCBSFeature>(), MD_FIELD(SSData, hasCcbsFeature), MD_FIELD(SSData, ccbsFeature)));

constexpr auto kGenericServiceInfoV2 = MakeSequence<GenericServiceInfo>(
    Mandatory(0x04, FixedOctets(1), MD_FIELD(GenericServiceInfo, ssStatus)),
    Optional(0x0A, Octet, MD_FIELD(GenericServiceInfo, hasCliRestrictionOption),
             MD_FIELD(GenericServiceInfo, cliRestrictionOption)));

constexpr auto kGenericServiceInfoV3 = MakeSequence<GenericServiceInfo>(
    Mandatory(0x04, FixedOctets(1), MD_FIELD(GenericServiceInfo, ssStatus)),
    Optional(0x0A, Octet, MD_FIELD(GenericServiceInfo, hasCliRestrictionOption),
             MD_FIELD(GenericServiceInfo, cliRestrictionOption)),
    Optional(0x80, IntegerByte, MD_FIELD(GenericServiceInfo, hasMaximumEntitledPriority),
             MD_FIELD(GenericServiceInfo, maximumEntitledPriority)),
    Optional(0x81, IntegerByte, MD_FIELD(GenericServiceInfo, hasDefaultPriority),
             MD_FIELD(GenericServiceInfo, defaultPriority)),
    Optional(0xA2, Decoder<DecodeCCBSFeatureList>(), MD_FIELD(GenericServiceInfo, hasCcbsFeatureList),
             MD_FIELD(GenericServiceInfo, ccbsFeatureList)));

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
  return ListWalk(c, out, Decoder<DecodeForwardingFeature>());
}
uint8_t DecodeForwardingInfo(Cursor& c, ForwardingInfo* out) { return SequenceWalk<kForwardingInfo>(c, out); }
uint8_t DecodeCallBarringFeature(Cursor& c, CallBarringFeature* out) { return SequenceWalk<kCallBarringFeature>(c, out); }
uint8_t DecodeCallBarringFeatureList(Cursor& c, CallBarringFeatureList* out) {
  return ListWalk(c, out, Decoder<DecodeCallBarringFeature>());
}
uint8_t DecodeCallBarringInfo(Cursor& c, CallBarringInfo* out) { return SequenceWalk<kCallBarringInfo>(c, out); }
uint8_t DecodeCUGSubscription(Cursor& c, CUGSubscription* out) { return SequenceWalk<kCUGSubscription>(c, out); }
uint8_t DecodeCUGSubscriptionList(Cursor& c, CUGSubscriptionList* out) { return ListWalk(c, out, Decoder<DecodeCUGSubscription>()); }
uint8_t DecodeCUGFeature(Cursor& c, CUGFeature* out) { return SequenceWalk<kCUGFeature>(c, out); }
uint8_t DecodeCUGFeatureList(Cursor& c, CUGFeatureList* out) { return ListWalk(c, out, Decoder<DecodeCUGFeature>()); }
uint8_t DecodeCUGInfo(Cursor& c, CUGInfo* out) { return SequenceWalk<kCUGInfo>(c, out); }
uint8_t DecodeSSSubscriptionOption(Cursor& c, SSSubscriptionOption* out) { return ChoiceWalk<kSSSubscriptionOption>(c, out); }
uint8_t DecodeCCBSFeature(Cursor& c, CCBSFeature* out) { return SequenceWalk<kCCBSFeature>(c, out); }
uint8_t DecodeCCBSFeatureList(Cursor& c, CCBSFeatureList* out) { return ListWalk(c, out, Decoder<DecodeCCBSFeature>()); }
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
