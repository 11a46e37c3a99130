// libFuzzer target over the whole decode: the decode driver, and the decode
// entry on an exactly sized heap copy of the parameter with its rendering
// (tests/crosscheck.h); any disagreement between the two aborts the run.
// Every input's decoded-record view is built too, in both styles, and read
// with the strict JSON reader (tests/json_check.h); its result and status
// must be the driver's and the entry's.
//
// Input: five control octets, then the parameter (at most 255 octets; the
// rest is ignored).
//   c[0] bits 0-1  component type: 0 Invoke (0xA1), 1 ReturnResultLast
//                  (0xA2), 2 ReturnResultNotLast (0xA7), 3 c[0] itself
//        bit 2     opcode: 1 c[1] as it stands, 0 one of the opcodes that the
//                  operation rows decode, 255 among them (fuzz_input.h)
//        bit 3     version: 1 c[2] as it stands, 0 versions 1 to 3
//        bit 4     componentDirection: 1 c[3] as it stands, 0 values 0 to 2
//        bit 5     appContextId: 1 c[4] as it stands, 0 one of 0, 21, 25
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <string>
#include <vector>

#include "crosscheck.h"
#include "fuzz_input.h"
#include "json_check.h"
#include "view/view.h"

namespace {

// The view of the call, checked; nullptr when all is well.
const char* CheckView(const md::check::CrossCheck& check, const md::check::Call& call, md::view::JsonStyle style) {
  static std::vector<char> buffer(1 << 16);
  const md::entry::Call& c = call;
  size_t needed = 0;
  size_t n = md::view::WriteDecodeJson(c, style, buffer.data(), buffer.size(), &needed);
  if (n == 0) {
    if (needed <= buffer.size()) return "view: no text although the buffer was large enough";
    buffer.resize(needed);
    n = md::view::WriteDecodeJson(c, style, buffer.data(), buffer.size(), &needed);
    if (n == 0) return "view: no text in a buffer of the size it asked for";
  }
  if (n + 1 != needed) return "view: length and needed size disagree";
  mdtest::json::Value v;
  const std::string why = mdtest::json::Check(std::string_view(buffer.data(), n), &v);
  if (!why.empty()) {
    std::fprintf(stderr, "mapdecode_fuzz: invalid view JSON: %s\n%.*s\n", why.c_str(), static_cast<int>(n),
                 buffer.data());
    return "view: invalid JSON";
  }
  if (v["result"].Unsigned() != check.driverResult()) return "view: result differs from the driver's";
  md::entry::DecodeEntry component;
  if (!md::entry::EntryOf(call.componentType, &component) || call.length == 0) {
    if (!v["status"].IsNull()) return "view: a status where no entry ran";
    return nullptr;
  }
  const uint8_t code = md::entry::BerFailed(check.status()) ? md::entry::BerStatusCode(check.status()) : 0;
  if (v["status"].Unsigned() != code) return "view: status differs from the entry's";
  if (code != 0 && !v["fields"].IsNull()) return "view: fields shown for a failed decode";
  return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  md::entry::Call call;
  if (!md::fuzz::ParseControl(data, size, &call)) return 0;
  static md::check::CrossCheck check;  // its buffers are reused across runs
  const char* problem = check.Run(call);
  if (problem == nullptr) problem = CheckView(check, call, md::view::JsonStyle::Compact);
  if (problem == nullptr) problem = CheckView(check, call, md::view::JsonStyle::Indented);
  if (problem != nullptr) {
    std::fprintf(stderr, "mapdecode_fuzz: %s (type 0x%02x opcode %u version %u direction %u context %u)\n", problem,
                 call.componentType, call.opcode, call.version, call.componentDirection, call.appContextId);
    std::abort();
  }
  return 0;
}
