#include "map/location.h"

#include <cstddef>

#include "ber/shapes.h"
#include "map/param.h"

namespace md::map {

using namespace md::ber;

namespace {

uint8_t SGSNCapabilityCell(Cursor& c, uint8_t*, uint8_t) { return DecodeSGSNCapability(c); }
constexpr Reader kSGSNCapabilityCell{SGSNCapabilityCell, 0, 0};

constexpr auto kVLRCapability = MD_SEQUENCE(VLRCapability,
    Optional(0x80, Decoder<DecodeSupportedCamelPhases>(), MD_OF(hasSupportedCamelPhases),
             MD_OF(supportedCamelPhases)),
    Skipped(0x30));

constexpr auto kUpdateLocationArg = MD_SEQUENCE(UpdateLocationArg,
    Mandatory(0x04, Tbcd(8), MD_OF(imsi)),
    Mandatory(Tags(0x80, 0x81), Decoder<DecodeLocationInfo>(), MD_OF(locationInfo)),
    Mandatory(0x04, Decoder<DecodeISDNAddressString>(), MD_OF(vlrNumber)),
    Optional(0x8A, FixedOctets(4), MD_OF(hasLmsi), MD_OF(lmsi)),
    Flag(0xC5, MD_OF(hasPrivateElement5)),
    Skipped(0x30),
    Optional(0xA6, Decoder<DecodeVLRCapability>(), MD_OF(hasVlrCapability),
             MD_OF(vlrCapability)));

constexpr auto kUpdateLocationRes = MD_SEQUENCE(UpdateLocationRes,
    Mandatory(0x04, Decoder<DecodeISDNAddressString>(), MD_OF(hlrNumber)),
    Skipped(0x30));

constexpr auto kIMSIWithLMSI = MD_SEQUENCE(IMSIWithLMSI,
    Mandatory(0x04, Tbcd(8), MD_OF(imsi)),
    Mandatory(0x04, FixedOctets(4), MD_OF(lmsi)));

// imsi-WithLMSI fills imsi and the lmsi behind it.
static_assert(offsetof(Identity, lmsi) == offsetof(Identity, imsi) + sizeof(Identity::imsi));
constexpr auto kIdentity = MD_CHOICE(Identity,
    MD_OF(choice),
    Alt(0, 0x04, Tbcd(8), MD_OF(imsi)),
    Alt(1, 0x30, Decoder<DecodeIMSIWithLMSI>(),
        Field{static_cast<uint16_t>(offsetof(Self, imsi)), sizeof(IMSIWithLMSI), "imsiWithLMSI"}));

constexpr auto kCancelLocationArg = MD_SEQUENCE(CancelLocationArg,
    Mandatory(Tags(0x04, 0x30), Decoder<DecodeIdentity>(), MD_OF(identity)),
    Optional(0x0A, Octet, MD_OF(hasCancellationType),
             MD_OF(cancellationType)),
    Skipped(0x30));

// Versions 1 and 2: vlr-Number is optional here.
constexpr auto kPurgeMSArgV2 = MD_SEQUENCE(PurgeMSArg,
    Mandatory(0x04, Tbcd(8), MD_OF(imsi)),
    Optional(0x04, Decoder<DecodeISDNAddressString>(), MD_OF(hasVlrNumber),
             MD_OF(vlrNumber)));

constexpr auto kPurgeMSArgV3 = MD_SEQUENCE(PurgeMSArg,
    Mandatory(0x04, Tbcd(8), MD_OF(imsi)),
    Optional(0x80, Decoder<DecodeISDNAddressString>(), MD_OF(hasVlrNumber),
             MD_OF(vlrNumber)),
    Optional(0x81, Decoder<DecodeISDNAddressString>(), MD_OF(hasSgsnNumber),
             MD_OF(sgsnNumber)),
    Skipped(0x30));

constexpr auto kPurgeMSRes = MD_SEQUENCE(PurgeMSRes,
    Flag(0x80, MD_OF(freezeTMSI)),
    Flag(0x81, MD_OF(freezePTMSI)),
    Skipped(0x30));

// solsaSupportIndicator is mandatory here and not kept.
constexpr auto kSGSNCapability = MakeSequence<uint8_t>(
    Mandatory(0x05, Null),
    Skipped(0xA1));

constexpr auto kUpdateGprsLocationArg = MD_SEQUENCE(UpdateGprsLocationArg,
    Mandatory(0x04, Tbcd(8), MD_OF(imsi)),
    Mandatory(0x04, Decoder<DecodeISDNAddressString>(), MD_OF(sgsnNumber)),
    Mandatory(0x04, Decoder<DecodeGSNAddress>(), MD_OF(sgsnAddress)),
    Skipped(0x30),
    Optional(0xA0, kSGSNCapabilityCell, MD_OF(hasSgsnCapability)));

constexpr auto kUpdateGprsLocationRes = MD_SEQUENCE(UpdateGprsLocationRes,
    Mandatory(0x04, Decoder<DecodeISDNAddressString>(), MD_OF(hlrNumber)),
    Skipped(0x30));

// sgsn-Address is optional here.
constexpr auto kNoteMsPresentForGprsArg = MD_SEQUENCE(NoteMsPresentForGprsArg,
    Mandatory(0x80, Tbcd(8), MD_OF(imsi)),
    Optional(0x81, Decoder<DecodeGSNAddress>(), MD_OF(hasSgsnAddress),
             MD_OF(sgsnAddress)),
    Optional(0x82, Decoder<DecodeGSNAddress>(), MD_OF(hasGgsnAddress),
             MD_OF(ggsnAddress)),
    Skipped(0xA3));

// Only the extension container [0] is known; nothing is kept.
constexpr auto kNoteMsPresentForGprsRes = MakeSequence<uint8_t>(Skipped(0xA0));

constexpr auto kRestoreDataArg = MD_SEQUENCE(RestoreDataArg,
    Mandatory(0x04, Tbcd(8), MD_OF(imsi)),
    Optional(0x04, FixedOctets(4), MD_OF(hasLmsi), MD_OF(lmsi)),
    Skipped(0x30),
    Optional(0xA6, Decoder<DecodeVLRCapability>(), MD_OF(hasVlrCapability),
             MD_OF(vlrCapability)));

constexpr auto kRestoreDataRes = MD_SEQUENCE(RestoreDataRes,
    Mandatory(0x04, Decoder<DecodeISDNAddressString>(), MD_OF(hlrNumber)),
    Flag(0x05, MD_OF(msNotReachable)),
    Skipped(0x30));

constexpr auto kAuthenticationSet = MD_SEQUENCE(AuthenticationSet,
    Mandatory(0x04, FixedOctets(16), MD_OF(rand)),
    Mandatory(0x04, FixedOctets(4), MD_OF(sres)),
    Mandatory(0x04, FixedOctets(8), MD_OF(kc)));

constexpr auto kSendIdentificationRes = MD_SEQUENCE(SendIdentificationRes,
    Mandatory(0x04, Tbcd(8), MD_OF(imsi)),
    Optional(0x30, Decoder<DecodeAuthenticationSetList>(), MD_OF(hasAuthenticationSetList),
             MD_OF(authenticationSetList)));

// A version-1 type: strict walk, nothing may follow the second element.
constexpr auto kBeginSubscriberActivityArg = MD_SEQUENCE(BeginSubscriberActivityArg,
    Mandatory(0x04, Tbcd(8), MD_OF(imsi)),
    Mandatory(0x04, Decoder<DecodeISDNAddressString>(), MD_OF(originatingEntityNumber)));

// The version-1 argument begins with networkResource, the later ones with
// hlr-Number; the rest after hlr-List is skipped as extension.
constexpr auto kResetArg = MD_SEQUENCE(ResetArg,
    Optional(0x0A, Octet, MD_OF(hasNetworkResource), MD_OF(networkResource)),
    Mandatory(0x04, Decoder<DecodeISDNAddressString>(), MD_OF(hlrNumber)),
    Optional(0x30, Decoder<DecodeHLRList>(), MD_OF(hasHlrList), MD_OF(hlrList)));

}  // namespace

MD_SCHEMA(VLRCapability, kVLRCapability)
MD_SCHEMA(UpdateLocationArg, kUpdateLocationArg)
MD_SCHEMA(UpdateLocationRes, kUpdateLocationRes, MD_SCHEMA_FIELD(UpdateLocationRes, form))
MD_SCHEMA(IMSIWithLMSI, kIMSIWithLMSI)
// Both alternatives share imsi; lmsi stays cleared for a bare imsi.
MD_SCHEMA(Identity, MD_SCHEMA_FIELD(Identity, choice), SchemaField(MD_FIELD(Identity, imsi), Tbcd(8)),
        MD_SCHEMA_FIELD(Identity, lmsi))
MD_SCHEMA(CancelLocationArg, kCancelLocationArg, MD_SCHEMA_FIELD(CancelLocationArg, form))
MD_SCHEMA(PurgeMSArg, kPurgeMSArgV3)
MD_SCHEMA(PurgeMSRes, kPurgeMSRes)
MD_SCHEMA(UpdateGprsLocationArg, kUpdateGprsLocationArg)
MD_SCHEMA(UpdateGprsLocationRes, kUpdateGprsLocationRes)
MD_SCHEMA(NoteMsPresentForGprsArg, kNoteMsPresentForGprsArg)
MD_SCHEMA(ResetArg, kResetArg)
MD_SCHEMA(RestoreDataArg, kRestoreDataArg)
MD_SCHEMA(RestoreDataRes, kRestoreDataRes)
MD_SCHEMA(BeginSubscriberActivityArg, kBeginSubscriberActivityArg)
MD_SCHEMA(AuthenticationSet, kAuthenticationSet)
// The sendAuthenticationInfo result is this list alone.
MD_SCHEMA_LIST(AuthenticationSetList)
MD_SCHEMA(SendIdentificationRes, kSendIdentificationRes)

uint8_t DecodeVLRCapability(Cursor& c, VLRCapability* out) { return SequenceWalk<kVLRCapability>(c, out); }
uint8_t DecodeIdentity(Cursor& c, Identity* out) { return ChoiceWalk<kIdentity>(c, out); }
uint8_t DecodeIMSIWithLMSI(Cursor& c, IMSIWithLMSI* out) { return SequenceWalk<kIMSIWithLMSI>(c, out); }
uint8_t DecodeSGSNCapability(Cursor& c) {
  uint8_t unused = 0;
  return SequenceWalk<kSGSNCapability>(c, &unused);
}
uint8_t DecodeHLRList(Cursor& c, HLRList* out) { return ListWalk(c, out, FixedOctets(8)); }
uint8_t DecodeAuthenticationSetList(Cursor& c, AuthenticationSetList* out) {
  return ListWalk(c, out, Walked<AuthenticationSet, kAuthenticationSet>());
}
uint8_t DecodeAuthenticationSet(Cursor& c, AuthenticationSet* out) { return SequenceWalk<kAuthenticationSet>(c, out); }
uint8_t DecodeUpdateGprsLocationResSequence(Cursor& c, UpdateGprsLocationRes* out) {
  return SequenceWalk<kUpdateGprsLocationRes>(c, out);
}

// The decoders of the rows whose walk is the whole decoder.
MD_LOCATION_OPERATIONS(MD_OPERATION_WALK)

// Version 1: the parameter is the HLR number itself, whatever its
// identifier; versions 2 and 3: a SEQUENCE; other versions: nothing read.
uint8_t DecodeUpdateLocationRes(Cursor& c, MapParam* param) {
  const uint8_t version = c.version;
  UpdateLocationRes* res = &param->updateLocationRes;
  if (version == 1) {
    if (uint8_t rc = DecodeISDNAddressString(c, &res->hlrNumber)) return rc;
    res->form = 1;
    return BER_OK;
  }
  if (version == 2 || version == 3) {
    if (uint8_t rc = SequenceWalk<kUpdateLocationRes>(c, res)) return rc;
    res->form = 2;
  }
  return BER_OK;
}

// Versions 1 and 2: the parameter is the Identity choice itself; version 3:
// a SEQUENCE whose outer tag is not checked; other versions: nothing read.
uint8_t DecodeCancelLocationArg(Cursor& c, MapParam* param) {
  const uint8_t version = c.version;
  CancelLocationArg* arg = &param->cancelLocationArg;
  if (version == 1 || version == 2) {
    if (uint8_t rc = DecodeIdentity(c, &arg->identity)) return rc;
    arg->form = 2;
  } else if (version == 3) {
    if (uint8_t rc = SequenceWalk<kCancelLocationArg>(c, arg)) return rc;
    arg->form = 3;
  }
  return BER_OK;
}

uint8_t DecodePurgeMSArg(Cursor& c, MapParam* param) {
  const uint8_t version = c.version;
  if (version == 1 || version == 2) return SequenceWalk<kPurgeMSArgV2>(c, &param->purgeMSArg);
  if (version == 3) return SequenceWalk<kPurgeMSArgV3>(c, &param->purgeMSArg);
  return BER_OK;
}

// Only version 3 has a result parameter.
uint8_t DecodePurgeMSRes(Cursor& c, MapParam* param) {
  const uint8_t version = c.version;
  if (version != 3) return BER_ERR_VERSION;
  return SequenceWalk<kPurgeMSRes>(c, &param->purgeMSRes);
}

uint8_t DecodeUpdateGprsLocationRes(Cursor& c, MapParam* param) {
  return DecodeUpdateGprsLocationResSequence(c, &param->updateGprsLocationRes);
}
uint8_t DecodeNoteMsPresentForGprsRes(Cursor& c, MapParam*) {
  uint8_t unused = 0;
  return SequenceWalk<kNoteMsPresentForGprsRes>(c, &unused);
}

}  // namespace md::map
