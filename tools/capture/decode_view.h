// The decoded record of a component in the JSON Lines output.
#pragma once

#include "decoder.h"
#include "output.h"
#include "tcap.h"

namespace md::capture {

// AppendDecodeView appends `,"decode":{...}` to the component's JSON object:
// the library's decoded-record view of the call (entry, slot, decoder,
// record, status, error and fields) for the component's parameter.
void AppendDecodeView(Output* out, const Component& component, const DecodeCall& call);

}  // namespace md::capture
