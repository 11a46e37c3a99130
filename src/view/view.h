// The decoded-record view: what one decode did, as a JSON object. It runs the
// case through the decode driver (result and text) and through the decode
// entry (status, the cursor at an error, and the record it filled), and
// writes
//
//   {"result": 1, "text": "...", "entry": "argument", "slot": 45,
//    "decoder": "DecodeRoutingInfoForSMArg", "record": "RoutingInfoForSMArg",
//    "status": 0, "error": null, "at": null, "fields": {...}}
//
// "text" is null unless the result is 1 or the text is the decode error
// text; "entry" and everything after it are null when no entry ran (a
// component type that decodes nothing, a parameter of length 0); "slot",
// "decoder" and "record" are null for opcodes 100 to 254; "error" and "at"
// are null on success; "fields" is null unless the entry succeeded and fills
// a record. Octets outside ASCII come only in "text" (its octets 0x80 to
// 0xFF as UTF-8): every other member is numbers, hex, digits, names or
// septets, and the Java side takes them as ASCII. The work areas lie on the
// stack: no heap, nothing static.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ber/schema.h"
#include "entry/driver.h"
#include "map/param.h"
#include "text/text.h"
#include "view/json.h"

namespace md::view {

// The view takes the driver's call (entry/driver.h); a call whose octets
// are null is taken as a parameter of length 0.
using entry::Call;

// WriteDecodeJson writes the object of one decode into `buffer` (`capacity`
// octets) with its terminating zero and returns its length. When it does not
// fit, it writes an empty text (if capacity > 0) and returns 0; *needed (if
// given) receives the capacity it takes, terminator included, in both cases.
size_t WriteDecodeJson(const Call& c, JsonStyle style, char* buffer, size_t capacity,
                       size_t* needed = nullptr);

// WriteDecode writes the same object as a value of `out`: as a member's
// value after out->Key(...), or as an array element.
void WriteDecode(JsonOut* out, const Call& c);

// What one driver call of a case left: its result and text (the driver's
// 2048-octet output buffer), the decode entry's status (0 when no entry
// ran), the cursor where the entry stopped, and the decode area.
struct DecodeOutcome {
  uint8_t result;
  const char* text;
  uint16_t status;
  int32_t at;
  const map::MapParam* param;
};

// A case decoded by the driver over work areas its caller holds: the decode
// area, the driver's output buffer (fresh for the case, so no earlier text
// shows through) and what the call left there.
struct DecodedCase {
  entry::DriverAreas areas;
  char text[text::kOutputSize];
  DecodeOutcome outcome;
};

// DecodeCase runs the driver on `c` into `d`, as the JNI entry calls it; a
// call whose octets are null is taken as a parameter of length 0.
void DecodeCase(const Call& c, DecodedCase* d);

// WriteDecoded and WriteDecodedJson write the object of a case whose driver
// call the caller has made (MapDecodeAndRenderIn with its status), without
// decoding again.
void WriteDecoded(JsonOut* out, const Call& c, const DecodeOutcome& outcome);
size_t WriteDecodedJson(const Call& c, const DecodeOutcome& outcome, JsonStyle style, char* buffer,
                        size_t capacity, size_t* needed = nullptr);

// WriteRecord writes the fields of a record described by `schema` at `record`
// as an object: every field in record order, named as in the record;
// numbers, lowercase hex of whole octet fields, nested objects, lists as
// {"count": n, "entries": [...]}, a choice with its selected alternative
// only, and the companions ("number", "<field>Digits", "ussdText").
void WriteRecord(JsonOut* out, const ber::RecordSchema* schema, const uint8_t* record);

// The levels of objects and arrays a record's view may open under its own
// object: no record schema nests deeper (view_test checks every one), so a
// record written within JsonOut::kMaxDepth - kRecordNesting levels is shown
// whole; deeper, the record writer shows a nested record as null where it
// would pass the writer's depth bound.
inline constexpr unsigned kRecordNesting = 16;

// IsGsm7BitDefault tells whether a USSD data coding scheme (CBS coding,
// 3GPP TS 23.038 clause 5) selects the GSM 7-bit default alphabet.
[[nodiscard]] bool IsGsm7BitDefault(uint8_t dcs);

}  // namespace md::view
