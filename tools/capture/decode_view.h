// The decoded record of a component in the JSON Lines output.
#pragma once

#include "decoder.h"
#include "entry/driver.h"
#include "output.h"

namespace md::capture {

// AppendDecodeView appends `,"decode":{...}` to the component's JSON object:
// the decoded record that the driver left in areas->param for this call,
// written by the library's record view. Returns whether it appended.
//
// The library's JSON record view is not there yet: this is the one place
// where it is to be called, and until then nothing is appended.
bool AppendDecodeView(Output* out, const entry::DriverAreas& areas, const DecodeCall& call);

}  // namespace md::capture
