// Supplementary-service data types (3GPP TS 29.002, MAP-SS-DataTypes and the
// SS types of MAP-MS-DataTypes) shared by several operations: basic-service
// codes and their lists, forwarding and call-barring information, closed
// user groups, SS-Data, SS-Info, CCBS features and GenericServiceInfo. Every
// record is byte-packed; list capacities are smaller than the standard's.
#pragma once

#include <cstdint>

#include "ber/readers.h"
#include "ber/shapes.h"
#include "map/common.h"

namespace md::map {

struct BasicServiceCode {
  uint8_t choice;  // 0 bearerService, 1 teleservice
  uint8_t code;    // BearerServiceCode or TeleserviceCode
};
using BasicServiceGroupList = ber::List<BasicServiceCode, 8>;
using ExtBasicServiceGroupList = ber::List<ExtBasicServiceCode, 8>;

struct ForwardingFeature {
  uint8_t hasBasicService;
  BasicServiceCode basicService;
  uint8_t hasSsStatus;
  uint8_t ssStatus;
  uint8_t hasForwardedToNumber;
  ISDNAddressString forwardedToNumber;
  uint8_t hasForwardedToSubaddress;
  ISDNSubaddressString forwardedToSubaddress;
  uint8_t hasForwardingOptions;
  uint8_t forwardingOptions;
  uint8_t hasNoReplyConditionTime;
  uint8_t noReplyConditionTime;
};
using ForwardingFeatureList = ber::List<ForwardingFeature, 8>;

struct ForwardingInfo {
  uint8_t hasSsCode;
  uint8_t ssCode;
  ForwardingFeatureList forwardingFeatureList;
};

struct CallBarringFeature {
  uint8_t hasBasicService;
  BasicServiceCode basicService;
  uint8_t hasSsStatus;
  uint8_t ssStatus;
};
using CallBarringFeatureList = ber::List<CallBarringFeature, 8>;

struct CallBarringInfo {
  uint8_t hasSsCode;
  uint8_t ssCode;
  CallBarringFeatureList callBarringFeatureList;
};

struct CUGSubscription {
  U16 cugIndex;
  uint8_t cugInterlock[4];
  U32 intraCugOptions;
  uint8_t hasBasicServiceGroupList;
  ExtBasicServiceGroupList basicServiceGroupList;
};
using CUGSubscriptionList = ber::List<CUGSubscription, 3>;

struct CUGFeature {
  uint8_t hasBasicService;
  ExtBasicServiceCode basicService;
  uint8_t hasPreferentialCugIndicator;
  U16 preferentialCugIndicator;
  uint8_t interCugRestrictions;
};
using CUGFeatureList = ber::List<CUGFeature, 8>;

struct CUGInfo {
  CUGSubscriptionList cugSubscriptionList;
  uint8_t hasCugFeatureList;
  CUGFeatureList cugFeatureList;
};

struct SSSubscriptionOption {
  uint8_t choice;  // 0 cliRestrictionOption, 1 overrideCategory
  U32 value;
};

struct CCBSFeature {
  uint8_t hasCcbsIndex;
  uint8_t ccbsIndex;
  uint8_t hasBSubscriberNumber;
  ISDNAddressString bSubscriberNumber;
  uint8_t hasBSubscriberSubaddress;
  ISDNSubaddressString bSubscriberSubaddress;
  uint8_t hasBasicServiceGroup;
  BasicServiceCode basicServiceGroup;
};
using CCBSFeatureList = ber::List<CCBSFeature, 5>;

struct SSData {
  uint8_t hasSsCode;
  uint8_t ssCode;
  uint8_t hasSsStatus;
  uint8_t ssStatus;
  uint8_t hasSsSubscriptionOption;
  SSSubscriptionOption ssSubscriptionOption;
  uint8_t hasBasicServiceGroupList;
  BasicServiceGroupList basicServiceGroupList;
  uint8_t hasDefaultPriority;
  uint8_t defaultPriority;
  uint8_t hasCcbsFeature;
  CCBSFeature ccbsFeature;
};

struct SSInfo {
  uint8_t choice;  // 0 forwardingInfo, 1 callBarringInfo, 2 cugInfo, 3 ssData
  union {
    ForwardingInfo forwardingInfo;
    CallBarringInfo callBarringInfo;
    CUGInfo cugInfo;
    SSData ssData;
  };
};

struct GenericServiceInfo {
  uint8_t ssStatus;
  uint8_t hasCliRestrictionOption;
  U32 cliRestrictionOption;
  uint8_t hasMaximumEntitledPriority;
  uint8_t maximumEntitledPriority;
  uint8_t hasDefaultPriority;
  uint8_t defaultPriority;
  uint8_t hasCcbsFeatureList;
  CCBSFeatureList ccbsFeatureList;
};

// The MAP version that selects the GenericServiceInfo form, stored by the
// interrogateSS result decoder, followed by the record it selects the form of.
struct GenericServiceInfoPair {
  uint8_t version;
  GenericServiceInfo info;
};

MD_SCHEMA_DECL(BasicServiceCode);
MD_SCHEMA_DECL(ForwardingFeature);
MD_SCHEMA_DECL(ForwardingInfo);
MD_SCHEMA_DECL(CallBarringFeature);
MD_SCHEMA_DECL(CallBarringInfo);
MD_SCHEMA_DECL(CUGSubscription);
MD_SCHEMA_DECL(CUGFeature);
MD_SCHEMA_DECL(CUGInfo);
MD_SCHEMA_DECL(SSSubscriptionOption);
MD_SCHEMA_DECL(CCBSFeature);
MD_SCHEMA_DECL(SSData);
MD_SCHEMA_DECL(SSInfo);
MD_SCHEMA_DECL(GenericServiceInfo);
MD_SCHEMA_DECL(GenericServiceInfoPair);

[[nodiscard]] uint8_t DecodeBasicServiceCode(Cursor& c, BasicServiceCode* out);
// The table of DecodeBasicServiceCode, here so that the walks that read its
// header compile its content form in.
inline constexpr auto kBasicServiceCode = MD_CHOICE(BasicServiceCode,
    MD_OF(choice),
    Alt(0, 0x82, ber::FixedOctets(1), MD_OF(code)),
    Alt(1, 0x83, ber::FixedOctets(1), MD_OF(code)));
MD_INLINE uint8_t BasicServiceCodeContent(Cursor& c, uint8_t tag, int16_t length, uint8_t* record, uint8_t) {
  return ber::ChoiceContentAt<kBasicServiceCode>(c, tag, length, record);
}
[[nodiscard]] uint8_t DecodeTaggedBasicServiceCode(Cursor& c, BasicServiceCode* out);
[[nodiscard]] uint8_t DecodeBasicServiceGroupList(Cursor& c, BasicServiceGroupList* out);
[[nodiscard]] uint8_t DecodeExtBasicServiceGroupList(Cursor& c, ExtBasicServiceGroupList* out);
[[nodiscard]] uint8_t DecodeForwardingFeature(Cursor& c, ForwardingFeature* out);
[[nodiscard]] uint8_t DecodeForwardingFeatureList(Cursor& c, ForwardingFeatureList* out);
[[nodiscard]] uint8_t DecodeForwardingInfo(Cursor& c, ForwardingInfo* out);
[[nodiscard]] uint8_t DecodeCallBarringFeature(Cursor& c, CallBarringFeature* out);
[[nodiscard]] uint8_t DecodeCallBarringFeatureList(Cursor& c, CallBarringFeatureList* out);
[[nodiscard]] uint8_t DecodeCallBarringInfo(Cursor& c, CallBarringInfo* out);
[[nodiscard]] uint8_t DecodeCUGSubscription(Cursor& c, CUGSubscription* out);
[[nodiscard]] uint8_t DecodeCUGSubscriptionList(Cursor& c, CUGSubscriptionList* out);
[[nodiscard]] uint8_t DecodeCUGFeature(Cursor& c, CUGFeature* out);
[[nodiscard]] uint8_t DecodeCUGFeatureList(Cursor& c, CUGFeatureList* out);
[[nodiscard]] uint8_t DecodeCUGInfo(Cursor& c, CUGInfo* out);
[[nodiscard]] uint8_t DecodeSSSubscriptionOption(Cursor& c, SSSubscriptionOption* out);
[[nodiscard]] uint8_t DecodeCCBSFeature(Cursor& c, CCBSFeature* out);
[[nodiscard]] uint8_t DecodeCCBSFeatureList(Cursor& c, CCBSFeatureList* out);
[[nodiscard]] uint8_t DecodeSSData(Cursor& c, SSData* out);
[[nodiscard]] uint8_t DecodeSSInfo(Cursor& c, SSInfo* out);
// DecodeGenericServiceInfo: versions 1 and 2 read the two-element form,
// version 3 the form with priorities and CCBS features; another version:
// BER_ERR_FORM, nothing read.
[[nodiscard]] uint8_t DecodeGenericServiceInfo(Cursor& c, GenericServiceInfoPair* pair);
[[nodiscard]] uint8_t DecodeGenericServiceInfoV2(Cursor& c, GenericServiceInfo* out);
[[nodiscard]] uint8_t DecodeGenericServiceInfoV3(Cursor& c, GenericServiceInfo* out);

}  // namespace md::map

MD_CONTENT_FORM(md::map::DecodeBasicServiceCode, md::map::BasicServiceCodeContent);
