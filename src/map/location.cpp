#include "map/location.h"

#include <cstddef>

#include "ber/shapes.h"
#include "map/param.h"

namespace md::map {

using namespace md::ber;

namespace {

uint8_t SGSNCapabilityCell(Cursor& c, uint8_t*, uint8_t) { return DecodeSGSNCapability(c); }
constexpr Reader kSGSNCapabilityCell{SGSNCapabilityCell, 0, 0};

constexpr auto kVLRCapability = MakeSequence<VLRCapability>(
    Optional(0x80, Decoder<DecodeSupportedCamelPhases>(), MD_FIELD(VLRCapability, hasSupportedCamelPhases),
             MD_FIELD(VLRCapability, supportedCamelPhases)),
    Skipped(0x30));

constexpr auto kUpdateLocationArg = MakeSequence<UpdateLocationArg>(
    Mandatory(0x04, Tbcd(8), MD_FIELD(UpdateLocationArg, imsi)),
    Mandatory(Tags(0x80, 0x81), Decoder<DecodeLocationInfo>(), MD_FIELD(UpdateLocationArg, locationInfo)),
    Mandatory(0x04, Decoder<DecodeISDNAddressString>(), MD_FIELD(UpdateLocationArg, vlrNumber)),
    Optional(0x8A, FixedOctets(4), MD_FIELD(UpdateLocationArg, hasLmsi), MD_FIELD(UpdateLocationArg, lmsi)),
    Flag(0xC5, MD_FIELD(UpdateLocationArg, hasPrivateElement5)),
    Skipped(0x30),
    Optional(0xA6, Decoder<DecodeVLRCapability>(), MD_FIELD(UpdateLocationArg, hasVlrCapability),
             MD_FIELD(UpdateLocationArg, vlrCapability)));

constexpr auto kUpdateLocationRes = MakeSequence<UpdateLocationRes>(
    Mandatory(0x04, Decoder<DecodeISDNAddressString>(), MD_FIELD(UpdateLocationRes, hlrNumber)),
    Skipped(0x30));

constexpr auto kIMSIWithLMSI = MakeSequence<IMSIWithLMSI>(
    Mandatory(0x04, Tbcd(8), MD_FIELD(IMSIWithLMSI, imsi)),
    Mandatory(0x04, FixedOctets(4), MD_FIELD(IMSIWithLMSI, lmsi)));

// imsi-WithLMSI fills imsi and the lmsi behind it.
static_assert(offsetof(Identity, lmsi) == offsetof(Identity, imsi) + sizeof(Identity::imsi));
constexpr auto kIdentity = MakeChoice<Identity>(
    MD_FIELD(Identity, choice),
    Alt(0, 0x04, Tbcd(8), MD_FIELD(Identity, imsi)),
    Alt(1, 0x30, Decoder<DecodeIMSIWithLMSI>(),
        Field{static_cast<uint16_t>(offsetof(Identity, imsi)), sizeof(IMSIWithLMSI), "imsiWithLMSI"}));

constexpr auto kCancelLocationArg = MakeSequence<CancelLocationArg>(
    Mandatory(Tags(0x04, 0x30), Decoder<DecodeIdentity>(), MD_FIELD(CancelLocationArg, identity)),
    Optional(0x0A, Octet, MD_FIELD(CancelLocationArg, hasCancellationType),
             MD_FIELD(CancelLocationArg, cancellationType)),
    Skipped(0x30));

// Versions 1 and 2: vlr-Number is optional here.
constexpr auto kPurgeMSArgV2 = MakeSequence<PurgeMSArg>(
    Mandatory(0x04, Tbcd(8), MD_FIELD(PurgeMSArg, imsi)),
    Optional(0x04, Decoder<DecodeISDNAddressString>(), MD_FIELD(PurgeMSArg, hasVlrNumber),
             MD_FIELD(PurgeMSArg, vlrNumber)));

constexpr auto kPurgeMSArgV3 = MakeSequence<PurgeMSArg>(
    Mandatory(0x04, Tbcd(8), MD_FIELD(PurgeMSArg, imsi)),
    Optional(0x80, Decoder<DecodeISDNAddressString>(), MD_FIELD(PurgeMSArg, hasVlrNumber),
             MD_FIELD(PurgeMSArg, vlrNumber)),
    Optional(0x81, Decoder<DecodeISDNAddressString>(), MD_FIELD(PurgeMSArg, hasSgsnNumber),
             MD_FIELD(PurgeMSArg, sgsnNumber)),
    Skipped(0x30));

constexpr auto kPurgeMSRes = MakeSequence<PurgeMSRes>(
    Flag(0x80, MD_FIELD(PurgeMSRes, freezeTMSI)),
    Flag(0x81, MD_FIELD(PurgeMSRes, freezePTMSI)),
    Skipped(0x30));

// solsaSupportIndicator is mandatory here and not kept.
constexpr auto kSGSNCapability = MakeSequence<uint8_t>(
    Mandatory(0x05, Null),
    Skipped(0xA1));

constexpr auto kUpdateGprsLocationArg = MakeSequence<UpdateGprsLocationArg>(
    Mandatory(0x04, Tbcd(8), MD_FIELD(UpdateGprsLocationArg, imsi)),
    Mandatory(0x04, Decoder<DecodeISDNAddressString>(), MD_FIELD(UpdateGprsLocationArg, sgsnNumber)),
    Mandatory(0x04, Decoder<DecodeGSNAddress>(), MD_FIELD(UpdateGprsLocationArg, sgsnAddress)),
    Skipped(0x30),
    Optional(0xA0, kSGSNCapabilityCell, MD_FIELD(UpdateGprsLocationArg, hasSgsnCapability)));

constexpr auto kUpdateGprsLocationRes = MakeSequence<UpdateGprsLocationRes>(
    Mandatory(0x04, Decoder<DecodeISDNAddressString>(), MD_FIELD(UpdateGprsLocationRes, hlrNumber)),
    Skipped(0x30));

// sgsn-Address is optional here.
constexpr auto kNoteMsPresentForGprsArg = MakeSequence<NoteMsPresentForGprsArg>(
    Mandatory(0x80, Tbcd(8), MD_FIELD(NoteMsPresentForGprsArg, imsi)),
    Optional(0x81, Decoder<DecodeGSNAddress>(), MD_FIELD(NoteMsPresentForGprsArg, hasSgsnAddress),
             MD_FIELD(NoteMsPresentForGprsArg, sgsnAddress)),
    Optional(0x82, Decoder<DecodeGSNAddress>(), MD_FIELD(NoteMsPresentForGprsArg, hasGgsnAddress),
             MD_FIELD(NoteMsPresentForGprsArg, ggsnAddress)),
    Skipped(0xA3));

// Only the extension container [0] is known; nothing is kept.
constexpr auto kNoteMsPresentForGprsRes = MakeSequence<uint8_t>(Skipped(0xA0));

constexpr auto kRestoreDataArg = MakeSequence<RestoreDataArg>(
    Mandatory(0x04, Tbcd(8), MD_FIELD(RestoreDataArg, imsi)),
    Optional(0x04, FixedOctets(4), MD_FIELD(RestoreDataArg, hasLmsi), MD_FIELD(RestoreDataArg, lmsi)),
    Skipped(0x30),
    Optional(0xA6, Decoder<DecodeVLRCapability>(), MD_FIELD(RestoreDataArg, hasVlrCapability),
             MD_FIELD(RestoreDataArg, vlrCapability)));

constexpr auto kRestoreDataRes = MakeSequence<RestoreDataRes>(
    Mandatory(0x04, Decoder<DecodeISDNAddressString>(), MD_FIELD(RestoreDataRes, hlrNumber)),
    Flag(0x05, MD_FIELD(RestoreDataRes, msNotReachable)),
    Skipped(0x30));

constexpr auto kAuthenticationSet = MakeSequence<AuthenticationSet>(
    Mandatory(0x04, FixedOctets(16), MD_FIELD(AuthenticationSet, rand)),
    Mandatory(0x04, FixedOctets(4), MD_FIELD(AuthenticationSet, sres)),
    Mandatory(0x04, FixedOctets(8), MD_FIELD(AuthenticationSet, kc)));

constexpr auto kSendIdentificationRes = MakeSequence<SendIdentificationRes>(
    Mandatory(0x04, Tbcd(8), MD_FIELD(SendIdentificationRes, imsi)),
    Optional(0x30, Decoder<DecodeAuthenticationSetList>(), MD_FIELD(SendIdentificationRes, hasAuthenticationSetList),
             MD_FIELD(SendIdentificationRes, authenticationSetList)));

// A version-1 type: strict walk, nothing may follow the second element.
constexpr auto kBeginSubscriberActivityArg = MakeSequence<BeginSubscriberActivityArg>(
    Mandatory(0x04, Tbcd(8), MD_FIELD(BeginSubscriberActivityArg, imsi)),
    Mandatory(0x04, Decoder<DecodeISDNAddressString>(), MD_FIELD(BeginSubscriberActivityArg, originatingEntityNumber)));

// The version-1 argument begins with networkResource, the later ones with
// hlr-Number; the rest after hlr-List is skipped as extension.
constexpr auto kResetArg = MakeSequence<ResetArg>(
    Optional(0x0A, Octet, MD_FIELD(ResetArg, hasNetworkResource), MD_FIELD(ResetArg, networkResource)),
    Mandatory(0x04, Decoder<DecodeISDNAddressString>(), MD_FIELD(ResetArg, hlrNumber)),
    Optional(0x30, Decoder<DecodeHLRList>(), MD_FIELD(ResetArg, hasHlrList), MD_FIELD(ResetArg, hlrList)));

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
  return ListWalk(c, out, Decoder<DecodeAuthenticationSet>());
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
