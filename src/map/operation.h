// An operation row. Each family header lists its operations as
//
//   #define MD_FAMILY_OPERATIONS(OP) ...
//     OP(Argument, 2, "updateLocation", DecodeUpdateLocationArg, updateLocationArg, SequenceWalk, kUpdateLocationArg)
//
// one row per decode entry and opcode: the entry (Argument for an Invoke's
// argument, Result for a result), the opcode, the operation's MAP name
// (nullptr: no MAP name), the decoder, the MapParam member it fills
// (noRecord: none), and the walk that is the decoder's whole body over the
// family's table (Written: the family writes the decoder out, or an earlier
// row names it). The family header declares the decoders of its rows
// (MD_OPERATION_DECLARATION), its .cpp defines those of its walk rows
// (MD_OPERATION_WALK), and the decode entry joins every family's rows
// (MD_MAP_OPERATIONS of map/param.h) into its tables.
#pragma once

#include <cstdint>

#include "ber/ber.h"

namespace md::map {

union MapParam;

// The MapParam member of a row whose decoder fills no record: it counts as
// no octets and has no schema.
struct NoRecord {
  uint8_t none;
};

// Every operation decoder takes the cursor over the parameter (with the
// version) and the decode area and returns a one-octet error code.
using OperationDecoder = uint8_t (*)(ber::Cursor& c, MapParam* param);

}  // namespace md::map

#define MD_OPERATION_DECLARATION(entry, opcode, name, decoder, member, walk, table) \
  [[nodiscard]] uint8_t decoder(::md::ber::Cursor& c, MapParam* param);

#define MD_OPERATION_WALK(entry, opcode, name, decoder, member, walk, table) \
  MD_OPERATION_WALK_##walk(decoder, member, table)
#define MD_OPERATION_WALK_Written(decoder, member, table)
#define MD_OPERATION_WALK_SequenceWalk(decoder, member, table) \
  uint8_t decoder(::md::ber::Cursor& c, MapParam* param) { return ::md::ber::SequenceWalk<table>(c, &param->member); }
#define MD_OPERATION_WALK_StrictWalk(decoder, member, table) \
  uint8_t decoder(::md::ber::Cursor& c, MapParam* param) { return ::md::ber::StrictWalk<table>(c, &param->member); }
