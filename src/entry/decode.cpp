#include "entry/decode.h"
#include "entry/testing.h"

#include "ber/ber.h"
#include "ber/liveness.h"
#include "ber/shapes.h"

namespace md::entry {

using namespace md::ber;
using namespace md::map;

uint8_t DecodeNotSupported(Cursor&, MapParam*) { return BER_OK; }

// Called only where two rows name one entry and opcode, or a row an opcode
// that no entry decodes: the build fails there.
void TableError_RowRepeated();
void TableError_RowOutOfRange();

namespace {

static_assert(sizeof(MapParam) <= UINT16_MAX);

// Opcodes 100 to 254: no entry decodes them.
uint8_t DecodeOpcodeOutOfRange(Cursor&, MapParam*) { return BER_ERR_OPCODE; }

// The size and schema of the record in the union member `member` of the
// decode area; none for noRecord.
template <class Record>
consteval uint16_t RecordSize(Record MapParam::*) {
  return sizeof(Record);
}
consteval uint16_t RecordSize(NoRecord MapParam::*) { return 0; }
template <class Record>
consteval SchemaFn RecordSchema(Record MapParam::*) {
  return &SchemaThunk<Record>;
}
consteval SchemaFn RecordSchema(NoRecord MapParam::*) { return nullptr; }

// A family's row (map/operation.h), as the tables take it.
struct Row {
  DecodeEntry component;
  uint8_t opcode;
  const char* operation;
  OperationDecoder decoder;
  const char* decoderName;
  uint16_t recordSize;
  SchemaFn schema;
};
#define MD_JOINED_ROW(entry, opcode, name, decoder, member, walk, table)                                 \
  Row{DecodeEntry::entry, opcode, name, &map::decoder, #decoder, RecordSize(&MapParam::member), \
      RecordSchema(&MapParam::member)},
constexpr Row kRows[] = {MD_MAP_OPERATIONS(MD_JOINED_ROW)};
#undef MD_JOINED_ROW

// The tables by place (PlaceOf).

struct Tables {
  std::array<OperationDecoder, kPlaces> decoder;
  std::array<uint16_t, kPlaces> recordSize;
  std::array<SlotInfo, kPlaces> slot;
  std::array<const char*, 256> operation;  // by opcode, from its argument's or result's row
};

consteval Tables Join() {
  Tables t{};
  for (size_t i = 0; i < kPlaces; ++i) {
    t.decoder[i] = i == kRejectedPlace ? DecodeOpcodeOutOfRange : DecodeNotSupported;
    t.slot[i] = SlotInfo{-1, nullptr, nullptr};
  }
  for (const DecodeEntry component : {DecodeEntry::Argument, DecodeEntry::Result}) {
    for (unsigned opcode = 0; opcode < 256; ++opcode) {
      const auto op = static_cast<uint8_t>(opcode);
      const int16_t slot = SlotOf(component, op);
      if (slot >= 0) t.slot[PlaceOf(component, op)] = SlotInfo{slot, "DecodeNotSupported", nullptr};
    }
  }
  for (const Row& r : kRows) {
    const size_t i = PlaceOf(r.component, r.opcode);
    if (i == kRejectedPlace) TableError_RowOutOfRange();
    if (t.decoder[i] != DecodeNotSupported) TableError_RowRepeated();
    t.decoder[i] = r.decoder;
    t.recordSize[i] = r.recordSize;
    t.slot[i] = SlotInfo{t.slot[i].slot, r.decoderName, r.schema};
    if (t.operation[r.opcode] == nullptr || r.component == DecodeEntry::Argument) t.operation[r.opcode] = r.operation;
  }
  return t;
}
constexpr Tables kJoined = Join();

constinit const std::array<uint16_t, kPlaces> kRecordSizes = kJoined.recordSize;
constinit const std::array<SlotInfo, kPlaces> kSlotInfo = kJoined.slot;
constinit const std::array<const char*, 256> kOperationNames = kJoined.operation;

}  // namespace

// The decoders of every place: the slots, the private opcode's two, the
// rejection.
constinit const std::array<OperationDecoder, kPlaces> kPlaceDecoders = kJoined.decoder;

constinit const std::array<OperationDecoder, kOperationSlots> mapOperationDecoders = [] {
  std::array<OperationDecoder, kOperationSlots> t{};
  for (size_t i = 0; i < kOperationSlots; ++i) t[i] = kJoined.decoder[i];
  return t;
}();

OperationDecoder DecoderOf(DecodeEntry component, uint8_t opcode) { return kPlaceDecoders[PlaceOf(component, opcode)]; }

BerStatus MapDecodeParameter(DecodeEntry component, uint8_t opcode, uint8_t version, const uint8_t* octets,
                             uint16_t length, MapParam* param, int32_t* at) {
  return DecodeAt(PlaceOf(component, opcode), version, octets, length, param, at);
}

// Each place's plan, from its record's schema: built when the library is
// loaded, before any other initialiser of it runs (the schemas are constants),
// so that a call reads it without a guard.
static std::array<ClearPlan, kPlaces> BuildClearPlans() {
  std::array<ClearPlan, kPlaces> plans;
  for (size_t i = 0; i < kPlaces; ++i) plans[i] = ClearPlanOf(kSlotInfo[i].schema ? kSlotInfo[i].schema() : nullptr);
  return plans;
}
[[gnu::init_priority(101)]] const std::array<ClearPlan, kPlaces> kPlaceClearPlans = BuildClearPlans();

bool Decodes(DecodeEntry component, uint8_t opcode) {
  const OperationDecoder d = DecoderOf(component, opcode);
  return d != DecodeNotSupported && d != DecodeOpcodeOutOfRange;
}

const char* OperationName(uint8_t opcode) { return kOperationNames[opcode]; }

SlotInfo DescribeSlot(DecodeEntry component, uint8_t opcode) { return kSlotInfo[PlaceOf(component, opcode)]; }

uint16_t DecodeRecordSize(DecodeEntry component, uint8_t opcode) { return kRecordSizes[PlaceOf(component, opcode)]; }


// The parameter length of an input record, bounded by the record's octets: a
// length field above 255 never lets the cursor read behind the record.
static uint16_t InputLength(const MapInput* input) {
  const uint16_t length = input->length;
  return length < sizeof input->octets ? length : static_cast<uint16_t>(sizeof input->octets);
}

BerStatus MapDecodeArgument(uint8_t opcode, uint8_t version, const MapInput* input, MapParam* param, int32_t* at) {
  if (at) *at = 0;
  if (!input) return StatusOf(BER_ERR_NULL_ARG);
  return MapDecodeParameter(DecodeEntry::Argument, opcode, version, input->octets, InputLength(input), param, at);
}

BerStatus MapDecodeResult(uint8_t opcode, uint8_t version, const MapInput* input, MapParam* param, int32_t* at) {
  if (at) *at = 0;
  if (!input) return StatusOf(BER_ERR_NULL_ARG);
  return MapDecodeParameter(DecodeEntry::Result, opcode, version, input->octets, InputLength(input), param, at);
}

}  // namespace md::entry
