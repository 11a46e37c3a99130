/*
 * Writes the JSON view of a driver call that was already made into a reused buffer and appends it
 * to the output, without decoding again.
 */
#include "decode_view.h"

#include <vector>

#include "view/view.h"

namespace md::capture {

void AppendDecodeView(Output* out, const Component& component, const DecodeCall& call,
                      const entry::DriverAreas& areas, const char* text) {
  const entry::Call c = call.Of(component);
  // One buffer for the run, grown to the largest object seen.
  static std::vector<char> buffer(1 << 16);
  size_t needed = 0;
  const view::DecodeOutcome outcome{call.result, text, call.status, call.at, &areas.param};
  size_t n = view::WriteDecodedJson(c, outcome, view::JsonStyle::Compact, buffer.data(), buffer.size(), &needed);
  // A zero return with needed above the buffer size means the object did not fit, so it is written
  // again from its start.
  if (n == 0 && needed > buffer.size()) {
    buffer.resize(needed);
    n = view::WriteDecodedJson(c, outcome, view::JsonStyle::Compact, buffer.data(), buffer.size(), &needed);
  }
  out->Put(",\"decode\":");
  out->PutN(buffer.data(), n);
}

}  // namespace md::capture
