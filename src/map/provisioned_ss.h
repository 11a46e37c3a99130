// Provisioned supplementary-service data of the subscriber profile: the
// Ext-SS-Info list with its forwarding, call-barring, closed-user-group,
// SS-Data and eMLPP alternatives. Every record is byte-packed.
#pragma once

#include <cstdint>

#include "ber/readers.h"
#include "ber/shapes.h"
#include "map/common.h"
#include "map/ss_types.h"

namespace md::map {

// Ext-SS-Status and Ext-ForwOptions: up to 6 octets with their count.
struct ExtSSStatus {
  uint8_t count;
  uint8_t octets[6];
};
// Same shape as ExtSSStatus, but a separate type with its own schema and decoder.
struct ExtForwOptions {
  uint8_t count;
  uint8_t octets[6];
};

// Each has flag guards the field right behind it, and that field carries meaning only while its
// flag is set.
struct ExtForwFeature {
  uint8_t hasBasicService;
  ExtBasicServiceCode basicService;
  uint8_t hasSsStatus;
  ExtSSStatus ssStatus;
  uint8_t hasForwardedToNumber;
  ISDNAddressString forwardedToNumber;
  uint8_t hasForwardedToSubaddress;
  ISDNSubaddressString forwardedToSubaddress;
  uint8_t hasForwardingOptions;
  ExtForwOptions forwardingOptions;
  uint8_t hasNoReplyConditionTime;
  uint8_t noReplyConditionTime;
};
using ExtForwFeatureList = ber::List<ExtForwFeature, 8>;

// Only ssCode has a presence flag. The feature list has none and shows through its own content
// whether features came.
struct ExtForwInfo {
  uint8_t hasSsCode;
  uint8_t ssCode;
  ExtForwFeatureList forwardingFeatureList;
};

// A cut-down ExtForwFeature: the service and its status, without the number and timer fields.
struct ExtCallBarringFeature {
  uint8_t hasBasicService;
  ExtBasicServiceCode basicService;
  uint8_t hasSsStatus;
  ExtSSStatus ssStatus;
};
using ExtCallBarFeatureList = ber::List<ExtCallBarringFeature, 8>;

struct ExtCallBarInfo {
  uint8_t hasSsCode;
  uint8_t ssCode;
  ExtCallBarFeatureList callBarringFeatureList;
};

// Here one status applies to the whole list of basic service groups, whereas the forwarding and
// barring records keep a status in each feature.
struct ExtSSData {
  uint8_t hasSsCode;
  uint8_t ssCode;
  uint8_t hasSsStatus;
  ExtSSStatus ssStatus;
  uint8_t hasSsSubscriptionOption;
  SSSubscriptionOption ssSubscriptionOption;
  uint8_t hasBasicServiceGroupList;
  ExtBasicServiceGroupList basicServiceGroupList;
};

// Neither priority has a presence flag, so this record cannot express that one was missing.
struct EMLPPInfo {
  uint8_t maximumEntitledPriority;
  uint8_t defaultPriority;
};

// The alternatives share storage. Read choice first and touch only the member it names, because
// the others would show the same bytes under a wrong layout.
struct ExtSSInfo {
  uint8_t choice;  // 0 forwardingInfo, 1 callBarringInfo, 2 cug-Info, 3 ss-Data, 4 emlpp-Info
  union {
    ExtForwInfo forwardingInfo;
    ExtCallBarInfo callBarringInfo;
    CUGInfo cugInfo;
    ExtSSData ssData;
    EMLPPInfo emlppInfo;
  };
};
using ExtSSInfoList = ber::List<ExtSSInfo, 18>;

MD_SCHEMA_DECL(ExtSSStatus);
MD_SCHEMA_DECL(ExtForwOptions);
MD_SCHEMA_DECL(ExtForwFeature);
MD_SCHEMA_DECL(ExtForwInfo);
MD_SCHEMA_DECL(ExtCallBarringFeature);
MD_SCHEMA_DECL(ExtCallBarInfo);
MD_SCHEMA_DECL(ExtSSData);
MD_SCHEMA_DECL(EMLPPInfo);
MD_SCHEMA_DECL(ExtSSInfo);

// The decoders return a status code, and zero is success.
[[nodiscard]] uint8_t DecodeExtSSStatus(Cursor& c, ExtSSStatus* out);
[[nodiscard]] uint8_t DecodeExtForwOptions(Cursor& c, ExtForwOptions* out);
[[nodiscard]] uint8_t DecodeExtSSInfoList(Cursor& c, ExtSSInfoList* out);
[[nodiscard]] uint8_t DecodeExtSSInfo(Cursor& c, ExtSSInfo* out);
[[nodiscard]] uint8_t DecodeExtForwInfo(Cursor& c, ExtForwInfo* out);
[[nodiscard]] uint8_t DecodeExtForwFeatureList(Cursor& c, ExtForwFeatureList* out);
[[nodiscard]] uint8_t DecodeExtForwFeature(Cursor& c, ExtForwFeature* out);
[[nodiscard]] uint8_t DecodeExtCallBarInfo(Cursor& c, ExtCallBarInfo* out);
[[nodiscard]] uint8_t DecodeExtCallBarFeatureList(Cursor& c, ExtCallBarFeatureList* out);
[[nodiscard]] uint8_t DecodeExtCallBarringFeature(Cursor& c, ExtCallBarringFeature* out);
[[nodiscard]] uint8_t DecodeExtSSData(Cursor& c, ExtSSData* out);
[[nodiscard]] uint8_t DecodeEMLPPInfo(Cursor& c, EMLPPInfo* out);

}  // namespace md::map

// The count-and-octets types' content form, for the walks that read their
// header.
MD_CONTENT_FORM(md::map::DecodeExtSSStatus, md::ber::contents::OctetsUpTo<6>);
MD_CONTENT_FORM(md::map::DecodeExtForwOptions, md::ber::contents::OctetsUpTo<6>);
