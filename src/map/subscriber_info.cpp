#include "map/subscriber_info.h"

#include "ber/shapes.h"
#include "map/param.h"

namespace md::map {

using namespace md::ber;

namespace {

// SubscriberIdentity is a CHOICE, so the argument's [0] around it is an explicit tag. In A0 0A 80
// 08 followed by eight octets, 0xA0 is the argument's [0] and 0x80 is the imsi alternative, also
// numbered 0; the wrapper has to come off before the inner tag can choose.
[[nodiscard]] uint8_t DecodeTaggedSubscriberIdentity(Cursor& c, SubscriberIdentity* out) {
  return ExplicitTag(c, out, Decoder<DecodeSubscriberIdentity>());
}

constexpr auto kProvideSubscriberInfoArg = MD_SEQUENCE(ProvideSubscriberInfoArg,
    Mandatory(0x80, Tbcd(8), MD_OF(imsi)),
    Optional(0x81, FixedOctets(4), MD_OF(hasLmsi), MD_OF(lmsi)),
    Mandatory(0xA2, Decoder<DecodeRequestedInfo>(), MD_OF(requestedInfo)),
    Skipped(0xA3));

constexpr auto kSubscriberIdentity = MD_CHOICE(SubscriberIdentity,
    MD_OF(choice),
    Alt(0, 0x80, Tbcd(8), MD_OF(imsi)),
    Alt(1, 0x81, Decoder<DecodeISDNAddressString>(), MD_OF(msisdn)));

constexpr auto kAnyTimeInterrogationArg = MD_SEQUENCE(AnyTimeInterrogationArg,
    Mandatory(0xA0, Decoder<DecodeTaggedSubscriberIdentity>(), MD_OF(subscriberIdentity)),
    Mandatory(0xA1, Decoder<DecodeRequestedInfo>(), MD_OF(requestedInfo)),
    Mandatory(0x83, Decoder<DecodeISDNAddressString>(), MD_OF(gsmSCFAddress)),
    Skipped(0xA2));

constexpr auto kSubscriberInfoRes = MD_SEQUENCE(SubscriberInfoRes,
    Mandatory(0x30, Decoder<DecodeSubscriberInfo>(), MD_OF(subscriberInfo)),
    Skipped(0x30));

constexpr auto kActivateTraceModeArg = MD_SEQUENCE(ActivateTraceModeArg,
    Optional(0x80, Tbcd(8), MD_OF(hasImsi), MD_OF(imsi)),
    Mandatory(0x81, Decoder<DecodeTraceReference>(), MD_OF(traceReference)),
    Mandatory(0x82, Decoder<DecodeTraceType>(), MD_OF(traceType)),
    Optional(0x83, Decoder<DecodeOmcId>(), MD_OF(hasOmcId), MD_OF(omcId)),
    Skipped(0xA4));

constexpr auto kDeactivateTraceModeArg = MD_SEQUENCE(DeactivateTraceModeArg,
    Optional(0x80, Tbcd(8), MD_OF(hasImsi), MD_OF(imsi)),
    Mandatory(0x81, Decoder<DecodeTraceReference>(), MD_OF(traceReference)),
    Skipped(0xA2));

// The version-3 trace-mode result: an extension container [0] at most;
// nothing is stored.
constexpr auto kTraceModeRes = MakeSequence<MapParam>(Skipped(0xA0));

}  // namespace

MD_SCHEMA(ProvideSubscriberInfoArg, kProvideSubscriberInfoArg)
MD_SCHEMA(SubscriberIdentity, kSubscriberIdentity)
MD_SCHEMA(AnyTimeInterrogationArg, kAnyTimeInterrogationArg)
MD_SCHEMA(SubscriberInfoRes, kSubscriberInfoRes)
MD_SCHEMA(ActivateTraceModeArg, kActivateTraceModeArg)
MD_SCHEMA(DeactivateTraceModeArg, kDeactivateTraceModeArg)

uint8_t DecodeSubscriberIdentity(Cursor& c, SubscriberIdentity* out) { return ChoiceWalk<kSubscriberIdentity>(c, out); }

// The decoders of the rows whose walk is the whole decoder.
MD_SUBSCRIBER_INFO_OPERATIONS(MD_OPERATION_WALK)
uint8_t DecodeTraceModeRes(Cursor& c, MapParam* param) {
  const uint8_t version = c.version;
  if (version == 3) return SequenceWalk<kTraceModeRes>(c, param);
  return version == 1 || version == 2 ? BER_OK : BER_ERR_VERSION;
}

}  // namespace md::map
