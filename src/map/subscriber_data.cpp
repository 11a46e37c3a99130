#include "map/subscriber_data.h"

#include <cstddef>

#include "map/param.h"

namespace md::map {

using namespace md::ber;

namespace {

// basicServiceList [1] is read straight into the four fields of
// DeleteSubscriberDataArg that mirror BasicServiceList; the reader sets
// their flags itself.
static_assert(offsetof(DeleteSubscriberDataArg, bearerServices) - offsetof(DeleteSubscriberDataArg, hasBearerServices) ==
                  offsetof(BasicServiceList, bearerServices) &&
              offsetof(DeleteSubscriberDataArg, hasTeleservices) - offsetof(DeleteSubscriberDataArg, hasBearerServices) ==
                  offsetof(BasicServiceList, hasTeleservices) &&
              offsetof(DeleteSubscriberDataArg, teleservices) - offsetof(DeleteSubscriberDataArg, hasBearerServices) ==
                  offsetof(BasicServiceList, teleservices) &&
              offsetof(DeleteSubscriberDataArg, hasSsList) - offsetof(DeleteSubscriberDataArg, hasBearerServices) ==
                  sizeof(BasicServiceList));
// Describes the stretch from hasBearerServices up to hasSsList as one field, so the record can
// take a whole BasicServiceList without having a member of that type. The size is that of
// BasicServiceList and not a sum of the four members, which is why the asserts also compare the
// distance to hasSsList: a member inserted in between stops the build instead of letting the
// reader write into the wrong field.
constexpr Field kBasicServiceFields{static_cast<uint16_t>(offsetof(DeleteSubscriberDataArg, hasBearerServices)),
                                    static_cast<uint16_t>(sizeof(BasicServiceList)), "basicServiceList"};

constexpr auto kInsertSubscriberDataRes = MD_SEQUENCE(InsertSubscriberDataRes,
    Optional(0xA1, Decoder<DecodeTeleserviceList>(), MD_OF(hasTeleserviceList),
             MD_OF(teleserviceList)),
    Optional(0xA2, BearerServiceList, MD_OF(hasBearerServiceList),
             MD_OF(bearerServiceList)),
    Optional(0xA3, SSListMask, MD_OF(hasSsList), MD_OF(ssList)),
    Optional(0x84, Decoder<DecodeODBGeneralData>(), MD_OF(hasOdbGeneralData),
             MD_OF(odbGeneralData)),
    Optional(0x85, Octet, MD_OF(hasRegionalSubscriptionResponse),
             MD_OF(regionalSubscriptionResponse)),
    Optional(0x86, Decoder<DecodeSupportedCamelPhases>(), MD_OF(hasSupportedCamelPhases),
             MD_OF(supportedCamelPhases)),
    Skipped(0xA7));

constexpr auto kGPRSSubscriptionDataWithdraw = MD_CHOICE(GPRSSubscriptionDataWithdraw,
    MD_OF(choice),
    NullAlt(0, 0x05),
    Alt(1, 0x30, Decoder<DecodeContextIdList>(), MD_OF(contextIdList)));

// The extension container [6] stands after [9], in the standard's order.
constexpr auto kDeleteSubscriberDataArg = MD_SEQUENCE(DeleteSubscriberDataArg,
    Mandatory(0x80, Tbcd(8), MD_OF(imsi)),
    Optional(0xA1, Decoder<DecodeBasicServiceList>(), NoField, Unlisted(kBasicServiceFields)),
    Optional(0xA2, SSListMask, MD_OF(hasSsList), MD_OF(ssList)),
    Flag(0x84, MD_OF(roamingRestrictionDueToUnsupportedFeature)),
    Optional(0x85, FixedOctets(2), MD_OF(hasRegionalSubscriptionIdentifier),
             MD_OF(regionalSubscriptionIdentifier)),
    Flag(0x87, MD_OF(vbsGroupIndication)),
    Flag(0x88, MD_OF(vgcsGroupIndication)),
    Flag(0x89, MD_OF(camelSubscriptionInfoWithdraw)),
    Skipped(0xA6),
    Optional(0xAA, Decoder<DecodeTaggedGPRSSubscriptionDataWithdraw>(),
             MD_OF(hasGprsSubscriptionDataWithdraw),
             MD_OF(gprsSubscriptionDataWithdraw)),
    Flag(0x8B, MD_OF(roamingRestrictedInSgsnDueToUnsupportedFeature)));

constexpr auto kDeleteSubscriberDataRes = MD_SEQUENCE(DeleteSubscriberDataRes,
    Optional(0x80, Octet, MD_OF(hasRegionalSubscriptionResponse),
             MD_OF(regionalSubscriptionResponse)),
    Skipped(0x30));

}  // namespace

MD_SCHEMA(InsertSubscriberDataRes, kInsertSubscriberDataRes)
MD_SCHEMA(GPRSSubscriptionDataWithdraw, kGPRSSubscriptionDataWithdraw)
// The view shows the basic-service fields one by one, as the record holds them.
MD_SCHEMA(DeleteSubscriberDataArg, kDeleteSubscriberDataArg,
        MD_SCHEMA_FIELD(DeleteSubscriberDataArg, hasBearerServices), MD_SCHEMA_FIELD(DeleteSubscriberDataArg, bearerServices),
        MD_SCHEMA_FIELD(DeleteSubscriberDataArg, hasTeleservices), MD_SCHEMA_FIELD(DeleteSubscriberDataArg, teleservices))
MD_SCHEMA(DeleteSubscriberDataRes, kDeleteSubscriberDataRes)

uint8_t DecodeContextIdList(Cursor& c, ContextIdList* out) { return ListWalk(c, out, IntegerByte); }
// Tells the alternatives apart by their own tags, 0x05 and 0x30, so the [10] around them has to be
// dealt with first.
uint8_t DecodeGPRSSubscriptionDataWithdraw(Cursor& c, GPRSSubscriptionDataWithdraw* out) {
  return ChoiceWalk<kGPRSSubscriptionDataWithdraw>(c, out);
}
// A CHOICE has no tag of its own, so ASN.1 makes its [10] explicit: 0xAA encloses a complete inner
// element. In AA 02 05 00 the outer pair AA 02 is the wrapper, and the choice then meets 05 00 and
// selects 0. If the 0xAA row named the inner decoder directly, the choice would lose this step,
// and 0xAA matches neither of its alternatives.
uint8_t DecodeTaggedGPRSSubscriptionDataWithdraw(Cursor& c, GPRSSubscriptionDataWithdraw* out) {
  return ExplicitTag(c, out, Decoder<DecodeGPRSSubscriptionDataWithdraw>());
}

// The decoders of the rows whose walk is the whole decoder.
MD_SUBSCRIBER_DATA_OPERATIONS(MD_OPERATION_WALK)

}  // namespace md::map
