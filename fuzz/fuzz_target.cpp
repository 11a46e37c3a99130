// libFuzzer target over the whole decode: the decode driver, and the decode
// entry on an exactly sized heap copy of the parameter with its rendering
// (tests/crosscheck.h); any disagreement between the two aborts the run.
//
// Input: five control octets, then the parameter (at most 255 octets; the
// rest is ignored).
//   c[0] bits 0-1  component type: 0 Invoke (0xA1), 1 ReturnResultLast
//                  (0xA2), 2 ReturnResultNotLast (0xA7), 3 c[0] itself
//        bit 2     opcode: 1 c[1] as it stands, 0 the short-message set
//        bit 3     version: 1 c[2] as it stands, 0 versions 1 to 3
//        bit 4     componentDirection: 1 c[3] as it stands, 0 values 0 to 2
//        bit 5     appContextId: 1 c[4] as it stands, 0 one of 0, 21, 25
// The short-message set holds the opcodes whose arguments or results are the
// short-message decoders and renderers: 43 to 58, 63, 64, 66.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "crosscheck.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  md::fuzz::Control control;
  if (!md::fuzz::ParseControl(data, size, &control)) return 0;
  static md::check::CrossCheck check;  // its buffers are reused across runs
  const md::check::Call call{control.componentType, control.opcode,       control.version,
                             control.componentDirection, control.appContextId, data + md::fuzz::kControlSize,
                             control.length};
  if (const char* problem = check.Run(call)) {
    std::fprintf(stderr, "mapdecode_fuzz: %s (type 0x%02x opcode %u version %u direction %u context %u)\n", problem,
                 call.componentType, call.opcode, call.version, call.componentDirection, call.appContextId);
    std::abort();
  }
  return 0;
}
