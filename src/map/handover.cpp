#include "map/handover.h"

#include "ber/shapes.h"
#include "map/param.h"

namespace md::map {

using namespace md::ber;

namespace {

// Version 1: the four mandatory elements share the tag 0x04 and are told
// apart by their order.
constexpr auto kPerformHOArg = MD_SEQUENCE(PerformHOArg,
    Mandatory(0x04, FixedOctets(7), MD_OF(targetCellId)),
    Mandatory(0x04, FixedOctets(7), MD_OF(servingCellId)),
    Mandatory(0x04, Octets(10), MD_OCTETS_OF(channelTypeLength, channelType)),
    Mandatory(0x04, Octets(2), MD_OCTETS_OF(classmarkInfoLength, classmarkInfo)),
    Optional(0x8B, FixedOctets(1), MD_OF(hasHandoverPriority),
             MD_OF(handoverPriority)),
    Optional(0x8C, FixedOctets(8), MD_OF(hasKc), MD_OF(kc)));

constexpr auto kPerformHORes = MD_SEQUENCE(PerformHORes,
    Mandatory(0x04, Decoder<DecodeISDNAddressString>(), MD_OF(handoverNumber)),
    Mandatory(0x30, Decoder<DecodeExternalSignalInfo>(), MD_OF(accessSignalInfo)));

constexpr auto kPerformSubsequentHOArg = MD_SEQUENCE(PerformSubsequentHOArg,
    Mandatory(0x04, FixedOctets(7), MD_OF(targetCellId)),
    Mandatory(0x04, FixedOctets(7), MD_OF(servingCellId)),
    Mandatory(0x04, Decoder<DecodeISDNAddressString>(), MD_OF(targetMscNumber)),
    Optional(0x8A, Octets(2), MD_OF(hasClassmarkInfo),
             MD_OCTETS_OF(classmarkInfoLength, classmarkInfo)));

constexpr auto kNoteInternalHOArg = MD_SEQUENCE(NoteInternalHOArg,
    Mandatory(0x0A, Octet, MD_OF(handoverType)),
    Optional(0x81, FixedOctets(7), MD_OF(hasTargetCellId),
             MD_OF(targetCellId)),
    Optional(0xA2, Decoder<DecodeExternalSignalInfo>(), MD_OF(hasChannelId),
             MD_OF(channelId)));

// Version 2: a version-3 encoding (context tags) meets an unknown first tag
// and is passed over.
constexpr auto kPrepareHOArg = MD_SEQUENCE(PrepareHOArg,
    Optional(0x04, FixedOctets(7), MD_OF(hasTargetCellId), MD_OF(targetCellId)),
    Flag(0x05, MD_OF(hoNumberNotRequired)),
    Optional(0x30, Decoder<DecodeExternalSignalInfo>(), MD_OF(hasBssApdu),
             MD_OF(bssApdu)));

constexpr auto kPrepareHORes = MD_SEQUENCE(PrepareHORes,
    Optional(0x04, Decoder<DecodeISDNAddressString>(), MD_OF(hasHandoverNumber),
             MD_OF(handoverNumber)),
    Optional(0x30, Decoder<DecodeExternalSignalInfo>(), MD_OF(hasBssApdu),
             MD_OF(bssApdu)));

constexpr auto kPrepareSubsequentHOArg = MD_SEQUENCE(PrepareSubsequentHOArg,
    Mandatory(0x04, FixedOctets(7), MD_OF(targetCellId)),
    Mandatory(0x04, Decoder<DecodeISDNAddressString>(), MD_OF(targetMscNumber)),
    Mandatory(0x30, Decoder<DecodeExternalSignalInfo>(), MD_OF(bssApdu)));

}  // namespace

// These schemas come from the tables that drive the walks, so a changed row changes the decoding
// and the schema together. SendEndSignalArg has no table, and its fields must be listed by hand.
MD_SCHEMA(PerformHOArg, kPerformHOArg)
MD_SCHEMA(PerformHORes, kPerformHORes)
MD_SCHEMA(PerformSubsequentHOArg, kPerformSubsequentHOArg)
MD_SCHEMA(NoteInternalHOArg, kNoteInternalHOArg)
// The whole parameter is the bss-APDU, read by hand.
MD_SCHEMA(SendEndSignalArg, MD_SCHEMA_FIELD(SendEndSignalArg, hasBssApdu), MD_SCHEMA_FIELD(SendEndSignalArg, bssApdu))
MD_SCHEMA(PrepareHOArg, kPrepareHOArg)
MD_SCHEMA(PrepareHORes, kPrepareHORes)
MD_SCHEMA(PrepareSubsequentHOArg, kPrepareSubsequentHOArg)

// The decoders of the rows whose walk is the whole decoder.
MD_HANDOVER_OPERATIONS(MD_OPERATION_WALK)
// The parameter is the bss-APDU itself; octets behind it are ignored.
uint8_t DecodeSendEndSignalArg(Cursor& c, MapParam* param) {
  SendEndSignalArg* arg = &param->sendEndSignalArg;
  if (uint8_t rc = DecodeExternalSignalInfo(c, &arg->bssApdu)) return rc;
  arg->hasBssApdu = 1;
  return BER_OK;
}
// The parameter is one ExternalSignalInfo; octets behind it are ignored.
uint8_t DecodeBssApdu(Cursor& c, MapParam* param) { return DecodeExternalSignalInfo(c, &param->bssApdu); }

}  // namespace md::map
