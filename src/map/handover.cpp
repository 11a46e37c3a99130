#include "map/handover.h"

#include "ber/shapes.h"
#include "map/param.h"

namespace md::map {

using namespace md::ber;

namespace {

// Version 1: the four mandatory elements share the tag 0x04 and are told
// apart by their order.
constexpr auto kPerformHOArg = MakeSequence<PerformHOArg>(
    Mandatory(0x04, FixedOctets(7), MD_FIELD(PerformHOArg, targetCellId)),
    Mandatory(0x04, FixedOctets(7), MD_FIELD(PerformHOArg, servingCellId)),
    Mandatory(0x04, Octets(10), MD_OCTETS(PerformHOArg, channelTypeLength, channelType)),
    Mandatory(0x04, Octets(2), MD_OCTETS(PerformHOArg, classmarkInfoLength, classmarkInfo)),
    Optional(0x8B, FixedOctets(1), MD_FIELD(PerformHOArg, hasHandoverPriority),
             MD_FIELD(PerformHOArg, handoverPriority)),
    Optional(0x8C, FixedOctets(8), MD_FIELD(PerformHOArg, hasKc), MD_FIELD(PerformHOArg, kc)));

constexpr auto kPerformHORes = MakeSequence<PerformHORes>(
    Mandatory(0x04, Decoder<DecodeISDNAddressString>(), MD_FIELD(PerformHORes, handoverNumber)),
    Mandatory(0x30, Decoder<DecodeExternalSignalInfo>(), MD_FIELD(PerformHORes, accessSignalInfo)));

constexpr auto kPerformSubsequentHOArg = MakeSequence<PerformSubsequentHOArg>(
    Mandatory(0x04, FixedOctets(7), MD_FIELD(PerformSubsequentHOArg, targetCellId)),
    Mandatory(0x04, FixedOctets(7), MD_FIELD(PerformSubsequentHOArg, servingCellId)),
    Mandatory(0x04, Decoder<DecodeISDNAddressString>(), MD_FIELD(PerformSubsequentHOArg, targetMscNumber)),
    Optional(0x8A, Octets(2), MD_FIELD(PerformSubsequentHOArg, hasClassmarkInfo),
             MD_OCTETS(PerformSubsequentHOArg, classmarkInfoLength, classmarkInfo)));

constexpr auto kNoteInternalHOArg = MakeSequence<NoteInternalHOArg>(
    Mandatory(0x0A, Octet, MD_FIELD(NoteInternalHOArg, handoverType)),
    Optional(0x81, FixedOctets(7), MD_FIELD(NoteInternalHOArg, hasTargetCellId),
             MD_FIELD(NoteInternalHOArg, targetCellId)),
    Optional(0xA2, Decoder<DecodeExternalSignalInfo>(), MD_FIELD(NoteInternalHOArg, hasChannelId),
             MD_FIELD(NoteInternalHOArg, channelId)));

// Version 2: a version-3 encoding (context tags) meets an unknown first tag
// and is passed over.
constexpr auto kPrepareHOArg = MakeSequence<PrepareHOArg>(
    Optional(0x04, FixedOctets(7), MD_FIELD(PrepareHOArg, hasTargetCellId), MD_FIELD(PrepareHOArg, targetCellId)),
    Flag(0x05, MD_FIELD(PrepareHOArg, hoNumberNotRequired)),
    Optional(0x30, Decoder<DecodeExternalSignalInfo>(), MD_FIELD(PrepareHOArg, hasBssApdu),
             MD_FIELD(PrepareHOArg, bssApdu)));

constexpr auto kPrepareHORes = MakeSequence<PrepareHORes>(
    Optional(0x04, Decoder<DecodeISDNAddressString>(), MD_FIELD(PrepareHORes, hasHandoverNumber),
             MD_FIELD(PrepareHORes, handoverNumber)),
    Optional(0x30, Decoder<DecodeExternalSignalInfo>(), MD_FIELD(PrepareHORes, hasBssApdu),
             MD_FIELD(PrepareHORes, bssApdu)));

constexpr auto kPrepareSubsequentHOArg = MakeSequence<PrepareSubsequentHOArg>(
    Mandatory(0x04, FixedOctets(7), MD_FIELD(PrepareSubsequentHOArg, targetCellId)),
    Mandatory(0x04, Decoder<DecodeISDNAddressString>(), MD_FIELD(PrepareSubsequentHOArg, targetMscNumber)),
    Mandatory(0x30, Decoder<DecodeExternalSignalInfo>(), MD_FIELD(PrepareSubsequentHOArg, bssApdu)));

}  // namespace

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
